// The array designer driven as a user would: zones handed over by every
// caller code, new designs in feet and from a drawing, conditions, Create
// Array, density, deletions by clicks on the plan, added speakers, the
// maximum check, Done and Cancel, and stored zones opened again.
#include <QApplication>
#include <QImage>

#include <vector>

#include "arrays/designer_help.h"
#include "arrays/dimension_rules.h"
#include "arrays/designer_fixture.h"
#include "platform/numbers.h"
#include "arrays/ui/conditions_panel.h"

namespace designer_test {
namespace {

TEST_F(DesignerTest, NewZoneOpensWithDimensionsAndShapeOnly)
{
    HandOver(3, store::CallerZoning);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(caller.isVisible());
    EXPECT_EQ(d->windowTitle(), "Masking or Paging Speaker Array for Zone  3");
    EXPECT_EQ(d->LabNote->text(), "Choose the dimensioning method and the room shape.");
    EXPECT_TRUE(d->FramDimension->isVisible());
    EXPECT_TRUE(d->FramRmShape->isVisible());
    EXPECT_TRUE(d->FramFeet->isVisible());
    EXPECT_FALSE(d->Conditions->FramMasking->isVisible());
    EXPECT_FALSE(d->OptRM[8].isVisible());
    EXPECT_EQ(d->FramRmPic->title(), "Rectangular Room");
    EXPECT_EQ(d->OptRM[1].palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(d->OptRM[2].palette().color(QPalette::Window), QColor(0, 255, 255));
    for (QWidget* b : {d->CmdCalculate, d->CmdPlus, d->CmdMinus, d->CmdDone, d->CmdAdd, d->CmdUndelete})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(store::Wk().RoomShape[3], store::ShapeRect);
}

TEST_F(DesignerTest, CaptionFollowsTheChannelFunction)
{
    store::Prj().ChanFunction[1] = 4;  // Ceiling Page
    HandOver(3, store::CallerZoning);
    EXPECT_EQ(d->windowTitle(), "Paging Speaker Array for Zone  3");
    // A new zone offers all four locations whatever its channel's function.
    EXPECT_TRUE(d->Conditions->OptMask[1].isEnabled());
    EXPECT_TRUE(d->Conditions->OptMask[4].isEnabled());
}

// A rectangle in feet, conditions, Create Array, Done back to the caller
// with the count, for every caller code.
TEST_F(DesignerTest, DoneHandsTheCountBackToEachCaller)
{
    const struct {
        int16_t code;
        int zone;
        int16_t system;
    } cases[] = {{store::CallerSystemSize, 1, store::SysOneZone},     {store::CallerZoning, 3, store::SysLarge},
                 {store::CallerTwoZoneFirst, 1, store::SysTwoZone},   {store::CallerRaveVezudu2, 1, store::SysRaveVezudu2},
                 {5, 1, store::SysMultiZone},                         {10, 6, store::SysMultiZone},
                 {store::CallerTwoZoneSecond, 2, store::SysTwoZone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        store::Prj().SystemType = c.system;
        store::Prj().SmallGenOption = 1;
        store::Prj().ZoneSpkrLocation[c.zone] = 0;
        caller.resumedCount = -1;
        HandOver(c.zone, c.code);
        RoomInFeet(store::ShapeRect, 60, 30);
        ASSERT_TRUE(d->Conditions->FramMasking->isVisible());
        AboveCeiling();
        ASSERT_TRUE(d->CmdCalculate->isEnabled());
        user::Click(d->CmdCalculate);
        const int16_t count = store::Wk().ZoneArraySpkrs[c.zone];
        ASSERT_GT(count, 0);
        EXPECT_EQ(count, store::Wk().SubALengCount[c.zone] * store::Wk().SubAWidthCount[c.zone]);
        ASSERT_TRUE(d->CmdDone->isEnabled());
        user::Click(d->CmdDone);
        user::ProcessEvents();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(caller.resumedCount, count);
        EXPECT_EQ(store::Prj().ZoneSpkrCount[c.zone], count);
        EXPECT_EQ(store::Prj().ZoneSpkrLocation[c.zone], store::LocAboveCeiling);
        if (c.code == store::CallerRaveVezudu2) {
            EXPECT_EQ(store::Prj().TotalSpkrs, count);
        }
        EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
    }
}

TEST_F(DesignerTest, EveryShapeInFeetIsLaidOut)
{
    const struct {
        int16_t shape;
        int L, W, e3, e4, e5, e6;
    } rooms[] = {{store::ShapeRect, 80, 50, 0, 0, 0, 0},           {store::ShapeUpperLeftNotch, 80, 50, 30, 20, 0, 0},
                 {store::ShapeUpperRightNotch, 80, 50, 30, 20, 0, 0}, {store::ShapeLowerLeftNotch, 80, 50, 30, 20, 0, 0},
                 {store::ShapeLowerRightNotch, 80, 50, 30, 20, 0, 0}, {store::ShapeLeftTriangle, 80, 50, 0, 0, 0, 0},
                 {store::ShapeCore, 80, 50, 20, 10, 20, 15}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.shape);
        store::Prj().ZoneSpkrLocation[3] = 0;
        HandOver(3, store::CallerZoning);
        RoomInFeet(r.shape, r.L, r.W, r.e3, r.e4, r.e5, r.e6);
        ASSERT_TRUE(d->Conditions->FramMasking->isVisible()) << d->LabNote->text().toStdString();
        EXPECT_EQ(store::Wk().RoomShape[3], r.shape);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        EXPECT_GT(store::Wk().ZoneArraySpkrs[3], 0);
        EXPECT_EQ(int(Symbols().size()), store::Wk().ZoneArraySpkrs[3]);
        EXPECT_EQ(d->PicRoom->MousePointer(), platform::MousePointer::Crosshair);
        // Each symbol is black on the picture, where a click finds it.
        for (const QPointF& p : Symbols()) {
            const auto c = d->PicRoom->Point(p.x(), p.y());
            ASSERT_TRUE(c.has_value());
            EXPECT_EQ(*c, QColor(Qt::black));
        }
        user::Click(d->CmdCancel);
        user::ProcessEvents();
    }
}

TEST_F(DesignerTest, ShapeChoiceNamesTheEntriesAndShowsItsPicture)
{
    HandOver(3, store::CallerZoning);
    user::Click(&d->OptRM[store::ShapeCore]);
    EXPECT_EQ(d->FramItoF[3].title(), "Core Length");
    EXPECT_EQ(d->FramItoF[6].title(), "Width Position");
    EXPECT_EQ(d->FramRmPic->title(), "Room with Central Core.");
    EXPECT_EQ(d->LabNote->text(), "Enter the room length and width and core dimensions.");
    // The picture file was painted (not all white).
    const QImage& img = d->PicShape->Image();
    bool painted = false;
    for (int y = 0; y < img.height() && !painted; y += 4)
        for (int x = 0; x < img.width() && !painted; x += 4) painted = img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(painted);
    user::Click(&d->OptRM[store::ShapeUpperLeftNotch]);
    EXPECT_EQ(d->FramItoF[3].title(), "Exclusion Length");
    EXPECT_EQ(d->FramItoF[5].title(), "Length Position");
    EXPECT_EQ(platform::WidthTw(d->FramFeet), 4275);
}

TEST_F(DesignerTest, MissingPictureLeavesTheWindowUsable)
{
    store::Run().AppPath = "/nonexistent-folder";
    HandOver(3, store::CallerZoning);
    user::Click(&d->OptRM[store::ShapeLeftTriangle]);
    EXPECT_EQ(d->FramRmPic->title(), "Left Triangular Room");
    RoomInFeet(store::ShapeLeftTriangle, 40, 30);
    EXPECT_TRUE(d->Conditions->FramMasking->isVisible());
}

TEST_F(DesignerTest, FeetEntryMessagesAndClose)
{
    HandOver(3, store::CallerZoning);
    dlg.answer(Answer::Ok, " The length and width dimensions have been switched.");
    Feet(2, "50");
    EXPECT_EQ(store::Wk().RoomLeng[3], 50);
    EXPECT_EQ(d->DatFeet[1].text().trimmed(), "50");
    dlg.answer(Answer::Ok, "One or more of the required dimensions are missing. Please correct.");
    user::Click(d->CmdData);
    EXPECT_FALSE(d->Conditions->FramMasking->isVisible());
    // A letter typed at the end is taken back at once.
    Feet(2, "3x");
    EXPECT_EQ(d->DatFeet[2].text(), "3");
    Feet(2, "30");
    user::Click(d->CmdData);
    EXPECT_TRUE(d->Conditions->FramMasking->isVisible());
    EXPECT_EQ(platform::HeightTw(d->PicRoom), 3120);
}

// Walks the dimension boxes with the keyboard as a user does: click the
// length box, then type each value and press Tab (or Enter after the last
// one) into whatever box holds the focus. Every box reached is one the user
// can see, and the key after the shape's last box lands on "Close", never in
// an entry the shape does not use.
TEST_F(DesignerTest, TabAndEnterWalkOnlyTheBoxesOfTheShape)
{
    const auto shown = [](QWidget* w) { return w && w->isVisible() && !w->visibleRegion().isEmpty(); };
    const struct {
        int16_t shape;
        int lastKey;
        std::vector<QString> values;  // typed into entries 1, 2, ... in turn
    } cases[] = {
        {store::ShapeRect, Qt::Key_Tab, {"60", "40"}},
        {store::ShapeRect, Qt::Key_Return, {"60", "40"}},
        {store::ShapeLeftTriangle, Qt::Key_Tab, {"60", "40"}},
        {store::ShapeLowerRightNotch, Qt::Key_Tab, {"60", "40", "20", "10"}},
        {store::ShapeCore, Qt::Key_Tab, {"60", "40", "20", "10", "15", "12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " key " << c.lastKey);
        store::Prj().ZoneSpkrLocation[3] = 0;
        HandOver(3, store::CallerZoning);
        if (c.shape != store::ShapeRect) user::Click(&d->OptRM[c.shape]);
        ASSERT_TRUE(user::Focus(&d->DatFeet[1]));
        const int used = int(c.values.size());
        for (int k = 1; k <= used; ++k) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_EQ(at, &d->DatFeet[k]) << "entry " << k;
            ASSERT_TRUE(shown(at)) << "entry " << k;
            EXPECT_EQ(d->LabNote->text(), arrays::FeetEntryPrompt(k, c.shape));
            user::Type(at, c.values[size_t(k - 1)]);
            user::Key(at, k == used ? c.lastKey : int(Qt::Key_Tab));
        }
        QWidget* after = QApplication::focusWidget();
        EXPECT_EQ(after, static_cast<QWidget*>(d->CmdData));
        EXPECT_TRUE(shown(after));
        if (c.shape == store::ShapeRect || c.shape == store::ShapeLeftTriangle) {
            EXPECT_FALSE(d->LabNote->text().contains("exclusion")) << d->LabNote->text().toStdString();
        }
        // The entries the shape does not use are out of reach.
        for (int k = used + 1; k <= 6; ++k) EXPECT_FALSE(d->DatFeet[k].isVisible()) << k;
        for (int k = 1; k <= used; ++k) EXPECT_TRUE(shown(&d->DatFeet[k])) << k;
        EXPECT_EQ(store::Wk().RoomLeng[3], 60);
        EXPECT_EQ(store::Wk().RoomWidth[3], 40);
        if (used < 3) {
            EXPECT_EQ(store::Wk().ExclLeng[3], 0.0f);
        }
        user::Click(d->CmdData);
        EXPECT_TRUE(d->Conditions->FramMasking->isVisible()) << d->LabNote->text().toStdString();
        user::Click(d->CmdCancel);
        user::ProcessEvents();
    }
}

TEST_F(DesignerTest, DimensionsFromAScaledDrawing)
{
    HandOver(3, store::CallerZoning);
    user::Click(&d->OptDimension[2]);
    EXPECT_TRUE(d->FramConvert->isVisible());
    EXPECT_FALSE(d->FramRmShape->isEnabled());
    EXPECT_EQ(d->LabNote->text(), "Enter reference dimensions.");
    user::Type(d->TxtInch, "3");
    d->ComboInch->SetListIndex(8);  // 1/2
    user::Type(d->TxtFeet, "35");
    user::Key(d->TxtFeet, Qt::Key_Return);
    EXPECT_TRUE(d->FramRmShape->isEnabled());
    EXPECT_EQ(d->LabNote->text(), "Choose room shape.");
    user::Type(&d->TxtItoF[1], "6");
    d->ComboItoF[1].SetListIndex(6);  // 3/8: 6.375 in = 63.75 ft
    EXPECT_EQ(store::Wk().RoomLeng[3], 64);
    EXPECT_EQ(d->DatFeet[1].text(), "64");
    user::Type(&d->TxtItoF[2], "3");
    EXPECT_EQ(store::Wk().RoomWidth[3], 30);
    // A width measured longer than the length is refused.
    dlg.answer(Answer::Ok, "The room width is greater than the length.");
    user::Type(&d->TxtItoF[2], "0");  // 30 inches
    EXPECT_EQ(store::Wk().RoomWidth[3], 0);
    EXPECT_EQ(d->DatFeet[2].text(), "");
    testui::TypeOver(&d->TxtItoF[2], "3");
    EXPECT_EQ(store::Wk().RoomWidth[3], 30);
    user::Click(d->CmdData);
    ASSERT_TRUE(d->Conditions->FramMasking->isVisible());
    AboveCeiling();
    user::Click(d->CmdCalculate);
    EXPECT_GT(store::Wk().ZoneArraySpkrs[3], 0);
    EXPECT_FLOAT_EQ(store::Wk().RefFeet, 35);
}

// Every room shape measured on a drawing of 1 inch to 10 feet.
TEST_F(DesignerTest, EveryShapeFromADrawing)
{
    const struct {
        int16_t shape;
        const char* whole[6];
        int sixteenths[6];  // list item, -1 none
        int feet[6];
    } rooms[] = {
        {store::ShapeRect, {"8", "5"}, {-1, -1}, {80, 50}},
        {store::ShapeUpperLeftNotch, {"8", "5", "3", "2"}, {-1, -1, -1, -1}, {80, 50, 30, 20}},
        {store::ShapeUpperRightNotch, {"8", "5", "3", "2"}, {-1, -1, -1, -1}, {80, 50, 30, 20}},
        {store::ShapeLowerLeftNotch, {"8", "5", "3", "2"}, {-1, -1, -1, -1}, {80, 50, 30, 20}},
        {store::ShapeLowerRightNotch, {"8", "5", "3", "2"}, {-1, -1, -1, -1}, {80, 50, 30, 20}},
        {store::ShapeLeftTriangle, {"8", "5"}, {-1, -1}, {80, 50}},
        {store::ShapeCore, {"8", "5", "2", "1", "2", "1"}, {-1, -1, -1, -1, -1, 8}, {80, 50, 20, 10, 20, 15}},
    };
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.shape);
        store::Prj().ZoneSpkrLocation[3] = 0;
        store::Prj().RefInches = 0;
        store::Prj().RefFeet = 0;
        HandOver(3, store::CallerZoning);
        user::Click(&d->OptDimension[2]);
        user::Type(d->TxtInch, "1");
        user::Type(d->TxtFeet, "10");
        user::Key(d->TxtFeet, Qt::Key_Return);
        ASSERT_TRUE(d->FramRmShape->isEnabled());
        if (r.shape != store::ShapeRect) user::Click(&d->OptRM[r.shape]);
        for (int k = 1; k <= 6 && r.whole[k - 1]; ++k) {
            user::Type(&d->TxtItoF[k], r.whole[k - 1]);
            if (r.sixteenths[k - 1] >= 0) d->ComboItoF[k].SetListIndex(r.sixteenths[k - 1]);
            EXPECT_EQ(d->DatFeet[k].text(), QString::number(r.feet[k - 1])) << k;
        }
        user::Click(d->CmdData);
        ASSERT_TRUE(d->Conditions->FramMasking->isVisible());
        EXPECT_EQ(store::Wk().RoomLeng[3], 80);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        EXPECT_GT(store::Wk().ZoneArraySpkrs[3], 0);
        EXPECT_EQ(int(Symbols().size()), store::Wk().ZoneArraySpkrs[3]);
        user::Click(d->CmdDone);
        EXPECT_FLOAT_EQ(store::Prj().RefFeet, 10);  // the scale is kept with the project
    }
}

TEST_F(DesignerTest, DeletionByClicksAndClearDeletions)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const int16_t full = store::Wk().ZoneArraySpkrs[3];
    const auto symbols = Symbols();
    ASSERT_GE(symbols.size(), 3u);

    // Between symbols: nothing.
    EXPECT_TRUE(user::MouseDownAt(d->PicRoom, 0.2, 0.2));
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full);

    // The readout follows the pointer, the hint shows over a symbol.
    user::MouseMoveAt(d->PicRoom, symbols[0].x(), symbols[0].y());
    EXPECT_TRUE(d->LabDelete->isVisible());
    EXPECT_TRUE(d->LabX->isVisible());
    EXPECT_EQ(d->LabX->text(), platform::NumText(platform::RoundHalfEven(symbols[0].x())));

    user::MouseDownAt(d->PicRoom, symbols[0].x(), symbols[0].y());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full - 1);
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 1);
    EXPECT_TRUE(d->CmdUndelete->isEnabled());
    EXPECT_TRUE(d->LabList[5].text().contains(QString("There are %1").arg(full - 1)));

    // The same symbol again (a black pixel next to the red mark).
    dlg.answer(Answer::Ok, "This speaker has already been deleted.");
    user::MouseDownAt(d->PicRoom, symbols[0].x() - 1, symbols[0].y());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full - 1);

    user::MouseDownAt(d->PicRoom, symbols[1].x(), symbols[1].y());
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 2);

    user::Click(d->CmdUndelete);
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full);
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 0);
    EXPECT_FALSE(d->CmdUndelete->isEnabled());
}

TEST_F(DesignerTest, LastSpeakerCannotBeDeleted)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 10, 10);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    ASSERT_EQ(store::Wk().ZoneArraySpkrs[3], 1);
    const auto s = Symbols();
    dlg.answer(Answer::Ok, "All speakers cannot be deleted from this array.");
    user::MouseDownAt(d->PicRoom, s[0].x(), s[0].y());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], 1);
    EXPECT_EQ(dlg.shown.back().icon, platform::Icon::Critical);
}

// Deletions and added speakers survive Done; opening the zone again draws
// the marks, and Cancel afterwards changes nothing.
TEST_F(DesignerTest, StoredZoneComesBackWithDeletionsAndAddedSpeakers)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    const int16_t full = store::Wk().ZoneArraySpkrs[3];
    const auto s = Symbols();
    for (int i = 0; i < 3; ++i) user::MouseDownAt(d->PicRoom, s[i].x(), s[i].y());
    user::Click(d->CmdAdd);
    EXPECT_TRUE(d->FramAdd->isVisible());
    d->ComboAdd->SetListIndex(3);
    EXPECT_EQ(d->LabNote->text(), " 3 speakers will be added to the equipment list.");
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], 4);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().ZoneSpkrCount[3], full - 3 + 3);
    EXPECT_EQ(store::Prj().ZoneArraySpkrs[3], full - 3);

    HandOver(3, store::CallerZoning);
    EXPECT_FALSE(d->FramDimension->isVisible());
    EXPECT_TRUE(d->FramAdd->isVisible());
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full - 3);
    EXPECT_TRUE(d->CmdUndelete->isEnabled());
    EXPECT_FALSE(d->Conditions->FramMasking->isEnabled());
    EXPECT_TRUE(d->Conditions->OptMask[1].isChecked());
    // The red marks are on the picture again.
    const auto red = d->PicRoom->Point(store::Wk().DelSpkrX[3][1] + 1.5, store::Wk().DelSpkrY[3][1] + 1.5);
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(*red, QColor(255, 0, 0));
    // A fourth deletion becomes entry 4.
    user::MouseDownAt(d->PicRoom, s[5].x(), s[5].y());
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 4);
    // More Spkrs clears the deletions, Cancel drops it all.
    user::Click(d->CmdMinus);
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 0);
    EXPECT_TRUE(d->LabNote1->isVisible());
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(store::Prj().DelSpkrCount[3], 3);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[3], full);
    EXPECT_EQ(caller.resumedCount, full);
}

// A zone started afresh clears the total only where it is the zone's own
// count (the second rave-vezudu's maskers). For every other caller it is the
// whole design's total, which the pricing reads: it survives the new zone and
// Done.
TEST_F(DesignerTest, NewZoneClearsTheTotalOnlyForTheMaskerCount)
{
    const struct {
        int16_t code;
        int zone;
        int16_t system;
    } cases[] = {{store::CallerZoning, 2, store::SysLarge},          {store::CallerSystemSize, 1, store::SysOneZone},
                 {store::CallerTwoZoneSecond, 2, store::SysTwoZone}, {store::CallerMultiZoneFirst + 2, 3, store::SysMultiZone},
                 {store::CallerRaveVezudu2, 1, store::SysRaveVezudu2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        store::Prj().SystemType = c.system;
        store::Prj().SmallGenOption = 1;
        store::Prj().TotalSpkrs = 43;
        store::Prj().ZoneSpkrLocation[c.zone] = 0;
        HandOver(c.zone, c.code);
        const bool maskers = c.code == store::CallerRaveVezudu2;
        EXPECT_EQ(store::Wk().TotalSpkrs, maskers ? 0 : 43);
        RoomInFeet(store::ShapeRect, 60, 30);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        const int16_t count = store::Wk().ZoneArraySpkrs[c.zone];
        ASSERT_GT(count, 0);
        user::Click(d->CmdDone);
        user::ProcessEvents();
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(store::Prj().TotalSpkrs, maskers ? count : 43);
    }
}

// The added-speakers choice is kept by Done's commit and by a Cancel, and
// the zone's count includes the speakers it adds.
TEST_F(DesignerTest, AddedSpeakersChoiceSurvivesDoneAndCancel)
{
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "Done" : "Cancel");
        store::Prj().ZoneAddedSpkrs[3] = 0;
        store::Prj().ZoneSpkrLocation[3] = 0;
        HandOver(3, store::CallerZoning);
        RoomInFeet(store::ShapeRect, 60, 30);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        const int16_t array = store::Wk().ZoneArraySpkrs[3];
        user::Click(d->CmdAdd);
        d->ComboAdd->SetListIndex(3);
        ASSERT_EQ(d->ComboAdd->currentText(), " 3");
        user::Click(done ? d->CmdDone : d->CmdCancel);
        user::ProcessEvents();
        EXPECT_TRUE(caller.isVisible());
        EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], 4);
        if (done) {
            EXPECT_EQ(store::Prj().ZoneSpkrCount[3], array + 3);
        }
    }
}

// Opening the designer fills the Add Speakers list; filling it is no choice,
// so the zone's recorded choice in the project data stays as it was.
TEST_F(DesignerTest, OpeningAStoredZoneKeepsItsRecordedAddedSpeakers)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    store::Prj().ZoneAddedSpkrs[3] = 4;  // as a saved project brings it
    store::Prj().ZoneAddedSpkrs[7] = 9;

    HandOver(3, store::CallerZoning);
    EXPECT_EQ(d->ComboAdd->ListIndex(), -1);
    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[3], 4);
    EXPECT_EQ(store::Prj().ZoneAddedSpkrs[7], 9);
}

// A stored zone whose record no longer gives a layout (damaged dimensions),
// opened after another zone of the same size and conditions was designed
// (so nothing resets the plan on the way): the refusal is shown, the other
// zone's plan is neither drawn nor matched against this zone's deletions,
// the zone's stored values stay, and Done stays off.
TEST_F(DesignerTest, StoredZoneThatCannotBeLaidOutKeepsItsValuesAndCannotBeDone)
{
    const auto design = [this](int z) {
        store::Prj().ZoneChan[z] = 1;
        HandOver(z, store::CallerZoning);
        RoomInFeet(store::ShapeRect, 60, 30);
        user::Click(&d->Conditions->OptMask[store::LocUnderFloor]);
        d->Conditions->ListCavity->SetListIndex(0);
        user::Click(d->CmdCalculate);
    };
    design(5);
    const int16_t full = store::Wk().ZoneArraySpkrs[5];
    const auto s = Symbols();
    ASSERT_GE(s.size(), 3u);
    for (int i = 0; i < 3; ++i) user::MouseDownAt(d->PicRoom, s[i].x(), s[i].y());
    user::Click(d->CmdDone);
    user::ProcessEvents();
    ASSERT_EQ(store::Prj().ZoneArraySpkrs[5], full - 3);
    ASSERT_EQ(store::Prj().DelSpkrCount[5], 3);
    store::Prj().RoomLeng[5] = 0;  // the damage: no dimensions
    store::Prj().RoomWidth[5] = 0;

    design(3);
    ASSERT_EQ(store::Wk().ZoneArraySpkrs[3], full);
    user::Click(d->CmdDone);
    user::ProcessEvents();
    ASSERT_FALSE(Symbols().empty());  // the window still holds zone 3's plan

    const store::ProjectRecord before = store::Prj();
    const auto storedValuesKept = [&before](const store::ProjectRecord& r) {
        EXPECT_EQ(r.ZoneArraySpkrs[5], before.ZoneArraySpkrs[5]);
        EXPECT_EQ(r.ZoneSpkrCount[5], before.ZoneSpkrCount[5]);
        EXPECT_EQ(r.TotalSpkrs, before.TotalSpkrs);
        EXPECT_EQ(r.DelSpkrCount[5], 3);
        EXPECT_TRUE(r.DelSpkrX == before.DelSpkrX && r.DelSpkrY == before.DelSpkrY);
        EXPECT_EQ(r.ZoneArraySpkrs[3], before.ZoneArraySpkrs[3]);
    };
    const char* refusal = "The dimensions of the zone do not leave room for an array. "
                          "Please start a new design and enter them again.";
    dlg.answer(Answer::Ok, refusal);
    HandOver(5, store::CallerZoning);
    ASSERT_FALSE(dlg.shown.empty());
    EXPECT_EQ(dlg.shown.back().text, refusal);
    EXPECT_EQ(store::Wk().ZoneArraySpkrs[5], full - 3);
    storedValuesKept(store::Wk());
    EXPECT_TRUE(Symbols().empty());
    for (const QPointF& p : s) {
        const auto px = d->PicRoom->Point(p.x(), p.y());
        if (px) {
            EXPECT_NE(*px, QColor(Qt::black));
        }
    }
    EXPECT_FALSE(d->CmdDone->isEnabled());
    EXPECT_FALSE(d->CmdUndelete->isEnabled());
    EXPECT_NE(d->PicRoom->MousePointer(), platform::MousePointer::Crosshair);

    user::Click(d->CmdCancel);
    user::ProcessEvents();
    EXPECT_TRUE(caller.isVisible());
    storedValuesKept(store::Prj());
}

TEST_F(DesignerTest, CloseBoxCountsAsCancel)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    user::CloseWindow(d.get());
    user::ProcessEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(store::Prj().RoomLeng[3], 0);
    EXPECT_EQ(store::St().Handoff.ArrayReturn, 0);
}

TEST_F(DesignerTest, NewDesignStartsTheZoneAfresh)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    AboveCeiling();
    user::Click(d->CmdCalculate);
    user::Click(d->CmdDone);
    HandOver(3, store::CallerZoning);
    dlg.answer(Answer::Yes, "Start a new design for Zone 3?");  // the designed room is thrown away
    user::Click(d->CmdNew);
    EXPECT_EQ(store::Wk().ZoneSpkrLocation[3], 0);
    EXPECT_EQ(store::Prj().ZoneSpkrLocation[3], store::LocAboveCeiling);  // until Done
    EXPECT_TRUE(d->FramDimension->isVisible());
    EXPECT_EQ(store::Wk().RoomLeng[3], 0);
    EXPECT_FALSE(d->CmdDone->isEnabled());
}

TEST_F(DesignerTest, MaximumCheckYesAndNo)
{
    for (const Answer a : {Answer::Yes, Answer::No}) {
        store::Prj().ZoneSpkrLocation[3] = 0;
        store::Prj().ZoneTap[3] = 10;  // at most 12 speakers
        store::Prj().ProjectTap = 10;
        HandOver(3, store::CallerZoning);
        RoomInFeet(store::ShapeRect, 100, 80);
        AboveCeiling();
        dlg.answer(a);
        user::Click(d->CmdCalculate);
        ASSERT_FALSE(dlg.shown.empty());
        EXPECT_EQ(dlg.shown.back().title, " Speaker Maximum Exceeded");
        EXPECT_EQ(d->CmdDone->isEnabled(), a == Answer::Yes);
        user::Click(d->CmdCancel);
    }
}

TEST_F(DesignerTest, OpenCeilingAndFloorConditions)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 30);
    dlg.answer(Answer::Yes, "Do you wish white masking speakers?");
    user::Click(&d->Conditions->OptMask[store::LocOpenCeiling]);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[3], store::ModelWhiteMasking);
    EXPECT_FALSE(d->Conditions->FramMasking->isEnabled());
    d->Conditions->ListOpen->SetListIndex(1);
    EXPECT_EQ(store::Wk().ZoneStructHeight[3], 12);
    EXPECT_EQ(d->LabNote->text(), "Press CREATE ARRAY.");
    user::Click(d->CmdCalculate);
    user::Click(d->CmdDone);
    HandOver(3, store::CallerZoning);
    EXPECT_EQ(d->Conditions->ListOpen->ListIndex(), 1);

    store::Prj().ZoneSpkrLocation[4] = 0;
    store::Prj().ZoneChan[4] = 1;
    user::Click(d->CmdCancel);
    HandOver(4, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 40, 30);
    user::Click(&d->Conditions->OptMask[store::LocUnderFloor]);
    EXPECT_EQ(store::Wk().ZoneTap[4], 2);  // from the zoning window
    d->Conditions->ListCavity->SetListIndex(0);
    EXPECT_EQ(store::Wk().ZoneSpkrModel[4], store::ModelLowProfile);
    user::Click(d->CmdCalculate);
    EXPECT_GT(store::Wk().ZoneArraySpkrs[4], 0);
}

TEST_F(DesignerTest, HelpPanelsOpenUnderTheirFrameAndClose)
{
    HandOver(3, store::CallerZoning);
    user::ClickAt(d->FramFeet, QPoint(40, 5));
    ASSERT_TRUE(d->FramInfo->isVisible());
    EXPECT_EQ(d->FramInfo->title(), "Adding Room Dimensions");
    EXPECT_EQ(platform::LeftTw(d->FramInfo), platform::LeftTw(d->FramFeet));
    user::Click(d->FramInfo->info());
    EXPECT_FALSE(d->FramInfo->isVisible());
    user::ClickAt(d->FramDimension, QPoint(40, 5));
    EXPECT_EQ(d->FramInfo->title(), "Choosing the Method of Scaling");
    EXPECT_EQ(arrays::DesignerHelp(arrays::HelpAnchor::Ceiling, store::LocInCeiling, 1, 1).text,
              "Choose the ceiling height.");
}

// A stored room wider than long fits the plan area at one scale.
TEST_F(DesignerTest, WideRoomFitsThePlanArea)
{
    auto& p = store::Prj();
    p.ZoneSpkrLocation[3] = store::LocInCeiling;
    p.ZoneCeilHeight[3] = store::CeilBelow12;
    p.RoomShape[3] = store::ShapeRect;
    p.RoomLeng[3] = 20;
    p.RoomWidth[3] = 80;
    p.ChanFunction[1] = 4;
    HandOver(3, store::CallerZoning);
    EXPECT_LE(platform::HeightTw(d->PicRoom), arrays::PlanAreaHeightTw);
    EXPECT_LE(platform::WidthTw(d->PicRoom), arrays::PlanAreaWidthTw);
    EXPECT_NEAR(double(platform::WidthTw(d->PicRoom)) / platform::HeightTw(d->PicRoom), 0.25, 0.02);
    EXPECT_GT(store::Wk().ZoneArraySpkrs[3], 0);
    EXPECT_EQ(arrays::PlanPictureSize(60, 30).height, 2600);
    EXPECT_EQ(arrays::PlanPictureSize(60, 30).width, 5200);
}

// Typed and pasted values in every box of the dimension entry: the window
// refuses or stores them, the project data never change until Done.
TEST_F(DesignerTest, HostileInputInEveryBox)
{
    dlg.setAutoOk(true);
    HandOver(3, store::CallerZoning);
    const store::ProjectRecord before = store::Prj();
    const QString values[] = {"-5", "99999999", "1e309", "abc", "32768", "0", "  ", QString(3000, '9'), "12.5.6",
                              "'; DROP TABLE x;--"};
    for (int shape : {store::ShapeRect, store::ShapeCore}) {
        user::Click(&d->OptRM[shape]);
        for (const QString& v : values) {
            for (int k = 1; k <= 6; ++k) {
                d->DatFeet[k].setText(v);  // pasted
                user::Focus(&d->DatFeet[k]);
                user::Key(&d->DatFeet[k], Qt::Key_Return);
                if (v.size() < 40) Feet(k, v);  // typed
                const auto& w = store::Wk();
                EXPECT_GE(w.RoomLeng[3], 0);
                EXPECT_LE(w.RoomLeng[3], arrays::MaxDimensionFeet);
                EXPECT_LE(w.RoomWidth[3], arrays::MaxDimensionFeet);
                EXPECT_GE(w.ExclLeng[3], 0);
                EXPECT_GE(w.CoreWidthPos[3], 0);
            }
        }
    }
    user::Click(&d->OptDimension[2]);
    for (const QString& v : values) {
        d->TxtInch->setText(v);
        d->TxtFeet->setText(v);
        user::Key(d->TxtFeet, Qt::Key_Return);
        for (int k = 1; k <= 6; ++k) {
            d->TxtItoF[k].setText(v);
            if (v.size() < 40) user::Type(&d->TxtItoF[k], v);
        }
        EXPECT_LE(store::Wk().RoomLeng[3], arrays::MaxDimensionFeet);
        EXPECT_GE(store::Wk().RefFeet, 0);
    }
    // Nothing reached the project data.
    EXPECT_EQ(store::Prj().RoomLeng[3], before.RoomLeng[3]);
    EXPECT_EQ(store::Prj().ZoneSpkrCount[3], before.ZoneSpkrCount[3]);
    EXPECT_EQ(store::Prj().RefFeet, before.RefFeet);
    user::Click(d->CmdCancel);
    EXPECT_EQ(store::Prj().RoomLeng[3], before.RoomLeng[3]);
}

} // namespace
} // namespace designer_test

// Tab out of an empty length or width box: the message once, and the focus
// stays in the box however often Tab is pressed (it went on to the next box
// and then to Close, with the same message at every Tab).
TEST_F(DesignerTest, AnEmptyLengthOrWidthKeepsTheFocusAndTellsOnce)
{
    const struct {
        int box;
        const char* message;
    } cases[] = {{1, "room length"}, {2, "room width"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        store::Prj().ZoneSpkrLocation[3] = 0;
        HandOver(3, store::CallerZoning);
        dlg.setAutoOk(true);  // (Cancel leaves an empty width: its message)
        if (c.box == 2) {
            testui::TypeOver(&d->DatFeet[1], "60");
            user::Key(&d->DatFeet[1], Qt::Key_Tab);
        }
        ASSERT_TRUE(user::Focus(&d->DatFeet[c.box]));
        const int before = int(dlg.shown.size());
        for (int tab = 0; tab < 3; ++tab) {
            user::Key(QApplication::focusWidget(), Qt::Key_Tab);
            user::ProcessEvents();
            EXPECT_EQ(QApplication::focusWidget(), &d->DatFeet[c.box]) << "after Tab " << tab + 1;
        }
        QStringList said;
        for (int i = before; i < int(dlg.shown.size()); ++i) said << dlg.texts()[i];
        EXPECT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        if (!said.isEmpty()) EXPECT_TRUE(said[0].contains(c.message)) << said[0].toStdString();
        // a length typed: the focus goes on again
        testui::TypeOver(&d->DatFeet[c.box], "40");
        user::Key(&d->DatFeet[c.box], Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &d->DatFeet[c.box]);
        Feet(2, "30");
        user::Click(d->CmdCancel);
        user::ProcessEvents();
        dlg.setAutoOk(false);
        dlg.shown.clear();
    }
}

// The suspended ceiling page: Tab goes row by row as the page is laid out
// (the height list, the ceiling type beside it, the plenum list below, the
// batts), not in the order the controls were made.
TEST_F(DesignerTest, TheCeilingPagesTabOrderFollowsItsLayout)
{
    HandOver(3, store::CallerZoning);
    RoomInFeet(store::ShapeRect, 60, 40);
    user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
    ASSERT_TRUE(d->Conditions->FramCeiling->isVisible());
    const std::vector<QWidget*> expected = {d->Conditions->ListCeilHt, d->Conditions->ListCeil, d->Conditions->ListPlenum, d->Conditions->ChkBatts};
    for (QWidget* w : expected) ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(user::Focus(d->Conditions->ListCeilHt));
    for (std::size_t k = 1; k < expected.size(); ++k) {
        user::Key(QApplication::focusWidget(), Qt::Key_Tab);
        user::ProcessEvents();
        EXPECT_EQ(QApplication::focusWidget(), expected[k]) << "Tab " << k;
    }
}
