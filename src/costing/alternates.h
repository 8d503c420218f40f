#pragma once
// The alternates of a bid: named sets of zones, equipment or service lines
// added to or deducted from the base ("Alt 1 - paging in the cafeteria",
// "Alt 2 - deduct zones 9-12"), each with its status (proposed, accepted,
// rejected) and whether it is included in the total.
//
// Money is counted in whole cents: a line's amount is cents, an
// alternate's total is the exact sum of its lines (a deduction's lines are
// negative), and the contract total is the base total plus the totals of
// the alternates that are accepted and included. So the total shown is the
// sum of the lines shown, to the cent.
//
// Stored in section ALT of the extension block, each alternate's lines
// after it:
//
//   ALT n=1 name="Alt 1 - paging in the cafeteria" status="accepted" include=1
//   ALT.LINE kind="equipment" item="Paging amplifier" qty=1 cents=84000
//   ALT.LINE kind="zone" zone=9 item="Zone 9" qty=24 cents=-312000
//
// n: 1 to 99, each once; status: proposed, accepted or rejected; include:
// 1 or absent; kind: zone, equipment or service; zone: 1 to 30 for a zone
// line (0 otherwise); qty: 0 to 99999; cents: at most a hundred million in
// either direction. A project without alternates has no ALT lines and is
// written byte for byte as before; a damaged line refuses the block with
// its line number.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/outcome.h"

namespace store {
struct ProjectRecord;
}

namespace costing {

struct CostTable;

enum class AltStatus { Proposed, Accepted, Rejected };
enum class AltLineKind { Zone, Equipment, Service };

constexpr int MaxAlternates = 99;
constexpr int MaxAlternateLines = 200;
constexpr int64_t MaxLineCents = 10'000'000'000;  // a hundred million
constexpr int MaxLineQty = 99999;

struct AlternateLine {
    AltLineKind kind = AltLineKind::Equipment;
    int zone = 0;          // a zone line's zone
    QString item;          // what the line is
    int qty = 1;
    int64_t cents = 0;     // the line's amount: an add above 0, a deduct below
    bool operator==(const AlternateLine&) const = default;
};

struct Alternate {
    int number = 1;
    QString name;
    AltStatus status = AltStatus::Proposed;
    bool include = false;  // counted in the contract total when accepted
    std::vector<AlternateLine> lines;
    bool operator==(const Alternate&) const = default;
};

struct Alternates {
    std::vector<Alternate> list;
    bool operator==(const Alternates&) const = default;
};

void RegisterAlternatesSection();
Alternates AlternatesOf(const store::ProjectRecord& p);
void SetAlternates(store::ProjectRecord& p, const Alternates& a);

QString StatusName(AltStatus s);    // "proposed", "accepted", "rejected"
QString LineKindName(AltLineKind k);  // "zone", "equipment", "service"
std::optional<AltStatus> StatusNamed(const QString& name);
std::optional<AltLineKind> LineKindNamed(const QString& name);

// An alternate's total: the sum of its lines' cents.
int64_t AlternateCents(const Alternate& a);
// Whether it counts in the contract total: accepted and included.
bool CountsInTotal(const Alternate& a);
// The base total plus every alternate that counts.
int64_t ContractCents(int64_t baseCents, const Alternates& a);
// The base total of a pricing: the customer total of the table, in cents.
int64_t BaseCents(const CostTable& t);

// Why a line or an alternate cannot be kept ("" when it can).
QString LineProblem(const AlternateLine& l);
QString AlternateProblem(const Alternate& a);

// A line deducting (or adding) a whole zone: its speakers as the design
// has them, priced at the table's customer prices of the speakers, the
// installation labour a speaker and the zone wire a speaker's run.
AlternateLine ZoneLine(const store::ProjectRecord& wk, const CostTable& t, int zone, bool deduct);

// Cents as "1234.56" (a minus sign before a deduction), for files.
QString CentsText(int64_t cents);

} // namespace costing
