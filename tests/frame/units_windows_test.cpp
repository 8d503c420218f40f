// The units of a project in the windows: File/New in the default of Default
// Data, Project Design/Metric Units switching the open project, and the
// Units tab of Default Data keeping the default in the program's settings.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "frame/ui/default_data_window.h"
#include "store/program_settings.h"
#include "support/frame_fixture.h"
#include "units/units.h"

using frame::DefaultDataWindow;
using frame::MainWindow;
namespace user = platform::user;

namespace {

const QString NewOwner[7] = {"BRIGHT NOISE LLC", "1 MAIN ST", "DAYTON", "OH", "45402", "937-555-0100", "937-555-0101"};

class UnitsWindowsTest : public mainwin::DefaultsWindowTest {
protected:
    void SetUp() override
    {
        SetUpDefaults(NewOwner);
        store::ForgetSettings();
    }
    void TearDown() override
    {
        store::ForgetSettings();
        DefaultsWindowTest::TearDown();
    }
    static units::System system() { return units::ProjectSystem(store::Prj()); }
};

} // namespace

TEST_F(UnitsWindowsTest, FileNewStartsInTheDefaultAndTheMenuSwitchesTheProject)
{
    MainWindow* m = showMain();
    m->Item("GoNew")->trigger();
    EXPECT_EQ(system(), units::System::Imperial);

    units::SetDefaultSystem(units::System::Metric);
    m->Item("GoNew")->trigger();
    EXPECT_EQ(system(), units::System::Metric);
    EXPECT_FALSE(store::St().ProjectChanged) << "a new project is not a changed one";

    // The menu item shows the project's system and switches it.
    QAction* item = m->Item("GoUnits");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Metric Units");
    auto* design = m->findChild<QMenu*>("DoDesign");
    ASSERT_NE(design, nullptr);
    emit design->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    item->trigger();  // unchecks
    EXPECT_EQ(system(), units::System::Imperial);
    EXPECT_EQ(units::ProjectSystem(store::Wk()), units::System::Imperial);
    EXPECT_TRUE(store::St().ProjectChanged) << "the switch is saved with the project";
    item->trigger();
    EXPECT_EQ(system(), units::System::Metric);

    // A project opened keeps its own system whatever the default.
    const QString path = app + "/Metric.RCK";
    writeProject(path);
    units::SetDefaultSystem(units::System::Imperial);
    m->Item("GoNew")->trigger();
    EXPECT_EQ(system(), units::System::Imperial);
    QString name;
    ASSERT_EQ(store::LoadProjectFile(path, name).Failed, 0);
    EXPECT_EQ(system(), units::System::Metric);
    emit design->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

TEST_F(UnitsWindowsTest, DefaultDataKeepsTheUnitsOfNewProjects)
{
    MainWindow* m = showMain();
    m->Item("GoDefault")->trigger();
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->SSTab1->tabText(3), "Units");
    EXPECT_TRUE(w->OptUnits[1].value());
    EXPECT_FALSE(w->OptUnits[2].value());
    w->SSTab1->setCurrentIndex(3);
    user::Click(&w->OptUnits[2]);
    user::Click(w->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    EXPECT_EQ(system(), units::System::Metric) << "the cleared project is a new one";
    store::ForgetSettings();
    EXPECT_EQ(units::DefaultSystem(), units::System::Metric) << "kept in the settings file";
    EXPECT_TRUE(readFile(store::SettingsFilePath(store::Run().DataPath)).contains("units.default=metric"));

    // Opened again: the stored default is shown; Cancel keeps it.
    m->Item("GoDefault")->trigger();
    user::ProcessEvents();
    EXPECT_TRUE(w->OptUnits[2].value());
    dlg.answer(platform::Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(units::DefaultSystem(), units::System::Metric);
}
