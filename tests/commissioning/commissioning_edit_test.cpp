// What the Commissioning window does to the data: pasted spreadsheet cells
// read (with or without names, a copied header skipped, faults named by line
// and column) and measured locations merged into a zone's round by name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "commissioning/commissioning_edit.h"
#include "support/qstring_print.h"

namespace {

using namespace commissioning;

// Same row as Cells in the other test: tab-joined, the name first when given, then BandCount
// copies of the level.
QString EditCells(const QString& name, double level)
{
    QStringList f;
    if (!name.isEmpty()) f << name;
    for (int i = 0; i < acoustics::BandCount; ++i) f << QString::number(level);
    return f.join('\t');
}

TEST(CommissioningPaste, NamedAndUnnamedRowsAndTheirFaults)
{
    QString header = "location";
    // The header is "location" followed by each nominal centre. ParsePaste skips it as a copied
    // header, and the CRLF endings and the blank line between the rows are ignored, which leaves
    // two named rows.
    for (int hz : acoustics::NominalCentres) header += "\t" + QString::number(hz);
    const platform::Outcome<Paste> named =
        ParsePaste(header + "\r\n" + EditCells("Desk 1", 40) + "\r\n\r\n" + EditCells("Desk 2", 41.5) + "\r\n");
    ASSERT_TRUE(named.Why().isEmpty()) << named.Why().toStdString();
    ASSERT_EQ(named->named.size(), 2u);
    EXPECT_EQ(named->named[1].name, "Desk 2");
    EXPECT_EQ(named->named[1].bands[19], 41.5);
    EXPECT_FALSE(named->unnamed);

    // A single row without a name goes to unnamed, not to named.
    const platform::Outcome<Paste> one = ParsePaste(EditCells("", 38));
    ASSERT_TRUE(one->unnamed);
    EXPECT_EQ((*one->unnamed)[0], 38.0);

    struct Case {
        QString text;
        const char* error;
    };
    const Case cases[] = {
        {"", "There are no band levels to paste."},
        {EditCells("", 40) + "\n" + EditCells("", 41), "Line 2, column 1: a second line of levels without a location's name."},
        {EditCells("A", 40).replace("\t40\t40\t40", "\t40\t-1\t40"), "outside 0 to 140 dB"},
        {EditCells("A", 40) + "\n" + EditCells("B", 40).replace("B\t40", "B\tloud"), "Line 2, column 2: (100 Hz) \"loud\" is not a number of dB."},
        {EditCells("A", 40) + "\t7", "Line 1, column 1: 22 cells"},
        {"\t" + EditCells("", 40), "Line 1, column 1: the location has no name."},
    };
    for (const Case& c : cases) {
        const platform::Outcome<Paste> p = ParsePaste(c.text);
        EXPECT_TRUE(p.Why().contains(QString::fromUtf8(c.error))) << c.error << " -> " << p.Why().toStdString();
        // nothing of a refused paste is handed on
        EXPECT_FALSE(p);
        EXPECT_THROW((void)p.value(), std::logic_error);
    }
}

TEST(CommissioningMerge, ByNameWithinTheZoneIntoTheRound)
{
    Commissioning c;
    Location a;
    a.name = "Desk 1";
    a.zone = 1;
    a.readingFor(1).bands.fill(30);
    Location other = a;
    other.zone = 2;  // the same name in another zone is another location
    c.locations = {a, other};
    acoustics::Spectrum s;
    s.fill(45);
    // Merging into zone 1, round 2: "Desk 1" is updated, the first "Desk 9" is added, and the
    // second "Desk 9" updates that new location, which gives 1 added and 2 updated.
    const MergeResult r = MergeMeasurements(c, 1, 2, {{"Desk 1", s}, {"Desk 9", s}, {"Desk 9", s}});
    EXPECT_TRUE(r.Why().isEmpty());
    EXPECT_EQ(r->added, 1);
    EXPECT_EQ(r->updated, 2);
    ASSERT_EQ(c.locations.size(), 3u);
    EXPECT_EQ(c.locations[0].reading(1)->bands[0], 30.0) << "round 1 kept";
    EXPECT_EQ(c.locations[0].reading(2)->bands[0], 45.0);
    EXPECT_EQ(c.locations[1].reading(2), nullptr) << "zone 2's Desk 1 untouched";
    EXPECT_EQ(c.locations[2].name, "Desk 9");
    EXPECT_EQ(c.locations[2].zone, 1);

    // Past the most locations a project keeps: nothing merged.
    std::vector<acoustics::MeasuredLocation> many(size_t(MaxLocations), {QString(), s});
    for (size_t i = 0; i < many.size(); ++i) many[i].name = QString::number(i);
    const MergeResult full = MergeMeasurements(c, 3, 1, many);
    EXPECT_FALSE(full.Why().isEmpty());
    EXPECT_EQ(c.locations.size(), 3u);
}

} // namespace
