// The rules of automatic recovery: the file's text read back, when a copy is
// written or removed, where it may go, which files a start offers.
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/dead_process.h"
#include "store/recovery.h"
#include "support/qstring_print.h"

namespace {

// SampleHeader gives a header whose path and name hold an en dash, a comma and double quotes, and
// whose time is in UTC with milliseconds. The header equality checks below only pass if every one
// of these survives the text form unchanged.
store::RecoveryHeader SampleHeader()
{
    store::RecoveryHeader h;
    h.projectPath = QStringLiteral("/home/ann/Jobs/Tower – east, \"B\".RCK");
    h.projectName = QStringLiteral("Tower east (Tower – east, \"B\".RCK)");
    h.written = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC);
    h.seenPath = h.projectPath;
    h.seenHash = QByteArray::fromHex("00ff10");
    return h;
}

// The project bytes start with a line like a project file's and an extension marker, then 70000
// 'x' bytes. The reader must therefore find the project's end by the header's byte count, not by
// scanning lines.
TEST(RecoveryRules, FileTextReadsBackWhole)
{
    const QByteArray project = QByteArray("\"A\",1\r\n\r\n[EXTENSIONS 1]\r\n") + QByteArray(70000, 'x');
    const QByteArray text = store::RecoveryFileText(SampleHeader(), project);
    const std::optional<store::RecoveryFile> f = store::ReadRecoveryText(text);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->header, SampleHeader());
    EXPECT_EQ(f->project, project);
    // An empty project path (never saved) reads back empty too.
    store::RecoveryHeader none = SampleHeader();
    // The three fields that name a saved file are cleared together, as for a project that was
    // never saved.
    none.projectPath.clear();
    none.seenPath.clear();
    none.seenHash.clear();
    // The project here is only three bytes, and the header with its empty fields must still
    // compare equal after reading back.
    const auto g = store::ReadRecoveryText(store::RecoveryFileText(none, "x\r\n"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->header, none);
}

TEST(RecoveryRules, DamagedTextsAreRefused)
{
    // The project is the six bytes "line\r\n", which is why the bad byte count case below looks
    // for "bytes=6".
    const QByteArray good = store::RecoveryFileText(SampleHeader(), "line\r\n");
    struct Case {
        const char* what;
        QByteArray text;
    };
    // Each case breaks good in one way. A 40-byte cut ends inside the header. Dropping the last
    // byte leaves the project one byte short of its count. Appending "more" leaves four bytes past
    // the count.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"a project file", "\"A\",1\r\n"},
        {"cut in the header", good.left(40)},
        {"cut in the project", good.left(good.size() - 1)},
        {"longer than it says", good + "more"},
        {"no time", QByteArray(good).replace("written=", "writtenX=")},
        {"bad byte count", QByteArray(good).replace("bytes=6", "bytes=-6")},
    };
    // Each refusal must also write a non-empty reason into the optional problem text.
    for (const Case& c : cases) {
        QString problem;
        EXPECT_FALSE(store::ReadRecoveryText(c.text, &problem)) << c.what;
        EXPECT_FALSE(problem.isEmpty()) << c.what;
    }
}

// NextRecoveryStep takes whether there are unsaved changes, whether a copy exists, the bytes that
// copy holds and the bytes now.
TEST(RecoveryRules, WhenToWriteAndRemove)
{
    using store::RecoveryStep;
    const QByteArray a = "project a", b = "project b";
    struct Case {
        bool changed, written;
        QByteArray last, now;
        RecoveryStep step;
    };
    // Without changes, an existing copy is removed. With changes, a copy is written only when none
    // exists or its bytes differ from now.
    const Case cases[] = {
        {false, false, {}, {}, RecoveryStep::Nothing},  // saved, no copy
        {false, true, a, {}, RecoveryStep::Remove},     // saved since the copy
        {true, false, {}, a, RecoveryStep::Write},      // first unsaved change
        {true, true, a, a, RecoveryStep::Nothing},      // the copy holds it already
        {true, true, a, b, RecoveryStep::Write},        // changed since the copy
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::NextRecoveryStep(c.changed, c.written, c.last, c.now), c.step)
            << c.changed << c.written;
    // If a and b were equal, the last case would not test a change at all.
    EXPECT_NE(a, b);
}

// WorkToKeep keeps an open window's buffer only once it differs from the buffer the window started
// with. Otherwise it keeps the project, but only when the project has unsaved changes.
TEST(RecoveryRules, TheWorkOfAnOpenWindowIsKeptOnceItDiffersFromItsStart)
{
    using store::RecoveryWork;
    const QByteArray start = "buffer as the window set it up", edited = "buffer edited";
    struct Case {
        const char* what;
        bool changed, editing;
        QByteArray now;
        RecoveryWork work;
    };
    // In the last case the buffer is empty, which differs from start, yet nothing is kept.
    const Case cases[] = {
        {"nothing unsaved, no window", false, false, {}, RecoveryWork::None},
        {"unsaved project, no window", true, false, {}, RecoveryWork::Project},
        {"a window open, nothing typed", false, true, start, RecoveryWork::None},
        {"a window open on unsaved work, nothing typed", true, true, start, RecoveryWork::Project},
        {"typed into an open window", false, true, edited, RecoveryWork::EditBuffer},
        {"typed into an open window of unsaved work", true, true, edited, RecoveryWork::EditBuffer},
        {"a buffer that could not be made", false, true, {}, RecoveryWork::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::WorkToKeep(c.changed, c.editing, start, c.now), c.work) << c.what;
}

// RecoveryTargetProblem returns an empty text when the target may be written, and otherwise a
// reason.
TEST(RecoveryRules, NeverTheProjectsOwnFileNorThroughALink)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("JOB.RCK");
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    // The copy's file does not exist yet, so neither call finds a problem. An empty project path
    // means there is no own file to compare with.
    const QString copy = store::RecoveryFilePath(dir.path(), 77);
    EXPECT_EQ(store::RecoveryTargetProblem(copy, own), "");
    EXPECT_EQ(store::RecoveryTargetProblem(copy, QString()), "");
    EXPECT_EQ(store::RecoveryTargetProblem(own, own), "it is the project's own file");
    // The "/./" spelling still counts as the project's own file, so the paths are not compared as
    // raw text.
    EXPECT_EQ(store::RecoveryTargetProblem(dir.path() + "/./JOB.RCK", own), "it is the project's own file");
    // The copy's path becomes a link to the project file. It is refused as a link even when no
    // project path is given.
    ASSERT_TRUE(QFile::link(own, copy));
    EXPECT_EQ(store::RecoveryTargetProblem(copy, QString()), "it is a link");
    QFile::remove(copy);
    // Once the link is removed, a directory at the same path is refused as not a file.
    ASSERT_TRUE(QDir().mkdir(copy));
    EXPECT_EQ(store::RecoveryTargetProblem(copy, QString()), "it is not a file");
}

TEST(RecoveryRules, AStartOffersOnlyTheFilesOfCopiesThatAreGone)
{
    QTemporaryDir dir;
    // put writes a one-byte file and sets its modification time, which decides the order of the
    // result below.
    auto put = [&](const QString& name, const QDateTime& when) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    const QDateTime now = QDateTime::currentDateTime();
    // Two ids of processes that have already ended, so their copies count as left behind.
    const pid_t gone1 = testfile::EndedProcessId(), gone2 = testfile::EndedProcessId();
    put(store::RecoveryFileName(gone1), now.addSecs(-600));
    put(store::RecoveryFileName(gone2), now.addSecs(-60));
    put(store::RecoveryFileName(::getpid()), now);  // this running copy's own
    put("recovery-x.recover", now);                 // not a name the program makes
    put("JOB.RCK", now);
    // Only the ended processes' copies are offered, newest first: gone2 (60 s ago) before gone1
    // (600 s ago). The running process's own copy, the odd name and the project file are left out.
    const QStringList left = store::LeftRecoveryFiles(dir.path());
    EXPECT_EQ(left.join("|"), dir.filePath(store::RecoveryFileName(gone2)) + "|" +
                                  dir.filePath(store::RecoveryFileName(gone1)));
}

// RecoveryProjectName combines the description and the file name. A blank description leaves the
// file name alone, no path leaves the description alone, and with neither it gives a fixed phrase.
TEST(RecoveryRules, TheOfferNamesTheProjectAndTheTime)
{
    struct Case {
        const char* description;
        const char* path;
        const char* name;
    };
    const Case names[] = {
        {"Tower east", "/jobs/TOWER.RCK", "Tower east (TOWER.RCK)"},
        {"  ", "/jobs/TOWER.RCK", "TOWER.RCK"},
        {"Tower east", "", "Tower east"},
        {"", "", "a project not saved to a file yet"},
    };
    for (const Case& c : names)
        EXPECT_EQ(store::RecoveryProjectName(c.description, c.path), c.name) << c.description << c.path;

    store::RecoveryHeader h = SampleHeader();
    h.projectName = "Tower east (TOWER.RCK)";
    // The offer shows the time in local time to the minute, so the expected text formats h.written
    // the same way.
    const platform::Message m = store::RecoveryOffer(h);
    EXPECT_EQ(m.title, "Recover Unsaved Work");
    EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(m.yesCaption, "Recover");
    EXPECT_EQ(m.noCaption, "Discard");
    EXPECT_TRUE(m.text.contains("Unsaved work on Tower east (TOWER.RCK) was kept at " +
                                h.written.toLocalTime().toString("yyyy-MM-dd HH:mm") + "."))
        << m.text.toStdString();
}

} // namespace
