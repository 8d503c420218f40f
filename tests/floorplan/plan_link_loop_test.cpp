// A plan that is a loop of links is told as such, not as a file that cannot
// be found: by the plan's reader and by the check of a project's plan.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"

namespace {

TEST(PlanLinkLoop, IsToldAsALoopOfLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.pdf"), b = dir.filePath("b.pdf");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    QString why;
    EXPECT_FALSE(floorplan::PlanFile::Open(a, &why));
    EXPECT_TRUE(why.contains("a.pdf")) << why.toStdString();
    EXPECT_TRUE(why.contains("is a link that leads round in a circle (Too many levels of symbolic links); choose the "
                             "plan itself."))
        << why.toStdString();
    EXPECT_FALSE(why.contains("cannot be found")) << why.toStdString();

    floorplan::PlanRecord plan;
    plan.path = a;
    plan.storedFile = "a.pdf";
    const floorplan::PlanLinkState s = floorplan::CheckPlanLink(plan);
    EXPECT_EQ(s.link, floorplan::PlanLink::NotAFile);
    EXPECT_TRUE(s.note.contains("leads round in a circle")) << s.note.toStdString();

    // A plan that is simply not there is still "cannot be found" / missing.
    EXPECT_FALSE(floorplan::PlanFile::Open(dir.filePath("none.pdf"), &why));
    EXPECT_TRUE(why.contains("cannot be found")) << why.toStdString();
    plan.path = dir.filePath("none.pdf");
    EXPECT_EQ(floorplan::CheckPlanLink(plan).link, floorplan::PlanLink::Missing);
}

} // namespace
