// The single-array window on its own: keyboard moves between the customer
// boxes, and hostile typed and pasted values in every box.
#include <QApplication>

#include "arrays/dimension_units.h"
#include "arrays/designer_fixture.h"
#include "arrays/ui/single_array_window.h"
#include "store/program_settings.h"
#include "units/units.h"

#include <QTemporaryDir>

namespace designer_test {
namespace {

using arrays::SingleArrayWindow;

class SingleArrayTest : public DesignerTest {
protected:
    SingleArrayWindow* Open()
    {
        dlg.setAutoOk(true);  // the defaults file of the test folder may be missing
        caller.Hide();
        arrays::OpenSingleArrayWindow();
        user::ProcessEvents();
        auto* s = platform::ExistingFormInstance<SingleArrayWindow>();
        if (s) user::ActivateWindow(s);
        return s;
    }
};

TEST_F(SingleArrayTest, ArrowsCycleThroughTheBoxes)
{
    SingleArrayWindow* s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(QApplication::focusWidget(), &s->TxtOne[1]);
    EXPECT_EQ(s->LabNote->text(), "Enter customer data first.  Enter customers name.");
    user::Key(&s->TxtOne[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &s->TxtOne[3]);
    EXPECT_EQ(s->LabNote->text(), "Enter a project description.");
    user::Key(&s->TxtOne[3], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &s->TxtOne[1]);
}

TEST_F(SingleArrayTest, HostileCustomerValues)
{
    SingleArrayWindow* s = Open();
    ASSERT_TRUE(s);
    const QString values[] = {"   ", QString(500, 'x'), "\"quoted\", comma", "line\nbreak", "; rm -rf /", "é ü 中"};
    const int items[] = {0, 1, 6, 8};
    for (const QString& v : values) {
        for (int k = 1; k <= 3; ++k) {
            user::Focus(&s->TxtOne[k]);
            s->TxtOne[k].setText(v);  // pasted
            user::Focus(&s->TxtOne[k == 3 ? 1 : k + 1]);
            EXPECT_EQ(store::Wk().ClientData[items[k]], s->TxtOne[k].text());
            EXPECT_EQ(store::Wk().ClientData[items[k]], v.trimmed().toUpper().left(s->TxtOne[k].maxLength()));
        }
        // Blank boxes are refused; anything else goes to the designer.
        if (v.trimmed().isEmpty()) {
            dlg.answer(Answer::Ok, "Complete customer data entry.");
            user::Click(s->CmdArray);
            EXPECT_TRUE(s->isVisible());
        } else {
            user::Click(s->CmdArray);
            user::ProcessEvents();
            ASSERT_TRUE(d->isVisible());
            EXPECT_EQ(store::Prj().ClientData[1], v.trimmed().toUpper().left(s->TxtOne[1].maxLength()));
            dlg.answer(Answer::Ok, "No speaker array has been created.");
            user::Click(d->CmdCancel);
            user::ProcessEvents();
            EXPECT_TRUE(s->isVisible());
        }
        EXPECT_EQ(store::Prj().ZoneSpkrCount[0], 0);
    }
}

// A single array is a new design: it takes the units of new projects
// (Default Data), whatever the project it replaced was in.
TEST_F(SingleArrayTest, ANewArrayTakesTheUnitsOfNewProjects)
{
    QTemporaryDir data;
    store::Run().DataPath = data.path();
    store::ForgetSettings();
    for (const units::System s : {units::System::Metric, units::System::Imperial}) {
        SCOPED_TRACE(units::SystemName(s).toStdString());
        units::SetDefaultSystem(s);
        // the project replaced is in the other system
        units::SetProjectSystem(store::Prj(), s == units::System::Metric ? units::System::Imperial
                                                                         : units::System::Metric);
        SingleArrayWindow* w = Open();
        ASSERT_TRUE(w);
        EXPECT_EQ(units::ProjectSystem(store::Prj()), s);
        testui::TypeOver(&w->TxtOne[1], QStringLiteral("Walk Test"));
        testui::TypeOver(&w->TxtOne[2], QStringLiteral("01234 567890"));
        testui::TypeOver(&w->TxtOne[3], QStringLiteral("Keys"));
        user::Click(w->CmdArray);
        user::ProcessEvents();
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(units::ProjectSystem(store::Wk()), s);
        EXPECT_EQ(d->OptDimension[1].text(), arrays::TypedMethodCaption(s));
        user::Click(d->CmdCancel);  // "No speaker array has been created." answered Ok
        user::ProcessEvents();
        w->Unload();
        user::ProcessEvents();
    }
    store::ForgetSettings();
}

} // namespace
} // namespace designer_test
