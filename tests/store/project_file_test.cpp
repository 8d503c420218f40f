#include <gtest/gtest.h>

#include "support/golden.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <functional>
#include <limits>
#include <optional>

#include "../platform/file_size_limit.h"
#include "support/file_util.h"
#include "project_fill.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/store.h"

using namespace store;
using namespace testfile;

namespace {

constexpr int FileLines = 3837;

// Line number of line j (1 to 7) of zone z's block.
int zoneLine(int z, int j) { return 27 + 7 * (z - 1) + j; }
// Line number of deleted position k of zone z.
int deletedLine(int z, int k) { return 238 + 120 * (z - 1) + (k - 1); }

// The file with line n (from 1) replaced by `text`.
QByteArray withLine(const QByteArray& file, int n, const QByteArray& text)
{
    QList<QByteArray> lines = testfile::Lines(file);
    lines[n - 1] = text;
    return testfile::JoinLines(lines);
}

class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStore();
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // A saved, fully filled project; returns its bytes.
    QByteArray filledFile(const QString& name, bool savedOnly = true, int seed = 1)
    {
        ResetStore();
        testfill::FillProject(St(), savedOnly, seed);
        QString fileName;
        const ProjectFileResult r = SaveProjectFile(path(name), fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return ReadBytes(path(name));
    }

    // Saves the record as "b.rck" and loads it back: the file holds the
    // record's bytes and the load gives what a fresh read of them gives.
    void savedAndLoadedAsAFreshRead(QByteArray& bytes, ProjectRecord& fresh)
    {
        const ProjectRecord saved = Prj();
        QString name;
        ASSERT_TRUE(SaveProjectFile(path("b.rck"), name).ok());
        bytes = ReadBytes(path("b.rck"));
        EXPECT_EQ(bytes, RecordBytes(saved));
        ASSERT_EQ(ReadRecordBytes(bytes, fresh), QString());
        ResetStore();
        ASSERT_TRUE(LoadProjectFile(path("b.rck"), name).ok());
        EXPECT_TRUE(Prj() == fresh);
        EXPECT_EQ(RecordBytes(Prj()), bytes);
    }

    QTemporaryDir dir;
};

// A change made to the record, named for the trace.
struct RecordChange {
    const char* what;
    std::function<void(ProjectRecord&)> change;
};

TEST_F(ProjectFile, ClearedProjectSavedAtOnceMatchesTheGoldenFile)
{
    // Defaults of a typical installation.
    ASSERT_TRUE(WriteBytes(path("GORVAIN.DAT"), "#FALSE#,1,12.5,45,0.5,22.5,2,0.75,35,50,1.4,1.25,1,0,1,0\r\n"));
    EXPECT_TRUE(ClearProject(dir.path()).isEmpty());
    QString fileName;
    const ProjectFileResult r = SaveProjectFile(path("new.rck"), fileName);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(fileName, "NEW.RCK");
    const QByteArray bytes = ReadBytes(path("new.rck"));

    testsupport::ExpectGoldenBytes(bytes, "cleared_project.RCK");

    const QList<QByteArray> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), FileLines);
    EXPECT_EQ(bytes.count("\r\n"), FileLines);
    EXPECT_TRUE(lines[2].endsWith(",#FALSE#"));
    for (int z = 1; z <= 30; ++z) EXPECT_EQ(Items(lines[zoneLine(z, 6) - 1])[1], "\"0\"") << z;
    for (int n = 238; n <= FileLines; ++n) ASSERT_EQ(lines[n - 1], "0,0") << n;
}

TEST_F(ProjectFile, SaveLoadAndSaveAgainGivesTheSameBytesAndEveryMember)
{
    const QByteArray first = filledFile("a.rck");
    const Store saved = St();

    ResetStore();
    QString fileName = "OLD.RCK";
    const ProjectFileResult r = LoadProjectFile(path("a.rck"), fileName);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r.Why().isEmpty());
    EXPECT_EQ(fileName, "A.RCK");
    EXPECT_TRUE(St().Prj == saved.Prj);
    EXPECT_EQ(St().ProjectStage, saved.ProjectStage);
    EXPECT_TRUE(St().ServCostsDone);
    EXPECT_TRUE(St().ExportAllowed);
    EXPECT_EQ(store::Run().CurrencySymbol, "$");
    // Spot checks that name the members, should the whole comparison fail.
    EXPECT_EQ(Prj().ClientData[9], saved.Prj.ClientData[9]);
    EXPECT_EQ(Prj().DelSpkrY[30][120], saved.Prj.DelSpkrY[30][120]);
    EXPECT_EQ(Prj().SubDWidthEnd[30], saved.Prj.SubDWidthEnd[30]);
    EXPECT_EQ(Prj().ZoneDescriptor[17], saved.Prj.ZoneDescriptor[17]);

    QString again;
    ASSERT_TRUE(SaveProjectFile(path("b.rck"), again).ok());
    EXPECT_EQ(ReadBytes(path("b.rck")), first);
}

TEST_F(ProjectFile, MembersTheFileDoesNotHoldAreNeitherWrittenNorTouched)
{
    const QByteArray savedOnly = filledFile("a.rck", true);
    const QByteArray everything = filledFile("b.rck", false);
    EXPECT_EQ(everything, savedOnly);

    // Loading leaves zone 0, the defaults and the owner data as they were.
    const Store before = St();
    ASSERT_TRUE(LoadProjectFile(path("a.rck"), store::Run().ProjectFileName).ok());
    EXPECT_TRUE(St().Prj == before.Prj);
    EXPECT_EQ(St().NoDateWarning, before.NoDateWarning);
}

TEST_F(ProjectFile, FileCutShortAfterLine100FailsAtZone11AndKeepsWhatCameBefore)
{
    const QByteArray full = filledFile("full.rck");
    const Store saved = St();
    QList<QByteArray> lines = Lines(full);
    lines.resize(100);
    ASSERT_TRUE(WriteBytes(path("cut.rck"), JoinLines(lines)));

    ResetStore();
    QString fileName = "KEEP.RCK";
    const ProjectFileResult r = LoadProjectFile(path("cut.rck"), fileName);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault().report, 56);
    EXPECT_EQ(r.fault().index, 11);
    EXPECT_EQ(r.Why(), "The file " + path("cut.rck") +
                                  " is not a complete project file: the file ends after line 100, where a project "
                                  "file has 3837 lines.");
    EXPECT_EQ(r.fault().message.title, "File Error");
    EXPECT_EQ(r.fault().message.buttons, platform::Buttons::Ok);
    EXPECT_EQ(r.fault().message.icon, platform::Icon::Exclamation);
    EXPECT_EQ(fileName, "KEEP.RCK");
    EXPECT_EQ(store::Run().CurrencySymbol, "");

    EXPECT_EQ(St().ProjectStage, saved.ProjectStage);
    EXPECT_EQ(Prj().ClientData[1], saved.Prj.ClientData[1]);
    for (int z = 1; z <= 10; ++z) {
        EXPECT_EQ(Prj().ZoneDescriptor[z], saved.Prj.ZoneDescriptor[z]);
        EXPECT_EQ(Prj().ZoneAddedSpkrs[z], saved.Prj.ZoneAddedSpkrs[z]);
    }
    EXPECT_EQ(Prj().SubALengCount[11], saved.Prj.SubALengCount[11]);
    EXPECT_EQ(Prj().ZoneTap[11], saved.Prj.ZoneTap[11]);
    EXPECT_EQ(Prj().SubCWidthEnd[11], saved.Prj.SubCWidthEnd[11]);
    EXPECT_EQ(Prj().SubDLengCount[11], 0);
    EXPECT_EQ(Prj().RoomLeng[11], 0);
    EXPECT_EQ(Prj().DelSpkrX[1][1], 0.0f);
}

TEST_F(ProjectFile, ReportNumberAndIndexFollowTheLineWhereTheFileEnds)
{
    const QByteArray full = filledFile("full.rck");
    struct Case {
        int keep;  // lines left in the file
        int report;
        int index;
    };
    const Case cases[] = {
        {0, 37, 0},     {1, 38, 0},     {13, 50, 0},   {14, 51, 1},    {17, 51, 4},
        {18, 52, 1},    {26, 52, 9},    {27, 53, 1},   {33, 59, 1},    {34, 53, 2},
        {235, 58, 30},  {236, 59, 30},  {237, 59, 1},  {238, 59, 1},  {356, 59, 1},   {357, 59, 2},
        {3836, 59, 30},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = Lines(full);
        lines.resize(c.keep);
        ASSERT_TRUE(WriteBytes(path("cut.rck"), JoinLines(lines)));
        ResetStore();
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(path("cut.rck"), fileName);
        EXPECT_FALSE(r.ok()) << c.keep;
        if (c.keep == 0) {  // nothing in the file at all
            EXPECT_TRUE(r.fault().empty);
            EXPECT_EQ(r.fault().report, 36);
            continue;
        }
        EXPECT_EQ(r.fault().report, c.report) << c.keep;
        EXPECT_EQ(r.fault().index, c.index) << c.keep;
        EXPECT_EQ(r.fault().problem,
                  QStringLiteral("the file ends after line %1, where a project file has 3837 lines").arg(c.keep));
    }
}

TEST_F(ProjectFile, LinesAfterTheLastAreNotRead)
{
    const QByteArray full = filledFile("full.rck");
    const Store saved = St();
    ASSERT_TRUE(WriteBytes(path("long.rck"), full + "1,2,3\r\nnot a record \"\r\n"));
    ResetStore();
    QString fileName;
    const ProjectFileResult r = LoadProjectFile(path("long.rck"), fileName);
    EXPECT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(St().Prj == saved.Prj);
}

TEST_F(ProjectFile, LineEndsWithoutCarriageReturnLoad)
{
    QByteArray full = filledFile("full.rck");
    const Store saved = St();
    full.replace("\r\n", "\n");
    ASSERT_TRUE(WriteBytes(path("lf.rck"), full));
    ResetStore();
    QString fileName;
    EXPECT_TRUE(LoadProjectFile(path("lf.rck"), fileName).ok());
    EXPECT_TRUE(St().Prj == saved.Prj);
}

TEST_F(ProjectFile, ValuesOutsideTheirRangesAreRefusedWithTheirLine)
{
    const QByteArray full = filledFile("full.rck");
    struct Case {
        const char* what;
        int line;
        int item;
        const char* value;
        int report;  // 0: loads
        int index;
        const char* description;
    };
    const char* bad = "Invalid value";
    const Case cases[] = {
        {"ProjectStage 8", 2, 0, "8", 38, 0, bad},
        {"ProjectStage -1", 2, 0, "-1", 38, 0, bad},
        {"ProjectStage 7", 2, 0, "7", 0, 0, ""},
        {"GenRow 7", 2, 1, "7", 38, 0, bad},
        {"GenRow 6", 2, 1, "6", 0, 0, ""},
        {"AmpRow 11", 2, 2, "11", 38, 0, bad},
        {"GenQty -1", 2, 4, "-1", 38, 0, bad},
        {"ZoneCount 31", 2, 10, "31", 38, 0, bad},
        {"ZoneCount -1", 2, 10, "-1", 38, 0, bad},
        {"ZoneCount 30", 2, 10, "30", 0, 0, ""},
        {"TotalSpkrs 32768", 2, 11, "32768", 38, 0, "Overflow"},
        {"TotalSpkrs 32767", 2, 11, "32767", 0, 0, ""},
        {"ZoneCtrlUsed text", 2, 3, "abc", 38, 0, "Type mismatch"},
        {"SystemType 7", 3, 0, "7", 39, 0, bad},
        {"SmallGenOption 8", 3, 1, "8", 39, 0, bad},
        {"RackUnits -2", 3, 4, "-2", 39, 0, bad},
        {"RackWeight 1e39", 3, 5, "1e39", 39, 0, "Overflow"},
        {"MountClass 3", 8, 3, "3", 44, 0, bad},
        {"LaborMethod 3", 9, 4, "3", 45, 0, bad},
        {"Amp2Row 11", 9, 1, "11", 45, 0, bad},
        {"MonitorRow 5", 10, 3, "5", 46, 0, bad},
        {"RackRow 31", 10, 4, "31", 46, 0, bad},
        {"RackRow 30", 10, 4, "30", 0, 0, ""},
        {"GenChanCt 9", 10, 5, "9", 46, 0, bad},
        {"PriceLevel 5", 10, 7, "5", 46, 0, bad},
        {"MaskerRow 7", 11, 2, "7", 47, 0, bad},
        {"ShelfKind 3", 11, 6, "3", 47, 0, bad},
        {"ProjectTap 11", 11, 7, "11", 47, 0, bad},
        {"MountingOption 4", 12, 0, "4", 48, 0, bad},
        {"DoorRow 31", 12, 4, "31", 48, 0, bad},
        {"BlankPanelQtyL(2) -1", 16, 0, "-1", 51, 2, bad},
        {"ChanFunction(2) 7", 20, 3, "7", 52, 2, bad},
        {"ChanFunction(9) 6", 27, 3, "6", 0, 0, ""},
        {"SubALengCount(3) 2^31", zoneLine(3, 1), 0, "2147483648", 53, 3, "Overflow"},
        {"SubALengCount(3) 32768", zoneLine(3, 1), 0, "32768", 53, 3, bad},
        {"SubAWidthCount(3) -1", zoneLine(3, 1), 3, "-1", 53, 3, bad},
        {"SubDWidthCount(6) 32767", zoneLine(6, 4), 3, "32767", 0, 0, ""},
        {"SubALengSpacing(3) 2^31-1", zoneLine(3, 1), 1, "2147483647", 0, 0, ""},
        {"ZoneTap(5) 11", zoneLine(5, 2), 6, "11", 54, 5, bad},
        {"ZoneTap(5) 10", zoneLine(5, 2), 6, "10", 0, 0, ""},
        {"RoomShape(7) 10", zoneLine(7, 5), 2, "10", 57, 7, bad},
        {"RoomShape(7) 9, a room of any outline", zoneLine(7, 5), 2, "9", 0, 0, ""},
        {"ChanSpkrCount(7) -1", zoneLine(7, 5), 6, "-1", 57, 7, bad},
        {"RoomLeng(7) -1", zoneLine(7, 5), 0, "-1", 57, 7, bad},
        {"RoomWidth(7) -2^31", zoneLine(7, 5), 1, "-2147483648", 57, 7, bad},
        {"RoomLeng(7) 0", zoneLine(7, 5), 0, "0", 0, 0, ""},
        {"RoomWidth(7) 2^31-1", zoneLine(7, 5), 1, "2147483647", 0, 0, ""},
        {"ZoneSpkrModel(8) 11", zoneLine(8, 6), 2, "11", 58, 8, bad},
        {"ZoneAmpChan(8) 11", zoneLine(8, 6), 3, "11", 58, 8, bad},
        {"ZoneAmpChan(8) 10", zoneLine(8, 6), 3, "10", 0, 0, ""},
        {"AmpChanGenChan(9) 9", zoneLine(9, 6), 4, "9", 58, 9, bad},
        {"ZoneChan(30) 9", zoneLine(30, 6), 7, "9", 58, 30, bad},
        {"ZoneChan(30) 8", zoneLine(30, 6), 7, "8", 0, 0, ""},
        {"DelSpkrCount(4) 121", zoneLine(4, 7), 0, "121", 59, 4, bad},
        {"DelSpkrCount(4) 120", zoneLine(4, 7), 0, "120", 0, 0, ""},
        {"ZoneSpkrLocation(4) 5", zoneLine(4, 7), 1, "5", 59, 4, bad},
        {"ZoneCeilMaterial(4) 6", zoneLine(4, 7), 3, "6", 59, 4, bad},
        {"ZoneStructHtIndex(4) 8", zoneLine(4, 7), 7, "8", 59, 4, bad},
        {"ZoneStructHtIndex(4) 7", zoneLine(4, 7), 7, "7", 0, 0, ""},
        {"DelSpkrX(12,5) text", deletedLine(12, 5), 0, "\"x\"", 59, 12, "Type mismatch"},
        {"DelSpkrY(30,120) empty item", deletedLine(30, 120), 1, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path("bad.rck"), ReplaceItem(full, c.line, c.item, c.value)));
        ResetStore();
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(path("bad.rck"), fileName);
        if (c.report == 0) {
            EXPECT_TRUE(r.ok()) << r.Why().toStdString();
            continue;
        }
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.fault().report, c.report);
        EXPECT_EQ(r.fault().index, c.index);
        // the file's own line and item, and what is wrong with it
        const QString start = "The file " + path("bad.rck") + " is not a complete project file: item " +
                              QString::number(c.item + 1) + " of line " + QString::number(c.line) + ", in ";
        EXPECT_TRUE(r.Why().startsWith(start)) << r.Why().toStdString();
        const QString fault = QString::fromLatin1(c.description) == "Type mismatch"
                                  ? QStringLiteral(", is not a number.")
                                  : QStringLiteral(", is outside the values a project holds.");
        EXPECT_TRUE(r.Why().endsWith(fault)) << r.Why().toStdString();
        if (c.index > 0 && c.report >= 53) {
            EXPECT_TRUE(r.Why().contains(QStringLiteral("zone %1").arg(c.index))) << r.Why().toStdString();
        }
    }
}

TEST_F(ProjectFile, CatalogueRowsBeyondTheLoadedRowsAreRefused)
{
    const QByteArray full = filledFile("full.rck");
    struct Case {
        const char* what;
        int line;
        int item;
        const char* value;
        int report;  // 0: loads
        int index;
    };
    // The loaded catalogue holds 3 generators, 7 amplifiers, 5 racks and
    // doors, 2 maskers, 2 monitor panels and 9 speakers.
    const Case cases[] = {
        {"GenRow 3", 2, 1, "3", 0, 0},          {"GenRow 4", 2, 1, "4", 38, 0},
        {"AmpRow 8", 2, 2, "8", 38, 0},         {"Amp2Row 7", 9, 1, "7", 0, 0},
        {"Amp2Row 8", 9, 1, "8", 45, 0},        {"MonitorRow 3", 10, 3, "3", 46, 0},
        {"RackRow 5", 10, 4, "5", 0, 0},        {"RackRow 6", 10, 4, "6", 46, 0},
        {"MaskerRow 3", 11, 2, "3", 47, 0},     {"DoorRow 6", 12, 4, "6", 48, 0},
        {"ZoneSpkrModel(2) 10", zoneLine(2, 6), 2, "10", 58, 2},
        {"ZoneSpkrModel(2) 9", zoneLine(2, 6), 2, "9", 0, 0},
        {"GenRow 0", 2, 1, "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> lines = Lines(full);
        // every other catalogue row of the file within the small catalogue
        auto set = [&](int line, int item, const QByteArray& v) {
            QList<QByteArray> items = Items(lines[line - 1]);
            items[item] = v;
            lines[line - 1] = JoinItems(items);
        };
        set(2, 1, "1");
        set(2, 2, "1");
        set(9, 1, "1");
        set(10, 3, "1");
        set(10, 4, "1");
        set(11, 2, "1");
        set(12, 4, "1");
        for (int z = 1; z <= 30; ++z) set(zoneLine(z, 6), 2, "5");
        set(c.line, c.item, c.value);
        ASSERT_TRUE(WriteBytes(path("rows.rck"), JoinLines(lines)));

        ResetStore();
        ProductCatalogue& k = Cat();
        k.GenRows = 3;
        k.AmpRows = 7;
        k.RackRows = 5;
        k.DoorRows = 5;
        k.MaskerRows = 2;
        k.MonitorRows = 2;
        k.SpkrRows = 9;
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(path("rows.rck"), fileName);
        if (c.report == 0) {
            EXPECT_TRUE(r.ok()) << r.Why().toStdString();
            continue;
        }
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.fault().report, c.report);
        EXPECT_EQ(r.fault().index, c.index);
        EXPECT_EQ(r.fault().description, "Invalid value");
    }
}

TEST_F(ProjectFile, RefusedValueIsNotStored)
{
    const QByteArray full = filledFile("full.rck");
    const Store saved = St();
    ASSERT_TRUE(WriteBytes(path("bad.rck"), ReplaceItem(full, 2, 10, "31")));
    ResetStore();
    QString fileName;
    ASSERT_FALSE(LoadProjectFile(path("bad.rck"), fileName).ok());
    EXPECT_EQ(Prj().ZoneCtrlCount, saved.Prj.ZoneCtrlCount);  // the item before it
    EXPECT_EQ(Prj().ZoneCount, 0);
    EXPECT_EQ(Prj().TotalSpkrs, 0);
}

TEST_F(ProjectFile, MissingFileIsReportedAsNotFound)
{
    QString fileName = "KEEP.RCK";
    const ProjectFileResult r = LoadProjectFile(path("none.rck"), fileName);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault().report, 36);
    EXPECT_EQ(r.fault().message, (platform::Message{"File " + path("none.rck") + " was not found.", " File Error",
                                            platform::Buttons::Ok, platform::Icon::Exclamation}));
    EXPECT_EQ(fileName, "KEEP.RCK");

    const ProjectFileResult d = LoadProjectFile(dir.path(), fileName);
    EXPECT_EQ(d.fault().report, 36);
    EXPECT_EQ(d.fault().message.title, " File Error");
}

TEST_F(ProjectFile, EmptyFileFailsBeforeTheFirstLine)
{
    ASSERT_TRUE(WriteBytes(path("empty.rck"), ""));
    QString fileName;
    const ProjectFileResult r = LoadProjectFile(path("empty.rck"), fileName);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault().report, 36);
    EXPECT_EQ(r.fault().index, 0);
    EXPECT_TRUE(r.fault().empty);
    EXPECT_EQ(r.fault().description, "The file is empty");
}

TEST_F(ProjectFile, FileThatCannotBeCreatedIsReported)
{
    QString fileName = "KEEP.RCK";
    for (const QString& p : {path("no-such-folder/a.rck"), dir.path(), QString()}) {
        const ProjectFileResult r = SaveProjectFile(p, fileName);
        EXPECT_FALSE(r.ok()) << p.toStdString();
        EXPECT_EQ(r.fault().report, 36);
        EXPECT_EQ(r.fault().message, (platform::Message{"File " + p + " could not be saved.", " File Error",
                                                platform::Buttons::Ok, platform::Icon::Exclamation}));
    }
    EXPECT_EQ(fileName, "KEEP.RCK");
    EXPECT_FALSE(QFileInfo::exists(path("no-such-folder")));
}

// A write-protected project file (0444) is never replaced, whoever saves
// it (root too: the mode bits decide); nor is a pipe that has a project's
// name. Both give the save's file error and stay as they were.
TEST_F(ProjectFile, AWriteProtectedFileOrAPipeIsNotReplacedForAnyUser)
{
    const QByteArray old = filledFile("locked.rck");
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked.rck")).constData(), 0444), 0);
    const QString fifo = path("pipe.rck");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& p : {path("locked.rck"), fifo}) {
        QString fileName = "KEEP.RCK";
        const ProjectFileResult r = SaveProjectFile(p, fileName);
        EXPECT_FALSE(r.ok()) << p.toStdString();
        EXPECT_EQ(r.Why(), "File " + p + " could not be saved.");
        EXPECT_EQ(fileName, "KEEP.RCK");
    }
    EXPECT_EQ(ReadBytes(path("locked.rck")), old);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("locked.rck")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ProjectFile, FailedWriteKeepsTheOldFileAndTheName)
{
    const QByteArray old = filledFile("a.rck");
    Prj().RackWeight = std::numeric_limits<float>::infinity();  // no record can hold it
    QString fileName = "KEEP.RCK";
    const ProjectFileResult r = SaveProjectFile(path("a.rck"), fileName);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault().report, 37);
    EXPECT_EQ(r.fault().message, (platform::Message{"The file " + path("a.rck") +
                                                " could not be saved (a number of the project is outside what a "
                                                "project file holds); the file on disk is as it was before.",
                                            "File Error", platform::Buttons::Ok, platform::Icon::Exclamation}));
    EXPECT_EQ(fileName, "KEEP.RCK");
    EXPECT_EQ(ReadBytes(path("a.rck")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.rck"}) << "no temporary file left";
}

// A full disk (a file-size limit stands in for it): the message gives the
// system's reason, the old file stays and no temporary file is left.
TEST_F(ProjectFile, AFullDiskIsReportedWithTheSystemsReason)
{
    const QByteArray old = filledFile("a.rck");
    QString fileName = "KEEP.RCK";
    std::optional<ProjectFileResult> saved;
    {
        const FileSizeLimit full(4096);
        ASSERT_TRUE(full.ok());
        saved = SaveProjectFile(path("a.rck"), fileName);
    }
    const ProjectFileResult& r = *saved;
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fault().report, 37);
    EXPECT_EQ(r.fault().description, reason);
    EXPECT_EQ(r.fault().message, (platform::Message{"The file " + path("a.rck") + " could not be saved (" + reason +
                                                "); the file on disk is as it was before.",
                                            "File Error", platform::Buttons::Ok, platform::Icon::Exclamation}));
    EXPECT_EQ(fileName, "KEEP.RCK");
    EXPECT_EQ(ReadBytes(path("a.rck")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.rck"});
}

// A named pipe would block the open for ever and a huge file would be read
// whole: both are refused unread with the file error, and nothing is loaded.
TEST_F(ProjectFile, WhatCannotBeAProjectFileIsRefusedUnread)
{
    const QString fifo = path("pipe.rck");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = path("big.rck");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write(filledFile("full.rck")) > 0);
        ASSERT_TRUE(f.resize(qint64(1) << 30));  // sparse: no disk space taken
    }
    for (const QString& p : {fifo, big}) {
        SCOPED_TRACE(p.toStdString());
        ResetStore();
        Prj().RackModel = "UNTOUCHED";
        QString fileName = "KEEP.RCK";
        const ProjectFileResult r = LoadProjectFile(p, fileName);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.fault().message.title, "File Error");
        EXPECT_EQ(r.fault().message.icon, platform::Icon::Exclamation);
        EXPECT_EQ(r.Why(),
                  "The file " + p + " is not a project file (" + r.fault().description + "): nothing has been read from it.")
            << r.Why().toStdString();
        EXPECT_FALSE(r.fault().description.isEmpty());
        EXPECT_EQ(Prj().RackModel, "UNTOUCHED");
        EXPECT_EQ(fileName, "KEEP.RCK");
    }
}

// A file with nothing in it (or only blank lines) is named as empty, not a
// project file, in the user's terms; nothing of the project is touched.
TEST_F(ProjectFile, AnEmptyFileIsNamedAsEmpty)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n"), QByteArray("  \r\n\t\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        ResetStore();
        Prj().RackModel = "UNTOUCHED";
        const QString p = path("EMPTY.RCK");
        ASSERT_TRUE(WriteBytes(p, bytes));
        QString fileName = "KEEP.RCK";
        const ProjectFileResult r = LoadProjectFile(p, fileName);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.fault().empty);
        EXPECT_EQ(r.fault().problem, "is empty, not a project file");
        EXPECT_EQ(r.fault().message, (platform::Message{"The file " + p + " is empty: it is not a project file, and nothing "
                                                "has been read from it.",
                                                "File Error", platform::Buttons::Ok, platform::Icon::Exclamation}));
        EXPECT_EQ(Prj().RackModel, "UNTOUCHED");
        EXPECT_EQ(fileName, "KEEP.RCK");
    }
}

// A damaged file says where it breaks off, or which item of which line
// holds what, by the file's own line numbers.
TEST_F(ProjectFile, ADamagedFileSaysWhereInTheFileAndWhat)
{
    const QByteArray good = filledFile("good.rck");
    const QList<QByteArray> lines = good.split('\n');
    // line 2 with its first item only
    QList<QByteArray> shortened = testfile::Lines(good);
    shortened[1] = testfile::Items(shortened[1])[0];
    const QByteArray shortSecondLine = testfile::JoinLines(shortened);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"cut after line 40", lines.mid(0, 40).join('\n') + "\n",
         "the file ends after line 40, where a project file has 3837 lines"},
        {"a text for a number", testfile::ReplaceItem(good, 3, 0, "\"LARGE\""),
         "item 1 of line 3, in the project and client data, is not a number"},
        {"a short line", shortSecondLine, "item 2 of line 2, in the project and client data, is missing or cut off"},
        {"zone 2's block", testfile::ReplaceItem(good, 27 + 7 + 1, 0, "\"X\""),
         "item 1 of line 35, in zone 2, is not a number"},
        {"a deleted position with one item", withLine(good, deletedLine(1, 1), "1.5"),
         "item 2 of line 238, in the deleted speakers of zone 1, is missing or cut off"},
        {"a deleted position that is not a number", testfile::ReplaceItem(good, deletedLine(30, 120), 1, "1.5x"),
         "item 2 of line 3837, in the deleted speakers of zone 30, is not a number"},
        {"a deleted position beyond a single", testfile::ReplaceItem(good, deletedLine(7, 3), 0, "1e39"),
         "item 1 of line 960, in the deleted speakers of zone 7, is outside the values a project holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStore();
        const QString p = path("BROKEN.RCK");
        ASSERT_TRUE(WriteBytes(p, c.bytes));
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(p, fileName);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.fault().empty);
        EXPECT_EQ(r.fault().problem, c.problem);
        EXPECT_EQ(r.Why(), "The file " + p + " is not a complete project file: " + c.problem + ".");
    }
}

// The positions are read the same whatever form their numbers take: the
// plain form the program writes, and blanks, exponents, a leading point or
// an empty item that another program may write.
// A save keeps the texts of the singles it wrote, to copy them while the
// values stay the same: after changes (to other values, to zero of either
// sign, to values of long texts) the file is byte for byte what a fresh
// conversion writes, and it reads back as the values saved; a file with
// other texts at those items reads as its own texts say.
TEST_F(ProjectFile, ASaveAfterChangesWritesAndReadsAsAFreshConversion)
{
    filledFile("a.rck");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Prj().DelSpkrX[3][7] += 1.0f;
        Prj().DelSpkrY[3][7] = round ? 0.0f : -0.0f;
        Prj().DelSpkrX[30][120] = round ? 1e-20f : 3.4028235e38f;
        Prj().DelSpkrY[1][1] = -Prj().DelSpkrY[1][1];
        Prj().SubDWidthEnd[30] = 12.5f + float(round);
        const ProjectRecord saved = Prj();
        QString name;
        ASSERT_TRUE(SaveProjectFile(path("b.rck"), name).ok());
        const QByteArray bytes = ReadBytes(path("b.rck"));
        EXPECT_EQ(bytes, RecordBytes(saved));

        ResetStore();
        ASSERT_TRUE(LoadProjectFile(path("b.rck"), name).ok());
        EXPECT_TRUE(Prj() == saved);
        EXPECT_EQ(std::signbit(Prj().DelSpkrY[3][7]), false);

        // the same lengths, other digits
        QByteArray other = withLine(bytes, deletedLine(3, 7), "1.25,-7");
        const QList<QByteArray> items = Items(Lines(bytes)[deletedLine(2, 2) - 1]);
        QByteArray x = items[0];
        x[x.size() - 1] = x[x.size() - 1] == '1' ? '2' : '1';
        other = withLine(other, deletedLine(2, 2), x + "," + items[1]);
        ASSERT_TRUE(WriteBytes(path("c.rck"), other));
        ASSERT_TRUE(LoadProjectFile(path("c.rck"), name).ok());
        EXPECT_EQ(Prj().DelSpkrX[3][7], 1.25f);
        EXPECT_EQ(Prj().DelSpkrY[3][7], -7.0f);
        EXPECT_EQ(Prj().DelSpkrX[2][2], std::strtof(x.constData(), nullptr));
        EXPECT_NE(Prj().DelSpkrX[2][2], saved.DelSpkrX[2][2]);
        EXPECT_EQ(Prj().DelSpkrY[2][2], saved.DelSpkrY[2][2]);
        ASSERT_TRUE(LoadProjectFile(path("b.rck"), name).ok());
    }
}

// A save keeps each zone's run of deleted positions as it wrote it, and the
// next save copies it while its values are the same; a load of that very
// text takes the values without reading the lines. A run whose values or
// text differ anywhere is written and read line by line: the file is what a
// fresh conversion writes, and a file reads as its own texts say, with
// either line end, and a file cut within a run says where it ends.
TEST_F(ProjectFile, KeptRunsOfDeletedPositionsAreCopiedOnlyWhileTheyHold)
{
    filledFile("a.rck");
    ProjectRecord saved = Prj();
    QString name;
    // saved again unchanged: the kept runs copied
    ASSERT_TRUE(SaveProjectFile(path("a.rck"), name).ok());
    const QByteArray bytes = ReadBytes(path("a.rck"));
    ASSERT_EQ(bytes, RecordBytes(saved));

    // a change in one run, in its first and its last line, and of a zero's sign
    const float x45 = Prj().DelSpkrX[4][5], y11 = Prj().DelSpkrY[1][1];
    Prj().DelSpkrX[4][5] += 0.5f;
    Prj().DelSpkrY[1][1] = 3.25f;
    Prj().DelSpkrY[30][120] = -Prj().DelSpkrY[30][120];
    // and values of the longest texts, the smallest normal and denormal
    Prj().DelSpkrX[7][2] = -1.17549435e-38f;
    Prj().DelSpkrY[7][2] = 1.4e-45f;
    Prj().DelSpkrX[7][3] = -3.4028235e38f;
    Prj().DelSpkrY[7][3] = -0.0f;
    saved = Prj();
    ASSERT_TRUE(SaveProjectFile(path("b.rck"), name).ok());
    const QByteArray changed = ReadBytes(path("b.rck"));
    EXPECT_EQ(changed, RecordBytes(saved));
    EXPECT_NE(changed, bytes);

    struct Case {
        const char* what;
        QByteArray file;
        float x45, y11;  // what DelSpkrX[4][5] and DelSpkrY[1][1] read as
        bool whole;      // the whole record as saved
    };
    QByteArray otherRun = withLine(changed, deletedLine(4, 5), "1.5,2");
    QByteArray lf = changed;
    lf.replace("\r\n", "\n");
    const Case cases[] = {
        {"the kept text", changed, saved.DelSpkrX[4][5], saved.DelSpkrY[1][1], true},
        {"line ends without carriage return", lf, saved.DelSpkrX[4][5], saved.DelSpkrY[1][1], true},
        {"other values in a kept run", otherRun, 1.5f, saved.DelSpkrY[1][1], false},
        {"the file saved before the change", bytes, x45, y11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path("c.rck"), c.file));
        ResetStore();
        const ProjectFileResult r = LoadProjectFile(path("c.rck"), name);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        EXPECT_EQ(Prj().DelSpkrX[4][5], c.x45);
        EXPECT_EQ(Prj().DelSpkrY[1][1], c.y11);
        if (c.whole) {
            ProjectRecord expected = saved;
            expected.DelSpkrY[7][3] = 0.0f;  // written "0"
            EXPECT_TRUE(Prj() == expected);
            EXPECT_FALSE(std::signbit(Prj().DelSpkrY[7][3]));
            EXPECT_EQ(RecordBytes(Prj()), changed);
        } else {
            EXPECT_EQ(Prj().DelSpkrX[4][4], saved.DelSpkrX[4][4]);
            EXPECT_EQ(Prj().DelSpkrX[4][6], saved.DelSpkrX[4][6]);
        }
    }

    // cut within a run: the file ends where it ends
    QList<QByteArray> lines = Lines(changed);
    lines = lines.mid(0, deletedLine(6, 60));
    ASSERT_TRUE(WriteBytes(path("cut.rck"), JoinLines(lines)));
    ResetStore();
    const ProjectFileResult cut = LoadProjectFile(path("cut.rck"), name);
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.fault().problem.indexOf(QStringLiteral("ends after line %1,").arg(deletedLine(6, 60))), -1)
        << cut.fault().problem.toStdString();
    EXPECT_EQ(Prj().DelSpkrX[6][60], saved.DelSpkrX[6][60]);
}

// A save keeps each line of other items as it wrote it, with the values its
// text reads back as, and copies it while they are the same; a load of that
// very text takes them as a fresh read of the file gives them, texts of any
// characters included, and checks them against the ranges of the loaded
// catalogue just as read ones.
TEST_F(ProjectFile, KeptLinesReadAsTheirTextsAndAreCheckedAsReadOnes)
{
    filledFile("a.rck");
    const RecordChange changes[] = {
        {"nothing", [](ProjectRecord&) {}},
        {"a whole number, a boolean and a single",
         [](ProjectRecord& p) {
             p.ZoneChan[3] = int16_t(p.ZoneChan[3] == 1 ? 2 : 1);
             p.SmallAmps = !p.SmallAmps;
             p.SubDWidthEnd[30] += 0.25f;
         }},
        {"a single of zero and of minus zero", [](ProjectRecord& p) { p.SubDWidthEnd[29] = -0.0f; }},
        {"texts beyond ASCII", [](ProjectRecord& p) {
             p.ZoneDescriptor[3] = QString::fromUtf8("Caf\u00e9 \u20ac \xf0\x9d\x84\x9e");
             p.ClientData[2] = QStringLiteral("  blanks kept  ");
         }},
        {"texts the writer changes", [](ProjectRecord& p) {
             p.ZoneDescriptor[4] = QStringLiteral("a \"b\"\r\nc");
             p.ClientData[3] = QString(QChar(0xD800)) + QStringLiteral("x");
         }},
    };
    for (const RecordChange& ch : changes) {
        SCOPED_TRACE(ch.what);
        ch.change(Prj());
        QByteArray bytes;
        ProjectRecord fresh;
        ASSERT_NO_FATAL_FAILURE(savedAndLoadedAsAFreshRead(bytes, fresh));
        EXPECT_EQ(std::signbit(Prj().SubDWidthEnd[29]), std::signbit(fresh.SubDWidthEnd[29]));
    }

    // the kept line of the catalogue's rows, checked against the catalogue loaded
    Prj().GenRow = 4;
    QString saveName;
    ASSERT_TRUE(SaveProjectFile(path("rows.rck"), saveName).ok());
    for (const int gens : {3, 5}) {
        SCOPED_TRACE(gens);
        ResetStore();
        Cat().GenRows = int16_t(gens);
        QString name;
        const ProjectFileResult r = LoadProjectFile(path("rows.rck"), name);
        if (gens == 5) {
            ASSERT_TRUE(r.ok()) << r.Why().toStdString();
            EXPECT_EQ(Prj().GenRow, 4);
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.fault().report, 38);
        EXPECT_EQ(r.fault().description, "Invalid value");
        EXPECT_NE(r.fault().problem.indexOf(QStringLiteral("item 2 of line 2,")), -1) << r.fault().problem.toStdString();
    }
}

// The save compares and copies a zone's deleted positions a stretch of the
// record at a time (its x values, its y values) and a line of other items
// member by member against what it kept: a change at either end of a
// stretch, in the last run or the last item of a line, a text emptied or
// changed within its length, is written, and the load of what was written
// reads every member as a fresh read does. A member no line holds (zone 0)
// changes nothing.
TEST_F(ProjectFile, KeptTextsSeeAChangeAtEitherEndOfWhatTheyCover)
{
    filledFile("a.rck");
    const RecordChange changes[] = {
        {"the first x of the first run", [](ProjectRecord& p) { p.DelSpkrX[1][1] += 1.5f; }},
        {"the first y of the first run", [](ProjectRecord& p) { p.DelSpkrY[1][1] += 1.5f; }},
        {"the last x of a run, beside the next run's first", [](ProjectRecord& p) { p.DelSpkrX[1][120] += 2.0f; }},
        {"the last y of a run", [](ProjectRecord& p) { p.DelSpkrY[1][120] = 7.125f; }},
        {"the next run's first x", [](ProjectRecord& p) { p.DelSpkrX[2][1] = -3.5f; }},
        {"the last y of the last run", [](ProjectRecord& p) { p.DelSpkrY[30][120] += 0.75f; }},
        {"a zero in the middle of a run", [](ProjectRecord& p) { p.DelSpkrX[15][60] = 0.0f; }},
        {"the last item of the last zone line", [](ProjectRecord& p) { ++p.ZoneAddedSpkrs[30]; }},
        {"the first item of a line", [](ProjectRecord& p) { p.ZoneLowProfile[1] = !p.ZoneLowProfile[1]; }},
        {"a text emptied", [](ProjectRecord& p) { p.ZoneDescriptor[2].clear(); }},
        {"a text changed within its length", [](ProjectRecord& p) {
             QString& t = p.ZoneFunctionName[5];
             t = t.isEmpty() ? QStringLiteral("b") : t.left(t.size() - 1) + (t.endsWith('a') ? 'b' : 'a');
         }},
        {"an empty text filled", [](ProjectRecord& p) { p.ZoneDescriptor[2] = QStringLiteral("x"); }},
    };
    for (const RecordChange& ch : changes) {
        SCOPED_TRACE(ch.what);
        const ProjectRecord before = Prj();
        QString name;
        ASSERT_TRUE(SaveProjectFile(path("b.rck"), name).ok());
        const QByteArray unchanged = ReadBytes(path("b.rck"));
        ch.change(Prj());
        ASSERT_FALSE(Prj() == before) << "the case changes nothing";
        const ProjectRecord saved = Prj();
        QByteArray bytes;
        ProjectRecord fresh;
        ASSERT_NO_FATAL_FAILURE(savedAndLoadedAsAFreshRead(bytes, fresh));
        EXPECT_NE(bytes, unchanged);
        Prj() = saved;
    }

    // zone 0 is in the record but in no line of the file
    QString name;
    ASSERT_TRUE(SaveProjectFile(path("c.rck"), name).ok());
    const QByteArray before = ReadBytes(path("c.rck"));
    Prj().DelSpkrX[0][120] += 4.0f;
    Prj().DelSpkrY[0][1] += 4.0f;
    ASSERT_TRUE(SaveProjectFile(path("c.rck"), name).ok());
    EXPECT_EQ(ReadBytes(path("c.rck")), before);
}

TEST_F(ProjectFile, DeletedPositionsReadTheSameInEveryForm)
{
    const QByteArray good = filledFile("good.rck");
    struct Case {
        const char* items;
        float x, y;
    };
    const Case cases[] = {
        {"12.5,-3.75", 12.5f, -3.75f},  {" 12.5 , -3.75 ", 12.5f, -3.75f}, {"1.25E1,-375e-2", 12.5f, -3.75f},
        {".5,-.25", 0.5f, -0.25f},      {",7", 0.0f, 7.0f},                 {"7,", 7.0f, 0.0f},
        {"0.1,16777217", 0.1f, 16777216.0f}, {"3,4,\"more\"", 3.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        const QString p = path("FORMS.RCK");
        ASSERT_TRUE(WriteBytes(p, withLine(good, deletedLine(5, 9), c.items)));
        ResetStore();
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(p, fileName);
        ASSERT_TRUE(r) << r.Why().toStdString();
        EXPECT_EQ(Prj().DelSpkrX[5][9], c.x);
        EXPECT_EQ(Prj().DelSpkrY[5][9], c.y);
    }
}

TEST_F(ProjectFile, SavingKeepsThePathAsGivenAndNamesTheFileInUpperCase)
{
    QString fileName;
    ASSERT_TRUE(SaveProjectFile(path("Mixed Case.rck"), fileName).ok());
    EXPECT_EQ(fileName, "MIXED CASE.RCK");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Mixed Case.rck"});
    ASSERT_TRUE(LoadProjectFile(path("Mixed Case.rck"), fileName).ok());
    EXPECT_FALSE(LoadProjectFile(path("MIXED CASE.RCK"), fileName).ok());
}

TEST_F(ProjectFile, SavingChangesNoMember)
{
    testfill::FillProject(St(), false);
    St().ExportAllowed = false;
    const Store before = St();
    QString fileName;
    ASSERT_TRUE(SaveProjectFile(path("a.rck"), fileName).ok());
    EXPECT_TRUE(St().Prj == before.Prj);
    EXPECT_EQ(St().ProjectStage, before.ProjectStage);
    EXPECT_FALSE(St().ExportAllowed);
}

TEST_F(ProjectFile, DoubleQuoteInAStringIsSavedAsASingleQuote)
{
    Prj().ClientData[1] = "The \"Best\", Inc.";
    Prj().ClientData[2] = "Main St";
    Prj().ZoneDescriptor[3] = "\"";
    QString fileName;
    ASSERT_TRUE(SaveProjectFile(path("q.rck"), fileName).ok());
    const QList<QByteArray> lines = Lines(ReadBytes(path("q.rck")));
    EXPECT_TRUE(lines[0].startsWith("\"The 'Best', Inc.\",\"Main St\","));
    ResetStore();
    ASSERT_TRUE(LoadProjectFile(path("q.rck"), fileName).ok());
    EXPECT_EQ(Prj().ClientData[1], "The 'Best', Inc.");
    EXPECT_EQ(Prj().ClientData[2], "Main St");
    EXPECT_EQ(Prj().ZoneDescriptor[3], "'");
}

TEST(FileNameOfPath, TakesTheLastComponentUpperCased)
{
    // Only '/' separates folders; a back-slash belongs to the name.
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\jobs\\a.rck", "C:\\JOBS\\A.RCK"},  {"a.rck", "A.RCK"},
        {"/home/Jobs/b.Rck", "B.RCK"},             {"/tmp/x\\y.rck", "X\\Y.RCK"},
        {"c:\\jobs/mixed\\c.rck", "MIXED\\C.RCK"}, {"/home/u/back\\slash.rck", "BACK\\SLASH.RCK"},
        {"folder/", ""},                           {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FileNameOfPath(QString::fromLatin1(in)), out) << in;
}

} // namespace
