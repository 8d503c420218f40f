// The Commissioning window's edits decided without the window: a typed cell
// checked and read, the data changed only when it is good, and what the
// window shows (the message, the refresh, the status line) in its order.
#include <gtest/gtest.h>

#include <QLocale>

#include "commissioning/cell_edits.h"
#include "support/qstring_print.h"

namespace {

using namespace commissioning;

// Builds one tab-separated row: the name first when it is not empty, then BandCount copies of the
// level. Cells("Desk 9", 41) gives "Desk 9\t41\t41…", and an empty name gives a row of levels
// only.
QString Cells(const QString& name, double level)
{
    QStringList f;
    if (!name.isEmpty()) f << name;
    for (int i = 0; i < acoustics::BandCount; ++i) f << QString::number(level);
    return f.join('\t');
}

// Three locations in zones 1, 2 and 1, in that order, so index 2 is "Desk 2" of zone 1. The tests
// edit index 2 and compare against a fresh TwoZones() to show that nothing changed.
Commissioning TwoZones()
{
    Commissioning c;
    for (const auto& [zone, name] : {std::pair{1, "Desk 1"}, {2, "Desk A"}, {1, "Desk 2"}}) {
        Location l;
        l.zone = zone;
        l.name = QString::fromLatin1(name);
        c.locations.push_back(l);
    }
    return c;
}

// An absent message becomes "(none)", so one EXPECT_EQ checks both whether a message came and what
// it says.
QString Text(const std::optional<platform::Message>& m) { return m ? m->text : QStringLiteral("(none)"); }

TEST(CommissioningCellEdits, Tolerance)
{
    // QLocale::setDefault is process-wide, so each test that reads typed numbers sets it first;
    // otherwise a comma locale left by another test could change how "1.5" reads.
    QLocale::setDefault(QLocale::c());
    // bandDb and dbaDb are what the tolerance must hold after the edit. Refused rows expect 2 and
    // 1, the values a fresh Commissioning starts with, so a pair with only one bad half, such as
    // "2" / "21", changes neither value.
    const struct {
        const char *band, *dba;
        const char* message;  // "" accepted
        double bandDb, dbaDb;
    } cases[] = {
        {"3", "1.5", "", 3, 1.5},
        {"20", "20", "", 20, 20},
        {"0", "1", "The band tolerance must be above 0 and at most 20 dB.", 2, 1},
        {"2", "21", "The overall tolerance must be above 0 and at most 20 dBA.", 2, 1},
        {"two", "1", "The tolerance must be a number of dB.", 2, 1},
        {"2", "", "The tolerance must be a number of dB.", 2, 1},
    };
    // A fresh Commissioning for each case, so an accepted pair from an earlier row cannot hide a
    // refused one.
    for (const auto& k : cases) {
        Commissioning c;
        const EditOutcome o = EditTolerance(c, k.band, k.dba);
        SCOPED_TRACE(std::string(k.band) + " / " + k.dba);
        EXPECT_TRUE(o.refresh);  // a refused pair shows the values kept again
        // An empty message in the table means the pair is accepted and no message may come before
        // the refresh.
        EXPECT_EQ(Text(o.before), *k.message ? QString::fromLatin1(k.message) : QStringLiteral("(none)"));
        if (o.before) {
            EXPECT_EQ(o.before->title, "Commissioning");
        }
        EXPECT_EQ(c.tolerance.bandDb, k.bandDb);
        EXPECT_EQ(c.tolerance.dba, k.dbaDb);
        // No tolerance edit, accepted or refused, shows a message after the refresh.
        EXPECT_FALSE(o.after);
    }
}

TEST(CommissioningCellEdits, TheUsersLocaleAndCNotationBothRead)
{
    QLocale::setDefault(QLocale(QLocale::German));
    // With German as the default, the locale's decimal comma and the C point both read as 2.5.
    // Text with a unit after it, or empty text, gives no value.
    EXPECT_EQ(ReadTypedNumber("2,5"), 2.5);
    EXPECT_EQ(ReadTypedNumber("2.5"), 2.5);
    EXPECT_FALSE(ReadTypedNumber("2,5 dB"));
    EXPECT_FALSE(ReadTypedNumber(""));
    // Restores the C locale, because this setting outlives the test.
    QLocale::setDefault(QLocale::c());
}

TEST(CommissioningCellEdits, LocationCells)
{
    QLocale::setDefault(QLocale::c());
    // The column picks the field: 0 is the name, 1 the talker distance, 2 the speech loss, 10 and
    // 11 the x and y position, and 5 is a column no edit changes. other is the text in the paired
    // position box, and system is the unit the position was typed in.
    const struct {
        int column;
        const char *text, *other;
        units::System system;
        const char* message;
    } cases[] = {
        {0, "Reception", "", units::System::Imperial, ""},
        {0, "", "", units::System::Imperial, "A test location needs a name."},
        {1, "2.5", "", units::System::Imperial, ""},
        {1, "0", "", units::System::Imperial, "The talker's distance must be a number above 0 m."},
        {1, "far", "", units::System::Imperial, "\"far\" is not a number."},
        {2, "6", "", units::System::Imperial, ""},
        {10, "12.5", "", units::System::Imperial, ""},
        {11, "3", "", units::System::Metric, ""},
        {10, "east", "3", units::System::Imperial, "The position is a number of feet on the zone's plan."},
        {11, "1e7", "", units::System::Metric, "The position is a number of metres on the zone's plan."},
        {10, "", "", units::System::Imperial, ""},
        {10, "", "4", units::System::Imperial, ""},
        {5, "anything", "", units::System::Imperial, ""},
    };
    for (const auto& k : cases) {
        Commissioning c = TwoZones();
        // Location 2 starts placed at (7, 7), so a position edit shows its effect on located and
        // on the stored coordinate.
        c.locations[2].located = true;
        c.locations[2].xFt = c.locations[2].yFt = 7;
        const Location before = c.locations[2];
        const EditOutcome o = EditLocationCell(c, 2, k.column, k.text, k.other, k.system);
        SCOPED_TRACE(testing::Message() << "column " << k.column << " \"" << k.text << "\"");
        EXPECT_TRUE(o.refresh);
        EXPECT_EQ(Text(o.before), *k.message ? QString::fromLatin1(k.message) : QStringLiteral("(none)"));
        const Location& l = c.locations[2];
        // Any refused cell must leave the location exactly as it was.
        if (*k.message) {
            EXPECT_EQ(l, before);
            continue;
        }
        switch (k.column) {
        case 0: EXPECT_EQ(l.name, "Reception"); break;
        case 1: EXPECT_EQ(l.talker.distanceM, 2.5); break;
        case 2: EXPECT_EQ(l.talker.speechLossDb, 6.0); break;
        case 10:
            // located stays true while either position box has text, and becomes false only when
            // both are empty. An emptied x beside a filled y stores 0, not the old 7.
            EXPECT_EQ(l.located, *k.text || *k.other);
            EXPECT_EQ(l.xFt, *k.text ? 12.5 : 0.0);  // an emptied box beside a filled one is 0
            break;
        // A metric y is stored in feet: 3 m / 0.3048 ≈ 9.8425 ft.
        case 11: EXPECT_NEAR(l.yFt, 3 / 0.3048, 1e-9); break;
        // Column 5 is accepted and refreshed but leaves the location as it was.
        default: EXPECT_EQ(l, before);
        }
    }
    // no location there: nothing changes, nothing is shown
    Commissioning c = TwoZones();
    // Index -1, index 3 (one past the three locations) and index 1000 all return an outcome with
    // no refresh and no message, and the data stays equal to TwoZones().
    for (int index : {-1, 3, 1000}) {
        const EditOutcome o = EditLocationCell(c, index, 0, "X", "", units::System::Imperial);
        EXPECT_FALSE(o.refresh || o.before || o.after);
    }
    EXPECT_EQ(c, TwoZones());
}

TEST(CommissioningCellEdits, BandCells)
{
    QLocale::setDefault(QLocale::c());
    Commissioning c = TwoZones();
    // the first target level typed makes a flat target
    EditOutcome o = EditBandCell(c, 2, 1, -1, 0, 3, "45");
    // The arguments are zone, round, location in view, row and column. Row 0 with no location in
    // view (-1) edits zone 2's target; no target existed, so one is made with every band at 45.
    EXPECT_TRUE(o.refresh);
    EXPECT_FALSE(o.before);
    ASSERT_EQ(c.targets.size(), 1u);
    EXPECT_EQ(c.targets[0].zone, 2);
    EXPECT_EQ(c.targets[0].bands[0], 45.0);
    EXPECT_EQ(c.targets[0].bands[19], 45.0);
    EditBandCell(c, 2, 1, -1, 0, 4, "47");
    EXPECT_EQ(c.targets[0].bands[4], 47.0);
    // A second typed level changes band 4 of the same target rather than adding a second one.
    EXPECT_EQ(c.targets.size(), 1u);

    // a reading of the location in view in the round in view
    o = EditBandCell(c, 1, 3, 2, 1, 19, "38.5");
    // Row 1 is the reading row. Location 2 had no round-3 reading, so this edit creates one and
    // sets band 19 to 38.5.
    EXPECT_TRUE(o.refresh);
    ASSERT_NE(c.locations[2].reading(3), nullptr);
    EXPECT_EQ(c.locations[2].reading(3)->bands[19], 38.5);

    // refused levels name the band; no location in view changes nothing
    const Commissioning kept = c;
    // A refused level is named by its band, so column 0 is 100 Hz, column 5 is 315 Hz and column
    // 19 is 8000 Hz. Empty text is refused like a word, and 141 is past the 0 to 140 dB range.
    const struct {
        int row, column;
        const char* text;
        const char* message;
    } refused[] = {{1, 0, "loud", "100 Hz: \"loud\" is not a number of dB."},
                   {0, 19, "141", "8000 Hz: 141 dB is outside 0 to 140 dB."},
                   {1, 5, "", "315 Hz: \"\" is not a number of dB."}};
    for (const auto& r : refused) {
        o = EditBandCell(c, 1, 3, 2, r.row, r.column, r.text);
        EXPECT_TRUE(o.refresh);
        EXPECT_EQ(Text(o.before), QString::fromUtf8(r.message));
    }
    // A reading cell with no location in view still refreshes but stores nothing; the final
    // comparison with kept shows this.
    o = EditBandCell(c, 1, 3, -1, 1, 2, "40");
    EXPECT_TRUE(o.refresh);
    // A row outside 0 to 1 or a column outside 0 to 19 is ignored: no refresh and no message.
    for (const auto& [row, column] : {std::pair{2, 0}, {-1, 0}, {0, -1}, {0, 20}}) {
        o = EditBandCell(c, 1, 3, 2, row, column, "40");
        EXPECT_FALSE(o.refresh || o.before) << row << "," << column;
    }
    EXPECT_EQ(c, kept);
}

TEST(CommissioningCellEdits, AddAndRemoveLocations)
{
    Commissioning c = TwoZones();
    int current = -1;
    // The new location joins zone 1, and current moves to its index 3. Its name counts the zone's
    // locations: zone 1 already has two, so it is "Location 3".
    EXPECT_TRUE(AddLocation(c, 1, current).refresh);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(c.locations[3].name, "Location 3");  // the zone's third
    EXPECT_EQ(c.locations[3].zone, 1);

    const auto question = RemoveLocationQuestion(c, 0);
    ASSERT_TRUE(question);
    EXPECT_EQ(*question, (platform::Message{"Remove the test location \"Desk 1\" and all its readings?",
                                            "Commissioning", platform::Buttons::YesNo}));
    // Index -1 and index 4 (past the four locations) get no question.
    EXPECT_FALSE(RemoveLocationQuestion(c, -1));
    EXPECT_FALSE(RemoveLocationQuestion(c, 4));
    current = 0;
    // Removing the location in view sets current to -1. The second call, with -1, removes nothing
    // and does not refresh.
    EXPECT_TRUE(RemoveLocation(c, current).refresh);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(c.locations.size(), 3u);
    EXPECT_EQ(c.locations[0].name, "Desk A");
    EXPECT_FALSE(RemoveLocation(c, current).refresh);

    Commissioning full;
    full.locations.resize(MaxLocations);
    current = 7;
    // At MaxLocations the add is refused before anything changes: current stays 7, the count stays
    // the same, and the limit is shown before any refresh.
    const EditOutcome o = AddLocation(full, 1, current);
    EXPECT_FALSE(o.refresh);
    EXPECT_EQ(Text(o.before), QStringLiteral("A project keeps at most 5000 test locations."));
    EXPECT_EQ(current, 7);
    EXPECT_EQ(full.locations.size(), size_t(MaxLocations));
}

TEST(CommissioningCellEdits, PasteAndImport)
{
    QLocale::setDefault(QLocale::c());
    // levels without a name go to the location in view; none in view: refused
    Commissioning c = TwoZones();
    // PasteLevels takes zone, round, location in view and text. Levels without a name and no
    // location in view are refused, and the data stays untouched.
    EditOutcome o = PasteLevels(c, 1, 2, -1, Cells("", 40));
    EXPECT_FALSE(o.refresh);
    EXPECT_TRUE(Text(o.before).startsWith("Select the test location the levels are for"));
    EXPECT_EQ(c, TwoZones());
    // With location 0 in view, the unnamed row becomes its round-2 reading.
    o = PasteLevels(c, 1, 2, 0, Cells("", 40));
    EXPECT_TRUE(o.refresh);
    EXPECT_FALSE(o.before || o.after);
    EXPECT_EQ(c.locations[0].reading(2)->bands[7], 40.0);

    // a fault pastes nothing
    o = PasteLevels(c, 1, 2, 0, "Desk 1\tloud");
    // A single bad cell refuses the whole paste. The message comes before any refresh, with the
    // exclamation icon, "Nothing was pasted.", a blank line and then the fault.
    EXPECT_FALSE(o.refresh);
    ASSERT_TRUE(o.before);
    EXPECT_TRUE(o.before->text.startsWith("Nothing was pasted.\n\n"));
    EXPECT_EQ(o.before->icon, platform::Icon::Exclamation);

    // a name given twice: the last reading, and the note after the refresh
    o = PasteLevels(c, 1, 2, -1, Cells("Desk 9", 41) + "\n" + Cells("Desk 9", 42));
    // "Desk 9" is not in zone 1, so it is appended. Given twice, the later row (42) wins, and the
    // note about the repeat comes after the refresh under the title "Paste".
    EXPECT_TRUE(o.refresh);
    ASSERT_TRUE(o.after);
    EXPECT_EQ(o.after->title, "Paste");
    EXPECT_EQ(c.locations.back().name, "Desk 9");
    EXPECT_EQ(c.locations.back().reading(2)->bands[0], 42.0);

    // an import: the status line counts what was added and updated
    acoustics::MeasurementRead read =
        std::vector<acoustics::MeasuredLocation>{{QStringLiteral("Desk 2"), {}}, {QStringLiteral("Desk 3"), {}}};
    // Zone 1 already has "Desk 2", so it is updated, and "Desk 3" is added; the status line
    // carries the round and both counts.
    o = ImportMeasurements(c, 1, 2, read);
    EXPECT_TRUE(o.refresh);
    EXPECT_EQ(o.status, QStringLiteral("Round 2: 1 location(s) added, 1 updated."));
    EXPECT_FALSE(o.before || o.after);

    const Commissioning kept = c;
    read = acoustics::MeasurementRead::Failed(QStringLiteral("Line 3: no levels."));
    // A failed read changes nothing, gives no refresh and no status, and shows its reason below
    // "The measurement file was not imported."
    o = ImportMeasurements(c, 1, 2, read);
    EXPECT_FALSE(o.refresh || o.status);
    EXPECT_EQ(Text(o.before), "The measurement file was not imported.\n\nLine 3: no levels.");
    EXPECT_EQ(o.before->title, "Import Measurements");
    EXPECT_EQ(c, kept);
}

} // namespace
