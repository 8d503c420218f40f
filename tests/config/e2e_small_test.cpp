// End to end, a new user's first small system: Default Data on a fresh
// install, File/New, Client ID, System Size for a two-zone system in a rack,
// Save As, File/New and the file opened again through the file window.
#include "support/e2e_fixture.h"

#include <QFileInfo>

using config::SystemSizeWindow;
using frame::ClientWindow;
using frame::DefaultDataWindow;
namespace guide = frame::guide;
namespace user = platform::user;
using platform::Answer;

namespace {

class SmallSystemEndToEnd : public e2e::EndToEnd {};

} // namespace

TEST_F(SmallSystemEndToEnd, FreshStartToASavedTwoZoneRackSystemAndBack)
{
    frame::MainWindow* m = startFresh();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY   Current File: NONE");
    EXPECT_EQ(m->GuideText(), guide::Stage0);

    // Default Data, opened by the first start: the missing items first, then
    // everything filled in.
    DefaultDataWindow* dd = platform::ExistingFormInstance<DefaultDataWindow>();
    ASSERT_TRUE(dd);
    dlg.answer(Answer::Ok, "The following data are missing:  ");
    user::Click(dd->CmdDone);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_TRUE(dd->IsLoaded());
    fillDefaults(dd);
    user::Click(dd->CmdDone);
    expectClosed<DefaultDataWindow>("Default Data");
    EXPECT_TRUE(QFileInfo::exists(store::DefaultsFilePath(app)));
    EXPECT_TRUE(QFileInfo::exists(store::OwnerFilePath(app)));
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: NONE");

    // File/New, Client ID.
    fileNew();
    EXPECT_EQ(m->GuideText(), guide::Stage0);
    ClientWindow* c = open<ClientWindow>("GoClient");
    ASSERT_TRUE(c);
    const QString client[] = {"", "harbor offices", "1 Pier Road", "Portland", "ME", "04101", "2075550199",
                              "Dana Cole", "Third floor"};
    for (int i = 1; i <= 8; ++i)
        enter(&c->DatClient[i], client[i], i < 8 ? static_cast<QWidget*>(&c->DatClient[i + 1]) : c->DTPicker1);
    dlg.answer(Answer::Ok, "You should create a data file with File/Save As.");
    user::Click(c->CmdDone);
    expectClosed<ClientWindow>("client window");
    EXPECT_EQ(store::St().ProjectStage, 1);
    EXPECT_EQ(store::Prj().ClientData[1], "HARBOR OFFICES");
    EXPECT_EQ(m->GuideText(), guide::Stage1);

    // Save As, as the information box said.
    const QString first = app + "/Harbor.rck";
    saveAs(first);
    EXPECT_TRUE(QFileInfo::exists(first));
    // the program keeps its name; the file is named as it is spelled on disk
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: Harbor.rck");
    EXPECT_TRUE(enabled("GoSave"));

    // System Size: two zones on one channel, in a rack cabinet.
    ASSERT_NO_FATAL_FAILURE(
        chooseSmallSystem({store::SysTwoZone, 1, 3, {30, 24}}, {{Answer::Yes, "Save results to Harbor.rck?"}}));
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(m->GuideText(), guide::Stage2Rack);
    EXPECT_TRUE(enabled("GoLayout"));
    EXPECT_FALSE(enabled("DoCost"));
    const store::ProjectRecord designed = store::Prj();
    EXPECT_EQ(designed.SystemType, 4);
    EXPECT_EQ(designed.MountingOption, 3);
    EXPECT_EQ(designed.ZoneSpkrCount[1], 30);
    EXPECT_EQ(designed.ZoneSpkrCount[2], 24);
    EXPECT_EQ(designed.TotalSpkrs, 54);
    EXPECT_GT(designed.AmpRow, 0);
    EXPECT_GT(designed.AmpQty, 0);
    EXPECT_GT(designed.GenRow, 0);

    // Save As to a new file, File/New, and that file opened again.
    const QString second = app + "/HARBOR2.RCK";
    saveAs(second);
    ASSERT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: HARBOR2.RCK");
    fileNew();
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_EQ(store::Prj().SystemType, 0);
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: NONE");
    EXPECT_FALSE(enabled("GoSave"));

    openLocal("HARBOR2.RCK");
    EXPECT_EQ(store::St().ProjectStage, 2);
    EXPECT_EQ(store::Run().ProjectFileName, "HARBOR2.RCK");
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: HARBOR2.RCK");
    EXPECT_TRUE(store::Prj() == designed);
    EXPECT_EQ(store::Prj().ClientData[1], "HARBOR OFFICES");
    EXPECT_EQ(store::Prj().AmpRow, designed.AmpRow);
    EXPECT_EQ(store::Prj().MountClass, designed.MountClass);
    EXPECT_EQ(m->GuideText(), guide::Stage2Rack);
    EXPECT_TRUE(enabled("GoSave"));
    EXPECT_TRUE(enabled("GoLayout"));

    // System Size shows the design as saved; Done without changes changes nothing.
    SystemSizeWindow* s = open<SystemSizeWindow>("GoSysSize");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "Small System, 1 Channel, 2 Zone");
    EXPECT_EQ(s->TxtSmallSpkr[1].text(), "30");
    EXPECT_EQ(s->TxtSmallSpkr[2].text(), "24");
    EXPECT_TRUE(s->OptShelf[3].value());
    EXPECT_TRUE(s->OptSmall[1].value());
    EXPECT_FALSE(s->CmdDone->isEnabled());
    ASSERT_TRUE(s->CmdCloseSmall->isEnabled());
    user::Click(s->CmdCloseSmall);
    user::ProcessEvents();
    ASSERT_TRUE(s->CmdDone->isEnabled()) << s->LabNote->text().toStdString();
    clickDone(s, {{Answer::No, "Save results to HARBOR2.RCK?"}}, "System Size again");
    EXPECT_TRUE(store::Prj() == designed);
    EXPECT_EQ(store::St().ProjectStage, 2);

    // Default Data's Done saves the open project, then closes it.
    dd = open<DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(dd);
    dd->SSTab1->setCurrentIndex(2);
    user::ProcessEvents();
    enter(&dd->Txtuser[1], "55", &dd->Txtuser[2]);
    user::Click(dd->CmdDone);
    expectClosed<DefaultDataWindow>("Default Data with a project open");
    EXPECT_EQ(store::St().ProjectStage, 0);
    EXPECT_EQ(store::Prj().SystemType, 0);
    EXPECT_EQ(m->Caption(), "VUDUDUV EVAVIZ OZIVER BY QUIET WORKS INC  Current File: NONE");
    EXPECT_EQ(m->GuideText(), guide::Stage0);
    EXPECT_FALSE(enabled("GoSave"));
    EXPECT_FALSE(enabled("GoSysSize"));
    openLocal("HARBOR2.RCK");
    EXPECT_EQ(store::Prj().TotalSpkrs, 54);
    EXPECT_EQ(store::Prj().AmpRow, designed.AmpRow);
    EXPECT_FLOAT_EQ(store::Prj().DefLaborRate, 55);
    EXPECT_EQ(m->GuideText(), guide::Stage2Rack);
}
