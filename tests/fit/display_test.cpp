// The windows on a display of any density (these tests run at each scale
// factor of the fit tests, 1, 1.5 and 2): pictures drawn at the display's
// pixels and whole inside their controls, disabled buttons that look
// disabled, a visible focus mark, clicks on the plan's speaker symbols.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "arrays/designer_fixture.h"
#include "arrays/ui/low_impedance_window.h"
#include "costing/ui/system_costs_window.h"
#include "fit/fit_fixture.h"
#include "platform/ui/picture_box.h"

namespace {

using designer_test::DesignerTest;
using fit::WindowsFit;
using testsupport::Sample;
namespace user = platform::user;

QSize DisplayPixels(const QWidget* w)
{
    const double r = w->devicePixelRatioF();
    return QSize(int(std::ceil(w->width() * r - 1e-6)), int(std::ceil(w->height() * r - 1e-6)));
}

// The picture box keeps its drawing at the display's pixels.
void ExpectDisplayPixels(const platform::PictureBox* pic)
{
    EXPECT_EQ(pic->Image().size(), DisplayPixels(pic)) << pic->objectName().toStdString();
    EXPECT_DOUBLE_EQ(pic->Image().devicePixelRatio(), pic->devicePixelRatioF());
}

// The first speaker symbol of the plan and the nearest one on its row.
struct TwoSymbols {
    QPointF a, b;
};
TwoSymbols Neighbours(const arrays::PlanGeometry& plan)
{
    std::vector<QPointF> c;
    for (std::size_t k = 0; k < plan.items.size(); ++k)
        if (plan.isSymbol(k)) c.emplace_back(plan.items[k].x1, plan.items[k].y1);
    if (c.size() < 2) return {};
    QPointF best = c[1];
    for (const QPointF& p : c)
        if (p != c[0] && std::abs(p.y() - c[0].y()) < 1e-3 &&
            (std::abs(best.y() - c[0].y()) > 1e-3 || std::abs(p.x() - c[0].x()) < std::abs(best.x() - c[0].x())))
            best = p;
    return {c[0], best};
}

// A click on a symbol's centre, where the row wire is drawn over it, deletes
// that speaker; a click on the wire half-way to the next symbol does nothing;
// the hint shows over a live speaker only.
class SymbolClicks : public DesignerTest {
protected:
    void check(int length, int width, bool overMaximum = false)
    {
        HandOver(3, store::CallerZoning);
        RoomInFeet(store::ShapeRect, length, width);
        AboveCeiling();
        if (overMaximum) dlg.answer(platform::Answer::Yes, "are more than the maximum");
        user::Click(d->CmdCalculate);
        EXPECT_TRUE(dlg.allUsed());
        ExpectDisplayPixels(d->PicRoom);
        const int16_t full = store::Wk().ZoneArraySpkrs[3];
        ASSERT_GT(full, 2);
        const TwoSymbols s = Neighbours(d->Plan);
        ASSERT_NE(s.a, s.b);

        const QPointF between = (s.a + s.b) / 2;
        user::MouseMoveAt(d->PicRoom, between.x(), between.y());
        EXPECT_FALSE(d->LabDelete->isVisible());
        EXPECT_TRUE(user::MouseDownAt(d->PicRoom, between.x(), between.y()));
        EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full);

        user::MouseMoveAt(d->PicRoom, s.a.x(), s.a.y());
        EXPECT_TRUE(d->LabDelete->isVisible());
        EXPECT_TRUE(user::MouseDownAt(d->PicRoom, s.a.x(), s.a.y()));
        EXPECT_EQ(store::Wk().ZoneArraySpkrs[3], full - 1);
        EXPECT_EQ(store::Wk().DelSpkrCount[3], 1);
        // Deleted: no hint over it any more.
        user::MouseMoveAt(d->PicRoom, s.a.x(), s.a.y());
        EXPECT_FALSE(d->LabDelete->isVisible());
    }
};

TEST_F(SymbolClicks, InASmallRoom) { check(60, 30); }
// A large room: its symbols are a few pixels wide.
TEST_F(SymbolClicks, InALargeRoom) { check(400, 300, true); }

// After Enter in the last dimension box the focus is on Close, and Close shows it.
TEST_F(DesignerTest, CloseShowsTheFocusItGetsAfterEnter)
{
    HandOver(3, store::CallerZoning);
    Feet(1, "60");
    ASSERT_EQ(QApplication::focusWidget(), &d->DatFeet[2]) << "Enter in Length goes on to Width";
    Feet(2, "40");
    ASSERT_EQ(QApplication::focusWidget(), d->CmdData);
    const QImage marked = d->CmdData->grab().toImage();
    d->DatFeet[2].setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(d->CmdData->hasFocus());
    EXPECT_NE(d->CmdData->grab().toImage(), marked);
}

// The room-shape options carry their whole picture, scaled from the full
// picture at the display's density, in the room beside the option's circle.
TEST_F(DesignerTest, RoomShapePicturesAreWholeAndSharp)
{
    HandOver(3, store::CallerZoning);
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const platform::OptionButton& o = d->OptRM[i];
        ASSERT_FALSE(o.icon().isNull());
        QStyleOptionButton opt;
        opt.initFrom(&o);
        const QRect room = o.style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, &o);
        EXPECT_LE(o.iconSize().width(), room.width());
        EXPECT_LE(o.iconSize().height(), o.height());
        EXPECT_GE(o.iconSize().width(), 16);
        const double r = o.devicePixelRatioF();
        // Drawn from the full picture at the display's pixels (the icon keeps
        // the picture's proportions within its size).
        const QPixmap shown = o.icon().pixmap(o.iconSize(), r);
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), r);
        EXPECT_LE(shown.width(), std::lround(o.iconSize().width() * r));
        EXPECT_GE(shown.width(), std::lround(o.iconSize().width() * r) - 3 * r);
        EXPECT_EQ(shown.height(), std::lround(o.iconSize().height() * r));
    }
    ExpectDisplayPixels(d->PicShape);
}

// The two logos of the main window show whole: each is scaled to its label's
// pixels on the display and marked with their ratio.
TEST_F(WindowsFit, MainWindowLogosAreWholeAtTheDisplaysDensity)
{
    frame::MainWindow* m = startWith(Sample::LargeDesign);
    ASSERT_TRUE(m);
    int logos = 0;
    for (const QLabel* l : m->findChildren<QLabel*>()) {
        const QPixmap pm = l->pixmap();
        if (pm.isNull() || !l->isVisible()) continue;
        ++logos;
        EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), l->devicePixelRatioF());
        EXPECT_LE(pm.deviceIndependentSize().width(), l->width() + 0.5);
        EXPECT_LE(pm.deviceIndependentSize().height(), l->height() + 0.5);
        // Scaled to the label's pixels on the display, not up from fewer.
        const double r = l->devicePixelRatioF();
        EXPECT_TRUE(std::abs(pm.width() - l->width() * r) <= 1 || std::abs(pm.height() - l->height() * r) <= 1)
            << pm.width() << "x" << pm.height() << " in " << l->width() << "x" << l->height();
    }
    EXPECT_EQ(logos, 2);
}

// The low-impedance pictures: the drawing, with the amplifier the leads run
// to, lies inside its picture box at the display's pixels.
TEST_F(WindowsFit, LowImpedancePicturesFitTheirBox)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<arrays::LowImpedanceWindow>("GoLow");
    ASSERT_TRUE(w);
    for (platform::CommandButton* b : {w->CmdPS, w->CmdSP}) {
        SCOPED_TRACE(b->text().toStdString());
        user::Click(b);
        ExpectDisplayPixels(w->PicArray1);
        const QImage& img = w->PicArray1->Image();
        int right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(Qt::black)) right = std::max(right, x);
        EXPECT_GT(right, img.width() * 0.9);  // the amplifier at the right
        EXPECT_LT(right, img.width() - 1);    // and not cut at the edge
        EXPECT_EQ(w->PicArray1->Point(90, 4.2), QColor(Qt::black));
    }
}

// Buttons of System Costs disabled before the service costs exist look
// disabled: their colours hold for the enabled groups only.
TEST_F(WindowsFit, DisabledButtonsOfSystemCostsLookDisabled)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* c = openAnswering<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(c);
    store::St().ServCostsDone = false;
    c->FramClient->setEnabled(false);
    for (platform::CommandButton* b : {c->CmdCustShort, c->CmdCustLong, c->CmdMark}) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_FALSE(b->isEnabled());
        const QPalette p = b->palette();
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Active, QPalette::ButtonText));
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::Button), p.color(QPalette::Active, QPalette::Button));
        const QImage disabled = b->grab().toImage();
        c->FramClient->setEnabled(true);
        EXPECT_NE(b->grab().toImage(), disabled);
        c->FramClient->setEnabled(false);
    }
}

// Tab in System Costs moves the focus to a control that shows it.
TEST_F(WindowsFit, TabInSystemCostsShowsTheFocus)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* c = openAnswering<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(c);
    for (int i = 0; i < 3; ++i) {
        QWidget* before = QApplication::focusWidget();
        ASSERT_TRUE(before);
        user::Key(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_TRUE(now);
        ASSERT_NE(now, before);
        SCOPED_TRACE(now->objectName().toStdString());
        const QImage marked = now->grab().toImage();
        before->setFocus(Qt::OtherFocusReason);
        EXPECT_NE(now->grab().toImage(), marked);
        now->setFocus(Qt::TabFocusReason);
    }
}

} // namespace
