// The drawing scale through a real job: zones of a large design measured on
// a drawing one after the other from the zoning window, the project saved
// and opened again. The scale belongs to the project: it is offered in every
// zone, saved with the project and offered again after reopening; an
// emptied reference box stores nothing. A new design starts with its note
// and no dimension box holding the focus, so the first click acts. A scale
// with sixteenths of an inch is kept whole: filling the designer's lists on
// each activation chooses nothing, so no later zone, no stored zone opened
// again and no save loses the fraction.
#include <QApplication>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "support/e2e_fixture.h"
#include "store/codes.h"
#include "arrays/ui/conditions_panel.h"

namespace {

namespace user = platform::user;
using arrays::SpkrArrayWindow;
using config::ZoningWindow;
using platform::Answer;

class DrawingScaleEndToEnd : public e2e::EndToEnd {
protected:
    SpkrArrayWindow* designer() { return static_cast<SpkrArrayWindow*>(arrays::DesignerWindow()); }

    // A new project's large system of three masking zones on one channel,
    // the zoning window open.
    void startThreeZones(ZoningWindow*& w)
    {
        writeProgramFiles(1);
        ASSERT_TRUE(startWithClient("harbor offices"));
        ASSERT_NO_FATAL_FAILURE(chooseLargeSystem());
        w = openFunctions();
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(setChannels(w, 2, {store::FuncMaskingOnly}));
        enterZones(w, {{1, 21}, {1, 22}, {1, 23}});
    }

    // The zoning window's Done, its questions answered Yes.
    void closeZoning(ZoningWindow* w)
    {
        dlg.setAutoOk(true);
        dlg.answer(Answer::Yes);
        user::Click(w->CmdDone);
        user::ProcessEvents();
        dlg.setAutoOk(false);
        ASSERT_FALSE(platform::IsFormLoaded<ZoningWindow>()) << dlg.texts().join("|").toStdString();
    }

    // The zone's row double-clicked in the zoning window: the designer.
    SpkrArrayWindow* openZone(ZoningWindow* w, int z)
    {
        dlg.clear();
        user::DoubleClick(&w->TxtNr[z]);
        user::ProcessEvents();
        SpkrArrayWindow* d = designer();
        EXPECT_TRUE(d && d->isVisible());
        if (d) user::ActivateWindow(d);
        return d;
    }

    // Nothing of the dimension entry holds the focus.
    static void expectNoDimensionBoxFocused(SpkrArrayWindow* d)
    {
        QWidget* f = QApplication::focusWidget();
        std::vector<QWidget*> boxes = {d->TxtInch, d->TxtFeet, d->ComboInch};
        for (int k = 1; k <= 6; ++k) {
            boxes.push_back(&d->DatFeet[k]);
            boxes.push_back(&d->TxtItoF[k]);
            boxes.push_back(&d->ComboItoF[k]);
        }
        for (QWidget* b : boxes) EXPECT_NE(f, b) << b->objectName().toStdString();
    }

    // A room measured on the drawing in whole inches and the feet the
    // scale in force makes of it.
    struct Room {
        const char *length, *width;
        int16_t lengthFeet, widthFeet;
    };

    // The room measured on the drawing with the scale in force (by default
    // 1 inch to 8 feet: 8 x 4 inches), "Close", above a suspended ceiling,
    // Create Array, Done.
    void measureAndFinish(SpkrArrayWindow* d, int z, const Room& room = {"8", "4", 64, 32})
    {
        user::Type(&d->TxtItoF[1], room.length);
        user::Type(&d->TxtItoF[2], room.width);
        EXPECT_EQ(store::Wk().RoomLeng[z], room.lengthFeet);
        EXPECT_EQ(store::Wk().RoomWidth[z], room.widthFeet);
        user::Click(d->CmdData);
        ASSERT_TRUE(d->Conditions->FramMasking->isVisible());
        user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
        d->Conditions->ListPlenum->SetListIndex(store::PlenumOneToThree - 1);
        d->Conditions->ListCeil->SetListIndex(store::MaterialMineralTile - 1);
        d->Conditions->ListCeilHt->SetListIndex(store::CeilBelow12 - 1);
        ASSERT_TRUE(d->CmdCalculate->isEnabled());
        user::Click(d->CmdCalculate);
        ASSERT_GT(store::Wk().ZoneArraySpkrs[z], 0);
        user::Click(d->CmdDone);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
    }

    // A drawing scale as the user enters it: whole inches, sixteenths (the
    // list's entry), feet; what the designer shows and keeps of it, and a
    // room measured with it.
    struct Scale {
        const char* what;
        const char *inches, *fraction, *feet;
        int sixteenths;
        const char* totalInches;  // the reference in inches as shown
        float refInches, refFraction, refFeet;
        Room room;
    };

    // Zone z's drawing scale entered as a user would: "Have Drawing", the
    // whole inches, the sixteenths chosen in their list, the feet, Enter.
    static void enterScale(SpkrArrayWindow* d, const Scale& sc)
    {
        user::Click(&d->OptDimension[2]);
        EXPECT_EQ(d->LabNote->text(), "Enter reference dimensions.");
        user::Type(d->TxtInch, sc.inches);
        user::Focus(d->ComboInch);
        d->ComboInch->setCurrentIndex(sc.sixteenths);
        EXPECT_EQ(d->ComboInch->currentText(), sc.fraction);
        user::Type(d->TxtFeet, sc.feet);
        user::Key(d->TxtFeet, Qt::Key_Return);
        EXPECT_EQ(d->LabRefInch->text(), sc.totalInches);
        EXPECT_TRUE(d->FramRmShape->isEnabled());
    }

    // The whole scale in a record: the edit buffer or the project.
    static void expectScaleKept(const store::ProjectRecord& r, const Scale& sc)
    {
        EXPECT_FLOAT_EQ(r.RefInches, sc.refInches);
        EXPECT_FLOAT_EQ(r.RefFraction, sc.refFraction);
        EXPECT_FLOAT_EQ(r.RefFeet, sc.refFeet);
    }

    // "Have Drawing" chosen with a fractional scale known: the whole of it
    // is shown and applied at once.
    static void expectScaleOffered(SpkrArrayWindow* d, const Scale& sc)
    {
        user::Click(&d->OptDimension[2]);
        EXPECT_EQ(d->TxtInch->text(), sc.inches);
        EXPECT_EQ(d->ComboInch->currentText(), sc.fraction);
        EXPECT_EQ(d->TxtFeet->text(), sc.feet);
        EXPECT_EQ(d->LabRefInch->text(), sc.totalInches);
        EXPECT_TRUE(d->FramRmShape->isEnabled());
        EXPECT_EQ(d->LabNote->text(), "Choose room shape.");
        expectScaleKept(store::Wk(), sc);
    }

    // "Have Drawing" chosen with the scale known: the reference boxes show
    // it and it is applied at once (the room shape can be chosen).
    static void expectScaleOffered(SpkrArrayWindow* d)
    {
        user::Click(&d->OptDimension[2]);
        EXPECT_EQ(d->TxtInch->text(), "2");
        EXPECT_EQ(d->ComboInch->currentText(), "0");
        EXPECT_EQ(d->TxtFeet->text(), "16");
        EXPECT_EQ(d->LabRefInch->text(), "2.0000");
        EXPECT_TRUE(d->FramRmShape->isEnabled());
        EXPECT_EQ(d->LabNote->text(), "Choose room shape.");
        EXPECT_FLOAT_EQ(store::Wk().RefInches, 2);
        EXPECT_FLOAT_EQ(store::Wk().RefFeet, 16);
    }
};

TEST_F(DrawingScaleEndToEnd, TheScaleStaysWithTheProjectAndTheFirstClickOfTheNextZoneActs)
{
    ZoningWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(startThreeZones(w));

    // Zone 1: the scale entered, 2 in = 16 ft.
    SpkrArrayWindow* d = openZone(w, 1);
    ASSERT_TRUE(d);
    user::Click(&d->OptDimension[2]);
    EXPECT_EQ(d->LabNote->text(), "Enter reference dimensions.");
    user::Type(d->TxtInch, "2");
    user::Type(d->TxtFeet, "16");
    user::Key(d->TxtFeet, Qt::Key_Return);
    ASSERT_TRUE(d->FramRmShape->isEnabled());
    ASSERT_NO_FATAL_FAILURE(measureAndFinish(d, 1));
    EXPECT_FLOAT_EQ(store::Prj().RefInches, 2);
    EXPECT_FLOAT_EQ(store::Prj().RefFeet, 16);

    // Zone 2: a fresh design, its note, no dimension box holding the focus;
    // the first click chooses the room shape, the next the drawing method,
    // which offers the project's scale.
    d = openZone(w, 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->LabNote->text(), "Choose the dimensioning method and the room shape.");
    expectNoDimensionBoxFocused(d);
    EXPECT_FLOAT_EQ(store::Wk().RefInches, 2);
    user::Click(&d->OptRM[store::ShapeLeftTriangle]);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(store::Wk().RoomShape[2], store::ShapeLeftTriangle);
    user::Click(&d->OptRM[store::ShapeRect]);
    EXPECT_EQ(store::Wk().RoomShape[2], store::ShapeRect);
    expectScaleOffered(d);
    ASSERT_NO_FATAL_FAILURE(measureAndFinish(d, 2));
    EXPECT_FLOAT_EQ(store::Prj().RefInches, 2);
    EXPECT_FLOAT_EQ(store::Prj().RefFeet, 16);

    // The zoning window's Done; saved, File/New, opened again.
    ASSERT_NO_FATAL_FAILURE(closeZoning(w));
    EXPECT_FLOAT_EQ(store::Prj().RefInches, 2);
    saveAs(app + "/HARBOR.RCK");
    fileNew();
    EXPECT_FLOAT_EQ(store::Prj().RefInches, 0);
    openLocal("HARBOR.RCK");
    EXPECT_FLOAT_EQ(store::Prj().RefInches, 2);
    EXPECT_FLOAT_EQ(store::Prj().RefFraction, 0);
    EXPECT_FLOAT_EQ(store::Prj().RefFeet, 16);

    // Zone 3 after reopening: the first click on the method acts and offers
    // the scale; an emptied reference box is refused and stores nothing.
    w = openFunctions();
    ASSERT_TRUE(w);
    d = openZone(w, 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->LabNote->text(), "Choose the dimensioning method and the room shape.");
    expectNoDimensionBoxFocused(d);
    expectScaleOffered(d);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    user::Focus(d->TxtInch);
    d->TxtInch->selectAll();
    user::Key(d->TxtInch, Qt::Key_Delete);
    EXPECT_EQ(d->TxtInch->text(), "");
    EXPECT_FLOAT_EQ(store::Wk().RefInches, 2);
    EXPECT_TRUE(d->FramRmShape->isEnabled());
    user::Type(d->TxtInch, "4");  // a new scale, 4 in = 16 ft, is taken
    EXPECT_FLOAT_EQ(store::Wk().RefInches, 4);
    user::Type(&d->TxtItoF[1], "8");
    EXPECT_EQ(store::Wk().RoomLeng[3], 32);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// A scale with sixteenths through three zones, a stored zone opened again,
// and a save and reopen: every later zone offers and applies the whole scale
// (1 1/2 in = 12 ft was offered as 1 in = 12 ft, 1/8 in = 1 ft not at all),
// and no Done writes a lost fraction back into the project.
class FractionalScale : public DrawingScaleEndToEnd, public ::testing::WithParamInterface<int> {
protected:
    static const Scale& scale()
    {
        static const Scale scales[] = {
            {"1 1/2 in = 12 ft", "1", "1/2", "12", 8, "1.5000", 1, 0.5f, 12, {"5", "3", 40, 24}},
            {"1/8 in = 1 ft", "0", "1/8", "1", 2, "0.1250", 0, 0.125f, 1, {"5", "3", 40, 24}},
            {"3/16 in = 1 ft", "0", "3/16", "1", 3, "0.1875", 0, 0.1875f, 1, {"6", "3", 32, 16}},
        };
        return scales[GetParam()];
    }
};

TEST_P(FractionalScale, IsKeptWholeInEveryZoneAndAfterReopening)
{
    const Scale& sc = scale();
    SCOPED_TRACE(sc.what);
    ZoningWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(startThreeZones(w));

    // Zone 1: the scale entered and a room measured with it.
    SpkrArrayWindow* d = openZone(w, 1);
    ASSERT_TRUE(d);
    ASSERT_NO_FATAL_FAILURE(enterScale(d, sc));
    ASSERT_NO_FATAL_FAILURE(measureAndFinish(d, 1, sc.room));
    expectScaleKept(store::Prj(), sc);

    // Zone 2: the whole scale offered and applied.
    d = openZone(w, 2);
    ASSERT_TRUE(d);
    expectScaleKept(store::Wk(), sc);
    expectScaleOffered(d, sc);
    ASSERT_NO_FATAL_FAILURE(measureAndFinish(d, 2, sc.room));
    expectScaleKept(store::Prj(), sc);

    // Zone 1 opened again (a stored zone) and Done: the scale stays.
    d = openZone(w, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->CmdDone->isEnabled());
    expectScaleKept(store::Wk(), sc);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    expectScaleKept(store::Prj(), sc);
    EXPECT_EQ(store::Prj().RoomLeng[1], sc.room.lengthFeet);

    // The zoning window's Done; saved, File/New, opened again.
    ASSERT_NO_FATAL_FAILURE(closeZoning(w));
    saveAs(app + "/HARBOR.RCK");
    fileNew();
    EXPECT_FLOAT_EQ(store::Prj().RefFraction, 0);
    openLocal("HARBOR.RCK");
    expectScaleKept(store::Prj(), sc);

    // Zone 3 after reopening: offered and applied whole.
    w = openFunctions();
    ASSERT_TRUE(w);
    d = openZone(w, 3);
    ASSERT_TRUE(d);
    expectScaleOffered(d, sc);
    ASSERT_NO_FATAL_FAILURE(measureAndFinish(d, 3, sc.room));
    expectScaleKept(store::Prj(), sc);
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Drawing, FractionalScale, ::testing::Values(0, 1, 2));

} // namespace
