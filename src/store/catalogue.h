#pragma once
// The product catalogue: every product a design can contain, read once at
// start-up from the product database. A product is referred to everywhere by
// its table and row number (rows count from 1).
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/vbarray.h"
#include "store/speaker_acoustics.h"

namespace store {

using platform::VArr;

// Price columns of a product row.
enum PriceColumn : int16_t { PriceList = 1, PriceDealer = 2, PriceDirect = 3, PriceVar = 4, PriceLarge1 = 5, PriceLarge2 = 6 };

struct CatalogItem {
    QString model;
    QString Name;
    int16_t Height = 0;
    VArr<float, 1, 4> Price;
    float Weight = 0;
    bool operator==(const CatalogItem&) const = default;
};

struct AmplifierItem {
    QString model;
    QString Name;
    int16_t Power = 0;
    int16_t Channels = 0;
    int16_t Height = 0;
    VArr<float, 1, 4> Price;
    float Weight = 0;
    bool operator==(const AmplifierItem&) const = default;
};

struct SpeakerItem {
    QString model;
    QString Name;
    int16_t Height = 0;
    VArr<float, 1, 6> Price;
    float Weight = 0;
    bool operator==(const SpeakerItem&) const = default;
};

// Roles of the eleven single items of tblMisc.
enum MiscRow : int {
    ZonePanel = 1,
    RackAccessory = 2,
    PowerSupply = 3,
    ClosedShelf = 4,
    OpenShelf = 5,
    AmpMount = 6,
    SmallAmpMount = 7,
    Equalizer = 8,
    GenAmp = 9,
    Scheduler = 10,
    RearSupport = 11,
};

// The firm's labour units: hours by kind (LabourRow) in three difficulty
// columns (normal, difficult, very difficult), the crew's rate an hour and
// project management and engineering as per cents of the installation. The
// defaults (DefaultLabourTable) are placeholders for the firm to set from
// its own records, not published figures: a catalogue saved before the
// table existed reads them.
enum LabourRow : int { LabourSpeaker = 1, LabourCable100Ft = 2, LabourRackDevice = 3 };
constexpr int LabourRows = 3;
struct LabourTable {
    std::array<std::array<float, 3>, LabourRows> hours{};  // [row - 1][difficulty]
    float crewRate = 0;
    float managementPct = 0;
    float engineeringPct = 0;
    bool operator==(const LabourTable&) const = default;
};
LabourTable DefaultLabourTable();

struct ProductCatalogue {
    VArr<CatalogItem, 1, 6> GenTable;
    int16_t GenRows = 0;
    VArr<AmplifierItem, 1, 10> AmpTable;
    int16_t AmpRows = 0;
    VArr<CatalogItem, 0, 30> RackTable;  // element 0 is never filled
    int16_t RackRows = 0;
    VArr<CatalogItem, 0, 30> DoorTable;  // door row = rack row
    int16_t DoorRows = 0;
    VArr<CatalogItem, 1, 4> PanelTable;  // blank panels, system types 1 to 5
    int16_t PanelRows = 0;
    VArr<CatalogItem, 1, 4> Panel1Table; // blank panels, system type 6
    int16_t Panel1Rows = 0;
    VArr<CatalogItem, 1, 4> ZoneCtrlTable;
    int16_t ZoneCtrlRows = 0;
    VArr<CatalogItem, 1, 11> MiscTable;  // indexed by MiscRow
    VArr<SpeakerItem, 1, 10> SpkrTable;  // row = speaker model code
    int16_t SpkrRows = 0;
    VArr<CatalogItem, 1, 6> MaskerTable;
    int16_t MaskerRows = 0;
    VArr<CatalogItem, 1, 4> MonitorTable;
    int16_t MonitorRows = 0;
    // Acoustic data, row n for the speaker model of SpkrTable row n
    // (speaker_acoustics.h); rows beyond AcousticRows have none.
    VArr<SpeakerAcoustics, 1, 10> AcousticTable;
    int16_t AcousticRows = 0;
    LabourTable Labour = DefaultLabourTable();
    bool operator==(const ProductCatalogue&) const = default;
};

// Whether the catalogue's labour units are still the placeholders.
inline bool LabourIsPlaceholder(const ProductCatalogue& cat) { return cat.Labour == DefaultLabourTable(); }

} // namespace store
