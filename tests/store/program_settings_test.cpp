/*
 * Tests ProgramSettings, a store of key=value lines. Typed setters and getters survive a trip
 * through Text() and FromText(), an absent or unreadable value gives the caller's fallback, and
 * lines it cannot read are written back as they came. The global Settings() reads and saves the
 * file in Run().DataPath, and ForgetSettings drops what was loaded so the next call reads the
 * folder again.
 */
#include "store/program_settings.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using store::ProgramSettings;

TEST(ProgramSettings, ValuesOfEveryKindComeBackFromTheirText)
{
    ProgramSettings s;
    // A newline, a backslash, a tab and a non-ASCII letter all have to be escaped on write and
    // restored on read.
    s.Set("proposal.terms", QStringLiteral("Net 30.\nLine two\\end\ttab é"));
    s.SetNumber("tax.rate", 0.075);
    s.SetFlag("plans.underlay", false);
    s.SetList("recent.files", {QStringLiteral("/a/b c.RCK"), QStringLiteral("/d/É.RCK")});
    const ProgramSettings back = ProgramSettings::FromText(s.Text());
    EXPECT_EQ(back.Text("proposal.terms"), QStringLiteral("Net 30.\nLine two\\end\ttab é"));
    EXPECT_DOUBLE_EQ(back.Number("tax.rate", 1), 0.075);
    EXPECT_FALSE(back.Flag("plans.underlay", true));
    EXPECT_EQ(back.List("recent.files"), (QStringList{"/a/b c.RCK", "/d/É.RCK"}));
    // Writing the parsed text again gives the same bytes, so saves are stable.
    EXPECT_EQ(back.Text(), s.Text());
}

TEST(ProgramSettings, AbsentOrWrongValuesGiveTheFallback)
{
    // "abc" is not a number, "yes" is not a flag and "nan" is refused as a number; each getter
    // returns its fallback.
    const ProgramSettings s = ProgramSettings::FromText("tax.rate=abc\nflag=yes\nnan=nan\n");
    EXPECT_EQ(s.Number("tax.rate", 2.5), 2.5);
    EXPECT_EQ(s.Number("nan", 3), 3);
    EXPECT_TRUE(s.Flag("flag", true));
    EXPECT_EQ(s.Text("missing", "x"), QStringLiteral("x"));
    EXPECT_TRUE(s.List("missing").isEmpty());
}

TEST(ProgramSettings, LinesItCannotReadAreKeptAndWrittenBack)
{
    // A key with spaces, a bad escape, a line with no '=' and a repeated key: only the first "a.b"
    // is read, and the CRLF ending is dropped.
    const QByteArray text = "a.b=1\nNot A Key=2\nbroken=bad\\q\nno equals sign\na.b=second\r\n";
    ProgramSettings s = ProgramSettings::FromText(text);
    EXPECT_EQ(s.Text("a.b"), QStringLiteral("1"));
    s.Set("c", "3");
    // Readable entries are written first, with the new key added after them, and every kept line
    // follows in its original order, ending in LF.
    EXPECT_EQ(s.Text(), QByteArray("a.b=1\nc=3\nNot A Key=2\nbroken=bad\\q\nno equals sign\na.b=second\n"));
}

TEST(ProgramSettings, SavedInTheDataFolderAndReadAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // DataPath must be set before Settings() is first used, because that is the folder it reads
    // and saves.
    store::Run().DataPath = dir.path();
    store::ForgetSettings();
    store::Settings().Set("units.default", "metric");
    QString reason;
    ASSERT_TRUE(store::Settings().Save(&reason)) << reason.toStdString();
    store::ForgetSettings();
    EXPECT_EQ(store::Settings().Text("units.default"), QStringLiteral("metric"));
    // another data folder has settings of its own
    QTemporaryDir other;
    store::Run().DataPath = other.path();
    // There was no ForgetSettings before this call, yet Settings() follows the new DataPath and
    // finds nothing there.
    EXPECT_FALSE(store::Settings().Has("units.default"));
    // Forgotten again so that no later test sees settings tied to a folder that is about to be
    // deleted.
    store::ForgetSettings();
}

TEST(ProgramSettings, AFolderThatIsGoneIsAReasonNotACrash)
{
    QTemporaryDir dir;
    const QString gone = dir.path() + "/gone";
    // Constructed on a folder that does not exist; reading it gives empty settings rather than an
    // error.
    ProgramSettings s(gone);
    EXPECT_FALSE(s.Has("anything"));
    s.Set("a", "1");
    QString reason;
    EXPECT_FALSE(s.Save(&reason));
    // The reason names the settings file, so the message tells the user which file could not be
    // saved.
    EXPECT_TRUE(reason.contains(QStringLiteral("soundmask.conf"))) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(gone + "/soundmask.conf"));
}
