#include "store/catalogue_roles.h"

#include <algorithm>
#include <stdexcept>

#include "store/codes.h"

namespace store {

namespace {

using C = ProductColumn;

const std::vector<ProductColumn> ItemColumns = {C::Model, C::Name,   C::Height, C::List,
                                                C::Dealer, C::Direct, C::Var,    C::Weight};
const std::vector<ProductColumn> AmpColumns = {C::Model,  C::Name,   C::Power, C::Channels, C::Height,
                                               C::List,   C::Dealer, C::Direct, C::Var,     C::Weight};
const std::vector<ProductColumn> SpkrColumns = {C::Model, C::Name,   C::Height, C::List,   C::Dealer,
                                                C::Direct, C::Var,   C::Large1, C::Large2, C::Weight};

const std::vector<RoleRow> PanelRoles = {{1, "the 1-unit blank panel"},
                                         {2, "the 2-unit blank panel"},
                                         {3, "the 3-unit blank panel"},
                                         {4, "the 4-unit blank panel"}};

std::vector<ProductTableInfo> MakeTables()
{
    std::vector<ProductTableInfo> t;
    t.push_back({ProductTable::Generator, "tblGenerator", "Generators", 6, 3, false, ItemColumns,
                 {{1, "one-channel generator of the small systems"},
                  {2, "four-channel generator without a built-in scheduler"},
                  {3, "four-channel generator with a built-in level scheduler"}}});
    t.push_back({ProductTable::Amplifier, "tblAmplifier", "Amplifiers", 10, 7, false, AmpColumns,
                 {{AmpRowUpTo35, "half-width amplifier for zone loads up to 35 W"},
                  {AmpRowUpTo120, "amplifier for zone loads of 61 to 120 W"},
                  {AmpRowUpTo240, "amplifier for zone loads of 121 to 240 W"},
                  {AmpRowWithGen, "120 W amplifier that takes the built-in generator"},
                  {5, "half-width amplifier"},
                  {AmpRowLarge, "two-channel amplifier of the large system"},
                  {AmpRowUpTo60, "amplifier for zone loads of 36 to 60 W"}}});
    t.push_back({ProductTable::Rack, "tblRack", "Racks", 30, 0, false, ItemColumns, {}});
    t.push_back({ProductTable::Door, "tblDoor", "Doors", 30, 0, true, ItemColumns, {}});
    t.push_back({ProductTable::Panel, "tblPanel", "Blank Panels", 4, 4, false, ItemColumns, PanelRoles});
    t.push_back({ProductTable::Panel1, "tblPanel1", "Large Blank Panels", 4, 4, false, ItemColumns, PanelRoles});
    t.push_back({ProductTable::ZoneCtrl, "tblZone", "Zone Controls", 4, 1, false, ItemColumns,
                 {{1, "the zone control the designs use"}}});
    t.push_back({ProductTable::Misc, "tblMisc", "Single Items", 11, 11, false, ItemColumns,
                 {{ZonePanel, "zone panel"},
                  {RackAccessory, "rack accessory kit (one per five rack devices)"},
                  {PowerSupply, "power supply of the self-contained maskers"},
                  {ClosedShelf, "closed shelf"},
                  {OpenShelf, "open shelf"},
                  {AmpMount, "mount of a full-width amplifier"},
                  {SmallAmpMount, "mount of one or two half-width amplifiers"},
                  {Equalizer, "external equalizer"},
                  {GenAmp, "generator built into the 120 W amplifier"},
                  {Scheduler, "level scheduler"},
                  {RearSupport, "rear rack support of the large-system amplifiers"}}});
    t.push_back({ProductTable::Speaker, "tblSpeaker", "Speakers", 10, 7, false, SpkrColumns,
                 {{ModelOnTiles, "upward-facing masking speaker on the ceiling tiles"},
                  {ModelHorn, "paging horn (the default)"},
                  {ModelHorn2, "second paging horn"},
                  {4, "masking speaker for raised access floors"},
                  {ModelMasking, "standard masking speaker (the default)"},
                  {ModelLowProfile, "low-profile masking speaker"},
                  {ModelCeiling, "ceiling paging speaker (the default)"},
                  {ModelWhiteMasking, "white masking speaker of open ceilings"}}});
    t.push_back({ProductTable::Masker, "tblRZ3465", "Maskers", 6, 2, false, ItemColumns,
                 {{1, "masker of the system with power supplies"}, {2, "single AC-powered masker"}}});
    t.push_back({ProductTable::Monitor, "tblMonitor", "Monitor Panels", 4, 0, false, ItemColumns, {}});
    std::vector<ProductColumn> acoustic = {C::Typical, C::Mounting, C::Pattern};
    for (int b = 0; b < AcousticBandCount; ++b) acoustic.push_back(SensColumn(b));
    for (int b = 0; b < AcousticBandCount; ++b) acoustic.push_back(CovColumn(b));
    t.push_back({ProductTable::Acoustics, "tblSpeakerAcoustics", "Speaker Acoustics", 10, 0, true, acoustic,
                 {{ModelOnTiles, "data of the upward-facing masking speaker on the ceiling tiles"},
                  {ModelHorn, "data of the paging horn (the default)"},
                  {ModelHorn2, "data of the second paging horn"},
                  {4, "data of the masking speaker for raised access floors"},
                  {ModelMasking, "data of the standard masking speaker"},
                  {ModelLowProfile, "data of the low-profile masking speaker"},
                  {ModelCeiling, "data of the ceiling paging speaker (the default)"},
                  {ModelWhiteMasking, "data of the white masking speaker of open ceilings"}}});
    t.push_back({ProductTable::Labour, "tblLabour", "Labor Units", LabourRows, LabourRows, false,
                 {C::Normal, C::Difficult, C::VeryDifficult},
                 {{LabourSpeaker, "hours to install a speaker"},
                  {LabourCable100Ft, "hours to pull 100 ft of cable"},
                  {LabourRackDevice, "hours to mount and wire a rack device"}},
                 true});
    t.push_back({ProductTable::LabourRate, "tblLabourRate", "Labor Rates", 1, 1, false,
                 {C::CrewRate, C::ManagementPct, C::EngineeringPct},
                 {{1, "the crew rate an hour; project management and engineering, % of installation"}},
                 true});
    return t;
}

} // namespace

LabourTable DefaultLabourTable()
{
    // Placeholders for the firm to replace with its own figures.
    LabourTable t;
    t.hours[LabourSpeaker - 1] = {0.5f, 0.75f, 1.0f};
    t.hours[LabourCable100Ft - 1] = {1.0f, 1.5f, 2.0f};
    t.hours[LabourRackDevice - 1] = {0.5f, 0.75f, 1.0f};
    t.crewRate = 85;
    t.managementPct = 5;
    t.engineeringPct = 5;
    return t;
}

const std::vector<ProductTableInfo>& ProductTables()
{
    static const std::vector<ProductTableInfo> tables = MakeTables();
    return tables;
}

const ProductTableInfo& TableInfo(ProductTable t)
{
    for (const ProductTableInfo& i : ProductTables())
        if (i.id == t) return i;
    throw std::logic_error("unknown product table");
}

ProductColumn SensColumn(int band) { return ProductColumn(int(C::SensFirst) + band); }
ProductColumn CovColumn(int band) { return ProductColumn(int(C::CovFirst) + band); }

int SensBand(ProductColumn c)
{
    const int b = int(c) - int(C::SensFirst);
    return b >= 0 && b < AcousticBandCount ? b : -1;
}

int CovBand(ProductColumn c)
{
    const int b = int(c) - int(C::CovFirst);
    return b >= 0 && b < AcousticBandCount ? b : -1;
}

QString ColumnName(ProductColumn c)
{
    if (const int b = SensBand(c); b >= 0) return QStringLiteral("Sens%1").arg(AcousticBandHz[std::size_t(b)]);
    if (const int b = CovBand(c); b >= 0) return QStringLiteral("Cov%1").arg(AcousticBandHz[std::size_t(b)]);
    switch (c) {
    case C::Model: return QStringLiteral("model");
    case C::Name: return QStringLiteral("Name");
    case C::Power: return QStringLiteral("Power");
    case C::Channels: return QStringLiteral("Channels");
    case C::Height: return QStringLiteral("Height");
    case C::List: return QStringLiteral("List");
    case C::Dealer: return QStringLiteral("Dealer");
    case C::Direct: return QStringLiteral("Direct");
    case C::Var: return QStringLiteral("Var");
    case C::Large1: return QStringLiteral("Large1");
    case C::Large2: return QStringLiteral("Large2");
    case C::Weight: return QStringLiteral("Weight");
    case C::Typical: return QStringLiteral("Typical");
    case C::Mounting: return QStringLiteral("Mounting");
    case C::Pattern: return QStringLiteral("Pattern");
    case C::Normal: return QStringLiteral("Normal");
    case C::Difficult: return QStringLiteral("Difficult");
    case C::VeryDifficult: return QStringLiteral("VeryDifficult");
    case C::CrewRate: return QStringLiteral("CrewRate");
    case C::ManagementPct: return QStringLiteral("ManagementPct");
    case C::EngineeringPct: return QStringLiteral("EngineeringPct");
    default: break;
    }
    return QString();
}

ColumnKind KindOf(ProductColumn c)
{
    switch (c) {
    case C::Model:
    case C::Name:
    case C::Typical:
    case C::Mounting:
    case C::Pattern: return ColumnKind::Text;
    case C::Power:
    case C::Channels:
    case C::Height: return ColumnKind::Whole;
    default: return ColumnKind::Single;
    }
}

QString RoleText(ProductTable t, int row)
{
    for (const RoleRow& r : TableInfo(t).roles)
        if (r.row == row) return QStringLiteral("Row %1: %2").arg(row).arg(QString::fromLatin1(r.role));
    return QString();
}

int MinRows(ProductTable t, const ProductCatalogue& cat)
{
    const ProductTableInfo& info = TableInfo(t);
    if (t == ProductTable::Acoustics) return cat.SpkrRows;
    return info.rowPerRack ? std::max<int>(info.roleRows, cat.RackRows) : info.roleRows;
}

int MaxRows(ProductTable t, const ProductCatalogue& cat)
{
    const int limit = TableInfo(t).maxRows;
    return t == ProductTable::Acoustics ? std::min<int>(limit, cat.SpkrRows) : limit;
}

int RowCount(ProductTable t, const ProductCatalogue& cat)
{
    switch (t) {
    case ProductTable::Generator: return cat.GenRows;
    case ProductTable::Amplifier: return cat.AmpRows;
    case ProductTable::Rack: return cat.RackRows;
    case ProductTable::Door: return cat.DoorRows;
    case ProductTable::Panel: return cat.PanelRows;
    case ProductTable::Panel1: return cat.Panel1Rows;
    case ProductTable::ZoneCtrl: return cat.ZoneCtrlRows;
    case ProductTable::Misc: return cat.MiscTable.upper;
    case ProductTable::Speaker: return cat.SpkrRows;
    case ProductTable::Masker: return cat.MaskerRows;
    case ProductTable::Monitor: return cat.MonitorRows;
    case ProductTable::Acoustics: return cat.AcousticRows;
    case ProductTable::Labour: return LabourRows;
    case ProductTable::LabourRate: return 1;
    }
    return 0;
}

QString TooFewRowsText(ProductTable t, int rows, int needed)
{
    if (rows >= needed) return QString();
    return QStringLiteral("Table %1 holds %2 rows, fewer than the %3 needed")
        .arg(QString::fromLatin1(TableInfo(t).dbName))
        .arg(rows)
        .arg(needed);
}

} // namespace store
