// The units of a project in the windows: File/New in the default of Default
// Data, Project Design/Metric Units switching the open project, and the
// Units tab of Default Data keeping the default in the program's settings.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "costing/money.h"
#include "frame/ui/default_data_window.h"
#include "store/program_settings.h"
#include "store/project_extension.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "support/frame_fixture.h"
#include "units/units.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace units_windows_test {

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
        costing::ForgetMoney();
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
    EXPECT_EQ(item->text(), "&Metric Units");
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
    ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
    EXPECT_EQ(system(), units::System::Metric);
    emit design->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// The switch is a change of the project: in a sold version it starts the
// next revision (the sold one stays in its units), told in a box; with no
// letter left it is refused and the menu shows the project's units again.
TEST_F(UnitsWindowsTest, TheSwitchInASoldVersionStartsARevisionOrIsRefused)
{
    store::RegisterVersionSection();
    MainWindow* m = showMain();
    QAction* item = m->Item("GoUnits");
    ASSERT_NE(item, nullptr);
    auto* design = m->findChild<QMenu*>("DoDesign");
    ASSERT_NE(design, nullptr);
    struct Case {
        const char* name;
        int revisions;
        QString told;
        units::System after;
        int versions;
    };
    const Case cases[] = {
        {"Base sold", 0, "Version Base is sold: your change is kept as revision A.", units::System::Metric, 2},
        {"Z sold", store::MaxVersions - 1, "Version Z is sold and no revision letter is left: your change is not kept.",
         units::System::Imperial, store::MaxVersions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::St().ProjectChanged = false;  // nothing to save from the case before
        m->Item("GoNew")->trigger();
        ASSERT_EQ(system(), units::System::Imperial);
        store::StartVersions(store::Prj(), QDate(2026, 11, 2), QString());
        for (int k = 0; k < c.revisions; ++k) ASSERT_TRUE(store::NewRevision(store::Prj(), QDate(2026, 11, 2), {}).ok());
        ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
        store::CopyToEditBuffer();
        store::St().ProjectChanged = false;
        emit design->aboutToShow();
        ASSERT_FALSE(item->isChecked());
        dlg.answer(platform::Answer::Ok, c.told);
        item->trigger();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(system(), c.after);
        EXPECT_EQ(units::ProjectSystem(store::Wk()), c.after);
        EXPECT_EQ(item->isChecked(), c.after == units::System::Metric);
        EXPECT_EQ(store::St().ProjectChanged, c.after == units::System::Metric);
        const store::ProjectVersions vs = store::VersionsOf(store::Prj());
        EXPECT_EQ(int(vs.list.size()), c.versions);
        EXPECT_EQ(store::VersionsOf(store::Wk()), vs);
        const platform::Outcome<store::ProjectRecord> sold =
            store::VersionRecord(store::Prj(), c.revisions == 0 ? QString("Base") : QString("Z"));
        ASSERT_TRUE(sold.ok());
        EXPECT_EQ(units::ProjectSystem(*sold), units::System::Imperial) << "the sold version keeps its units";
        dlg.clear();
    }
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
    w = platform::ExistingFormInstance<DefaultDataWindow>();  // Done unloaded the first one
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->OptUnits[2].value());
    // (left as it opened: Cancel asks nothing)
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(units::DefaultSystem(), units::System::Metric);
}

// Default Data in a program whose new projects are metric and whose money is
// the pound: every label, prompt and note in pounds and metres, the wire
// length in metres and the wire costs per 1000 metres, kept in feet and per
// 1000 feet in the defaults as they always were; the labels follow the Units
// and Money tabs at once.
TEST_F(UnitsWindowsTest, DefaultDataSpeaksInTheMoneyAndUnitsOfNewProjects)
{
    units::SetDefaultSystem(units::System::Metric);
    costing::SetSettingsMoneyStyle(platform::MoneyStyle{QStringLiteral("£"), u'.', u','});
    costing::ForgetMoney();
    MainWindow* m = showMain();
    m->Item("GoDefault")->trigger();
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
    ASSERT_TRUE(w && w->isVisible());

    EXPECT_EQ(w->LabFeet->text(), "Metres");
    EXPECT_EQ(w->TxtWireLeng->text(), "6.71") << "22 ft";
    EXPECT_EQ(w->LabNote->text(), "Enter or verify the interspeaker wire length in metres.");
    EXPECT_EQ(w->LabUser[1].text(), "Installation Labor (£/Hr)");
    EXPECT_EQ(w->LabUser[2].text(), "Installation Labor (£/Speaker)");
    EXPECT_EQ(w->OptLabor[1].text(), "£/Speaker");
    EXPECT_EQ(w->LabWire[1].text(), "Cost of Home Run Wire (£/1000 m)");
    EXPECT_EQ(w->LabWire[2].text(), "Cost of Zone Wire (£/1000 m)");
    EXPECT_EQ(w->TxtWire[1].text(), "393.70") << "£120 per 1000 ft";
    for (const platform::Label* l : {&w->LabUser[1], &w->LabUser[2], &w->LabWire[1], &w->LabWire[2]}) {
        EXPECT_FALSE(l->text().contains('$')) << l->text().toStdString();
        EXPECT_FALSE(l->text().contains("Ft")) << l->text().toStdString();
    }

    // typed in metres and per 1000 metres, kept in feet and per 1000 feet
    testui::Enter(w->TxtWireLeng, "6", w->CmdDone);
    EXPECT_EQ(w->TxtWireLeng->text(), "6.00");
    EXPECT_NEAR(store::Wk().DefZoneWireLeng, 6 / 0.3048, 1e-4);
    w->SSTab1->setCurrentIndex(2);
    user::Focus(&w->Txtuser[1]);
    EXPECT_EQ(w->LabNote->text(), "Enter or verify the installation cost in £/hour.");
    user::Focus(&w->TxtWire[1]);
    EXPECT_EQ(w->LabNote->text(), "Enter or verify the cost of the home run wire in £/1000 m.");
    testui::Enter(&w->TxtWire[1], "100", &w->TxtWire[2]);
    EXPECT_EQ(w->TxtWire[1].text(), "100.00");
    EXPECT_NEAR(store::Wk().HomeRunWireCost, 30.48, 1e-4);
    testui::Enter(&w->TxtWire[2], "0", &w->TxtWire[1]);
    EXPECT_EQ(w->LabNote1->text(), "NOTE: Zone wiring is free.  You may wish to increase the cost.");
    w->SSTab1->setCurrentIndex(0);
    testui::Enter(w->TxtWireLeng, "0", w->CmdDone);
    EXPECT_EQ(w->LabNote1->text(), "NOTE: You have no interspeaker wire length.  We recommend 6 metres.");
    testui::Enter(w->TxtWireLeng, "6", w->CmdDone);

    // Imperial chosen on the Units tab: the same values in feet at once
    w->SSTab1->setCurrentIndex(3);
    user::Click(&w->OptUnits[1]);
    EXPECT_EQ(w->LabFeet->text(), "Feet");
    EXPECT_EQ(w->TxtWireLeng->text(), "20");
    EXPECT_EQ(w->TxtWire[1].text(), "30.48");
    EXPECT_EQ(w->LabWire[1].text(), "Cost of Home Run Wire (£/1000 Ft)");
    // a symbol typed on the Money tab: the labels follow
    w->SSTab1->setCurrentIndex(DefaultDataWindow::MoneyTab);
    testui::TypeOver(w->TxtSymbol, "€");
    EXPECT_EQ(w->LabUser[1].text(), "Installation Labor (€/Hr)");
    EXPECT_EQ(w->LabWire[2].text(), "Cost of Zone Wire (€/1000 Ft)");

    dlg.answer(platform::Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Prj().HomeRunWireCost, 120.0f) << "Cancel keeps the defaults";
}

}  // namespace units_windows_test
