// The markup file byte for byte, read back, and every way it can fail with
// its message and nothing changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "costing/markup_file.h"
#include "support/file_util.h"

using namespace costing;
using store::ProjectRecord;

namespace {

const QString kDollar = QStringLiteral("$");

// Labour markups 1.5, other costs 1.35.
ProjectRecord Buffer(float labor = 1.5f, float other = 1.35f)
{
    ProjectRecord wk;
    wk.LaborMethod = store::LaborPerSpkr;
    wk.LaborSource = store::LaborInternalOnly;
    wk.SystemType = store::SysOneZone;
    wk.ZoneWireCost = 80;
    wk.OverallMarkup[store::OverallLabor] = labor;
    wk.OverallMarkup[store::OverallOther] = other;
    for (int i = 1; i <= 9; ++i) {
        wk.LaborMarkup[i] = labor;
        wk.OtherMarkup[i] = other;
    }
    return wk;
}

const QByteArray kStandardFile = "1.5,1.35\r\n"
                                 "1.5,1.5,1.5,1.5,1.5,1.5,1.5\r\n"
                                 "1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35\r\n";

class MarkupFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path(); }
    QString path() const { return MarkupFilePath(dir.path()); }
    void put(const QByteArray& bytes) { ASSERT_TRUE(testfile::WriteBytes(path(), bytes)); }
};

} // namespace

TEST_F(MarkupFile, WrittenByteForByte)
{
    EXPECT_FALSE(WriteMarkupFile(folder(), Buffer()).has_value());
    EXPECT_EQ(testfile::ReadBytes(path()), kStandardFile);
    EXPECT_EQ(path(), folder() + "/MARKUP.DAT");
}

TEST(MarkupFileText, SevenSignificantDigitsWithoutTrailingZeros)
{
    struct Case { float v; const char* text; } cases[] = {
        {1.5f, "1.5"}, {2, "2"}, {0, "0"}, {1.35f, "1.35"}, {1.2345678f, "1.234568"},
        {12.5f, "12.5"}, {1000, "1000"}, {0.5f, "0.5"}, {1.0000001f, "1"}, {123456.78f, "123456.8"},
        {1.1f, "1.1"}, {3.3333333f, "3.333333"}, {9.9999999f, "10"}, {-1.5f, "-1.5"}, {0.000001f, "0.000001"},
    };
    for (const auto& c : cases) {
        MarkupSet m;
        m.Overall[1] = c.v;
        const QByteArray bytes = MarkupFileBytes(m);
        EXPECT_EQ(testfile::Lines(bytes).value(0), QByteArray(c.text) + ",0") << c.text;
    }
    // Line 7 of the labour markups is written whatever the labour source,
    // 8 and 9 never.
    ProjectRecord wk = Buffer();
    wk.LaborSource = store::LaborSubOnly;
    wk.LaborMarkup[7] = 0;
    wk.LaborMarkup[8] = 9;
    wk.LaborMarkup[9] = 9;
    EXPECT_EQ(testfile::Lines(MarkupFileBytes(MarkupsOf(wk))).value(1), "1.5,1.5,1.5,1.5,1.5,1.5,0");
}

TEST_F(MarkupFile, ReadBackGivesTheSameEighteenMarkups)
{
    ProjectRecord wk = Buffer();
    for (int i = 1; i <= 7; ++i) wk.LaborMarkup[i] = 1.0f + i / 7.0f;
    for (int i = 1; i <= 9; ++i) wk.OtherMarkup[i] = 1.0f + i / 9.0f;
    wk.OverallMarkup[0] = 1.23f;
    wk.OverallMarkup[1] = 4.5f;
    ASSERT_FALSE(WriteMarkupFile(folder(), wk).has_value());
    const MarkupReadResult r = ReadMarkupFile(folder());
    ASSERT_EQ(r.Failed, 0) << r.description.toStdString();
    const MarkupSet want = MarkupsOf(wk);
    // Seven significant digits: equal to within the last digit written.
    for (int i = 1; i <= 2; ++i) EXPECT_NEAR(r.values.Overall[i], want.Overall[i], 1e-6);
    for (int i = 1; i <= 7; ++i) EXPECT_NEAR(r.values.Labor[i], want.Labor[i], 1e-6) << i;
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(r.values.Other[i], want.Other[i], 1e-6) << i;
    // Values of two decimals come back exactly.
    ASSERT_FALSE(WriteMarkupFile(folder(), Buffer()).has_value());
    EXPECT_EQ(ReadMarkupFile(folder()).values, MarkupsOf(Buffer()));
}

TEST_F(MarkupFile, ItemsAreTakenByPosition)
{
    const MarkupSet want = MarkupsOf(Buffer());
    struct Case { const char* what; QByteArray bytes; } cases[] = {
        {"one line", "1.5,1.35,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35\r\n"},
        {"LF ends", QByteArray(kStandardFile).replace("\r\n", "\n")},
        {"no end after the last line", kStandardFile.chopped(2)},
        {"items after the eighteenth", kStandardFile + "7,7,7\r\nnot read\r\n"},
        {"blanks around an item", "1.5, 1.35\r\n1.5,1.5,1.5,1.5,1.5,1.5,1.5\r\n"
                                       "1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35\r\n"},
    };
    for (const auto& c : cases) {
        put(c.bytes);
        const MarkupReadResult r = ReadMarkupFile(folder());
        ASSERT_EQ(r.Failed, 0) << c.what << ": " << r.description.toStdString();
        EXPECT_EQ(r.values, want) << c.what;
    }
    put("0.5,.5\r\n1,1,1,1,1,1,1\r\n1,1,1,1,1,1,1,1,1\r\n");
    const MarkupReadResult r = ReadMarkupFile(folder());
    ASSERT_EQ(r.Failed, 0);
    EXPECT_EQ(r.values.Overall[1], 0.5f);
    EXPECT_EQ(r.values.Overall[2], 0.5f);
}

// Every failure: its message, the edit buffer unchanged, and the Revert
// copies holding the markups from just before the read.
TEST_F(MarkupFile, AFailedReadChangesNothing)
{
    const QString notFound = "The file MARKUP.DAT was not found or could not be opened.";
    // Every failed read gives the one text; the description keeps the cause.
    const QString damaged = notFound;
    struct Case { const char* what; std::optional<QByteArray> bytes; bool directory; QString text; } cases[] = {
        {"no file", std::nullopt, false, notFound},
        {"a folder of that name", std::nullopt, true, notFound},
        {"empty", QByteArray(), false, damaged},
        {"seventeen numbers", kStandardFile.left(kStandardFile.lastIndexOf(',')) + "\r\n", false, damaged},
        {"two lines", "1.5,1.35\r\n1.5,1.5,1.5,1.5,1.5,1.5,1.5\r\n", false, damaged},
        {"a word", testfile::ReplaceItem(kStandardFile, 2, 3, "abc"), false, damaged},
        {"a quoted string", testfile::ReplaceItem(kStandardFile, 3, 0, "\"1.5\""), false, damaged},
        {"a negative markup", testfile::ReplaceItem(kStandardFile, 1, 0, "-1.5"), false, damaged},
        {"a markup too large", testfile::ReplaceItem(kStandardFile, 3, 8, "1E+30"), false, damaged},
        {"beyond the single range", testfile::ReplaceItem(kStandardFile, 3, 8, "1E+39"), false, damaged},
        {"a far too large file", kStandardFile + QByteArray(int(MaxMarkupFileBytes), ' '), false, damaged},
    };
    for (const auto& c : cases) {
        QFile::remove(path());
        QDir(path()).removeRecursively();
        if (c.directory) {
            ASSERT_TRUE(QDir().mkpath(path()));
        }
        if (c.bytes) put(*c.bytes);

        ProjectRecord wk = Buffer(1.25f, 1.4f);
        wk.LaborCost[1] = 100;
        ServiceState st;
        st.LaborMarkBoxCount = 7;
        st.PrevOverallMarkup[1] = 1.1f;
        st.PrevLaborMarkup[1] = 1.1f;
        st.PrevOtherMarkup[9] = 1.1f;
        const ProjectRecord wkBefore = wk;
        const GetMarkupsResult g = GetMarkups(st, wk, folder(), kDollar);
        ASSERT_TRUE(g.message.has_value()) << c.what;
        EXPECT_EQ(g.message->text, c.text) << c.what;
        EXPECT_EQ(g.message->title, "File Error") << c.what;
        EXPECT_EQ(g.message->icon, platform::Icon::Information) << c.what;
        EXPECT_TRUE(wk == wkBefore) << c.what;
        // The Revert copies are taken before the read and keep the markups
        // held then, whether the read succeeds or not: a Revert after a
        // failed read changes nothing.
        EXPECT_EQ(st.PrevOverallMarkup[1], 1.25f) << c.what;
        EXPECT_EQ(st.PrevOverallMarkup[2], 1.4f) << c.what;
        EXPECT_EQ(st.PrevLaborMarkup[1], 1.25f) << c.what;
        EXPECT_EQ(st.PrevLaborMarkup[7], 1.25f) << c.what;
        EXPECT_EQ(st.PrevOtherMarkup[9], 1.4f) << c.what;
    }
}

TEST_F(MarkupFile, GetMarkupsAppliesRepricesAndChecks)
{
    put("0.9,1.35\r\n2,2,2,2,2,2,2\r\n1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35,1.35\r\n");
    ProjectRecord wk = Buffer(1.25f, 1.4f);
    wk.LaborSource = store::LaborSubOnly;  // line 7 is read all the same
    wk.LaborCost[3] = 100;
    wk.OtherCost[9] = 200;
    ServiceState st;
    st.LaborMarkBoxCount = 6;
    const GetMarkupsResult g = GetMarkups(st, wk, folder(), kDollar);
    ASSERT_FALSE(g.message.has_value());
    // The markups held before the read are the Revert copies, line 7 too.
    EXPECT_EQ(st.PrevOverallMarkup[1], 1.25f);
    EXPECT_EQ(st.PrevOverallMarkup[2], 1.4f);
    EXPECT_EQ(st.PrevLaborMarkup[7], 1.25f);
    EXPECT_EQ(st.PrevOtherMarkup[9], 1.4f);
    EXPECT_EQ(wk.OverallMarkup[0], 0.9f);
    EXPECT_EQ(wk.LaborMarkup[7], 2.0f);
    EXPECT_EQ(g.OverallText[1], "0.90");
    EXPECT_EQ(g.LaborMarkText[7], "2.00");
    EXPECT_EQ(g.OtherMarkText[9], "1.35");
    // Repriced, and the overall labour markup below 1 is named at once.
    EXPECT_FLOAT_EQ(wk.LaborPrice[3], 200);
    EXPECT_FLOAT_EQ(wk.OtherPrice[9], 270);
    EXPECT_EQ(g.Prices.SubOtherPrice, "$270.00");
    EXPECT_FALSE(g.Missing.DoneEnabled);
    EXPECT_EQ(g.Missing.Note, "The following items require data: labor service multiplier");
}

TEST_F(MarkupFile, AFailedWriteSaysSoAndLeavesTheOldFileWhole)
{
    put(kStandardFile);
    // A value the file cannot hold.
    ProjectRecord wk = Buffer(2, 2);
    wk.OtherMarkup[4] = INFINITY;
    std::optional<platform::Message> m = WriteMarkupFile(folder(), wk);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->title, "File Error");
    EXPECT_EQ(m->icon, platform::Icon::Critical);
    EXPECT_TRUE(m->text.startsWith("The file MARKUP.DAT could not be saved (")) << m->text.toStdString();
    EXPECT_TRUE(m->text.endsWith("). The markups were not saved.")) << m->text.toStdString();
    EXPECT_EQ(testfile::ReadBytes(path()), kStandardFile);

    // A markup the reader would not take back.
    for (float bad : {-1.0f, 1000.5f}) {
        wk = Buffer(2, 2);
        wk.LaborMarkup[7] = bad;
        m = WriteMarkupFile(folder(), wk);
        ASSERT_TRUE(m.has_value()) << bad;
        EXPECT_EQ(m->text, "The file MARKUP.DAT could not be saved (a markup is outside 0 to 1000). "
                           "The markups were not saved.");
        EXPECT_EQ(testfile::ReadBytes(path()), kStandardFile);
    }
    wk = Buffer(1000, 0);
    EXPECT_FALSE(WriteMarkupFile(folder(), wk).has_value());
    EXPECT_EQ(ReadMarkupFile(folder()).values, MarkupsOf(wk));
    put(kStandardFile);

    // A folder that does not exist.
    m = WriteMarkupFile(folder() + "/missing/folder", Buffer());
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->title, "File Error");

    // A folder where the file should be.
    QFile::remove(path());
    ASSERT_TRUE(QDir().mkpath(path()));
    m = WriteMarkupFile(folder(), Buffer());
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}
