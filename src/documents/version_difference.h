#pragma once
// The difference between two versions of a job: what the Versions window
// shows side by side, --compare writes and a change order prices.
//
// Of each version (its record) the facts it is compared by (VersionFacts):
//  - its zones: 1 to ZoneCount, and the single array (zone 0) when it has
//    speakers; each with its speakers where the zone's array lays them out
//    (the symbols of arrays::ZonePlan less the deleted ones, in the room's
//    feet) or, for a zone without an array, only their number; and, when
//    asked for, the predicted evenness (the spread of the predicted level
//    over the room, leakage included, through the session's prediction
//    cache);
//  - its priced lines: the rows of the customer list (costing::WalkRows)
//    of a pricing of that record at its own price column, each with its
//    quantity and amount in cents; the customer total and the tax of the
//    version (costing::ProjectTax).
//
// Rules of the difference, zone by zone in zone order, then the lines in
// list order:
//  - a zone of one version only is added or removed (amount +1 or -1), and
//    so is each of its speakers;
//  - speakers: a speaker of the new version within 0.1 ft of one of the old
//    (the nearest not yet matched) is the same speaker; of the rest, two at
//    the same seat of their zone's array (sub-array, column, row) are one
//    speaker moved (amount: the distance in feet); what is left was removed
//    (old) or added (new), amount -1 or +1. Without an array the number of
//    speakers is compared (amount: the change in speakers);
//  - a priced line of one version only is added or removed; of both, it
//    changed when its quantity or amount differs. A line whose product was
//    swapped (another model in the same place of the list, WRC-14 for
//    WRC-18) is the old product removed and the new one added, one after
//    the other, each with its own quantity and amount. from and to are the
//    quantities; amount is the change of its amount in money. The kinds:
//    "equipment", "wire" (zone wire and home run), "labour" (installation
//    labour) and "service";
//  - the tax: when both versions are priced and their tax differs (its
//    rule or its amount), one change "tax changed", item "tax", from and to
//    the two rules ("VAT 8.25 %", "none"), amount the change of the tax in
//    money; so the lines and the tax add up to the change of the grand
//    total;
//  - evenness: a zone of both versions whose predicted spread differs by
//    0.01 dB or more, from and to the spreads, amount the change in dB.
//
// Positions are in feet ("12.50 30.00", x along the length, y along the
// width of the room).
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "arrays/plan_geometry.h"
#include "costing/money.h"
#include "platform/outcome.h"

namespace store {
struct ProjectRecord;
}

namespace documents {

constexpr double MovedFt = 0.1;

struct ZoneFacts {
    int zone = 0;
    QString name;
    bool hasArray = false;
    int speakerCount = 0;
    std::vector<QPointF> speakers;      // room feet (with an array)
    std::vector<arrays::PlanSeat> seats;  // the seat of each
    bool predicted = false;
    double spreadDb = 0;
};

enum class LineGroup { Equipment, Wire, Labour, Service };

struct PricedLine {
    LineGroup group = LineGroup::Equipment;
    QString key;     // what identifies the line in both versions
    QString item;    // its name as the lists show it
    QString model;   // an equipment line's product ("WRC-14"); "" for the others
    int32_t qty = 0;
    int64_t cents = 0;
};

struct VersionFacts {
    std::map<int, ZoneFacts> zones;
    std::vector<PricedLine> lines;
    int64_t totalCents = 0;
    std::optional<costing::Tax> tax;
    bool priced = false;   // false: the pricing refused the version (no lines)
    QString pricingProblem;
};

// The facts of a record; `evenness`: with the predicted spreads.
VersionFacts FactsOf(const store::ProjectRecord& rec, bool evenness);

enum class ChangeKind {
    ZoneAdded, ZoneRemoved, SpeakerAdded, SpeakerRemoved, SpeakerMoved,
    LineAdded, LineRemoved, LineChanged, Evenness, Tax,
};

struct Change {
    ChangeKind kind = ChangeKind::ZoneAdded;
    LineGroup group = LineGroup::Equipment;  // a line's group
    int zone = 0;     // -1: not of a zone
    QString item;
    QString from, to;
    double amount = 0;   // count, feet, money or dB by the kind
    int64_t cents = 0;   // a line's change of amount
    int32_t fromQty = 0, toQty = 0;
    int64_t fromCents = 0, toCents = 0;
    // a speaker's place in the room (feet): removed and moved from, added
    // and moved to
    QPointF fromAt, toAt;
};

std::vector<Change> Difference(const VersionFacts& from, const VersionFacts& to);

// The tax of a version on its customer total, in cents (0 without a tax),
// and its rule as the lists name it ("VAT 8.25 %"; "none" without a tax).
int64_t TaxCentsOf(const VersionFacts& f);
QString TaxRuleText(const VersionFacts& f);

// One zone's facts of a record (no prediction), and the speaker changes of
// a zone between two versions' facts of it, by the rules above.
ZoneFacts ZoneFactsOf(const store::ProjectRecord& rec, int zone);
std::vector<Change> ZoneSpeakerChanges(const ZoneFacts& from, const ZoneFacts& to);

// The kind column: "zone added", "speaker moved", "equipment added",
// "wire changed", "labour changed", "tax changed", "evenness", ...
QString KindText(const Change& c);

// The difference as CSV: kind,zone,item,from,to,amount; a line break after
// each line; zone empty for lines not of a zone; amounts with up to two
// decimals (money to the cent).
QByteArray DifferenceCsv(const std::vector<Change>& changes);

// The difference of versions `fromLabel` and `toLabel` of a record
// (store::VersionRecord); fails naming the version that is missing or
// cannot be read.
platform::Outcome<std::vector<Change>> CompareVersions(const store::ProjectRecord& rec, const QString& fromLabel,
                                                      const QString& toLabel, bool evenness);

} // namespace documents
