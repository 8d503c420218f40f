// The Floor Plan window as a user sizes and corrects it: made larger and
// maximised, the plan takes the room (the whole page stays fitted, or the
// point in the middle of the view stays there) and clicks still land where
// they point; a mistyped two-point length typed again and Set corrects the
// scale without new clicks, in feet and in metres (the scale then in metres).
#include <QTemporaryDir>

#include <cmath>

#include "arrays/designer_fixture.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/ui/floor_plan_window.h"
#include "plan_fixture.h"
#include "store/project_extension.h"
#include "support/window_test.h"
#include "units/units.h"
#include "arrays/ui/floor_plan_panel.h"

namespace designer_test {
namespace {

using floorplan::FloorPlanWindow;
using floorplan::PlanOf;

class FloorPlanWindowUse : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        floorplan::RegisterPlanSection();
        pdf = dir.path() + "/Level 2.pdf";
        ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
    }
    void TearDown() override
    {
        DesignerTest::TearDown();
        store::ext::UnregisterSection("PLAN");
    }
    FloorPlanWindow* open()
    {
        HandOver(3, store::CallerZoning);
        user::Click(d->FloorPlan->CmdPlan);
        user::ProcessEvents();
        FloorPlanWindow* w = platform::ExistingFormInstance<FloorPlanWindow>();
        if (!w) return nullptr;
        dlg.file(pdf);
        user::Click(w->CmdChoose);
        return w;
    }
    // A point of the sheet (inches) in the PDF's units.
    static QPointF at(QPointF inches) { return inches * 72.0; }
    void clickPlan(FloorPlanWindow* w, QPointF p) { ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, p.x(), p.y())); }
    // Two clicks on the ends of the room's 100 ft top wall.
    void clickWall(FloorPlanWindow* w)
    {
        user::Click(w->CmdPoints);
        clickPlan(w, at(plan_test::RectTopLeft()));
        clickPlan(w, at(QPointF(plan_test::RectBottomRight().x(), plan_test::RectTopLeft().y())));
    }
    void setLength(FloorPlanWindow* w, const QString& first, const QString& inches = QString())
    {
        testui::Replace(w->TxtLenFeet, first);
        if (w->TxtLenInches->isVisible()) testui::Replace(w->TxtLenInches, inches.isEmpty() ? "0" : inches);
        user::Click(w->CmdSetLength);
    }
    // The scale in use against the sheet's true one (1/8 in = 1 ft).
    static double scaleFactor()
    {
        const std::optional<floorplan::PlanRecord> plan = PlanOf(store::Wk());
        return plan ? plan->feetPerUnit / (plan_test::SheetFeetPerInch / 72.0) : 0;
    }
    void close(FloorPlanWindow* w)
    {
        user::Click(w->CmdClose);
        user::ProcessEvents();
        user::Click(d->CmdCancel);
    }

    QTemporaryDir dir;
    QString pdf;
};

}  // namespace

TEST_F(FloorPlanWindowUse, TheWindowIsResizedAndMaximisedAndThePlanTakesTheRoom)
{
    FloorPlanWindow* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize least(platform::TwipsToPixels(FloorPlanWindow::WidthTw), platform::TwipsToPixels(FloorPlanWindow::HeightTw));
    EXPECT_EQ(w->minimumSize(), least);
    EXPECT_GT(w->maximumSize().width(), 4000);
    const QSize pic = w->PicPlan->size();
    const double fitted = w->Zoom();
    const QSizeF page(24 * 72, 18 * 72);

    // Larger by hand: the picture grows by as much, the whole page fitted larger.
    w->resize(w->width() + 300, w->height() + 200);
    user::ProcessEvents();
    EXPECT_EQ(w->PicPlan->size(), pic + QSize(300, 200));
    EXPECT_EQ(w->PicPlan->geometry().right(), w->width() - 1 - platform::TwipsToPixels(120));
    EXPECT_GT(w->Zoom(), fitted);
    EXPECT_TRUE(w->Visible().adjusted(-1, -1, 1, 1).contains(QRectF(QPointF(0, 0), page)));
    EXPECT_NEAR(std::min(w->Visible().width() - page.width(), w->Visible().height() - page.height()), 0, 1);

    // Zoomed in on the room's corner, then smaller again: the point in the
    // middle of the view stays there, at the same zoom.
    const QPointF corner = at(plan_test::RectTopLeft());
    ASSERT_TRUE(user::WheelAt(w->PicPlan, corner.x(), corner.y(), 4));
    const double zoom = w->Zoom();
    const QPointF middle = w->Visible().center();
    w->resize(w->width() - 200, w->height() - 100);
    user::ProcessEvents();
    EXPECT_EQ(w->Zoom(), zoom);
    EXPECT_NEAR(w->Visible().center().x(), middle.x(), 2 / zoom);
    EXPECT_NEAR(w->Visible().center().y(), middle.y(), 2 / zoom);

    // Maximised: the picture takes the screen's room; the scale and the room
    // clicked there are as true as in the small window.
    w->CmdFit->click();
    w->showMaximized();
    user::ProcessEvents();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->PicPlan->geometry().bottom(), w->height() - 1 - platform::TwipsToPixels(105));
    EXPECT_EQ(w->PicPlan->geometry().right(), w->width() - 1 - platform::TwipsToPixels(120));
    clickWall(w);
    setLength(w, "100");
    EXPECT_NEAR(scaleFactor(), 1, 0.005);
    user::Click(w->CmdTakeRoom);
    clickPlan(w, at(plan_test::RectTopLeft()));
    clickPlan(w, at(plan_test::RectBottomRight()));
    EXPECT_EQ(store::Wk().RoomLeng[3], 100);
    EXPECT_EQ(store::Wk().RoomWidth[3], 60);
    EXPECT_TRUE(w->LabNote->text().contains("press Close below, and Close in the designer"))
        << w->LabNote->text().toStdString();
    EXPECT_FALSE(d->isEnabled()) << "the designer waits for this window, as the note says";
    close(w);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
}

TEST_F(FloorPlanWindowUse, AMistypedTwoPointLengthIsTypedAgainAndSet)
{
    const struct {
        units::System system;
        const char* wrong;   // the wall's length mistyped (10 % long)
        const char* right;   // the 100 ft wall
        const char* unit;    // how the scale per length of paper is written
    } cases[] = {{units::System::Imperial, "110", "100", " ft per inch"},
                 {units::System::Metric, "33,53", "30,48", " m per cm of paper"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(units::SystemName(c.system).toStdString());
        units::SetProjectSystem(store::Prj(), c.system);
        FloorPlanWindow* w = open();
        ASSERT_TRUE(w);
        clickWall(w);
        setLength(w, c.wrong);
        EXPECT_NEAR(scaleFactor(), 1.1, 0.006);
        const QString wrongWords = w->LabWords->text();
        EXPECT_TRUE(w->LabPerInch->text().endsWith(c.unit)) << w->LabPerInch->text().toStdString();
        EXPECT_TRUE(w->LabNote->text().contains("type it again and press Set")) << w->LabNote->text().toStdString();

        // typed again, Set: no clicks needed, no message, the scale corrected
        setLength(w, c.right);
        EXPECT_NEAR(scaleFactor(), 1, 0.005);
        EXPECT_NE(w->LabWords->text(), wrongWords);
        EXPECT_TRUE(w->LabPerInch->text().endsWith(c.unit)) << w->LabPerInch->text().toStdString();
        if (c.system == units::System::Metric) {
            // "Scale: 1 : 96" or the clicked scale with its decimal, never feet
            const QString ratio = w->LabWords->text().section(':', 2).trimmed();
            EXPECT_NEAR(ratio.toDouble(), 96, 0.5) << w->LabWords->text().toStdString();
            EXPECT_NEAR(w->LabPerInch->text().section(' ', 0, 0).toDouble(), 0.96, 0.005);
        } else {
            EXPECT_EQ(w->LabWords->text(), "Scale: 1/8 in = 1 ft");
        }
        // the same points serve every further correction
        setLength(w, c.wrong);
        EXPECT_NEAR(scaleFactor(), 1.1, 0.006);
        setLength(w, c.right);
        EXPECT_NEAR(scaleFactor(), 1, 0.005);
        EXPECT_FALSE(dlg.unexpected()) << dlg.unexpectedLog.join("|").toStdString();
        close(w);
    }
    // on a new plan chosen, Set asks for the two points again
    units::SetProjectSystem(store::Prj(), units::System::Imperial);
    FloorPlanWindow* w = open();
    ASSERT_TRUE(w);
    dlg.answer(platform::Answer::Ok, "Click Two Points first");
    setLength(w, "100");
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    close(w);
}

}  // namespace designer_test
