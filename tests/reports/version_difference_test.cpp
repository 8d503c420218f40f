// The difference of two versions on pairs made by hand: every speaker
// added, removed or moved, every zone added or removed, every priced line
// and the evenness that changed, and nothing else; the CSV's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "acoustics/level_summary.h"
#include "costing/cost_lists.h"
#include "documents/version_difference.h"
#include "frame/capabilities.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"
#include "support/sample_projects.h"
#include "support/test_designs.h"

namespace {

using documents::Change;
using documents::ChangeKind;

// "kind zone item from to amount" of each change of the zones and speakers.
QStringList SpeakerLines(const std::vector<Change>& d)
{
    QStringList out;
    for (const Change& c : d) {
        if (c.kind == ChangeKind::LineAdded || c.kind == ChangeKind::LineRemoved || c.kind == ChangeKind::LineChanged ||
            c.kind == ChangeKind::Evenness)
            continue;
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(documents::KindText(c))
                   .arg(c.zone)
                   .arg(c.item, c.from, c.to)
                   .arg(c.amount, 0, 'f', 2);
    }
    return out;
}

// Zone 1: 4 x 3 speakers 10 ft apart, 5 ft from the walls of 40 x 30 ft;
// zone 2 the same in a room of 40 x 40 ft.
store::ProjectRecord TwoZones()
{
    store::ProjectRecord w = testsupport::RectZoneProject(40, 30, store::LocAboveCeiling);
    w.ZoneCount = 2;
    testsupport::DesignRectZone(w, 2, 40, 40, store::LocAboveCeiling);
    for (int z = 1; z <= 2; ++z) w.ZoneSpkrCount[z] = 12;
    return w;
}

TEST(VersionDifference, SpeakersAndZonesOfAPairMadeByHand)
{
    testsupport::LoadRealCatalogue();
    const store::ProjectRecord from = TwoZones();
    store::ProjectRecord to = from;
    // zone 1: the array 0.05 ft along (the same speakers), the speaker at 15, 15 deleted
    to.SubALengEnd[1] = 5.05f;
    to.DelSpkrCount[1] = 1;
    to.DelSpkrX[1][1] = 15.05f;
    to.DelSpkrY[1][1] = 15;
    // zone 2: the rows 12 ft apart: the second row moves 2 ft, the third 4 ft
    to.SubAWidthSpacing[2] = 12;
    // zone 3: a new zone of 12 speakers
    to.ZoneCount = 3;
    testsupport::DesignRectZone(to, 3, 40, 30, store::LocAboveCeiling);
    to.ZoneSpkrCount[3] = 12;

    const std::vector<Change> d = documents::Difference(documents::FactsOf(from, false), documents::FactsOf(to, false));
    QStringList expected{QStringLiteral("speaker removed|1|speaker|15.00 15.00||-1.00")};
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col < 4; ++col)
            expected << QStringLiteral("speaker moved|2|speaker|%1.00 %2.00|%1.00 %3.00|%4.00")
                            .arg(5 + 10 * col)
                            .arg(5 + 10 * row)
                            .arg(5 + 12 * row)
                            .arg(2 * row);
    expected << QStringLiteral("zone added|3|Zone 3||12 speakers|1.00");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            expected << QStringLiteral("speaker added|3|speaker||%1.00 %2.00|1.00").arg(5 + 10 * col).arg(5 + 10 * row);
    QStringList got = SpeakerLines(d);
    // within a zone the order is the rule's: compare as sets of lines, then the count
    QStringList a = got, b = expected;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b) << got.join("\n").toStdString();

    // the other way round: the same changes reversed
    const std::vector<Change> back = documents::Difference(documents::FactsOf(to, false), documents::FactsOf(from, false));
    QStringList r = SpeakerLines(back);
    EXPECT_EQ(r.filter("speaker added|1|").size(), 1);
    EXPECT_EQ(r.filter("speaker moved|2|").size(), 8);
    EXPECT_EQ(r.filter("zone removed|3|").size(), 1);
    EXPECT_EQ(r.filter("speaker removed|3|").size(), 12);
    EXPECT_EQ(r.size(), 22);

    // no change: nothing listed
    EXPECT_TRUE(documents::Difference(documents::FactsOf(from, false), documents::FactsOf(from, false)).empty());
}

TEST(VersionDifference, AZoneWithoutAnArrayComparesItsNumberOfSpeakers)
{
    store::ProjectRecord from;
    from.ZoneCount = 1;
    from.ZoneSpkrCount[1] = 10;
    store::ProjectRecord to = from;
    to.ZoneSpkrCount[1] = 14;
    const QStringList got =
        SpeakerLines(documents::Difference(documents::FactsOf(from, false), documents::FactsOf(to, false)));
    EXPECT_EQ(got, QStringList{"speaker added|1|speakers|10|14|4.00"});
}

TEST(VersionDifference, PricedLinesAndEvennessOfTheSample)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const store::ProjectRecord from = store::Prj();
    store::ProjectRecord to = from;
    ASSERT_TRUE(from.DoorAdded);
    to.DoorAdded = false;                    // the rack's door taken out
    to.ZoneWireLeng = from.ZoneWireLeng + 25;  // longer runs a speaker
    to.OtherPrice[9] = from.OtherPrice[9] + 250.0f;  // a service line raised
    to.SubALengSpacing[2] = from.SubALengSpacing[2] + 2;  // zone 2's speakers further apart

    const documents::VersionFacts fa = documents::FactsOf(from, true), fb = documents::FactsOf(to, true);
    ASSERT_TRUE(fa.priced && fb.priced);
    const std::vector<Change> d = documents::Difference(fa, fb);
    std::set<QString> kinds;
    int64_t lineCents = 0;
    for (const Change& c : d) {
        const QString k = documents::KindText(c);
        if (c.kind == ChangeKind::LineAdded || c.kind == ChangeKind::LineRemoved || c.kind == ChangeKind::LineChanged) {
            kinds.insert(k + ": " + c.item);
            lineCents += c.cents;
            EXPECT_EQ(c.zone, -1);
        } else if (c.kind == ChangeKind::Evenness) {
            kinds.insert(k + QStringLiteral(" %1").arg(c.zone));
        } else {
            EXPECT_EQ(c.zone, 2) << k.toStdString();  // only zone 2's speakers moved
            EXPECT_EQ(c.kind, ChangeKind::SpeakerMoved);
        }
    }
    const QString door = (from.DoorModel.trimmed() + " " + from.DoorName.trimmed()).trimmed();
    // the sample has no miscellaneous costs: the line is added
    std::set<QString> expected{"equipment removed: " + door, "wire changed: Zone wire",
                               "service added: " + costing::ServiceName(store::ServiceLine::Misc)};
    // the evenness of every zone whose predicted spread changed (zone 2's
    // neighbours through its leakage too), from and to each version's spread
    std::map<int, double> spreadFrom, spreadTo;
    for (const acoustics::ZoneLevelRow& r : acoustics::ZoneLevelRows(from))
        if (r.ok) spreadFrom[r.zone] = r.stats.spread;
    for (const acoustics::ZoneLevelRow& r : acoustics::ZoneLevelRows(to))
        if (r.ok) spreadTo[r.zone] = r.stats.spread;
    int changedZones = 0;
    for (const auto& [z, s] : spreadFrom) {
        if (!spreadTo.count(z) || QString::number(s, 'f', 2) == QString::number(spreadTo[z], 'f', 2)) continue;
        expected.insert(QStringLiteral("evenness %1").arg(z));
        ++changedZones;
    }
    EXPECT_GT(changedZones, 0);
    EXPECT_EQ(kinds, expected);
    // the lines' changes are the change of the total, to the cent
    EXPECT_EQ(lineCents, fb.totalCents - fa.totalCents);
    for (const Change& c : d)
        if (c.group == documents::LineGroup::Service && c.kind == ChangeKind::LineAdded) EXPECT_EQ(c.cents, 25000);
    for (const Change& c : d) {
        if (c.kind != ChangeKind::Evenness) continue;
        EXPECT_EQ(c.from, QString::number(spreadFrom[c.zone], 'f', 2));
        EXPECT_EQ(c.to, QString::number(spreadTo[c.zone], 'f', 2));
    }
}

// A product swapped for another in the same place of the list (the cabinet
// and its door for larger ones): the old one removed and the new one added,
// each at its own quantity and amount, side by side; never "changed" under
// the new name with the difference of the two prices.
TEST(VersionDifference, ASwappedProductShowsWhatLeftAndWhatCame)
{
    frame::RegisterCapabilities();
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord from = store::Prj();
    testsupport::PutRackAndDoor(from, 14, {610.00f, 335.50f, 457.50f, 518.50f}, {170.00f, 93.50f, 127.50f, 144.50f});
    store::ProjectRecord to = from;
    testsupport::PutRackAndDoor(to, 18, {705.00f, 387.75f, 528.75f, 599.25f}, {195.00f, 107.25f, 146.25f, 165.75f});
    const documents::VersionFacts fa = documents::FactsOf(from, false), fb = documents::FactsOf(to, false);
    ASSERT_TRUE(fa.priced && fb.priced);
    const auto lineOf = [](const documents::VersionFacts& f, const QString& model) {
        for (const documents::PricedLine& l : f.lines)
            if (l.item.startsWith(model + " ")) return l;
        ADD_FAILURE() << "no line of " << model.toStdString();
        return documents::PricedLine{};
    };
    const std::vector<Change> d = documents::Difference(fa, fb);
    const struct {
        const char* left;
        const char* came;
    } swaps[] = {{"WRC-14", "WRC-18"}, {"WRD-14", "WRD-18"}};
    int64_t lineCents = 0;
    for (const Change& c : d) lineCents += c.cents;
    EXPECT_EQ(lineCents, fb.totalCents - fa.totalCents);
    for (const auto& s : swaps) {
        SCOPED_TRACE(s.left);
        const documents::PricedLine old = lineOf(fa, s.left), now = lineOf(fb, s.came);
        ASSERT_GT(old.cents, 0);
        ASSERT_GT(now.cents, old.cents);
        const auto at = std::find_if(d.begin(), d.end(), [&](const Change& c) { return c.item == old.item; });
        ASSERT_NE(at, d.end());
        ASSERT_NE(at + 1, d.end());
        EXPECT_EQ(documents::KindText(*at), "equipment removed");
        EXPECT_EQ(at->from, "1");
        EXPECT_EQ(at->to, "");
        EXPECT_EQ(at->cents, -old.cents) << "what left, at its own price";
        const Change& came = *(at + 1);
        EXPECT_EQ(documents::KindText(came), "equipment added");
        EXPECT_EQ(came.item, now.item);
        EXPECT_EQ(came.from, "");
        EXPECT_EQ(came.to, "1");
        EXPECT_EQ(came.cents, now.cents) << "what came, at its own price";
    }
    for (const Change& c : d) EXPECT_NE(c.kind, ChangeKind::LineChanged) << c.item.toStdString();
    // the same product under a name the price list wrote otherwise is no swap
    store::ProjectRecord renamed = to;
    renamed.RackName = QStringLiteral("Wall cabinet, 18 units");
    for (int k = 1; k <= 4; ++k) renamed.RackPrice[k] = to.RackPrice[k] + 10.0f;
    const std::vector<Change> r = documents::Difference(fb, documents::FactsOf(renamed, false));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(documents::KindText(r[0]), "equipment changed");
    EXPECT_EQ(r[0].item, "WRC-18 Wall cabinet, 18 units");
    const QByteArray csv = documents::DifferenceCsv(d);
    EXPECT_TRUE(csv.contains("equipment removed,,\"WRC-14 Wall rack cabinet, 14 rack units, 19 in., steel\",1,,-"))
        << csv.data();
    EXPECT_TRUE(csv.contains("equipment added,,\"WRC-18 Wall rack cabinet, 18 rack units, 19 in., steel\",,1,"))
        << csv.data();
}

TEST(VersionDifference, TheCsvHasAHeadingAndOneLineAChange)
{
    std::vector<Change> d(3);
    d[0].kind = ChangeKind::SpeakerMoved;
    d[0].zone = 4;
    d[0].item = "speaker";
    d[0].from = "5.00 5.00";
    d[0].to = "5.00 7.50";
    d[0].amount = 2.5;
    d[1].kind = ChangeKind::LineRemoved;
    d[1].group = documents::LineGroup::Equipment;
    d[1].zone = -1;
    d[1].item = "WRC-1, door";
    d[1].from = "1";
    d[1].cents = -23001;
    d[2].kind = ChangeKind::ZoneAdded;
    d[2].zone = 9;
    d[2].item = "=Cafe";
    d[2].to = "3 speakers";
    d[2].amount = 1;
    EXPECT_EQ(documents::DifferenceCsv(d), QByteArray("kind,zone,item,from,to,amount\n"
                                                      "speaker moved,4,speaker,5.00 5.00,5.00 7.50,2.50\n"
                                                      "equipment removed,,\"WRC-1, door\",1,,-230.01\n"
                                                      "zone added,9,'=Cafe,,3 speakers,1\n"));
}

TEST(VersionDifference, VersionsOfAProjectComparedByTheirLabels)
{
    frame::RegisterCapabilities();
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    store::ProjectRecord p = store::Prj();
    store::StartVersions(p, QDate(2026, 11, 2), QString());
    ASSERT_TRUE(store::NewRevision(p, QDate(2026, 12, 15), QString()).ok());
    p.OtherPrice[9] = p.OtherPrice[9] + 100.0f;
    const auto d = documents::CompareVersions(p, "base", "A", false);
    ASSERT_TRUE(d.ok()) << d.Why().toStdString();
    ASSERT_EQ(d->size(), 1u);
    EXPECT_EQ(d->front().cents, 10000);
    const auto none = documents::CompareVersions(p, "Base", "B", false);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.Why(), "The project has no version \"B\" (its versions: Base, A).");
}

} // namespace
