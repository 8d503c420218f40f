// One start-up registration and one project change: the program registers
// exactly the sections and plan layers of the table below, and opening a
// file (File/Open, the recent files, a recovered copy) leaves nothing of the
// project before in the session.
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "arrays/plan_drawing.h"
#include "arrays/spacing_rules.h"
#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "costing/service_pricing.h"
#include "costing/ui/system_costs_window.h"
#include "frame/capabilities.h"
#include "frame/ui/file_window.h"
#include "frame/ui/recovery_keeper.h"
#include "store/recovery.h"
#include "store/section_tags.h"
#include "store/session.h"
#include "support/frame_fixture.h"

namespace {

QStringList ProgramLayers()
{
    return {QStringLiteral("floor plan"), QStringLiteral("level map"), QStringLiteral("cable runs"),
            QStringLiteral("revision clouds")};
}

TEST(Capabilities, TheProgramRegistersTheSectionsAndPlanLayersOfTheTable)
{
    frame::RegisterCapabilities();
    frame::RegisterCapabilities();  // again changes nothing
    const std::vector<QByteArray> sections{"ALT",    "CABLE",    "CALIB",  "COMM",   "LABOUR", "OUTLINE", "PLAN",
                                            "PROPOSAL", "SCREEN", "TARGET", "TAX", "UNITS",  "VERSION"};
    EXPECT_EQ(store::ext::RegisteredSectionTags(), sections);
    // drawn in this order: the floor plan under the level map
    EXPECT_EQ(arrays::PlanLayerNames(), ProgramLayers());
}

TEST(Capabilities, APlanLayerIsListedByNameWhileItIsRegistered)
{
    {
        const arrays::PlanLayerRegistration layer(
            [](const store::ProjectRecord&, int) { return arrays::PlanLayers(); }, QStringLiteral("change marks"));
        EXPECT_EQ(arrays::PlanLayerNames(), ProgramLayers() << QStringLiteral("change marks"));
    }
    EXPECT_EQ(arrays::PlanLayerNames(), ProgramLayers());
}

using mainwin::FrameTest;

// A session every part of which the project before has used.
void UseTheSession()
{
    costing::Costs().TotalPrice = 1234.5f;
    costing::RunServiceState().EntryRatePerHr = 48;
    costing::RunListKind() = costing::ListDistShort;
    arrays::ArrayModule().BaseSpacing = 14;
    ASSERT_EQ(store::Ses().Differences(store::Session()).size(), 4);
}

void ExpectAFreshSession()
{
    EXPECT_TRUE(store::Ses() == store::Session()) << store::Ses().Differences(store::Session()).join(", ").toStdString();
}

class ProjectChange : public FrameTest {
protected:
    QString project(const QString& name, const QString& company)
    {
        const QString path = QDir(app).filePath(name);
        writeClientProject(path, company);
        return QDir::cleanPath(path);
    }
};

TEST_F(ProjectChange, FileOpenStartsFromAFreshSession)
{
    const QString a = project("A.RCK", "ALPHA");
    showMain();
    UseTheSession();
    ASSERT_TRUE(frame::OpenProjectPath(a, true, false));
    EXPECT_EQ(store::Prj().ClientData[1], "ALPHA");
    ExpectAFreshSession();
}

TEST_F(ProjectChange, ARecentFileStartsFromAFreshSession)
{
    const QString a = project("A.RCK", "ALPHA"), b = project("B.RCK", "BRAVO");
    frame::MainWindow* m = showMain();
    ASSERT_TRUE(frame::OpenProjectPath(a, true, false));
    ASSERT_TRUE(frame::OpenProjectPath(b, true, false));
    UseTheSession();
    m->RefreshRecentFiles();
    QAction* second = nullptr;
    for (QAction* act : m->Menu("DoFile")->actions())
        if (act->objectName().startsWith("GoRecent") && act->text().contains("A.RCK")) second = act;
    ASSERT_TRUE(second);
    second->trigger();
    platform::user::ProcessEvents();
    EXPECT_EQ(store::Prj().ClientData[1], "ALPHA");
    ExpectAFreshSession();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
}

TEST_F(ProjectChange, ARecoveredCopyStartsFromAFreshSession)
{
    const QString a = project("A.RCK", "ALPHA");
    store::RecoveryHeader h;
    h.projectPath = a;
    h.projectName = QStringLiteral("A.RCK");
    h.written = QDateTime::currentDateTimeUtc();
    // A copy left by a program no longer running.
    const QString copy = store::RecoveryFilePath(app, 2147483000);
    writeBytes(copy, store::RecoveryFileText(h, readFile(a)));
    showMain();
    UseTheSession();
    dlg.answer(platform::Answer::Yes, "The program did not end normally. Unsaved work on ");
    frame::OfferRecovery(app);
    EXPECT_EQ(store::Prj().ClientData[1], "ALPHA");
    ExpectAFreshSession();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
}

} // namespace
