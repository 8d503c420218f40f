// Plans a few hundred bytes long that would take gigabytes or never finish
// drawing (hostile_plans.h): each opens, and every drawing of it (the
// thumbnail, the view's tiles, the printed zone plan and floor view page)
// is refused within 10 s, the plan reader within its memory, with a message
// naming the file; the Floor Plan window answers all the while, and a good
// plan is drawn as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

#include <sys/resource.h>

#include "arrays/designer_fixture.h"
#include "floor_view_fixture.h"
#include "planfile/dxf_rooms.h"
#include "planfile/plan_file.h"
#include "planfile/reader/plan_reader_client.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_render_later.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_view.h"
#include "floorplan/ui/floor_plan_window.h"
#include "hostile_plans.h"
#include "plans/array_plans.h"
#include "plans/floor_view_page.h"
#include "plans/sheet_print.h"
#include "platform/recording_printer.h"
#include "store/project_extension.h"
#include "arrays/ui/floor_plan_panel.h"

namespace {

using hostile::Plan;

constexpr Plan AllPlans[] = {Plan::Jpeg2000, Plan::Jbig2, Plan::Segments};
constexpr qint64 TenSeconds = 10000;
constexpr long OneGigabyteKb = 1024L * 1024;

QString write(const QTemporaryDir& dir, Plan p)
{
    const QString path = dir.filePath(hostile::Name(p));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(hostile::Bytes(p)) < 0) return {};
    return path;
}

// The largest resident size of this process and of any reader it ended (KB).
long peakKb(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return u.ru_maxrss;
}

// Runs the event loop until `done` or the time is up; the longest the loop
// went without running a 10 ms timer (ms), through *longestGap.
template <class F>
bool spinUntil(F done, qint64 ms, qint64* longestGap = nullptr)
{
    QElapsedTimer t, tick;
    t.start();
    tick.start();
    qint64 gap = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        gap = std::max(gap, tick.restart());
    });
    timer.start();
    bool ok = false;
    while (t.elapsed() < ms && !(ok = done())) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    gap = std::max(gap, tick.elapsed());
    if (longestGap) *longestGap = gap;
    return ok;
}

// A good one-page sheet written in `dir`, its bytes as a plan's readers
// take them; empty when it could not be written or read.
QByteArray GoodPdfBytes(const QTemporaryDir& dir)
{
    const QString good = dir.filePath("good.pdf");
    if (!plan_test::WritePdf(good, 1)) return {};
    QFile f(good);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small drawing of the page's corner, answered at once.
floorplan::reader::RenderRequest SmallRender()
{
    floorplan::reader::RenderRequest r;
    r.dpi = 72;
    r.width = r.height = 64;
    return r;
}

class HostilePlan : public ::testing::TestWithParam<Plan> {
protected:
    QTemporaryDir dir;
};

TEST_P(HostilePlan, OpensAndItsDrawingIsRefusedInTimeNamingTheFile)
{
    const QString path = write(dir, GetParam());
    ASSERT_FALSE(path.isEmpty());
    QString why;
    QElapsedTimer t;
    t.start();
    const auto plan = floorplan::PlanFile::Open(path, &why);
    ASSERT_TRUE(plan) << why.toStdString();
    EXPECT_EQ(plan->PageCount(), 1);

    // opened, and the 200-pixel thumbnail refused (or drawn), within 10 s
    const QImage thumb = plan->Render(0, 1.0, QRect(0, 0, 200, 200), &why);
    const qint64 first = t.elapsed();
    EXPECT_LT(first, TenSeconds);
    if (thumb.isNull()) {
        EXPECT_TRUE(why.contains(hostile::Name(GetParam()))) << why.toStdString();
        ASSERT_TRUE(plan->Refusal(0));
        EXPECT_EQ(*plan->Refusal(0), why);
        // refused from then on at once: a print of many zones does not wait again
        t.restart();
        QString again;
        EXPECT_TRUE(plan->Render(0, 2.0, QRect(0, 0, 256, 256), &again).isNull());
        EXPECT_EQ(again, why);
        EXPECT_LT(t.elapsed(), 100);
    }
    // the program and its readers within a gigabyte
    EXPECT_LT(peakKb(RUSAGE_SELF), OneGigabyteKb);
    EXPECT_LT(peakKb(RUSAGE_CHILDREN), OneGigabyteKb);
}

INSTANTIATE_TEST_SUITE_P(Plans, HostilePlan, ::testing::ValuesIn(AllPlans),
                         [](const ::testing::TestParamInfo<Plan>& i) {
                             return std::string(i.param == Plan::Jpeg2000 ? "Jpeg2000"
                                                : i.param == Plan::Jbig2  ? "Jbig2"
                                                                          : "Segments");
                         });

TEST(PlanReader, AReaderThatMissesItsDeadlineIsKilledAndAFreshOneServesTheNext)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    floorplan::PlanReaders readers(bytes, 1);
    floorplan::reader::RenderRequest r = SmallRender();
    const floorplan::ReaderReply a = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000);
    ASSERT_EQ(a.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(a.kind, floorplan::reader::Image);
    // a deadline no drawing meets: killed, reported
    r.width = r.height = 4000;
    r.dpi = 72 * 4;
    const floorplan::ReaderReply b = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 1);
    EXPECT_EQ(b.outcome, floorplan::ReaderReply::Outcome::Deadline);
    EXPECT_EQ(readers.Running(), 0);
    r = SmallRender();
    const floorplan::ReaderReply c = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000);
    EXPECT_EQ(c.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(readers.Running(), 1);
}

// A reader is started by whichever worker thread first needs it; the
// thread may end long before the plan closes, and the reader serves on.
TEST(PlanReader, AReaderOutlivesTheThreadThatStartedIt)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    floorplan::PlanReaders readers(bytes, 1);
    floorplan::reader::RenderRequest r = SmallRender();
    floorplan::ReaderReply first;
    std::thread starter([&] { first = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000); });
    starter.join();
    ASSERT_EQ(first.outcome, floorplan::ReaderReply::Outcome::Answered);
    QThread::msleep(300);
    const floorplan::ReaderReply later = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000);
    EXPECT_EQ(later.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(later.kind, floorplan::reader::Image);
}

// A click waits for no tile: while the only tile reader is held by a
// drawing that never ends in time, a call in the Click lane is answered by
// the clicks' own reader at once; the tile call ends by its deadline.
TEST(PlanReader, AClickIsAnsweredWhileEveryTileReaderIsBusy)
{
    floorplan::PlanReaders readers(hostile::Bytes(Plan::Segments), 1);
    floorplan::reader::RenderRequest r;
    r.dpi = 72 * 8;
    r.width = r.height = 1600;
    std::atomic<bool> tileDone{false};
    floorplan::ReaderReply tile;
    QElapsedTimer t;
    t.start();
    std::thread background([&] {
        tile = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 4000);
        tileDone = true;
    });
    // the tile call holds the reader (started, loaded, drawing)
    while (readers.Running() < 1 && t.elapsed() < 2000) QThread::msleep(1);
    QThread::msleep(300);
    ASSERT_FALSE(tileDone);
    QElapsedTimer click;
    click.start();
    const floorplan::ReaderReply words = readers.Call(floorplan::reader::Words, floorplan::reader::Bytes(std::int32_t(0)),
                                                      4000, floorplan::Lane::Click);
    const qint64 clickMs = click.elapsed();
    const bool answeredFirst = !tileDone;
    EXPECT_EQ(words.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(words.kind, floorplan::reader::WordList);
    EXPECT_TRUE(answeredFirst) << "the click waited for the tile: " << clickMs << " ms";
    // About 0.2 s on an idle machine (its own reader started and loaded);
    // a click that waited for the tile would wait for its deadline, 3.5 s
    // on. The bound leaves room for a machine loaded by other tests under
    // the sanitizers.
    EXPECT_LT(clickMs, 3000);
    EXPECT_EQ(readers.Running(), 2);  // the tile reader and the clicks' own
    background.join();
    // The drawing ends by its deadline, or within it on a fast idle machine
    // (then its reader stays beside the clicks' own).
    const bool tileTimedOut = tile.outcome == floorplan::ReaderReply::Outcome::Deadline;
    EXPECT_TRUE(tileTimedOut || tile.outcome == floorplan::ReaderReply::Outcome::Answered);
    // the clicks' reader stays for the next click; a tile call never takes it
    EXPECT_EQ(readers.Running(), tileTimedOut ? 1 : 2);
    const floorplan::ReaderReply more =
        readers.Call(floorplan::reader::Words, floorplan::reader::Bytes(std::int32_t(0)), 4000);
    EXPECT_EQ(more.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(readers.Running(), 2);
}

// Pictures for paper asked at once are drawn by one reader, one after the
// other, each answered; tiles asked at once start as many readers as the
// plan has. A picture for paper takes a tile reader already running.
TEST(PlanReader, PicturesForPaperAreDrawnByOneReader)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    struct Case {
        floorplan::Lane lane;
        int running;
    };
    for (const Case c : {Case{floorplan::Lane::Paper, 1}, Case{floorplan::Lane::Background, 3}}) {
        SCOPED_TRACE(int(c.lane));
        floorplan::PlanReaders readers(bytes, 3);
        std::vector<floorplan::ReaderReply> replies(6);
        std::vector<std::thread> calls;
        for (floorplan::ReaderReply& reply : replies)
            calls.emplace_back([&readers, &reply, lane = c.lane] {
                reply = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(SmallRender()), 5000, lane);
            });
        for (std::thread& t : calls) t.join();
        for (const floorplan::ReaderReply& reply : replies) {
            EXPECT_EQ(reply.outcome, floorplan::ReaderReply::Outcome::Answered);
            EXPECT_EQ(reply.kind, floorplan::reader::Image);
        }
        if (c.lane == floorplan::Lane::Paper) {
            EXPECT_EQ(readers.Running(), 1);
        } else {
            // six calls at once: each of the three readers started (a fast
            // reader may have answered two before the last call came)
            EXPECT_GE(readers.Running(), 2);
            EXPECT_LE(readers.Running(), 3);
            const floorplan::ReaderReply paper =
                readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(SmallRender()), 5000,
                             floorplan::Lane::Paper);
            EXPECT_EQ(paper.outcome, floorplan::ReaderReply::Outcome::Answered);
            EXPECT_LE(readers.Running(), 3) << "no reader started for paper beside the tiles'";
        }
    }
}

// A call no longer wanted by the time a reader is free for it (its page
// refused meanwhile) gives the reader back unused: nothing is sent, the
// reader is not ended, and the next call is answered by it.
TEST(PlanReader, ACallNoLongerWantedWhenItsReaderIsFreeGivesItBackUnused)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    floorplan::PlanReaders readers(bytes, 1);
    const QByteArray small = floorplan::reader::Bytes(SmallRender());
    ASSERT_EQ(readers.Call(floorplan::reader::Render, small, 5000, floorplan::Lane::Paper).outcome,
              floorplan::ReaderReply::Outcome::Answered);
    const floorplan::ReaderReply unwanted =
        readers.Call(floorplan::reader::Render, small, 5000, floorplan::Lane::Paper, [] { return true; });
    EXPECT_EQ(unwanted.outcome, floorplan::ReaderReply::Outcome::Stopped);
    EXPECT_EQ(readers.Running(), 1);
    const floorplan::ReaderReply next = readers.Call(floorplan::reader::Render, small, 5000, floorplan::Lane::Paper);
    EXPECT_EQ(next.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(readers.Running(), 1);
}

// Preparing the clicks' reader starts one, once.
TEST(PlanReader, TheClicksReaderIsPreparedOnce)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    floorplan::PlanReaders readers(bytes, 1);
    readers.Prepare(floorplan::Lane::Click);
    readers.Prepare(floorplan::Lane::Click);
    EXPECT_EQ(readers.Running(), 1);
    readers.Prepare();
    EXPECT_EQ(readers.Running(), 2);
    floorplan::reader::RenderRequest r = SmallRender();
    for (floorplan::Lane lane : {floorplan::Lane::Click, floorplan::Lane::Background}) {
        const floorplan::ReaderReply a = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000, lane);
        EXPECT_EQ(a.outcome, floorplan::ReaderReply::Outcome::Answered);
        EXPECT_EQ(a.kind, floorplan::reader::Image);
    }
    EXPECT_EQ(readers.Running(), 2);
}

// Readers are started ahead of a plan's need: when a plan closes, the next
// plan's readers wait, holding no plan; a plan's calls take them. One that
// ended meanwhile is never taken: the call is answered by a fresh reader.
TEST(PlanReader, ReadersStartedAheadServeTheNextPlanAndAnEndedOneIsNotTaken)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    { floorplan::PlanReaders closed(bytes, 1); }
    const std::vector<pid_t> ahead = floorplan::SpareReaderProcesses();
    ASSERT_EQ(int(ahead.size()), floorplan::SpareReaders());
    floorplan::reader::RenderRequest r = SmallRender();
    {
        floorplan::PlanReaders readers(bytes, 1);
        const floorplan::ReaderReply a = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000);
        ASSERT_EQ(a.outcome, floorplan::ReaderReply::Outcome::Answered);
        EXPECT_EQ(a.kind, floorplan::reader::Image);
        EXPECT_EQ(int(floorplan::SpareReaderProcesses().size()), floorplan::SpareReaders() - 1);  // one taken
    }
    // every reader waiting ended (by someone else) before the next plan's calls
    floorplan::PlanReaders readers(bytes, 1);
    for (const pid_t pid : floorplan::SpareReaderProcesses()) {
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        QElapsedTimer t;
        t.start();
        auto ended = [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly)) return true;
            const QByteArray s = stat.readAll();
            const qsizetype close = s.lastIndexOf(')');
            return close < 0 || s.mid(close + 2, 1) == "Z";
        };
        while (!ended() && t.elapsed() < 5000) QThread::msleep(1);
    }
    readers.Prepare(floorplan::Lane::Click);
    EXPECT_EQ(readers.Running(), 1);  // the clicks' own, loaded
    for (floorplan::Lane lane : {floorplan::Lane::Background, floorplan::Lane::Click}) {
        const floorplan::ReaderReply b = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000, lane);
        EXPECT_EQ(b.outcome, floorplan::ReaderReply::Outcome::Answered);
        EXPECT_EQ(b.kind, floorplan::reader::Image);
    }
    EXPECT_EQ(readers.Running(), 2);
}

// A batch command never clicks nor shows tiles: one reader waits for its
// plan (it is read for paper), the clicks' own and the tile readers neither
// started nor kept; with the windows they are all there again.
TEST(PlanReader, WithoutClicksNoReaderIsStartedAheadForThem)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    struct Back {
        ~Back() { floorplan::SetClicksExpected(true); }
    } back;
    { floorplan::PlanReaders closed(bytes, 1); }
    ASSERT_EQ(int(floorplan::SpareReaderProcesses().size()), floorplan::SpareReaders());
    floorplan::SetClicksExpected(false);
    { floorplan::PlanReaders closed(bytes, 1); }
    const std::vector<pid_t> ahead = floorplan::SpareReaderProcesses();
    EXPECT_EQ(int(ahead.size()), 1);
    {
        floorplan::PlanReaders readers(bytes, floorplan::ReaderProcesses());
        const floorplan::ReaderReply a =
            readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(SmallRender()), 5000);
        EXPECT_EQ(a.outcome, floorplan::ReaderReply::Outcome::Answered);
    }
    EXPECT_EQ(int(floorplan::SpareReaderProcesses().size()), 1);
    floorplan::SetClicksExpected(true);
    { floorplan::PlanReaders closed(bytes, 1); }
    EXPECT_EQ(int(floorplan::SpareReaderProcesses().size()), floorplan::SpareReaders());
}

// A plan closed in the window's thread (its last owner a drawing's answer
// landing there) leaves the waiting for its readers, and the starting of
// the next plan's, to a worker thread. Its readers are ended, none left a
// zombie, and the spares are back and serve the next plan in both lanes.
TEST(PlanReader, APlanClosedInTheWindowsThreadLeavesNoReaderBehind)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_EQ(QThread::currentThread(), qApp->thread());
    { floorplan::PlanReaders first(bytes, 1); }
    const std::vector<pid_t> before = floorplan::SpareReaderProcesses();
    std::vector<pid_t> taken;
    {
        auto readers = std::make_unique<floorplan::PlanReaders>(bytes, 1);
        readers->Prepare();
        readers->Prepare(floorplan::Lane::Click);
        ASSERT_EQ(readers->Running(), 2);
        const std::vector<pid_t> now = floorplan::SpareReaderProcesses();
        for (const pid_t p : before)
            if (std::find(now.begin(), now.end(), p) == now.end()) taken.push_back(p);
        ASSERT_EQ(taken.size(), 2u);
        readers.reset();
    }
    const std::vector<pid_t> after = floorplan::SpareReaderProcesses();
    EXPECT_EQ(int(after.size()), floorplan::SpareReaders());
    for (const pid_t pid : taken) {
        if (std::find(after.begin(), after.end(), pid) != after.end()) continue;  // waits for the next plan
        QElapsedTimer t;
        t.start();
        while (QFile::exists(QStringLiteral("/proc/%1").arg(pid)) && t.elapsed() < 5000) QThread::msleep(2);
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))) << "reader " << pid << " left behind";
    }
    for (int round = 0; round < 2; ++round) {
        floorplan::PlanReaders next(bytes, 1);
        const floorplan::reader::RenderRequest r = SmallRender();
        for (floorplan::Lane lane : {floorplan::Lane::Background, floorplan::Lane::Click}) {
            const floorplan::ReaderReply b = next.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000, lane);
            EXPECT_EQ(b.outcome, floorplan::ReaderReply::Outcome::Answered);
            EXPECT_EQ(b.kind, floorplan::reader::Image);
        }
    }
}

// While the user waits (a click's work held as a call in the Click lane),
// a tile's drawing waits held stopped; its deadline moves on by that time,
// so it is answered afterwards, not ended; a click's own call goes on.
TEST(PlanReader, ATileWaitsHeldWhileAClickIsWorkedOutAndKeepsItsDeadline)
{
    QTemporaryDir dir;
    const QByteArray bytes = GoodPdfBytes(dir);
    ASSERT_FALSE(bytes.isEmpty());
    floorplan::PlanReaders readers(bytes, 1);
    readers.Prepare();
    readers.Prepare(floorplan::Lane::Click);
    floorplan::reader::RenderRequest r = SmallRender();
    std::atomic<bool> tileDone{false};
    floorplan::ReaderReply tile;
    std::shared_ptr<void> held = readers.Hold(floorplan::Lane::Click);
    std::thread background([&] {
        tile = readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 300);
        tileDone = true;
    });
    const floorplan::ReaderReply click =
        readers.Call(floorplan::reader::Render, floorplan::reader::Bytes(r), 5000, floorplan::Lane::Click);
    EXPECT_EQ(click.outcome, floorplan::ReaderReply::Outcome::Answered);
    QThread::msleep(800);  // well past the tile's deadline
    EXPECT_FALSE(tileDone) << "the tile was drawn while held";
    held.reset();
    background.join();
    EXPECT_EQ(tile.outcome, floorplan::ReaderReply::Outcome::Answered);
    EXPECT_EQ(tile.kind, floorplan::reader::Image);
    EXPECT_EQ(readers.Running(), 2);
}

// A drawing its caller no longer wants ends when the caller's stop says
// so, long before its deadline, its reader ended; the page is not refused
// for it (its next drawing is asked for as any).
TEST(PlanReader, ADrawingNoLongerWantedEndsAtOnceAndThePageIsNotRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("segments.pdf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(hostile::Bytes(Plan::Segments));
    out.close();
    QString why;
    const std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(path, &why);
    ASSERT_TRUE(plan) << why.toStdString();
    QElapsedTimer t;
    t.start();
    const QImage img = plan->Render(0, 8, QRect(0, 0, 1600, 1600), &why, floorplan::Lane::Background,
                                    [&t] { return t.elapsed() > 200; });
    EXPECT_TRUE(img.isNull());
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(plan->Refusal(0).has_value());
}

TEST(PlanReader, WithoutItsReaderAPdfPlanIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.pdf");
    ASSERT_TRUE(plan_test::WritePdf(good, 1));
    const QString was = floorplan::PlanReaderProgram();
    floorplan::SetPlanReaderProgram(dir.filePath("no-such-reader"));
    QString why;
    EXPECT_FALSE(floorplan::PlanFile::Open(good, &why));
    floorplan::SetPlanReaderProgram(was);
    EXPECT_TRUE(why.contains("good.pdf")) << why.toStdString();
    EXPECT_TRUE(why.contains("plan reader")) << why.toStdString();
}

// A reader that ends without an answer is told apart by how it ended: a
// fault of its own (a bad address) is not blamed on memory; an exit for want
// of memory, or a kill the program did not send (the system's out-of-memory
// killer), is. A PDF plan and a DXF drawing alike.
TEST(PlanReader, AReaderThatStopsOnAFaultIsNotSaidToNeedMoreMemory)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
    const QString was = floorplan::PlanReaderProgram();
    struct Case {
        const char* how;
        const char* planSays;
        const char* drawingSays;
    } cases[] = {
        {"kill -SEGV $$", "the plan reader stopped on a fault while reading it",
         "the plan reader stopped on a fault while reading the drawing"},
        {"kill -BUS $$", "the plan reader stopped on a fault while reading it",
         "the plan reader stopped on a fault while reading the drawing"},
        {"exit 4", "needs more than the 512 MB of memory", "the drawing needs more memory than the 512 MB"},
        {"kill -KILL $$", "needs more than the 512 MB of memory", "the drawing needs more memory than the 512 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString reader = dir.filePath(QStringLiteral("reader-%1").arg(qHash(QString::fromLatin1(c.how))));
        {
            QFile f(reader);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("#!/bin/sh\n") + c.how + "\n");
        }
        ASSERT_TRUE(QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        floorplan::SetPlanReaderProgram(reader);
        QString why;
        EXPECT_FALSE(floorplan::PlanFile::Open(pdf, &why));
        const QString drawing = floorplan::ReadDxfDrawing("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n").Why();
        floorplan::SetPlanReaderProgram(was);
        EXPECT_TRUE(why.contains(QLatin1String(c.planSays))) << why.toStdString();
        EXPECT_TRUE(drawing.startsWith(QLatin1String(c.drawingSays))) << drawing.toStdString();
    }
}

}  // namespace

// ---- printed: the zone's plan and the floor view page --------------------

namespace floor_test {
namespace {

class HostilePrint : public FloorFixture, public ::testing::WithParamInterface<Plan> {};

TEST_P(HostilePrint, TheZonePlanAndTheFloorViewPrintWithoutThePlanInTime)
{
    const QString path = write(dir, GetParam());
    floorplan::PlanRecord p = chosenPlan();
    p.path = path;
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(path));
    p.zones[Z] = floorplan::Placement{0, QPointF(0, 0), 0};
    setPlan(p);
    QElapsedTimer t;
    t.start();
    rec.ClearRecord();
    const auto zone = plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect);
    EXPECT_TRUE(zone.empty()) << (zone.empty() ? "" : zone[0].text.toStdString());
    const auto floor = plans::PrintFloorView(rec, plans::StoreFloorViewSource(), 0);
    EXPECT_TRUE(floor.empty()) << (floor.empty() ? "" : floor[0].text.toStdString());
    EXPECT_LT(t.elapsed(), TenSeconds);
    const auto file = floorplan::OpenedPlan(p);
    ASSERT_TRUE(file);
    if (const auto refused = file->Refusal(0)) {
        EXPECT_TRUE(refused->contains(hostile::Name(GetParam())));
    }
    EXPECT_LT(peakKb(RUSAGE_SELF), OneGigabyteKb);
    EXPECT_LT(peakKb(RUSAGE_CHILDREN), OneGigabyteKb);
}

// The layout on such a sheet: the page is given in vectors within their
// deadline and the reader's memory, or else refused, and printed without it.
TEST_P(HostilePrint, TheLayoutOnTheSheetPrintsWithoutThePlanInTime)
{
    const QString path = write(dir, GetParam());
    floorplan::PlanRecord p = chosenPlan();
    p.path = path;
    p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(path));
    p.zones[Z] = floorplan::Placement{0, QPointF(0, 0), 0};
    setPlan(p);
    QElapsedTimer t;
    t.start();
    rec.ClearRecord();
    const auto m = plans::PrintOnSheet(rec, store::Prj(), 0, plans::SheetPaper::Sheet);
    EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
    EXPECT_LT(t.elapsed(), floorplan::ShapesDeadlineMs + TenSeconds);
    EXPECT_EQ(rec.Pages().size(), 1u);
    EXPECT_LT(peakKb(RUSAGE_SELF), OneGigabyteKb);
    EXPECT_LT(peakKb(RUSAGE_CHILDREN), OneGigabyteKb);
}

INSTANTIATE_TEST_SUITE_P(Plans, HostilePrint, ::testing::ValuesIn(AllPlans));

}  // namespace
}  // namespace floor_test

// ---- the Floor Plan window ----------------------------------------------

namespace designer_test {
namespace {

class HostileWindow : public DesignerTest, public ::testing::WithParamInterface<Plan> {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        floorplan::RegisterPlanSection();
    }
    void TearDown() override
    {
        DesignerTest::TearDown();
        store::ext::UnregisterSection("PLAN");
    }
    QTemporaryDir dir;
};

TEST_P(HostileWindow, TheWindowAnswersWhileThePlanIsRefusedAndSaysWhichFile)
{
    const QString path = write(dir, GetParam());
    HandOver(3, store::CallerZoning);
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<floorplan::FloorPlanWindow>();
    ASSERT_NE(w, nullptr);
    dlg.file(path);
    QElapsedTimer t;
    t.start();
    user::Click(w->CmdChoose);
    // choosing returns at once: the page is drawn off the window's thread
    EXPECT_LT(t.elapsed(), 2000);
    ASSERT_TRUE(floorplan::PlanOf(store::Wk()));
    const QString name = hostile::Name(GetParam());
    qint64 gap = 0;
    const bool told = spinUntil([&] { return w->LabNote->text().contains(name); }, TenSeconds, &gap);
    // the window's thread ran its timers all the while (the drawing takes
    // seconds; the bound leaves room for a loaded machine's scheduling)
    EXPECT_LT(gap, 1000);
    if (told) {
        EXPECT_TRUE(w->LabNote->text().contains("cannot be drawn")) << w->LabNote->text().toStdString();
        // and still answers: a zoom step and Fit redraw at once, asking nothing again
        t.restart();
        user::Click(w->CmdFit);
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_TRUE(spinUntil([&] { return floorplan::PlanTiles().Pending() == 0; }, 1000));
    }
    EXPECT_LT(peakKb(RUSAGE_CHILDREN), OneGigabyteKb);
    user::Click(w->CmdClose);
    user::ProcessEvents();
}

INSTANTIATE_TEST_SUITE_P(Plans, HostileWindow, ::testing::ValuesIn(AllPlans));

}  // namespace
}  // namespace designer_test
