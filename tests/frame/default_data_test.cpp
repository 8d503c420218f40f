// The Default Data window: the editors' rounding and notes, the missing-data
// check with its tab and focus, Done (files written, project saved and
// cleared, stopping on a failed save), Cancel, the labour-method rule, the
// printer panel and the help panels.
#include <QAction>
#include <QApplication>
#include <QDir>

#include "costing/markup_doubt.h"
#include "frame/default_data_editors.h"
#include "frame/default_data_rules.h"
#include "frame/ui/default_data_window.h"
#include "frame/program_status.h"
#include "frame/test_page.h"
#include "../platform/file_size_limit.h"
#include "paper/paper_choice.h"
#include "platform/ui/printer_list.h"
#include "store/program_settings.h"
#include "support/file_util.h"
#include "support/frame_fixture.h"
#include "platform/recording_printer.h"

using frame::DefaultDataWindow;
using frame::MainWindow;
using frame::defaults::NumBox;
using platform::Answer;
namespace user = platform::user;
namespace defaults = frame::defaults;

// ---------------------------------------------------------------- editors

TEST(DefaultDataEditors, LeavingABoxRoundsStoresAndNotes)
{
    // Notes shared by several rows below; each expected note is compared whole, so its wording and
    // spacing must match the editor's text exactly.
    const QString noTime = "NOTE: It takes time to install equipment.  You may wish to change the time alloted.";
    const QString equipLow = "NOTE: Equipment Markups should be greater than 1.  You may wish to increase it.";
    const QString servLow = "Services Markups should be greater than 1.  You may wish to increase it.";
    // One row per box and typed text. stored is what lands in the record field and in the result's
    // value; shown is the box's rewritten text, empty whenever a note is given; an empty note
    // means the value counts as usable.
    struct Case {
        NumBox box;
        QString typed;
        float stored;
        QString shown;  // "" with a note
        QString note;
    };
    // Each box rounds to its own step, halves going to even. Per-speaker labour is in whole
    // dollars (25.5 gives 26, 24.5 gives 24), rates are in cents (0.125 gives .12), hours are in
    // tenths (1.25 gives 1.2) and wire length is in whole feet (20.5 gives 20, 21.5 gives 22). A
    // zero or negative value is stored as 0, with the box blanked and a note shown.
    const Case cases[] = {
        {NumBox::LaborPerSpkr, "25.5", 26, "26.00", ""},  // whole dollars, halves to even
        {NumBox::LaborPerSpkr, "24.5", 24, "24.00", ""},
        {NumBox::LaborRate, "12.3", 12.3f, "12.30", ""},
        {NumBox::LaborRate, ".5", 0.5f, ".50", ""},
        {NumBox::LaborRate, "0.125", 0.12f, ".12", ""},
        {NumBox::LaborRate, "12a7", 12, "12.00", ""},  // reading stops at the letter
        {NumBox::LaborRate, "-5", 0, "", "NOTE: Your installation labor rate is free.  You may wish to change it."},
        {NumBox::LaborPerSpkr, "0.4", 0, "", "NOTE: Your installation labor rate is free. You may wish to change it."},
        {NumBox::HrsPerSpkr, "1.5", 1.5f, "1.5", ""},
        {NumBox::HrsPerSpkr, "1.25", 1.2f, "1.2", ""},
        {NumBox::HrsPerSpkr, "0", 0, "", noTime},
        {NumBox::HrsPerSpkr, "", 0, "", noTime},
        {NumBox::EquipMarkup, "0.8", 0.8f, "", equipLow},  // kept although unusable
        {NumBox::EquipMarkup, "1.255", 1.26f, "1.26", ""},
        {NumBox::ServMarkup, "1", 1, "1.00", ""},          // exactly 1 is usable
        {NumBox::ServMarkup, "0.5", 0.5f, "", servLow},
        {NumBox::WireLeng, "20.5", 20, "20", ""},
        {NumBox::WireLeng, "21.5", 22, "22", ""},
        {NumBox::WireLeng, " 2 5", 25, "25", ""},           // blanks skipped
        {NumBox::WireLeng, "0", 0, "", "NOTE: You have no interspeaker wire length.  We recommend 20 feet."},
        {NumBox::HomeRunWire, "0", 0, "", "NOTE: Home run wiring is free.  You may wish to increase the cost."},
        {NumBox::HomeRunWire, "85.456", 85.46f, "85.46", ""},
        {NumBox::ZoneWire, "1234.5", 1234.5f, "1234.50", ""},
        {NumBox::ZoneWire, "", 0, "", "NOTE: Zone wiring is free.  You may wish to increase the cost."},
        {NumBox::ZoneWire, "1" + QString(60, '9'), 3.4028235e38f, "", ""},  // too large for a single: capped
    };
    // Each row writes into a fresh ProjectRecord, so no row sees a value left by the one before
    // it.
    for (const Case& c : cases) {
        // The trace names the box's control and the typed text, so a failing row can be told apart
        // from the others.
        SCOPED_TRACE(std::string(defaults::Editor(c.box).control) + " \"" + c.typed.toStdString() + "\"");
        store::ProjectRecord wk;
        // LeaveNumberInto rounds the text, writes the result into the bound field of wk and
        // returns the text, note and usable flag for the box.
        const defaults::LeaveResult r = defaults::LeaveNumberInto(c.box, c.typed, wk);
        // Editor(box).item is a pointer to a member of ProjectRecord; this reads back the field
        // that the box is bound to.
        EXPECT_FLOAT_EQ(wk.*(defaults::Editor(c.box).item), c.stored);
        EXPECT_FLOAT_EQ(r.value, c.stored);
        // The sixty-one-digit row is capped at the largest single-precision value; only that cap
        // is checked, not its text or note.
        if (c.stored > 1e30f) continue;  // only the cap matters there
        EXPECT_EQ(r.text, c.shown);
        EXPECT_EQ(r.note, c.note);
        // usable is true exactly when there is no note. So the 0.8 equipment markup is stored but
        // not usable.
        EXPECT_EQ(r.usable, c.note.isEmpty());
    }
}

// The text each box shows when the window opens with a stored value, which is a different rule
// from the one used on leaving a box.
TEST(DefaultDataEditors, OpeningTexts)
{
    struct Case {
        NumBox box;
        float value;
        QString text;
    };
    // Zero shows as "0" for wire length but as empty for the labour rate. A negative zone wire
    // cost shows as empty. A fraction drops its leading zero for the markup (.50) but keeps it for
    // zone wire (0.25).
    const Case cases[] = {
        {NumBox::WireLeng, 20, "20"},       {NumBox::WireLeng, 0, "0"},
        {NumBox::LaborRate, 0.5f, "0.50"},  {NumBox::LaborRate, 0, ""},
        {NumBox::LaborPerSpkr, 26, "26.00"}, {NumBox::HrsPerSpkr, 1.5f, "1.5"},
        {NumBox::EquipMarkup, 0.5f, ".50"},  {NumBox::ServMarkup, 1.4f, "1.40"},
        {NumBox::HomeRunWire, 45, "45.00"},  {NumBox::ZoneWire, 0.25f, "0.25"},
        {NumBox::ZoneWire, -3, ""},
    };
    // The failure message carries the control name and the value, since every row shares one loop.
    for (const Case& c : cases)
        EXPECT_EQ(defaults::OpeningText(c.box, c.value), c.text) << defaults::Editor(c.box).control << " " << c.value;
}

TEST(DefaultDataEditors, SeedingAndTheLabourRule)
{
    // Starts from an empty store, so the checks below show what seeding alone puts in the edit
    // buffer.
    store::ResetStore();
    store::ProjectRecord& wk = store::Wk();
    // 0.3 matches none of the print-size options, so seeding leaves it as it is; OptionOfPrintSize
    // maps it to option 0.
    wk.PrintSize = 0.3f;  // none of the options: left as it is
    // Seeding returns 0 here. Afterwards the emptied buffer holds a zone wire length of 20, labour
    // method 1, price level 3, wiring style 1 and tap 1.
    EXPECT_EQ(defaults::SeedEditBufferForWindow(wk), 0);
    EXPECT_EQ(wk.DefZoneWireLeng, 20);
    EXPECT_EQ(wk.LaborMethod, 1);
    EXPECT_EQ(wk.PriceLevel, 3);
    EXPECT_EQ(wk.WiringStyle, 1);
    EXPECT_FLOAT_EQ(wk.PrintSize, 0.3f);
    EXPECT_EQ(wk.DefTap, 1);
    EXPECT_EQ(defaults::OptionOfPrintSize(0.3f), 0);
    EXPECT_EQ(defaults::OptionOfPrintSize(0.75f), 2);

    // The stage before the choice, the labour method at opening, the method clicked, and the
    // expected stage afterwards.
    struct Case {
        int16_t stage, atOpen, chosen, after;
    };
    // A method that differs from the one at opening lowers a stage above 4 to 4, and a method of 0
    // at opening also counts as a change: 6, 7 and 5 all become 4. Stages 4 and 3 stay as they
    // are. Choosing the same method as at opening (the last row) leaves stage 6 as it is.
    const Case cases[] = {{6, 1, 2, 4}, {7, 2, 1, 4}, {5, 0, 1, 4}, {4, 1, 2, 4}, {3, 1, 2, 3}, {6, 2, 2, 6}};
    for (const Case& c : cases) {
        store::St().ProjectStage = c.stage;
        defaults::ChooseLaborMethod(c.chosen, c.atOpen);
        EXPECT_EQ(store::St().ProjectStage, c.after) << c.stage << " " << c.atOpen << " " << c.chosen;
        // The clicked method goes only to the edit buffer; the project record keeps 0 from the
        // reset.
        EXPECT_EQ(wk.LaborMethod, c.chosen);
        EXPECT_EQ(store::Prj().LaborMethod, 0);  // the edit buffer only
    }
    // Resetting again keeps the stage and method set here out of later tests.
    store::ResetStore();
}

TEST(DefaultDataRules, MissingItemsInItemOrderWithTheFirstTab)
{
    // A record with every required item present; only the owner data and the fields set here are
    // looked at.
    store::ProjectRecord wk;
    wk.DefLaborRate = 1;
    wk.DefLaborPerSpkr = 1;
    wk.DefHrsPerSpkr = 1;
    wk.DefZoneWireLeng = 20;
    wk.HomeRunWireCost = 1;
    wk.ZoneWireCost = 1;
    // A markup below 1 only draws a note in the editor; for this check it still counts as present.
    wk.DefEquipMarkup = 0.5f;  // low but present
    wk.DefServMarkup = 1;
    // Owner data runs from index 0 to 6, so all seven entries are filled.
    for (int i = 0; i <= 6; ++i) wk.OwnerData[i] = "X";
    EXPECT_FALSE(defaults::CheckMissingDefaults(wk).missing);

    // A field of blanks counts as missing, the same as an empty one.
    wk.OwnerData[0] = "   ";
    wk.OwnerData[6] = "";
    wk.ZoneWireCost = 0;
    const defaults::MissingCheck c = defaults::CheckMissingDefaults(wk);
    ASSERT_TRUE(c.missing);
    // Missing items are listed in item order, so the zone wire cost (item 6) comes before the
    // company name (item 9) and the fax (item 15).
    EXPECT_EQ(c.message.text, "The following data are missing:  Zone wire cost, Company name, Fax. PLEASE CORRECT.");
    EXPECT_EQ(c.message.title, "Missing Data");
    EXPECT_EQ(c.message.icon, platform::Icon::Critical);
    // firstItem is the lowest missing item number. RequiredItemTab sends item 6 to tab 2, where
    // the window will move the focus.
    EXPECT_EQ(c.firstItem, 6);
    EXPECT_EQ(defaults::RequiredItemTab(c.firstItem), 2);
    // flags is indexed by item number from 1 to 18; -1 marks a missing item and 0 marks the rest.
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(c.flags[i], (i == 6 || i == 9 || i == 15) ? -1 : 0) << i;

    // the money items in the currency the window shows
    wk.DefLaborRate = 0;
    // With both labour rates at 0 they join the list, ahead of the zone wire cost.
    wk.DefLaborPerSpkr = 0;
    // The second argument puts the window's currency into the two labour labels. Without it they
    // read "$", as the missing-data window test further down expects.
    EXPECT_EQ(defaults::CheckMissingDefaults(wk, QStringLiteral("\u00a3")).message.text,
              "The following data are missing:  Installation \u00a3/Hr, Installation \u00a3/speaker, Zone wire cost, "
              "Company name, Fax. PLEASE CORRECT.");
}

TEST(DefaultDataRules, PrinterPanelLeavesOutWhatThePrinterCannotGive)
{
    // A printer whose Port call throws, standing for a printer that cannot report its port.
    class NoPort : public platform::RecordingPrinter {
    public:
        QString Port() const override { throw platform::PrinterError("Printer not ready"); }
    };
    NoPort prn;
    prn.SetFontName("Arial");
    // Color mode 3 lies outside the two known modes, so no Mode line can be given for it.
    prn.SetColorMode(static_cast<platform::ColorMode>(3));  // outside 1..2
    // The panel leaves out the Mode and Port lines instead of failing. error stays false even
    // though one getter threw.
    const defaults::PrinterData d = defaults::PrinterDataLines(prn);
    EXPECT_FALSE(d.error);
    // Compared with the full list in the printer-list test below, only "Mode:" and "Port:" are
    // missing.
    EXPECT_EQ(d.lines, QStringList({"   CURRENT PRINTER", "Recording printer", "Font: Times New Roman",
                                    "Font Size: Variable", "Orientation: Portrait", "Print Quality: 600 DPI"}));
    // Arial was set before the call, but afterwards the printer reports Times New Roman, the font
    // the panel lists.
    EXPECT_EQ(prn.FontName(), "Times New Roman");
}

// ---------------------------------------------------------------- the window

namespace {

// Seven owner fields in OwnerData order: company name first, with phone at index 5 and fax at
// index 6.
const QString NewOwner[7] = {"BRIGHT NOISE LLC", "1 MAIN ST", "DAYTON", "OH", "45402", "937-555-0100", "937-555-0101"};

class DefaultDataWindowTest : public mainwin::DefaultsWindowTest {
protected:
    void SetUp() override
    {
        // Complete defaults and owner data, as a user who set them up before.
        const QString owner[7] = {mainwin::Owner, NewOwner[1], NewOwner[2], NewOwner[3],
                                  NewOwner[4],    NewOwner[5], NewOwner[6]};
        SetUpDefaults(owner);
    }

    // Opens the window through the main window's GoDefault action. It then fetches the single
    // existing DefaultDataWindow and expects it to be shown.
    DefaultDataWindow* openDefaults(MainWindow* m)
    {
        m->Item("GoDefault")->trigger();
        // Processing events lets the action's queued work run before the window is looked up.
        user::ProcessEvents();
        auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    // Replaces a box's text as a user would and leaves it for `next`.
    void enter(platform::TextBox& box, const QString& text, QWidget* next)
    {
        testui::Enter(&box, text, next);
    }
    bool gone() const
    {
        auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
        // An instance that exists but is no longer loaded also counts as closed.
        return !w || !w->IsLoaded();
    }
    void done(DefaultDataWindow* w)
    {
        user::Click(w->CmdDone);
        // Processing events after the click lets Done's closing and saving finish before the test
        // checks.
        user::ProcessEvents();
    }

};

} // namespace

TEST_F(DefaultDataWindowTest, OpensAtItsSizeWithTheStoredValues)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    EXPECT_EQ(w->windowTitle(), "Default Data");
    // The window's size is given in twips and converted, so the check holds at any screen
    // resolution.
    EXPECT_EQ(w->size(), QSize(platform::TwipsToPixels(9000), platform::TwipsToPixels(6150)));
    // While the window is open, the main window is disabled and its status bar is hidden.
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(m->StatusBarVisible());
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtWireLeng);
    EXPECT_EQ(w->LabNote->text(), "Enter or verify the interspeaker wire length in feet.");
    EXPECT_EQ(w->TxtWireLeng->text(), "22");
    EXPECT_EQ(w->Txtuser[1].text(), "45.00");
    // Hours per speaker keeps its stored 0.5 with the leading zero, and the equipment markup shows
    // 1.25.
    EXPECT_EQ(w->Txtuser[3].text(), "0.5");
    EXPECT_EQ(w->Txtuser[4].text(), "1.25");
    EXPECT_EQ(w->TxtWire[1].text(), "120.00");
    EXPECT_EQ(w->DatName[0].text(), mainwin::Owner);
    EXPECT_TRUE(w->OptLabor[1].value());
    EXPECT_EQ(w->OptLabor[2].text(), "$/Hr and Hrs/speaker");
    EXPECT_EQ(w->LabUser[3].text(), "Installation Labor (Hours/Speaker)");
    EXPECT_TRUE(w->OptPrt[3].value());
    EXPECT_EQ(store::Wk().PriceLevel, 3);
    // CancelPressed is already true right after opening.
    EXPECT_TRUE(w->CancelPressed());
    // Opening with complete data shows no dialog; on failure, the texts of any shown dialogs are
    // printed.
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// The help line tells about the control with the focus: the wire length's
// prompt goes when the focus moves on to a control without a prompt of its
// own (it stayed there), and a box with a prompt shows its own.
TEST_F(DefaultDataWindowTest, TheHelpLineFollowsTheFocus)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    ASSERT_EQ(QApplication::focusWidget(), w->TxtWireLeng);
    const QString wire = w->LabNote->text();
    ASSERT_FALSE(wire.isEmpty());
    // Neither the print option nor the orientation button has a prompt of its own, so the note
    // shows that control's tool tip instead.
    for (QWidget* other : std::initializer_list<QWidget*>{&w->OptPrt[1], w->CmdOrient}) {
        SCOPED_TRACE(other->objectName().toStdString());
        // Each pass starts from the wire box, so the note is the wire prompt before the focus
        // moves.
        ASSERT_TRUE(user::Focus(w->TxtWireLeng));
        EXPECT_EQ(w->LabNote->text(), wire);
        ASSERT_TRUE(user::Focus(other));
        EXPECT_NE(w->LabNote->text(), wire);
        EXPECT_EQ(w->LabNote->text(), other->toolTip());
    }
    ASSERT_TRUE(user::Focus(w->TxtWireLeng));
    EXPECT_EQ(w->LabNote->text(), wire);
}

TEST_F(DefaultDataWindowTest, DoneWritesBothFilesAndClearsTheProject)
{
    // Unsaved project data and stage 3; Done must clear both even though no project file is open.
    store::Prj().ClientData[1] = "UNSAVED CLIENT";
    store::Prj().SystemType = 3;
    store::St().ProjectStage = 3;
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);

    w->SSTab1->setCurrentIndex(1);
    // Changing to tab 1 puts the focus on the company name and shows its prompt.
    EXPECT_EQ(QApplication::focusWidget(), &w->DatName[0]);
    EXPECT_EQ(w->LabNote->text(), "Enter your company name.  These data will appear in printouts.\"");
    enter(w->DatName[0], "  bright noise llc ", &w->DatName[1]);
    // On leaving, the name is trimmed and upper-cased.
    EXPECT_EQ(w->DatName[0].text(), "BRIGHT NOISE LLC");
    w->SSTab1->setCurrentIndex(2);
    enter(w->Txtuser[2], "25.5", &w->Txtuser[3]);
    // 25.5 rounds to 26 (half to even); the project record still holds the fixture's 30.
    EXPECT_EQ(w->Txtuser[2].text(), "26.00");
    EXPECT_EQ(store::Prj().DefLaborPerSpkr, 30);  // the edit buffer only, until Done

    done(w);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(gone());
    EXPECT_TRUE(m->isEnabled());
    // The caption names the new company and shows NONE for the file.
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY BRIGHT NOISE LLC  Current File: NONE");
    EXPECT_EQ(m->GuideText(), frame::guide::Stage0);
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_EQ(store::Prj().ClientData[1], "");
    EXPECT_EQ(store::Prj().SystemType, 0);

    // Both files hold the new values; the cleared project is seeded from them.
    EXPECT_TRUE(readFile(store::OwnerFilePath(app)).startsWith("\"BRIGHT NOISE LLC\",\"1 MAIN ST\""));
    // Zeroing the field first shows that the 26 read back comes from the file that Done wrote.
    store::Prj().DefLaborPerSpkr = 0;
    ASSERT_EQ(store::ReadDefaultsFile(app), 0);
    EXPECT_EQ(store::Prj().DefLaborPerSpkr, 26);
    EXPECT_EQ(store::Prj().DefZoneWireLeng, 22);
    // After the read, the project's working markups hold 1.25 for equipment and 1.5 in
    // OverallMarkup[1].
    EXPECT_FLOAT_EQ(store::Prj().EquipmentMarkup, 1.25f);
    EXPECT_FLOAT_EQ(store::Prj().OverallMarkup[1], 1.5f);
    EXPECT_EQ(store::Prj().PriceLevel, 3);
}

TEST_F(DefaultDataWindowTest, DoneSavesAndClosesTheOpenProjectFile)
{
    const QString path = app + "/Job.RCK";
    store::Prj().ClientData[1] = "ACME";
    store::St().ProjectStage = 2;
    // The file on disk holds ACME; the edited name exists in memory only.
    writeProject(path);
    store::Prj().ClientData[1] = "ACME EDITED";  // in memory only
    // A set path and file name mark a project as open, which enables GoSave.
    store::Run().ProjectPath = path;
    store::Run().ProjectFileName = "JOB.RCK";
    MainWindow* m = showMain();
    EXPECT_TRUE(enabled(m, "GoSave"));

    DefaultDataWindow* w = openDefaults(m);
    done(w);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(gone());
    // The file holds the in-memory edit, so Done saved the project before clearing it.
    EXPECT_TRUE(readFile(path).startsWith("\"ACME EDITED\","));  // saved before the clear
    EXPECT_EQ(store::Run().ProjectFileName, "");
    EXPECT_EQ(store::Run().ProjectPath, "");
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_FALSE(enabled(m, "GoSave"));
    // With the file closed, the caption has no file part.
    EXPECT_EQ(m->Caption(), frame::MainCaption(mainwin::Owner, QString()));
}

TEST_F(DefaultDataWindowTest, DoneStopsWhenTheOpenProjectCannotBeSaved)
{
    store::Prj().ClientData[1] = "ACME";
    store::St().ProjectStage = 5;
    // The folder does not exist, so saving the open project fails.
    store::Run().ProjectPath = app + "/no such folder/Job.RCK";
    store::Run().ProjectFileName = "JOB.RCK";
    // The defaults file's bytes are kept so the test can show that a failed Done leaves it
    // untouched.
    const QByteArray defaultsBefore = readFile(store::DefaultsFilePath(app));
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(1);
    enter(w->DatName[0], "New Name", &w->DatName[1]);

    // The only dialog expected is the save routine's message naming the file; answering Ok lets
    // Done go on to its failure path.
    dlg.answer(Answer::Ok, "Job.RCK");  // the save routine's own message
    done(w);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 1u);
    // The window stays open and the main window stays disabled.
    EXPECT_FALSE(gone());
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(w->LabNote->text().contains("has been saved")) << w->LabNote->text().toStdString();
    EXPECT_TRUE(w->LabNote->text().contains("could not be saved"));
    // The typed name stays in the box and the edit buffer, while the project, the owner file, the
    // defaults file and the stage stay as they were before Done.
    EXPECT_EQ(w->DatName[0].text(), "NEW NAME");            // the edits are kept
    EXPECT_EQ(store::Wk().OwnerData[0], "NEW NAME");
    EXPECT_EQ(store::Prj().OwnerData[0], mainwin::Owner);   // nothing committed
    EXPECT_FALSE(QFile::exists(store::OwnerFilePath(app))); // nothing written
    EXPECT_EQ(readFile(store::DefaultsFilePath(app)), defaultsBefore);
    EXPECT_EQ(store::St().ProjectStage, 5);                 // nothing cleared
    EXPECT_EQ(store::Prj().ClientData[1], "ACME");
    EXPECT_EQ(store::Run().ProjectFileName, "JOB.RCK");

    // Once the file can be written, Done goes through.
    QDir().mkpath(app + "/no such folder");
    // With the folder now created, the same Done saves, commits the new name and clears the stage.
    done(w);
    EXPECT_TRUE(gone());
    EXPECT_EQ(store::Prj().OwnerData[0], "NEW NAME");
    EXPECT_EQ(store::St().ProjectStage, 0);
}

TEST_F(DefaultDataWindowTest, MissingDataShowsTheTabAndBoxOfTheFirstItem)
{
    // The company name and the fax are emptied, so they are the only missing items.
    store::Prj().OwnerData[0].clear();
    store::Prj().OwnerData[6].clear();
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    dlg.answer(Answer::Ok, "The following data are missing:  Company name, Fax. PLEASE CORRECT.");
    done(w);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown[0].title, "Missing Data");
    EXPECT_FALSE(gone());
    // Done moves to the first missing item's tab and box, the company name, and writes nothing.
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &w->DatName[0]);
    EXPECT_FALSE(m->isEnabled());
    EXPECT_FALSE(QFile::exists(store::OwnerFilePath(app)));

    // The hourly rate emptied and the zone wire cost 0: tab 2, Txtuser(1).
    enter(w->DatName[0], "Acme", &w->DatName[6]);
    enter(w->DatName[6], "555-0101", &w->DatName[5]);
    w->SSTab1->setCurrentIndex(2);
    enter(w->Txtuser[1], "", &w->TxtWire[2]);
    // An emptied rate is stored as 0 and draws the free-labour note in the second note label.
    EXPECT_EQ(w->LabNote1->text(), "NOTE: Your installation labor rate is free.  You may wish to change it.");
    enter(w->TxtWire[2], "0", &w->Txtuser[2]);
    // Tab 0 is selected before Done, to show that Done itself moves to the right tab.
    w->SSTab1->setCurrentIndex(0);
    dlg.answer(Answer::Ok, "missing:  Installation $/Hr, Zone wire cost. PLEASE CORRECT.");
    done(w);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    // The hourly rate is item 1, ahead of the zone wire cost, so the focus goes to Txtuser[1] on
    // tab 2.
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &w->Txtuser[1]);
    EXPECT_FALSE(gone());
}

TEST_F(DefaultDataWindowTest, ALowMarkupIsKeptAndAccepted)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    enter(w->Txtuser[4], "0.5", &w->Txtuser[5]);
    // A markup below 1 blanks its box and shows the note, but the value stays in the buffer.
    EXPECT_EQ(w->Txtuser[4].text(), "");
    EXPECT_EQ(w->LabNote1->text(), "NOTE: Equipment Markups should be greater than 1.  You may wish to increase it.");
    // Done raises no dialog for it: a low markup is not missing data.
    done(w);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(gone());
    EXPECT_FLOAT_EQ(store::Prj().DefEquipMarkup, 0.5f);

    w = openDefaults(m);  // shown again without its leading zero
    // On reopening, the stored 0.5 is shown in the markup's opening form, without a leading zero.
    EXPECT_EQ(w->Txtuser[4].text(), ".50");
}

// Markups typed as percentages: asked about when the box is left, read as
// percentages on Yes, kept on No; each box says a markup multiplies the cost.
TEST_F(DefaultDataWindowTest, AMarkupTypedAsAPercentageIsAskedAbout)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    for (int i = 4; i <= 5; ++i) {
        // Both markup boxes carry the unit label from MarkupUnitText and show it.
        EXPECT_EQ(w->LabMarkupUnit[i].text(), costing::MarkupUnitText());
        EXPECT_TRUE(w->LabMarkupUnit[i].isVisible());
    }
    // Yes reads 20 as 20 %, so the equipment markup becomes 1.20.
    dlg.answer(Answer::Yes, "Equipment Markup 20.00 sells each item at 20 times its cost.");
    enter(w->Txtuser[4], "20", &w->Txtuser[5]);
    // No keeps 30 as typed, so the service markup becomes 30.00.
    dlg.answer(Answer::No, "Did you mean 30 %, a markup of 1.30?");
    enter(w->Txtuser[5], "30", &w->TxtWire[1]);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(w->Txtuser[4].text(), "1.20");
    EXPECT_EQ(w->Txtuser[5].text(), "30.00");
    EXPECT_FLOAT_EQ(store::Wk().DefEquipMarkup, 1.2f);
    EXPECT_FLOAT_EQ(store::Wk().DefServMarkup, 30.0f);
    // passing through the box again asks nothing; a usual markup neither
    const std::size_t asked = dlg.shown.size();
    // Leaving the service box again with the same 30 asks nothing, and 1.5 for equipment is an
    // ordinary markup that asks nothing either.
    enter(w->Txtuser[5], "30", &w->TxtWire[1]);
    enter(w->Txtuser[4], "1.5", &w->Txtuser[5]);
    // The dialog count is unchanged from before these two entries.
    EXPECT_EQ(dlg.shown.size(), asked) << dlg.texts().join("|").toStdString();
    EXPECT_FLOAT_EQ(store::Wk().DefEquipMarkup, 1.5f);
}

TEST_F(DefaultDataWindowTest, LabourMethodLowersTheStageAndCancelKeepsIt)
{
    store::St().ProjectStage = 6;
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    // The method recorded at opening is 1, and opening alone leaves stage 6 as it is.
    EXPECT_EQ(w->LaborMethodAtOpen(), 1);
    EXPECT_EQ(store::St().ProjectStage, 6);
    w->SSTab1->setCurrentIndex(2);
    user::Click(&w->OptLabor[2]);
    // Clicking method 2 changes the method and lowers the stage to 4 at once.
    EXPECT_EQ(store::St().ProjectStage, 4);
    EXPECT_EQ(store::Wk().LaborMethod, 2);
    user::Click(&w->OptLabor[1]);
    // Going back to method 1 does not raise the stage again.
    EXPECT_EQ(store::St().ProjectStage, 4);

    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(gone());
    // Cancel discards the method, so the project still has 1, but the lowered stage stays.
    EXPECT_EQ(store::St().ProjectStage, 4);
    EXPECT_EQ(store::Prj().LaborMethod, 1);
}

TEST_F(DefaultDataWindowTest, AMethodStoredAsZeroCountsAsAChangeAtOpening)
{
    // A stored method of 0 is shown as option 1 at opening.
    store::Prj().LaborMethod = 0;
    store::St().ProjectStage = 7;
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    EXPECT_EQ(w->LaborMethodAtOpen(), 0);
    EXPECT_TRUE(w->OptLabor[1].value());
    // Opening changes 0 to 1, which counts as a change and lowers stage 7 to 4 before any click.
    EXPECT_EQ(store::St().ProjectStage, 4);
}

TEST_F(DefaultDataWindowTest, CancelAndTheCloseBoxAskFirst)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    // An edit is made so that closing has something to lose.
    enter(w->Txtuser[1], "99", &w->Txtuser[2]);

    dlg.answer(Answer::Cancel, "Ok to exit without saving changes?");
    // The close box asks the same question as Cancel; answering Cancel keeps the window and its
    // edit open.
    user::CloseWindow(w);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].title, "Exit Default Form");
    // The question offers Ok and Cancel under the title "Exit Default Form".
    EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::OkCancel);
    EXPECT_FALSE(gone());
    EXPECT_EQ(w->Txtuser[1].text(), "99.00");
    EXPECT_FALSE(m->isEnabled());

    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    // Ok through the Cancel button closes the window and discards the edit: the rate stays at 45
    // and no owner file is written.
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_TRUE(gone());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(store::Prj().DefLaborRate, 45);
    EXPECT_FALSE(QFile::exists(store::OwnerFilePath(app)));
}

TEST_F(DefaultDataWindowTest, DefaultsFileThatCannotBeWrittenKeepsTheEdits)
{
    QFile::remove(store::DefaultsFilePath(app));
    // A folder in the defaults file's place makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(store::DefaultsFilePath(app)));  // a folder in its place
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    enter(w->Txtuser[1], "52.5", &w->Txtuser[2]);
    // Auto-Ok answers every dialog, so Done runs to its end.
    dlg.setAutoOk(true);
    done(w);
    // The window closes even though the write failed; the first dialog is the information message
    // about the defaults file.
    EXPECT_TRUE(gone());
    ASSERT_GE(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].text, "The default data could not be saved.");
    EXPECT_EQ(dlg.shown[0].title, "File Error");
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Information);
    // The new rate is committed in memory, the project is cleared to stage 0, and the owner file
    // is still written.
    EXPECT_FLOAT_EQ(store::Prj().DefLaborRate, 52.5f);
    EXPECT_FLOAT_EQ(store::Prj().EquipmentMarkup, 1.25f);
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_TRUE(readFile(store::OwnerFilePath(app)).startsWith("\"ACME SOUND\""));
}

// A full disk (a file-size limit stands in for it) at Done: both failures are
// reported, both files keep their old bytes and the edits are kept.
TEST_F(DefaultDataWindowTest, AFullDiskAtDoneKeepsBothFilesAndSaysSo)
{
    // Both files are written first so there are old bytes to compare against later.
    ASSERT_EQ(store::WriteOwnerFile(app), 0);
    ASSERT_EQ(store::WriteDefaultsFile(app), 0);
    const QByteArray owner = readFile(store::OwnerFilePath(app));
    const QByteArray defaults = readFile(store::DefaultsFilePath(app));
    ASSERT_FALSE(owner.isEmpty());
    ASSERT_FALSE(defaults.isEmpty());
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    enter(w->Txtuser[1], "52.5", &w->Txtuser[2]);
    dlg.setAutoOk(true);
    {
        // While this object lives, writes fail as they would on a full disk; its scope ends right
        // after Done, so the later reads run without the limit.
        const testfile::FileSizeLimit full(8);
        // ok() confirms the limit took effect, so a passing test really went through the failure
        // path.
        ASSERT_TRUE(full.ok());
        done(w);
    }
    EXPECT_TRUE(gone());
    ASSERT_GE(dlg.shown.size(), 2u);
    // The owner file's failure is reported before the defaults file's.
    EXPECT_EQ(dlg.shown[0].text, "The owner data could not be saved.");
    EXPECT_EQ(dlg.shown[0].title, "File Error");
    EXPECT_EQ(dlg.shown[1].text, "The default data could not be saved.");
    // Both files keep their earlier bytes and the new rate stays in memory.
    EXPECT_EQ(readFile(store::OwnerFilePath(app)), owner);
    EXPECT_EQ(readFile(store::DefaultsFilePath(app)), defaults);
    EXPECT_FLOAT_EQ(store::Prj().DefLaborRate, 52.5f);
    // No temporary file is left in the folder, hidden files included.
    for (const QString& f : QDir(app).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(f.endsWith(".tmp")) << f.toStdString();
}

TEST_F(DefaultDataWindowTest, KeysFiltersAndMoves)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    // Typed onto "22": the digit is kept and the letter refused, giving 225.
    user::Type(w->TxtWireLeng, "5a");
    EXPECT_EQ(w->TxtWireLeng->text(), "225");  // the letter is taken back at once
    // Return in the wire box moves to Done and stores 225 in the edit buffer.
    user::Key(w->TxtWireLeng, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdDone);
    EXPECT_EQ(store::Wk().DefZoneWireLeng, 225);

    w->SSTab1->setCurrentIndex(1);
    enter(w->DatName[6], "555-0101x", &w->DatName[5]);
    // The phone box accepts x and upper-cases it. The note shows the phone prompt because the
    // focus is now on DatName[5].
    EXPECT_EQ(w->DatName[6].text(), "555-0101X");
    EXPECT_EQ(w->LabNote->text(), "Enter your company telephone number.");
    // q is refused in the phone box, so its text stays as the fixture set it.
    user::Type(&w->DatName[5], "q");
    EXPECT_EQ(w->DatName[5].text(), NewOwner[5]);
    // a company abroad writes its number with the country's "+", blanks and brackets
    enter(w->DatName[6], "+49 (30) 1234567;", &w->DatName[5]);
    // The plus sign, blanks and brackets are kept; the semicolon is dropped.
    EXPECT_EQ(w->DatName[6].text(), "+49 (30) 1234567");
    // Down from the last owner box goes back to the first, and Up from the first goes to the last.
    user::Key(&w->DatName[6], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &w->DatName[0]);
    user::Key(&w->DatName[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &w->DatName[6]);
    // Return in an owner box moves to Done.
    user::Key(&w->DatName[6], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdDone);

    w->SSTab1->setCurrentIndex(2);
    // On tab 2, Up from TxtWire[1] goes to TxtWire[2], Return in Txtuser[5] goes on to TxtWire[1],
    // and Up from Txtuser[1] goes to Txtuser[5].
    user::Key(&w->TxtWire[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &w->TxtWire[2]);
    user::Key(&w->Txtuser[5], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &w->TxtWire[1]);
    user::Key(&w->Txtuser[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &w->Txtuser[5]);
}

TEST_F(DefaultDataWindowTest, AStoredPhoneIsShownAsItIs)
{
    store::Prj().OwnerData[5] = "555-0100 EXT 4";
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    // A stored phone is not filtered at opening; the filter applies only to typing.
    EXPECT_EQ(w->DatName[5].text(), "555-0100 EXT 4");
    EXPECT_EQ(w->TxtWireLeng->text(), "22");
}

TEST_F(DefaultDataWindowTest, HelpPanelsOpenOnAFrameTitleAndCloseOnAClick)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    // A click near the top left of the frame, on its title, opens the shared help panel.
    user::ClickAt(w->FramWire, QPoint(20, 4));
    ASSERT_TRUE(w->FramInfo->isVisible());
    EXPECT_EQ(w->FramInfo->title(), "Wire Costs");
    EXPECT_EQ(w->FramInfo->info()->text(),
              "Enter the cost per thousand feet of wire for both home runs and zone wiring.  If both are the samem "
              "enter the same number in both boxes.  You may change them later to suit local conditions.");
    // The panel's position and size are checked in twips; the width and height are allowed 15
    // twips of slack, and the height is two lines of text plus 800.
    EXPECT_EQ(platform::LeftTw(w->FramInfo), 2340);
    EXPECT_EQ(platform::TopTw(w->FramInfo), 3600);
    EXPECT_NEAR(platform::WidthTw(w->FramInfo), 5200, 15);
    EXPECT_NEAR(platform::HeightTw(w->FramInfo), 2 * platform::TextHeightTw(w) + 800, 15);

    w->SSTab1->setCurrentIndex(0);
    // The panel stays open when another tab is chosen; a click on its text closes it.
    EXPECT_TRUE(w->FramInfo->isVisible());  // stays over another tab
    user::Click(w->FramInfo->info());
    EXPECT_FALSE(w->FramInfo->isVisible());

    user::ClickAt(w->FramWiring, QPoint(20, 4));
    // Another frame fills the same panel with its own title and text.
    EXPECT_EQ(w->FramInfo->title(), "Wire Lengths");
    EXPECT_TRUE(w->FramInfo->info()->text().endsWith(" local conditions. The tree wiring method is recommended. "));
}

TEST_F(DefaultDataWindowTest, PrinterListOrientationAndTestPage)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    // Two printers are listed, the second being the PDF printer with item data 1; at opening, none
    // is selected.
    ASSERT_EQ(w->ListPrinter->ListCount(), 2);
    EXPECT_EQ(w->ListPrinter->List(0), "Office Laser");
    EXPECT_EQ(w->ListPrinter->List(1), platform::PdfPrinterName());
    EXPECT_EQ(w->ListPrinter->ItemData(1), 1);
    EXPECT_EQ(w->ListPrinter->ListIndex(), -1);
    QStringList lines;
    for (int i = 0; i < w->ListPrinterData->ListCount(); ++i) lines << w->ListPrinterData->List(i);
    // All eight lines are present, with "Mode:" and "Port:" included, unlike the panel in the test
    // of a printer that fails.
    EXPECT_EQ(lines, QStringList({"   CURRENT PRINTER", "Recording printer", "Font: Times New Roman",
                                  "Font Size: Variable", "Orientation: Portrait", "Mode: Color",
                                  "Print Quality: 600 DPI", "Port: TEST:"}));

    user::Click(w->CmdOrient);
    EXPECT_EQ(rec.Orientation(), platform::PrinterOrientation::Landscape);
    EXPECT_EQ(w->ListPrinterData->List(4), "Orientation: Landscape");

    // the list taking the focus chooses no printer
    const int current = platform::CurrentPrinterIndex();
    // Only moving the focus into the list leaves the current printer and its orientation as they
    // were.
    w->ListPrinter->setFocus(Qt::TabFocusReason);
    user::ProcessEvents();
    EXPECT_EQ(platform::CurrentPrinterIndex(), current);
    EXPECT_EQ(rec.Orientation(), platform::PrinterOrientation::Landscape);

    // Choosing the PDF printer makes it current, and the panel then reports Portrait.
    w->ListPrinter->SetListIndex(1);  // the PDF printer
    EXPECT_EQ(platform::CurrentPrinterIndex(), 1);
    EXPECT_EQ(rec.Orientation(), platform::PrinterOrientation::Portrait);
    EXPECT_EQ(w->ListPrinterData->List(4), "Orientation: Portrait");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    // The test page is one page with exactly one text operation: the test page text in 14-point
    // Times New Roman.
    user::Click(w->CmdPrt);
    ASSERT_EQ(rec.Pages().size(), 1u);
    std::vector<platform::PrintOp> texts;
    for (const platform::PrintOp& op : rec.Pages()[0])
        if (op.kind == platform::PrintOp::Text) texts.push_back(op);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, frame::TestPageText());
    EXPECT_EQ(texts[0].fontSize, 14);
    EXPECT_EQ(texts[0].fontName, "Times New Roman");

    // The recording printer fails at its next operation, so the test print stops with a Print
    // Error dialog.
    rec.FailAtOperation(rec.OperationCount() + 1, "Printer out of paper");
    dlg.answer(Answer::Ok, "Printer out of paper occurred. Could not complete test print.");
    user::Click(w->CmdPrt);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown.back().title, "Print Error");
}

// Every help panel of the window lies inside it and shows its whole text.
TEST_F(DefaultDataWindowTest, EveryHelpPanelFitsInTheWindow)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    ASSERT_TRUE(w);
    const platform::Label* info = w->FramInfo->info();
    // Each of the five frames opens the shared panel in turn; the panel is hidden again before the
    // next frame.
    for (platform::Frame* f : {w->FramWiring, w->FramPrint, w->FramInstall, w->FramOther, w->FramWire}) {
        f->Click();
        ASSERT_TRUE(w->FramInfo->isVisible());
        const std::string title = w->FramInfo->title().toStdString();
        // The panel lies inside the window, and its text label lies inside the panel.
        EXPECT_TRUE(w->rect().contains(w->FramInfo->geometry())) << title;
        EXPECT_TRUE(w->FramInfo->rect().contains(info->geometry())) << title;
        // heightForWidth at the label's width fits within its height, so no line of the text is
        // cut off.
        EXPECT_LE(info->heightForWidth(info->width()), info->height()) << title;
        EXPECT_FALSE(info->text().isEmpty()) << title;
        w->FramInfo->hide();
    }
}

// The Paper tab: the choice is read from the program settings, Done writes
// it there and puts it in force on the printers; Cancel keeps the one saved.
TEST_F(DefaultDataWindowTest, PaperChoiceIsSavedAtDoneAndKeptAtCancel)
{
    // The destructor clears the paper choice even when an ASSERT leaves the test early.
    struct Reset {
        ~Reset() { platform::SetPaperChoice(std::nullopt); }
    } reset;
    const QString file = store::SettingsFilePath(store::Run().DataPath);
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    EXPECT_EQ(w->SSTab1->tabText(4), "Paper");
    // With no saved choice, option 0, the default printer's paper, is selected.
    EXPECT_TRUE(w->OptPaper[0].value()) << "nothing chosen yet: the default printer's paper";
    w->SSTab1->setCurrentIndex(4);
    user::Click(&w->OptPaper[2]);
    ASSERT_TRUE(w->OptPaper[2].value());
    done(w);
    ASSERT_TRUE(gone());
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    // Option 2 at Done writes paper.size=a4 to the settings file and sets the PDF printer's paper
    // to A4.
    EXPECT_TRUE(testfile::ReadBytes(file).contains("paper.size=a4\n")) << testfile::ReadBytes(file).toStdString();
    EXPECT_EQ(platform::PdfPaper(), platform::PaperSize::A4);

    // reopened: A4 shown; Letter chosen and cancelled leaves A4
    w = openDefaults(m);
    // Reopening shows the saved A4 choice.
    EXPECT_TRUE(w->OptPaper[2].value());
    w->SSTab1->setCurrentIndex(4);
    user::Click(&w->OptPaper[1]);
    ASSERT_TRUE(w->OptPaper[1].value());
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Click(w->CmdCancel);
    user::ProcessEvents();
    ASSERT_TRUE(gone());
    // Cancel discards the click, so the file and the PDF paper still say A4.
    EXPECT_TRUE(testfile::ReadBytes(file).contains("paper.size=a4\n"));
    EXPECT_EQ(platform::PdfPaper(), platform::PaperSize::A4);

    // back to the default printer's paper: the setting goes
    w = openDefaults(m);
    EXPECT_TRUE(w->OptPaper[2].value());
    w->SSTab1->setCurrentIndex(4);
    user::Click(&w->OptPaper[0]);
    ASSERT_TRUE(w->OptPaper[0].value());
    done(w);
    ASSERT_TRUE(gone());
    // Going back to option 0 removes the key from the file, and SettingsPaper then reports no
    // choice.
    EXPECT_FALSE(testfile::ReadBytes(file).contains("paper.size")) << testfile::ReadBytes(file).toStdString();
    EXPECT_EQ(paper::SettingsPaper(), std::nullopt);
}
