// The project file's extension block: written only when the project stores
// something there, read back into its typed sections, unknown tags kept and
// written back, a damaged block refused with its line and the fixed part kept.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

#include "store/clear_project.h"
#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/comma_locale.h"
#include "support/file_util.h"
#include "support/sample_projects.h"

using namespace store;
using namespace testfile;

namespace {

// The line count of the large sample, checked in SetUp. Warning line numbers follow from it: 3838
// is the block's marker line and 3839 the first line after it.
constexpr int FixedLines = 3837;

// A section as a later capability would define it: a plan file with its
// scale, and a placement per zone.
struct TestPlan {
    QString file;
    double feetPerInch = 0;
    struct Place {
        int zone = 0;
        double x = 0, y = 0;
        std::vector<double> bands;
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;
    bool operator==(const TestPlan&) const = default;
};

// Reads every item under the TPLAN section. Any tag other than TPLAN or TPLAN.ZONE throws
// ItemError with that item's line, which makes the whole block refused. "bands" must hold exactly
// three numbers, and "zone" must be a whole number from 1 to MaxZones.
TestPlan readPlan(const std::vector<ext::Item>& items)
{
    TestPlan p;
    for (const ext::Item& it : items) {
        if (it.tag() == "TPLAN") {
            p.file = it.text("file");
            p.feetPerInch = it.number("scale");
        } else if (it.tag() == "TPLAN.ZONE") {
            p.places.push_back({it.integer("zone", 1, MaxZones), it.number("x"), it.number("y"), it.numbers("bands", 3)});
        } else {
            throw ext::ItemError("unknown plan item", it.line());
        }
    }
    return p;
}

// One TPLAN item, then one TPLAN.ZONE item per place in order, so reading them back rebuilds the
// same places vector.
std::vector<ext::Item> writePlan(const TestPlan& p)
{
    std::vector<ext::Item> items{ext::Item("TPLAN").set("file", p.file).set("scale", p.feetPerInch)};
    for (const TestPlan::Place& z : p.places)
        items.push_back(ext::Item("TPLAN.ZONE").set("zone", z.zone).set("x", z.x).set("y", z.y).set("bands", z.bands));
    return items;
}

TestPlan samplePlan()
{
    TestPlan p;
    p.file = QString::fromUtf8("plans/Étage 2 \"north\"\\wing\n\t😀 \x01.pdf");
    p.feetPerInch = 8;
    // 1e-05, 1e300 and -0.0 check number formatting: they are expected as "1e-05", "1e+300" and
    // "-0".
    p.places = {{3, 12.5, -0.1, {40, 41.25, 1e-05}}, {12, 1e300, 3.14159265358979, {0, -0.0, 7}}};
    return p;
}

class ExtensionBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The section registry is global, so the section is registered for each test here and
        // removed again in TearDown.
        ext::RegisterSection<TestPlan>("TPLAN", readPlan, writePlan);
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        sample = ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
        // Checks that the sample still has exactly FixedLines lines, since every expected line
        // number depends on it.
        ASSERT_EQ(Lines(sample).size(), FixedLines);
    }
    void TearDown() override { ext::UnregisterSection("TPLAN"); }

    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QByteArray save(const QString& name)
    {
        QString fileName;
        const ProjectFileResult r = SaveProjectFile(path(name), fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return ReadBytes(path(name));
    }
    ProjectFileResult load(const QString& name)
    {
        // The store is reset first, so nothing from the previous load or save can survive into the
        // result.
        ResetStore();
        QString fileName;
        return LoadProjectFile(path(name), fileName);
    }
    // The sample with text after its fixed lines.
    ProjectFileResult loadWithBlock(const QByteArray& block)
    {
        // The block goes straight after the sample's fixed lines, exactly where the reader looks
        // for it.
        EXPECT_TRUE(WriteBytes(path("b.rck"), sample + block));
        return load("b.rck");
    }

    QTemporaryDir dir;
    QByteArray sample;
};

TEST_F(ExtensionBlock, AProjectWithoutOneIsWrittenAsBefore)
{
    EXPECT_TRUE(Prj().Extensions.isEmpty());
    EXPECT_EQ(save("a.rck"), sample);
    // Data put and taken away again leave no block behind.
    Prj().Extensions.put("TPLAN", samplePlan());
    // Once a section is erased nothing is left in the block, so the file is byte for byte the
    // plain sample again.
    Prj().Extensions.erase("TPLAN");
    EXPECT_EQ(save("a.rck"), sample);
}

TEST_F(ExtensionBlock, RoundTripsAfterTheFixedLinesAndKeepsUnknownTags)
{
    const QByteArray unknown = "FLOOR.MAP v=2 sheet=\"A-101\" levels=1,2,3\r\nZZ\r\n";
    ASSERT_TRUE(loadWithBlock("[EXTENSIONS 1]\r\n" + unknown + "[END]\r\n").ok());
    Prj().Extensions.put("TPLAN", samplePlan());
    // Copied before saving and loading, so the whole project record, extensions included, can be
    // compared afterwards.
    const Store saved = St();
    const QByteArray bytes = save("a.rck");

    // Every fixed line where it was, the block after them: known sections
    // first, then the unknown lines as they were read.
    const QList<QByteArray> lines = Lines(bytes);
    EXPECT_EQ(lines.mid(0, FixedLines), Lines(sample));
    const QList<QByteArray> expected{
        "[EXTENSIONS 1]",
        R"(TPLAN file="plans/\u00C9tage 2 \"north\"\\wing\n\t\uD83D\uDE00 \u0001.pdf" scale=8)",
        "TPLAN.ZONE zone=3 x=12.5 y=-0.1 bands=40,41.25,1e-05",
        "TPLAN.ZONE zone=12 x=1e+300 y=3.14159265358979 bands=0,-0,7",
        R"(FLOOR.MAP v=2 sheet="A-101" levels=1,2,3)",
        "ZZ",
        "[END]"};
    // Joined into one string, so a failure shows the whole block in a readable diff.
    EXPECT_EQ(lines.mid(FixedLines).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(bytes.endsWith("[END]\r\n"));

    const ProjectFileResult r = load("a.rck");
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r->warning.text.isEmpty());
    ASSERT_NE(Prj().Extensions.find<TestPlan>("TPLAN"), nullptr);
    EXPECT_EQ(*Prj().Extensions.find<TestPlan>("TPLAN"), samplePlan());
    EXPECT_EQ(Prj().Extensions.unknownLines(), (std::vector<QByteArray>{"FLOOR.MAP v=2 sheet=\"A-101\" levels=1,2,3", "ZZ"}));
    EXPECT_TRUE(St().Prj == saved.Prj);
    // Saving the loaded project gives the same bytes, so one round trip is stable.
    EXPECT_EQ(save("b.rck"), bytes);
}

TEST_F(ExtensionBlock, TheEditBufferCarriesItAndNewClearsIt)
{
    Prj().Extensions.put("TPLAN", samplePlan());
    CopyToEditBuffer();
    ASSERT_NE(Wk().Extensions.find<TestPlan>("TPLAN"), nullptr);
    TestPlan changed = samplePlan();
    changed.feetPerInch = 16;
    Wk().Extensions.put("TPLAN", changed);
    // Cleared first, so only the commit can have set it.
    St().ProjectChanged = false;
    CommitEditBuffer();
    EXPECT_TRUE(St().ProjectChanged) << "a change of extension data is a change of the project";
    EXPECT_EQ(Prj().Extensions.find<TestPlan>("TPLAN")->feetPerInch, 16);

    (void)ClearProject(dir.path());
    EXPECT_TRUE(Prj().Extensions.isEmpty());
    EXPECT_FALSE(Wk().Extensions.isEmpty()) << "the edit buffer is not touched";
}

TEST_F(ExtensionBlock, LinesAfterTheFixedOnesThatAreNoBlockAreIgnoredAsBefore)
{
    // The text after the fixed lines has no marker line, so it is ignored without a warning and is
    // not written back when saving.
    const ProjectFileResult r = loadWithBlock("1,2,3\r\nnot a record \"\r\n");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty());
    EXPECT_TRUE(Prj().Extensions.isEmpty());
    EXPECT_EQ(save("a.rck"), sample);
}

TEST_F(ExtensionBlock, ADamagedBlockIsRefusedWithItsLineAndTheFixedPartKept)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    // The fixed part read from the plain sample, used to check that every damaged block still
    // leaves all fixed lines read.
    const ProjectRecord fixed = Prj();
    const QByteArray good = "TPLAN file=\"a.pdf\" scale=8\r\n";
    struct Case {
        const char* what;
        QByteArray block;
        int line;
        const char* reason;
    };
    // The reported line is 3837 plus the 1-based position of the bad line within the block. For
    // example, the bad escape sits on the block's third line (3840); a missing end is reported at
    // the marker (3838); the blank line before the bad number counts, giving 3841. "x=12,5" is
    // read as two numbers.
    const Case cases[] = {
        {"bad escape", "[EXTENSIONS 1]\r\n" + good + "TPLAN.ZONE zone=1 x=1 y=2 bands=1,2,3 note=\"a\\qb\"\r\n[END]\r\n",
         3840, "a bad escape \\q in a text"},
        {"short \\u", "[EXTENSIONS 1]\r\nX t=\"\\u12G4\"\r\n[END]\r\n", 3839, "a bad escape \\u in a text"},
        {"half a surrogate pair", "[EXTENSIONS 1]\r\nX t=\"\\uD83D.\"\r\n[END]\r\n", 3839,
         "a bad escape \\u (half of a surrogate pair) in a text"},
        {"unclosed text", "[EXTENSIONS 1]\r\nX t=\"open\r\n[END]\r\n", 3839, "a text without its closing quote"},
        {"control character", "[EXTENSIONS 1]\r\nX t=\"a\tb\"\r\n[END]\r\n", 3839, "a control character in a text"},
        {"not UTF-8", "[EXTENSIONS 1]\r\nX t=\"caf\xe9\"\r\n[END]\r\n", 3839, "a text that is not UTF-8"},
        {"missing end", "[EXTENSIONS 1]\r\n" + good, 3838, "a block without its [END] line"},
        {"bad number", "[EXTENSIONS 1]\r\n" + good + "\r\nTPLAN.ZONE zone=1 x=12,5 y=2 bands=1,2,3\r\n[END]\r\n", 3841,
         "\"x\" has 2 numbers, not 1"},
        {"number with a comma for its point", "[EXTENSIONS 1]\r\nX v=1,5e\r\n[END]\r\n", 3839,
         "a bad number \"1,5e\" for \"v\""},
        {"not a number", "[EXTENSIONS 1]\r\nX v=nan\r\n[END]\r\n", 3839, "a bad number \"nan\" for \"v\""},
        {"too large", "[EXTENSIONS 1]\r\nX v=1e999\r\n[END]\r\n", 3839, "a bad number \"1e999\" for \"v\""},
        {"bad tag", "[EXTENSIONS 1]\r\nlower v=1\r\n[END]\r\n", 3839, "a bad tag \"lower\""},
        {"bad key", "[EXTENSIONS 1]\r\nX Key=1\r\n[END]\r\n", 3839, "a bad key \"Key\""},
        {"key twice", "[EXTENSIONS 1]\r\nX k=1 k=2\r\n[END]\r\n", 3839, "the key \"k\" twice"},
        {"newer block", "[EXTENSIONS 2]\r\nX k=1\r\n[END]\r\n", 3838, "a block of version 2, written by a newer program"},
        {"bad marker", "[EXTENSIONS one]\r\n[END]\r\n", 3838, "a bad marker line"},
        {"refused by its section", "[EXTENSIONS 1]\r\n" + good + "TPLAN.ZONE zone=31 x=1 y=2 bands=1,2,3\r\n[END]\r\n",
         3840, "\"zone\" is not a whole number from 1 to 30"},
        {"section value missing", "[EXTENSIONS 1]\r\nTPLAN scale=8\r\n[END]\r\n", 3839, "TPLAN without \"file\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProjectFileResult r = loadWithBlock(c.block);
        EXPECT_TRUE(r.ok()) << "the fixed part loads";
        EXPECT_EQ(r->warning.text, "Line " + QString::number(c.line) + " of " + path("b.rck") +
                                      " holds damaged extension data (" + QString::fromUtf8(c.reason) +
                                      "). The project was read without them; they stay in the file as they are.");
        EXPECT_EQ(r->warning.title, "File Error");
        EXPECT_TRUE(r.Why().isEmpty());
        EXPECT_EQ(Prj().Extensions.find<TestPlan>("TPLAN"), nullptr);
        // The whole refused block is kept exactly as it was read, which is what lets the save
        // below write it back unchanged.
        EXPECT_EQ(Prj().Extensions.refusedText(), c.block);
        ProjectRecord loaded = Prj();
        loaded.Extensions = ext::Block();
        EXPECT_TRUE(loaded == fixed) << "every fixed line read";
        // Saved again, the refused text is written back as it was.
        EXPECT_EQ(save("again.rck"), sample + c.block);
    }
}

TEST_F(ExtensionBlock, TheSectionsOwnTheirTagsOnly)
{
    const ProjectFileResult r =
        loadWithBlock("[EXTENSIONS 1]\r\nTPLANX a=1\r\n\r\nTPLAN file=\"f\" scale=2\r\n  \r\nTPLAN.ZONE.NOTE a=1\r\n[END]\r\nafter\r\n");
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r->warning.text.isEmpty()) << "TPLAN.ZONE.NOTE belongs to TPLAN, whose reader refuses it";
    EXPECT_TRUE(r->warning.text.startsWith("Line 3843 of ")) << r->warning.text.toStdString();

    // Without the NOTE line nothing is refused; TPLANX becomes an unknown line, and "after"
    // follows [END], so it is not part of the block.
    ASSERT_EQ(loadWithBlock("[EXTENSIONS 1]\r\nTPLANX a=1\r\n\r\nTPLAN file=\"f\" scale=2\r\n[END]\r\nafter\r\n")->warning.text,
              "");
    EXPECT_EQ(Prj().Extensions.unknownLines(), std::vector<QByteArray>{"TPLANX a=1"});
    ASSERT_NE(Prj().Extensions.find<TestPlan>("TPLAN"), nullptr);
    EXPECT_EQ(Prj().Extensions.find<TestPlan>("TPLAN")->feetPerInch, 2);
    // Blank lines and what follows [END] are not written back.
    EXPECT_EQ(save("a.rck"), sample + "[EXTENSIONS 1]\r\nTPLAN file=\"f\" scale=2\r\nTPLANX a=1\r\n[END]\r\n");
}

TEST_F(ExtensionBlock, NumbersAreTheSameUnderACommaDecimalLocale)
{
    // The C numeric locale, the Qt default locale and LOCPATH are process-wide, so they are
    // restored when the test ends, even when it fails or is skipped.
    struct Restore {
        std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        QLocale locale;
        ~Restore()
        {
            std::setlocale(LC_NUMERIC, numeric.c_str());
            QLocale::setDefault(locale);
            qunsetenv("LOCPATH");
        }
    } restore;
    const QString name = testsupport::CommaLocale(dir.path());
    // Skipped rather than failed, because whether a comma-decimal locale exists depends on the
    // machine.
    if (name.isEmpty()) GTEST_SKIP() << "no locale with a decimal comma could be had (Debian package locales)";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, name.toLatin1().constData()));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // Proves that printf really prints a comma now, so the checks below run under that locale.
    ASSERT_STREQ(probe, "0,5");

    Prj().Extensions.put("TPLAN", samplePlan());
    const QByteArray bytes = save("de.rck");
    // The saved numbers still use points, whatever the locale.
    EXPECT_TRUE(bytes.contains("TPLAN.ZONE zone=3 x=12.5 y=-0.1 bands=40,41.25,1e-05\r\n"));
    EXPECT_EQ(Lines(bytes).mid(0, FixedLines), Lines(sample));
    ASSERT_EQ(load("de.rck")->warning.text, "");
    EXPECT_EQ(*Prj().Extensions.find<TestPlan>("TPLAN"), samplePlan());
}

TEST(ExtensionItem, ValuesAreCheckedWhereTheyAreReadAndWritten)
{
    ext::Item it("T");
    it.set("n", 2.5).set("i", 7).set("t", "x").set("l", std::vector<double>{1, 2});
    EXPECT_EQ(it.integer("i", 0, 7), 7);
    // 7 is outside the range 0 to 6; 2.5 is not a whole number; the two-number list is neither a
    // single number nor a list of three.
    EXPECT_THROW(it.integer("i", 0, 6), ext::ItemError);
    EXPECT_THROW(it.integer("n", 0, 9), ext::ItemError);
    EXPECT_THROW(it.text("n"), ext::ItemError);
    EXPECT_THROW(it.number("t"), ext::ItemError);
    EXPECT_THROW(it.number("l"), ext::ItemError);
    EXPECT_THROW(it.numbers("l", 3), ext::ItemError);
    EXPECT_THROW(it.text("missing"), ext::ItemError);
    // Values are checked when they are set too: infinity and an empty list throw before anything
    // is stored.
    EXPECT_THROW(it.set("inf", std::numeric_limits<double>::infinity()), ext::ItemError);
    EXPECT_THROW(it.set("none", std::vector<double>{}), ext::ItemError);
    it.set("n", 3.0);
    EXPECT_EQ(it.number("n"), 3.0);
    // Four keys, n, i, t and l, because setting n a second time replaced its first value.
    EXPECT_EQ(it.values().size(), 4u) << "a second set replaces the first";
    // Putting data under a tag that has no registered section is a logic_error, not an ItemError.
    EXPECT_THROW(ext::Block().put("NOBODY", 1), std::logic_error);
}

} // namespace
