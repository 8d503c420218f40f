/*
 * Tests the two start-up files kept in a folder: the defaults file, one comma-separated line of
 * sixteen items read into the project record and the store, and the owner file, seven quoted texts
 * read into OwnerData. Each test starts from a reset global store and works in a temporary folder,
 * using testfile helpers to write bytes, split lines and items, and swap one item. A read stops at
 * the first bad item and keeps what it read before it, and it sets the derived members even when
 * it fails. A failed write leaves the old file byte for byte. LoadStartupFiles runs both reads and
 * returns one message per failed file, the owner's first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include "../platform/file_size_limit.h"
#include "support/file_util.h"
#include <sys/stat.h>
#include "store/defaults_files.h"
#include "store/store.h"

using namespace store;
using namespace testfile;

namespace {

// Prj(), St() and Run() are globals shared by every test, so each test must start from a reset
// store and write only inside its own temporary folder.
class DefaultsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the reset, values set by an earlier test would leak in; several tests depend on
        // reset values, such as PriceFactor being 0 and NoDateWarning being false.
        ResetStore();
        ASSERT_TRUE(dir.isValid());
    }
    // Builds "<temp folder>/<name>" with a plain '/', which is what the store functions take as a
    // folder plus a file name.
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // The derived members every read of the defaults file sets.
    static void expectDerived()
    {
        // ZoneWireLeng is only checked against whatever DefZoneWireLeng holds after the read, so
        // each test also checks its concrete number on its own.
        EXPECT_EQ(Prj().PriceLevel, 3);
        EXPECT_FALSE(Prj().DoorAdded);
        EXPECT_EQ(Prj().ZoneWireLeng, Prj().DefZoneWireLeng);
        EXPECT_EQ(Prj().DefHomeRunLeng, 100.0f);
        EXPECT_EQ(Prj().HomeRunLeng, 100.0f);
        EXPECT_EQ(store::Run().CurrencySymbol, "$");
    }
    // Values the derived members must overwrite.
    static void spoilDerived()
    {
        // Each spoiled value differs from the one expectDerived wants, so a read that skipped
        // setting any derived member would fail that check.
        Prj().PriceLevel = 1;
        Prj().DoorAdded = true;
        Prj().ZoneWireLeng = 77;
        Prj().DefHomeRunLeng = 5;
        Prj().HomeRunLeng = 6;
        store::Run().CurrencySymbol = "EUR";
    }

    // QTemporaryDir removes the folder and every file in it when the fixture is destroyed.
    QTemporaryDir dir;
};

// Sixteen items: 0 the flag read into NoDateWarning, 1 to 12 WiringStyle through DefTap in the
// order FullFileIsReadIntoTheDefaults checks them, 13 a spare, 14 PriceFactor, 15 a spare; for
// example item 2 "12.5" becomes DefZoneWireLeng and item 14 "1.1" becomes PriceFactor.
const QByteArray FullLine = "#TRUE#,2,12.5,45.25,0.5,22.5,1,0.75,35,50.5,1.4,1.25,2,0,1.1,0\r\n";

TEST_F(DefaultsFiles, FullFileIsReadIntoTheDefaults)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), FullLine));
    // Spoiled before the read, so the derived values seen afterwards can only have come from the
    // read.
    spoilDerived();
    EXPECT_EQ(ReadDefaultsFile(dir.path()), 0);
    const ProjectRecord& p = Prj();
    EXPECT_TRUE(St().NoDateWarning);
    EXPECT_EQ(p.WiringStyle, 2);
    EXPECT_EQ(p.DefZoneWireLeng, 12.5f);
    EXPECT_EQ(p.DefLaborRate, 45.25f);
    EXPECT_EQ(p.DefHrsPerSpkr, 0.5f);
    EXPECT_EQ(p.DefLaborPerSpkr, 22.5f);
    EXPECT_EQ(p.LaborMethod, 1);
    EXPECT_EQ(p.PrintSize, 0.75f);
    EXPECT_EQ(p.ZoneWireCost, 35.0f);
    EXPECT_EQ(p.HomeRunWireCost, 50.5f);
    EXPECT_EQ(p.DefEquipMarkup, 1.4f);
    EXPECT_EQ(p.DefServMarkup, 1.25f);
    EXPECT_EQ(p.DefTap, 2);
    EXPECT_EQ(p.PriceFactor, 1.1f);
    expectDerived();
    // The derived ZoneWireLeng takes the 12.5 just read from item 2.
    EXPECT_EQ(p.ZoneWireLeng, 12.5f);
}

TEST_F(DefaultsFiles, FileOfThirteenItemsFailsAtItem14AndKeepsTheFirst13)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), "#FALSE#,1,10,40,0.4,20,2,1,30,45,1.5,1.3,1\r\n"));
    // Items 0 to 12 are present and item 13 is missing, so the read stops there. A preset
    // PriceFactor of 9 shows that item 14 was never reached.
    Prj().PriceFactor = 9;
    spoilDerived();
    EXPECT_EQ(ReadDefaultsFile(dir.path()), -1);
    EXPECT_EQ(Prj().DefZoneWireLeng, 10.0f);
    EXPECT_EQ(Prj().DefServMarkup, 1.3f);
    EXPECT_EQ(Prj().DefTap, 1);
    EXPECT_EQ(Prj().PriceFactor, 9.0f) << "item 15 was never reached";
    expectDerived();
    EXPECT_EQ(Prj().ZoneWireLeng, 10.0f);
}

TEST_F(DefaultsFiles, MissingFileFailsAndStillSetsTheDerivedMembers)
{
    // There is no file, so nothing is read; the derived ZoneWireLeng must still copy this preset 8
    // from DefZoneWireLeng.
    Prj().DefZoneWireLeng = 8;
    Prj().DefTap = 2;
    spoilDerived();
    EXPECT_EQ(ReadDefaultsFile(dir.path()), -1);
    EXPECT_EQ(Prj().DefTap, 2);
    expectDerived();
    EXPECT_EQ(Prj().ZoneWireLeng, 8.0f);
}

TEST_F(DefaultsFiles, BadItemsFailTheReadAtThatItem)
{
    struct Case {
        const char* what;
        int item;  // 0-based
        const char* value;
    };
    // "40000" is above the 16-bit limit of 32767. Labour methods 1 and 2 and a tap of 10 are
    // accepted by other tests in this file, while 3, -1 and 11 are refused here.
    const Case cases[] = {
        {"text for a number", 2, "\"abc\""},
        {"16-bit overflow", 1, "40000"},
        {"labour method 3", 6, "3"},
        {"labour method -1", 6, "-1"},
        {"tap 11", 12, "11"},
        {"spare not a number", 13, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so PriceFactor starts at 0 and a later item cannot carry over from
        // the previous case.
        ResetStore();
        ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), ReplaceItem(FullLine, 1, c.item, c.value)));
        EXPECT_EQ(ReadDefaultsFile(dir.path()), -1);
        EXPECT_TRUE(St().NoDateWarning) << "item 1 was read before the failure";
        // Only the spare case (item 13) fails after DefTap, so DefTap holds the 2 from item 12. In
        // every other case the failure comes first and item 14 is never reached, so PriceFactor
        // stays at its reset value of 0.
        if (c.item > 12) {
            EXPECT_EQ(Prj().DefTap, 2);
        } else {
            EXPECT_EQ(Prj().PriceFactor, 0.0f);
        }
        expectDerived();
    }
}

TEST_F(DefaultsFiles, WriteAndReadBackGivesTheSameValues)
{
    ProjectRecord& p = Prj();
    St().NoDateWarning = true;
    p.WiringStyle = 1;
    p.DefZoneWireLeng = 12.3f;
    p.DefLaborRate = 47.1f;
    p.DefHrsPerSpkr = 0.35f;
    p.DefLaborPerSpkr = 19.99f;
    p.LaborMethod = 2;
    p.PrintSize = 0.75f;
    p.ZoneWireCost = 0.1f;
    // A third has no exact decimal form, so the float only compares equal after the round trip if
    // the writer prints enough digits.
    p.HomeRunWireCost = 1.0f / 3.0f;
    p.DefEquipMarkup = 1.45f;
    p.DefServMarkup = 1.3f;
    p.DefTap = 10;
    p.PriceFactor = 0.95f;
    // A copy taken before the writes, so the reset later on cannot change the values being
    // compared.
    const ProjectRecord written = p;

    ASSERT_EQ(WriteDefaultsFile(dir.path()), 0);
    const QList<QByteArray> lines = Lines(ReadBytes(path("GORVAIN.DAT")));
    ASSERT_EQ(lines.size(), 1);
    const QList<QByteArray> items = Items(lines[0]);
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items[0], "#TRUE#");
    // Both spare items are written as "0" whatever was read, because the record has no member for
    // them.
    EXPECT_EQ(items[13], "0");
    EXPECT_EQ(items[15], "0");

    ResetStore();
    ASSERT_EQ(ReadDefaultsFile(dir.path()), 0);
    EXPECT_TRUE(St().NoDateWarning);
    EXPECT_EQ(Prj().WiringStyle, written.WiringStyle);
    EXPECT_EQ(Prj().DefZoneWireLeng, written.DefZoneWireLeng);
    EXPECT_EQ(Prj().DefLaborRate, written.DefLaborRate);
    EXPECT_EQ(Prj().DefHrsPerSpkr, written.DefHrsPerSpkr);
    EXPECT_EQ(Prj().DefLaborPerSpkr, written.DefLaborPerSpkr);
    EXPECT_EQ(Prj().LaborMethod, written.LaborMethod);
    EXPECT_EQ(Prj().PrintSize, written.PrintSize);
    EXPECT_EQ(Prj().ZoneWireCost, written.ZoneWireCost);
    EXPECT_EQ(Prj().HomeRunWireCost, written.HomeRunWireCost);
    EXPECT_EQ(Prj().DefEquipMarkup, written.DefEquipMarkup);
    EXPECT_EQ(Prj().DefServMarkup, written.DefServMarkup);
    EXPECT_EQ(Prj().DefTap, written.DefTap);
    EXPECT_EQ(Prj().PriceFactor, written.PriceFactor);
}

TEST_F(DefaultsFiles, NoDateWarningFalseIsWrittenAsFalse)
{
    // After SetUp's reset, NoDateWarning is false, which must appear as the literal "#FALSE#"
    // item.
    ASSERT_EQ(WriteDefaultsFile(dir.path()), 0);
    EXPECT_TRUE(ReadBytes(path("GORVAIN.DAT")).startsWith("#FALSE#,"));
}

TEST_F(DefaultsFiles, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), FullLine));
    // An infinite rate cannot be written as a number, so the write fails before it replaces
    // anything.
    Prj().DefLaborRate = std::numeric_limits<float>::infinity();
    EXPECT_EQ(WriteDefaultsFile(dir.path()), -1);
    EXPECT_EQ(ReadBytes(path("GORVAIN.DAT")), FullLine);
    EXPECT_EQ(WriteDefaultsFile(path("missing-folder")), -1);
    EXPECT_EQ(WriteOwnerFile(path("missing-folder")), -1);
    // Listing only GORVAIN.DAT shows that none of the failed writes left a temporary or partial
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"GORVAIN.DAT"});
}

// A full disk (a file-size limit stands in for it) fails both writes: each
// old file stays byte for byte and no temporary file is left.
TEST_F(DefaultsFiles, AFullDiskKeepsBothOldFiles)
{
    const QByteArray ownerLine = "\"Quiet Offices\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), FullLine));
    ASSERT_TRUE(WriteBytes(path("DNAME.DAT"), ownerLine));
    // The new texts are longer than the existing line, so the new owner file needs more room than
    // the limit allows.
    for (int i = 0; i <= 6; ++i) Prj().OwnerData[i] = "A longer owner text than the file holds";
    {
        // The limit holds only inside this block; it ends before the files are read back below.
        const FileSizeLimit full(8);
        ASSERT_TRUE(full.ok());
        EXPECT_EQ(WriteDefaultsFile(dir.path()), -1);
        EXPECT_EQ(WriteOwnerFile(dir.path()), -1);
    }
    EXPECT_EQ(ReadBytes(path("GORVAIN.DAT")), FullLine);
    EXPECT_EQ(ReadBytes(path("DNAME.DAT")), ownerLine);
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // also fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DNAME.DAT", "GORVAIN.DAT"}));
}

// A named pipe or a huge file in place of a defaults file is refused unread
// (the start-up then reports the file as it reports a missing one).
TEST_F(DefaultsFiles, WhatCannotBeADefaultsFileIsRefusedUnread)
{
    // Opening a FIFO for reading waits for a writer under POSIX, so the read has to refuse the
    // file by its type rather than open it.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("DNAME.DAT")).constData(), 0600), 0);
    {
        QFile f(path("GORVAIN.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write(FullLine) > 0);
        // The file is sparse, so a 1 GiB file costs no disk space. The first line is valid, so
        // only its size can be the reason for refusing it.
        ASSERT_TRUE(f.resize(qint64(1) << 30));  // sparse
    }
    // A marker value that must still be there afterwards, proving the owner read assigned nothing.
    Prj().OwnerData[0] = "UNTOUCHED";
    EXPECT_EQ(ReadOwnerFile(dir.path()), -1);
    EXPECT_EQ(ReadDefaultsFile(dir.path()), -1);
    EXPECT_EQ(Prj().OwnerData[0], "UNTOUCHED");
    // Each refused file gives one message, just as a missing file does.
    EXPECT_EQ(LoadStartupFiles(dir.path()).size(), 2);
}

// A text that starts with U+FEFF reads back the same after any number of
// saves: only a byte order mark at the start of the file is skipped.
TEST_F(DefaultsFiles, ATextStartingWithAZeroWidthNoBreakSpaceSurvivesSaves)
{
    const QString first = QString(QChar(0xFEFF)) + "Quiet Offices";
    Prj().OwnerData[0] = first;
    // Two leading U+FEFF characters; the writer and reader must neither add nor strip any of them.
    Prj().OwnerData[1] = QString(QChar(0xFEFF)) + QChar(0xFEFF) + "12 Elm St";
    const QString second = Prj().OwnerData[1];
    // Three rounds show that no save-and-read cycle gains or loses a character.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(WriteOwnerFile(dir.path()), 0);
        Prj().OwnerData[0].clear();
        Prj().OwnerData[1].clear();
        ASSERT_EQ(ReadOwnerFile(dir.path()), 0);
        EXPECT_EQ(Prj().OwnerData[0], first) << round;
        EXPECT_EQ(Prj().OwnerData[1], second) << round;
    }
}

TEST_F(DefaultsFiles, OwnerFileRoundTrip)
{
    // The first text holds a comma, which must stay inside its quotes and not split the item.
    const char* owner[] = {"Quiet Offices, Inc.", "12 Elm St", "Springfield", "IL", "62701", "555-0100", "555-0101"};
    for (int i = 0; i <= 6; ++i) Prj().OwnerData[i] = owner[i];
    ASSERT_EQ(WriteOwnerFile(dir.path()), 0);
    EXPECT_EQ(ReadBytes(path("DNAME.DAT")),
              "\"Quiet Offices, Inc.\",\"12 Elm St\",\"Springfield\",\"IL\",\"62701\",\"555-0100\",\"555-0101\"\r\n");
    ResetStore();
    ASSERT_EQ(ReadOwnerFile(dir.path()), 0);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(Prj().OwnerData[i], owner[i]);
}

TEST_F(DefaultsFiles, ShortOwnerFileKeepsTheNamesReadBeforeTheFailure)
{
    ASSERT_TRUE(WriteBytes(path("DNAME.DAT"), "\"Firm\",\"Street\"\r\n"));
    // The file ends after the second text, so the third slot keeps its old value: the read assigns
    // each text in turn and stops at the first missing one.
    Prj().OwnerData[2] = "Old City";
    EXPECT_EQ(ReadOwnerFile(dir.path()), -1);
    EXPECT_EQ(Prj().OwnerData[0], "Firm");
    EXPECT_EQ(Prj().OwnerData[1], "Street");
    EXPECT_EQ(Prj().OwnerData[2], "Old City");
}

TEST_F(DefaultsFiles, StartupWithBothFilesMissingShowsOwnerThenDefaultsMessage)
{
    // Both files are missing, so there are two messages, the owner file's before the defaults
    // file's, and each names the folder.
    const QList<platform::Message> shown = LoadStartupFiles(dir.path());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], (platform::Message{"The owner database file could not be opened in " + dir.path() +
                                               ".  To print reports your company data should be available. "
                                               "Press Information/Default Data.",
                                           "File Error", platform::Buttons::Ok, platform::Icon::Critical}));
    EXPECT_EQ(shown[1], (platform::Message{"The default database file could not be opened in " + dir.path() +
                                               ". You will have to enter data manually. Press Information/Default "
                                               "Data.",
                                           "File Error", platform::Buttons::Ok, platform::Icon::Critical}));
    expectDerived();
    // The owner read fails without assigning anything, so the reset empty text stays.
    EXPECT_EQ(Prj().OwnerData[0], "");
}

TEST_F(DefaultsFiles, StartupWithBothFilesShowsNothing)
{
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), FullLine));
    ASSERT_TRUE(WriteBytes(path("DNAME.DAT"), "\"Firm\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    EXPECT_TRUE(LoadStartupFiles(dir.path()).isEmpty());
    EXPECT_EQ(Prj().OwnerData[0], "Firm");
    EXPECT_EQ(Prj().DefTap, 2);

    // With only the owner file left, one message remains, and it is about the defaults file.
    QFile::remove(path("GORVAIN.DAT"));
    const QList<platform::Message> shown = LoadStartupFiles(dir.path());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith("The default database file"));
}

} // namespace
