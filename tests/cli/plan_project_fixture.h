#pragma once
// The batch commands' tests of a project on a floor plan: a one-page plan in
// the job's plans folder and the large sample as the job's project, placed on
// the plan or not.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cli/program_run.h"
#include "floorplan/plan_fixture.h"
#include "support/sample_projects.h"

namespace clitest {

class LargeSampleOnAPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.tmp.isValid());
        ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
        QDir().mkpath(prog.file("job/plans"));
        plan = prog.file("job/plans/Level 2.pdf");
        ASSERT_TRUE(plan_test::WritePdf(plan, 1));
        project = prog.file("job/Harbor Law.RCK");
    }

    // The large sample with zone 1 at (x, y) on the first page of `planFile`
    // (the block as the program writes it, the plan's path relative to the
    // project); without a plan when `planFile` is "".
    void writeSampleOn(const QString& planFile, int x, int y)
    {
        QFile sample(testsupport::SamplePath(testsupport::Sample::LargeDesign));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QByteArray bytes = sample.readAll();
        if (!planFile.isEmpty()) {
            QFile pf(planFile);
            ASSERT_TRUE(pf.open(QIODevice::ReadOnly));
            const QByteArray sha = QCryptographicHash::hash(pf.readAll(), QCryptographicHash::Sha256).toHex();
            const QByteArray relative = QDir(QFileInfo(project).absolutePath()).relativeFilePath(planFile).toUtf8();
            bytes += "[EXTENSIONS 1]\r\nPLAN file=\"" + relative + "\" sha256=\"" + sha +
                     "\" page=0 scale=0.1111111111111111 sheet=8\r\n"
                     "PLAN.ZONE zone=1 page=0 x=" + QByteArray::number(x) + " y=" + QByteArray::number(y) +
                     " turn=0\r\n[END]\r\n";
        }
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    ProgramFolder prog;
    QString plan, project;
};

} // namespace clitest
