// --print-pdf of a project with a floor plan: the plan prints when it is
// there; moved away or changed since its scale was set, the proposal is
// written without it (status 0) and a warning names the plan; a plan whose
// drawing would take gigabytes or never end is refused by the reader's
// deadline and within a gigabyte, the printout written without its drawing and the file named.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <functional>

#include <set>

#include <sched.h>
#include <sys/resource.h>

#include "cli/plan_project_fixture.h"
#include "cli/program_run.h"
#include "floorplan/hostile_plans.h"
#include "floorplan/plan_fixture.h"
#include "support/child_processes.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

namespace {

using clitest::ProgramResult;

class PlanPrint : public clitest::LargeSampleOnAPlan {
protected:
    void SetUp() override
    {
        LargeSampleOnAPlan::SetUp();
        out = prog.file("job/proposal.pdf");
    }
    // The large sample with the plan placed under zone 1.
    void writeProject(const QString& planFile) { writeSampleOn(planFile, 0, 0); }
    ProgramResult print() const { return prog.run({"--print-pdf", out, project}); }
    // The warning lines about the plan (beside the missing owner and defaults files').
    static QStringList planWarnings(const QString& err, const QString& planFile)
    {
        QStringList lines;
        for (const QString& l : err.split('\n', Qt::SkipEmptyParts))
            if (l.startsWith("soundmask: warning: " + planFile + ": ")) lines << l;
        return lines;
    }

    QString out;
};

TEST_F(PlanPrint, APlanThatIsThereIsPrintedWithoutAWord)
{
    writeProject(plan);
    const ProgramResult r = print();
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(clitest::OnlyStartupWarnings(r.err)) << r.err;
    const QString text = testsupport::PopplerOutput("pdftotext", out);
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains("FLOOR PLAN")) << text;
    }
}

// The plan readers a print starts: one, on one core or on all (one draws
// the pictures faster than the pages take them; each more would pay its
// start and its own reading of the plan). The loader's account of each
// process (LD_DEBUG, passed on to the readers, a file each) counts them.
TEST_F(PlanPrint, APrintStartsOneReaderOnOneCoreOrOnAll)
{
    writeProject(plan);
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &mine)) ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    const int all = CPU_COUNT(&mine);
    for (const bool oneCore : {true, false}) {
        SCOPED_TRACE(oneCore ? "one core" : "every core");
        QProcess p;
        const QString accounts = prog.file(oneCore ? "loader-one" : "loader-all");
        ASSERT_TRUE(QDir().mkpath(accounts));
        QProcessEnvironment env = prog.environment();
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), accounts + QStringLiteral("/ld"));
        p.setProcessEnvironment(env);
        if (oneCore)
            p.setChildProcessModifier([first] {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(first, &one);
                ::sched_setaffinity(0, sizeof one, &one);
            });
        p.start(prog.exe(), {"--print-pdf", out, project});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0);
        // a reader's loader names the reader as what needs its libraries
        int readers = 0;
        for (const QString& name : QDir(accounts).entryList(QDir::Files)) {
            QFile f(QDir(accounts).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            readers += f.readAll().contains("needed by " + QFile::encodeName(prog.app) + "/soundmask-plan-reader");
        }
        EXPECT_EQ(readers, 1) << all << " cores";
        EXPECT_TRUE(QFile::exists(out));
    }
}

// The command's process ends as soon as its file is written, without
// taking itself apart; its plan readers end with it: each sees its socket
// closed (or its parent gone) and is gone a moment later, none left
// running. This process adopts what the program leaves behind, to see it.
TEST_F(PlanPrint, NoPlanReaderOutlivesThePrint)
{
    writeProject(plan);
    testsupport::AdoptOrphans();
    const std::set<pid_t> before = testsupport::ChildProcesses();
    QProcess p;
    p.setProcessEnvironment(prog.environment());
    p.start(prog.exe(), {"--print-pdf", out, project});
    const bool finished = p.waitForFinished(60000);
    // a reader looks for its parent once a second: 3 s is ample
    const int left = testsupport::ReapOrphans(before, 3000);
    testsupport::AdoptOrphans(false);
    ASSERT_TRUE(finished);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_GE(left, 0) << "plan readers were still running 3 s after the print";
}

TEST_F(PlanPrint, AMovedOrChangedPlanIsLeftOutWithAWarningThatNamesIt)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> doIt;
        const char* says;
    };
    const Case cases[] = {
        {"moved", [](const QString& p) { ASSERT_TRUE(QFile::rename(p, p + ".moved")); }, "the floor plan is missing"},
        {"changed",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("% revised\n");
         },
         "the floor plan has changed since its scale was set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(plan + ".moved");
        ASSERT_TRUE(plan_test::WritePdf(plan, 1));
        writeProject(plan);
        c.doIt(plan);
        QFile::remove(out);
        const ProgramResult r = print();
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(QFileInfo::exists(out));
        const QStringList warned = planWarnings(r.err, plan);
        ASSERT_EQ(warned.size(), 1) << r.err;
        EXPECT_TRUE(warned[0].contains(c.says)) << warned[0];
        EXPECT_TRUE(warned[0].contains("the printout is without the floor plan")) << warned[0];
        // and nothing else said beyond the missing owner and defaults files
        EXPECT_EQ(r.err.count('\n'), 3) << r.err;
        const QString text = testsupport::PopplerOutput("pdftotext", out);
        if (!text.isNull()) {
            EXPECT_FALSE(text.contains("FLOOR PLAN")) << text;
        }
    }
}

TEST_F(PlanPrint, AHostilePlanIsRefusedInTimeAndNamedAndTheRestPrints)
{
    // The same project printed without a floor plan, timed on this machine
    // as it is now: the yardstick for the program's own part.
    writeSampleOn("", 0, 0);
    QElapsedTimer own;
    own.start();
    ASSERT_TRUE(print().finished);
    const qint64 ownMs = own.elapsed();
    for (const hostile::Plan p : {hostile::Plan::Jpeg2000, hostile::Plan::Jbig2, hostile::Plan::Segments}) {
        const QString bomb = prog.file("job/plans/" + hostile::Name(p));
        SCOPED_TRACE(bomb.toStdString());
        QFile f(bomb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostile::Bytes(p));
        f.close();
        writeProject(bomb);
        QFile::remove(out);
        QElapsedTimer t;
        t.start();
        const ProgramResult r = print();
        // The plan reader gives up on the page at its render deadline (4 s,
        // for the zone's plan and for the floor view); the rest is the
        // program's own print, given twice its time for a machine whose
        // other tests start or end meanwhile.
        EXPECT_LT(t.elapsed(), 2 * ownMs + 10000) << "the print without a plan took " << ownMs << " ms";
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(QFileInfo::exists(out));
        // the program and its plan readers stayed within a gigabyte
        rusage u{};
        ::getrusage(RUSAGE_CHILDREN, &u);
        EXPECT_LT(u.ru_maxrss, 1024L * 1024);
        const QStringList warned = planWarnings(r.err, bomb);
        // a drawing refused says so, naming the file; one drawn says nothing
        for (const QString& w : warned) EXPECT_TRUE(w.contains(hostile::Name(p) + "\" cannot be drawn")) << w;
        EXPECT_EQ(r.err.count('\n'), 2 + warned.size()) << r.err;
    }
}

}  // namespace
