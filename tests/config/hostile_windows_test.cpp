// Hostile input to the System Size and zoning windows: pasted and typed
// texts, values at and beyond the 16-bit range, decimals, keys at the edges
// of the grid, and Done or the close box in the middle of an edit. No input
// may raise an error at the event boundary, store a value the project file
// cannot hold, or lose a choice the user made.
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "arrays/ui/designer_link.h"
#include "config/ui/config_windows.h"
#include "support/hostile_input.h"
#include "config/ui/system_size_window.h"
#include "support/test_catalogue.h"
#include "config/zoning_rules.h"
#include "config/ui/zoning_window.h"
#include "platform/ui/form.h"
#include "support/window_test.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/stand_in_designer.h"

using config::SystemSizeWindow;
using config::ZoningWindow;
using platform::Answer;
namespace user = platform::user;
namespace zn = config::zoning;

namespace {

using testui::StandInDesigner;

class HostileWindows : public testui::WindowTest {
protected:
    void TearDown() override
    {
        arrays::SetDesignerWindow(nullptr);
        WindowTest::TearDown();
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        // Questions get their harmless answer; only handler errors fail.
        dlg.onUnexpected = [](const QString&) {};
        dlg.setAutoOk(true);
    }
    // No windows, a main window to disable, the store as the test left it.
    void FreshForms()
    {
        platform::ResetForms();
        platform::SetExitHook([] {});
        main.Load();
        platform::SetMainWindow(&main);
        main.show();
    }

    // A large design: channel 1 masking, 2 ceiling page, 3 horns; zone 3
    // has a 2-watt tap and a low-profile model, zone 30 is in use.
    static void LargeDesign()
    {
        zoning_test::ResetZoningStore(1);
        store::St().ProjectStage = 2;
        store::ProjectRecord& p = store::Prj();
        p.SystemType = store::SysLarge;
        p.GenOption = 2;
        p.GenRow = 2;
        p.GenQty = 1;
        p.SchedulerQty = 1;
        p.GenChanCt = 3;
        p.ChanFunction[1] = store::FuncMaskingOnly;
        p.ChanFunction[2] = store::FuncCeilingPage;
        p.ChanFunction[3] = store::FuncHornPage;
        p.AmpRow = 6;
        zoning_test::PutZone(p, 1, 1, 1, 50);
        zoning_test::PutZone(p, 2, 3, 10, 12, 2);
        zoning_test::PutZone(p, 3, 1, 2, 30, 6);
        p.ZoneLowProfile[3] = true;
        for (int z = 4; z <= 30; ++z) zoning_test::PutZone(p, z, 2, 1, 4, 7);
        for (int z = 1; z <= 30; ++z) p.ZoneFunctionName[z] = zn::FunctionName(p.ChanFunction[p.ZoneChan[z]]);
    }
    ZoningWindow* OpenZoning()
    {
        FreshForms();
        config::OpenZoningWindow();
        user::ProcessEvents();
        ZoningWindow* w = platform::ExistingFormInstance<ZoningWindow>();
        if (w) user::ActivateWindow(w);
        return w;
    }

    // A small or distributed design of size s with counts in its zones, its
    // panels open as the user opens them.
    static void SmallDesign(int s)
    {
        store::ResetStore();
        store::InitNameTables(QStringLiteral("/tmp"));
        zoning_test::FillZoningCatalogue();
        auto& c = store::Cat();
        const int16_t power[] = {35, 120, 240, 120, 0, 200, 60};
        for (int r = 1; r <= 7; ++r) {
            c.AmpTable[r].Power = power[r - 1];
            c.AmpTable[r].Weight = 10.f * r;
        }
        store::Prj().DefTap = 1;
        store::St().ProjectStage = 1;
        store::Prj().SystemType = static_cast<int16_t>(s);
        if (s == store::SysRaveVezudu2) {
            store::Prj().MaskerQty = 3;
            store::Prj().TotalSpkrs = 3;
        }
        const int zones = s == store::SysMultiZone ? 5 : s - 2;
        for (int i = 1; i <= zones; ++i) {
            store::Prj().ZoneSpkrCount[i] = 10;
            store::Prj().ZoneTap[i] = 1;
        }
    }
    SystemSizeWindow* OpenSize(int s)
    {
        FreshForms();
        config::OpenSystemSizeWindow();
        user::ProcessEvents();
        SystemSizeWindow* w = platform::ExistingFormInstance<SystemSizeWindow>();
        if (!w) return nullptr;
        user::ActivateWindow(w);
        if (s >= store::SysRaveVezudu2 && s <= store::SysMultiZone) user::DoubleClick(&w->OptSize[s]);
        if (s >= store::SysOneZone && s <= store::SysMultiZone) {
            user::Click(&w->OptSmall[s == store::SysMultiZone ? 3 : 2]);
            if (s != store::SysMultiZone) user::Click(&w->OptShelf[1]);
        }
        user::ProcessEvents();
        return w;
    }

    // The project data and the edit buffer both go through a save and a
    // load: every value is one the project file can hold.
    ::testing::AssertionResult DataFitsTheFile()
    {
        for (int which = 0; which < 2; ++which) {
            const store::Store keep = store::St();
            if (which == 1) store::Prj() = store::Wk();
            QString name;
            const QString path = tmp.path() + "/check.RCK";
            const store::ProjectFileResult saved = store::SaveProjectFile(path, name);
            const store::ProjectFileResult loaded = store::LoadProjectFile(path, name);
            store::St() = keep;
            if (!saved.ok() || !loaded.ok())
                return ::testing::AssertionFailure() << (which ? "edit buffer: " : "project data: ")
                                                     << saved.Why().toStdString()
                                                     << loaded.Why().toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    QStringList Errors(std::size_t from = 0) const { return hostile::HandlerErrors(dlg, from); }

    QTemporaryDir tmp;
    platform::Form main;
};

} // namespace

// A count pasted into a count box is read as the number at its start,
// rounded half to even; a sign can only come in by a paste and is refused
// like a count beyond 16 bits, so no zone or masker count is ever negative.
TEST_F(HostileWindows, PastedCountsOfTheSystemSizeWindow)
{
    struct Case {
        const char* pasted;
        int16_t count;   // stored when the box is left
        const char* box; // shown after leaving
    };
    const Case cases[] = {
        {"12a", 12, "12"},  {"-5", 0, ""},      {"-32768", 0, ""},  {"3.5", 4, "3.5"},
        {"2.5", 2, "2.5"},  {"  7 ", 7, "  7 "}, {"", 0, ""},        {"32767", 32767, "32767"},
        {"32768", 3276, "3276"}, {"1e9", 1, "1e9"}, {"abc", 0, ""},
    };
    for (int s : {int(store::SysRaveVezudu2), int(store::SysOneZone)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "size " << s << " pasted '" << c.pasted << "'");
            SmallDesign(s);
            SystemSizeWindow* w = OpenSize(s);
            ASSERT_NE(w, nullptr);
            platform::TextBox& box = s == store::SysRaveVezudu2 ? *w->TxtSpkr : w->TxtSmallSpkr[1];
            ASSERT_TRUE(box.isVisible() && box.isEnabled());
            dlg.clear();
            user::Focus(&box);
            box.setText(QString::fromLatin1(c.pasted));
            user::Focus(w->CmdStart);
            const store::ProjectRecord& wk = store::Wk();
            if (s == store::SysRaveVezudu2) {
                EXPECT_EQ(wk.MaskerQty, c.count);
                EXPECT_EQ(wk.TotalSpkrs, c.count);
            } else {
                EXPECT_EQ(wk.ZoneSpkrCount[1], c.count);
            }
            EXPECT_EQ(box.text(), QString::fromLatin1(c.box));
            EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
            EXPECT_TRUE(DataFitsTheFile());
        }
    }
}

// Passing through a zone's channel box (a click, Tab or the arrow keys)
// keeps the tap and speaker model the user chose; a new channel, or a new
// function of the channel, gives the function's defaults.
TEST_F(HostileWindows, PassingThroughTheChannelBoxesKeepsTapsAndModels)
{
    LargeDesign();
    ZoningWindow* w = OpenZoning();
    ASSERT_NE(w, nullptr);
    const store::ProjectRecord before = store::Wk();
    // down the channel column from zone 1 to zone 30 and back up
    user::Focus(&w->TxtWatt[1]);
    for (int z = 1; z < 30; ++z) user::Key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &w->TxtWatt[30]);
    user::Key(&w->TxtWatt[30], Qt::Key_Down);  // the last row: stays
    EXPECT_EQ(QApplication::focusWidget(), &w->TxtWatt[30]);
    // leaving the last, complete row sends the focus on to Done
    user::Key(&w->TxtWatt[30], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->CmdDone);
    user::Focus(&w->TxtWatt[29]);
    for (int z = 29; z > 1; --z) user::Key(QApplication::focusWidget(), Qt::Key_Up);
    user::Key(&w->TxtWatt[1], Qt::Key_Up);  // the first row: stays
    EXPECT_EQ(QApplication::focusWidget(), &w->TxtWatt[1]);
    user::Focus(&w->TxtWatt[3]);
    user::Key(&w->TxtWatt[3], Qt::Key_Return);
    user::Focus(&w->TxtNr[3]);
    const store::ProjectRecord& wk = store::Wk();
    for (int z = 1; z <= 30; ++z) {
        EXPECT_EQ(wk.ZoneChan[z], before.ZoneChan[z]) << z;
        EXPECT_EQ(wk.ZoneTap[z], before.ZoneTap[z]) << z;
        EXPECT_EQ(wk.ZoneSpkrModel[z], before.ZoneSpkrModel[z]) << z;
        EXPECT_EQ(wk.ZoneSpkrCount[z], before.ZoneSpkrCount[z]) << z;
    }
    EXPECT_EQ(w->TxtTap[3].text(), "2");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();

    // zone 3 moved to the ceiling-page channel takes that function's defaults
    testui::TypeOver(&w->TxtWatt[3], "2");
    user::Focus(&w->TxtNr[3]);
    EXPECT_EQ(wk.ZoneChan[3], 2);
    EXPECT_EQ(wk.ZoneTap[3], 1);
    EXPECT_EQ(wk.ZoneSpkrModel[3], 7);
    EXPECT_EQ(w->TxtTap[3].text(), "1");
}

TEST(HostileZoningRules, AssigningAZoneItsOwnChannelAgainKeepsItsChoices)
{
    zoning_test::ResetZoningStore(1);
    struct Case {
        const char* what;
        int16_t chanBefore, tapBefore, modelBefore;
        const char* functionBefore;
        int16_t tap, model;  // after assigning channel 1 (masking only)
        bool defaults;
    };
    const Case cases[] = {
        {"same channel and function", 1, 2, 6, "Masking Only", 2, 6, false},
        {"same channel, function changed", 1, 2, 6, "Horn Page", 1, 5, true},
        {"another channel", 2, 2, 6, "Masking Only", 1, 5, true},
        {"same channel without a tap", 1, 0, 6, "Masking Only", 1, 5, true},
        {"same channel without a model", 1, 2, 0, "Masking Only", 1, 5, true},
        {"a new zone", 0, 0, 0, "", 1, 5, true},
    };
    for (const Case& c : cases) {
        store::ProjectRecord& wk = store::Wk();
        zn::ZoneMemory memory;
        wk.GenChanCt = 2;
        wk.ChanFunction[1] = store::FuncMaskingOnly;
        wk.ChanFunction[2] = store::FuncMaskingOnly;
        wk.ZoneChan[4] = c.chanBefore;
        wk.ZoneTap[4] = c.tapBefore;
        wk.ZoneSpkrModel[4] = c.modelBefore;
        wk.ZoneFunctionName[4] = QString::fromLatin1(c.functionBefore);
        const auto d = zn::AssignZoneChannel(wk, memory, 4, 1);
        EXPECT_EQ(d.has_value(), c.defaults) << c.what;
        EXPECT_EQ(wk.ZoneChan[4], 1) << c.what;
        EXPECT_EQ(wk.ZoneFunctionName[4], "Masking Only") << c.what;
        EXPECT_EQ(wk.ZoneTap[4], c.tap) << c.what;
        EXPECT_EQ(wk.ZoneSpkrModel[4], c.model) << c.what;
    }
}

// Every pasted text in the boxes of an existing large design, left by a key
// or by Done or the close box in the middle of the edit.
TEST_F(HostileWindows, PastesIntoTheZoningWindowEndCleanly)
{
    enum Leave { ByEnterAndArrows, ByDone, ByCloseBox, ByCancel };
    struct Box {
        const char* name;
        bool closeToo;
        std::function<platform::TextBox*(ZoningWindow*)> get;
    };
    const Box boxes[] = {
        {"channels", true, [](ZoningWindow* w) { return w->TxtChanCt; }},
        {"channel 1", true, [](ZoningWindow* w) { return &w->TxtWatt[1]; }},
        {"count 1", true, [](ZoningWindow* w) { return &w->TxtNr[1]; }},
        {"tap 3", true, [](ZoningWindow* w) { return &w->TxtTap[3]; }},
        {"channel 30", false, [](ZoningWindow* w) { return &w->TxtWatt[30]; }},
        {"count 30", false, [](ZoningWindow* w) { return &w->TxtNr[30]; }},
        {"tap 30", false, [](ZoningWindow* w) { return &w->TxtTap[30]; }},
    };
    for (const Box& b : boxes) {
        for (Leave leave : {ByEnterAndArrows, ByDone, ByCloseBox, ByCancel}) {
            // zone 30's boxes are left by keys only (closing costs a reopening)
            if (leave != ByEnterAndArrows && !b.closeToo) continue;
            LargeDesign();
            ZoningWindow* w = OpenZoning();
            ASSERT_NE(w, nullptr);
            QPointer<ZoningWindow> alive(w);
            for (const QString& text : leave == ByEnterAndArrows ? hostile::Pastes() : hostile::FewPastes()) {
                SCOPED_TRACE(::testing::Message() << b.name << " leave " << leave << " '" << text.toStdString() << "'");
                if (!alive || !alive->IsLoaded()) {
                    w = OpenZoning();
                    alive = w;
                }
                platform::TextBox* box = b.get(w);
                if (!box->isVisible() || !box->isEnabled()) continue;
                const std::size_t from = dlg.shown.size();
                user::Focus(box);
                box->setText(text);
                switch (leave) {
                case ByEnterAndArrows:
                    user::Key(box, Qt::Key_Return);
                    if (box->hasFocus()) user::Key(box, Qt::Key_Down);
                    if (box->hasFocus()) user::Key(box, Qt::Key_Up);
                    user::Focus(&w->TxtNr[2]);
                    break;
                case ByDone:
                    if (w->CmdDone->isEnabled()) user::Click(w->CmdDone);
                    break;
                case ByCloseBox: user::CloseWindow(w); break;
                case ByCancel: user::Click(w->CmdCancel); break;
                }
                user::ProcessEvents();
                EXPECT_TRUE(Errors(from).isEmpty()) << Errors(from).join("|").toStdString();
                EXPECT_TRUE(!alive || !alive->IsLoaded() || (alive->isVisible() && alive->isEnabled()));
                EXPECT_TRUE(DataFitsTheFile());
            }
        }
    }
}

// The same for the count boxes of every size, with the panels' Close and
// Cancel, Start Over, Done and the close box.
TEST_F(HostileWindows, PastesIntoTheSystemSizeWindowEndCleanly)
{
    for (int s = store::SysRaveVezudu2; s <= store::SysMultiZone; ++s) {
        for (int action = 0; action < 5; ++action) {
            SmallDesign(s);
            SystemSizeWindow* w = OpenSize(s);
            ASSERT_NE(w, nullptr);
            QPointer<SystemSizeWindow> alive(w);
            for (const QString& text : action == 2 ? hostile::Pastes() : hostile::FewPastes()) {
                SCOPED_TRACE(::testing::Message() << "size " << s << " action " << action << " '" << text.toStdString() << "'");
                if (!alive || !alive->IsLoaded()) {
                    SmallDesign(s);
                    w = OpenSize(s);
                    alive = w;
                }
                platform::TextBox* box = s == store::SysRaveVezudu2 ? w->TxtSpkr : &w->TxtSmallSpkr[1];
                if (!box->isVisible() || !box->isEnabled()) continue;
                const std::size_t from = dlg.shown.size();
                user::Focus(box);
                box->setText(text);
                platform::CommandButton* buttons[] = {w->CmdCloseSmall, w->CmdCancelSmall, w->CmdStart, w->CmdDone};
                if (action < 4) {
                    user::Key(box, Qt::Key_Return);
                    if (buttons[action]->isVisible() && buttons[action]->isEnabled()) user::Click(buttons[action]);
                } else {
                    user::CloseWindow(w);
                }
                user::ProcessEvents();
                EXPECT_TRUE(Errors(from).isEmpty()) << Errors(from).join("|").toStdString();
                EXPECT_TRUE(!alive || !alive->IsLoaded() || (alive->isVisible() && alive->isEnabled()));
                EXPECT_TRUE(DataFitsTheFile());
            }
        }
    }
}

// Double-clicks on empty rows hand the zone to the designer like any other;
// whatever the designer leaves (a count, none, or a Cancel), the window
// comes back usable and the data fits the file.
TEST_F(HostileWindows, DoubleClicksOnEmptyRowsComeBackCleanly)
{
    struct Case {
        const char* what;
        int size;  // 6: the zoning window
        int zone;
        int16_t count;
        bool cancel;
    };
    const Case cases[] = {
        {"zoning, next empty row, count", store::SysLarge, 4, 20, false},
        {"zoning, next empty row, none", store::SysLarge, 4, 0, false},
        {"zoning, next empty row, cancel", store::SysLarge, 4, 0, true},
        {"two zones, empty zone 2", store::SysTwoZone, 2, 15, false},
        {"multi-zone, empty zone 6", store::SysMultiZone, 6, 0, false},
        {"multi-zone, empty zone 6, count", store::SysMultiZone, 6, 30000, false},
        {"maskers, none", store::SysRaveVezudu2, 1, 0, false},
        {"maskers, many", store::SysRaveVezudu2, 1, 32767, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInDesigner designer;
        designer.columns = 3;
        platform::TextBox* box = nullptr;
        QPointer<platform::Form> w;
        if (c.size == store::SysLarge) {
            LargeDesign();
            store::Prj().ZoneCount = 3;
            for (int z = 4; z <= 30; ++z) {
                store::Prj().ZoneSpkrCount[z] = 0;
                store::Prj().ZoneArraySpkrs[z] = 0;
                store::Prj().ZoneChan[z] = 0;
            }
            ZoningWindow* z = OpenZoning();
            ASSERT_NE(z, nullptr);
            w = z;
            box = &z->TxtNr[c.zone];
        } else {
            SmallDesign(c.size);
            if (c.size == store::SysTwoZone) store::Prj().ZoneSpkrCount[2] = 0;
            SystemSizeWindow* s = OpenSize(c.size);
            ASSERT_NE(s, nullptr);
            w = s;
            box = c.size == store::SysRaveVezudu2 ? s->TxtSpkr : &s->TxtSmallSpkr[c.zone];
        }
        arrays::SetDesignerWindow(&designer);
        dlg.clear();
        if (!box->isVisible() || !box->isEnabled()) {
            ADD_FAILURE() << "box not usable";
            continue;
        }
        user::DoubleClick(box);
        user::ProcessEvents();
        if (designer.isVisible()) designer.Finish(c.count, c.cancel);
        user::ProcessEvents();
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
        ASSERT_TRUE(w && w->IsLoaded());
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << dlg.texts().join("|").toStdString();
        // (the zoning window keeps the hand-off open until it loads again)
        if (c.size != store::SysLarge) {
            EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
        }
        EXPECT_TRUE(DataFitsTheFile());
        // Done (or the close box) still ends the window
        user::CloseWindow(w);
        user::ProcessEvents();
        EXPECT_TRUE(!w || !w->IsLoaded()) << dlg.texts().join("|").toStdString();
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
        EXPECT_TRUE(DataFitsTheFile());
        platform::ResetForms();
        arrays::SetDesignerWindow(nullptr);
    }
}
