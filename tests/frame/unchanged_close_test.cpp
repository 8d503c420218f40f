// Esc on a window left as it opened closes it without asking "Ok to exit
// without saving changes?"; a box typed into is asked about, and Ok closes
// it with the project as it was. Every window that asks it, opened from the
// menus of the real program over a designed sample project.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QFile>
#include <QDir>

#include "costing/ui/service_costs_window.h"
#include "costing/ui/system_costs_window.h"
#include "store/project_file.h"
#include "support/e2e_fixture.h"
#include "support/sample_projects.h"
#include "support/test_paths.h"

namespace unchanged_close {

using namespace e2e;

struct ClosingCase {
    const char* item;
    const char* question;
    std::function<platform::Form*()> window;
    // the box a user types into (nullptr: the first visible, enabled one)
    std::function<QWidget*(platform::Form*)> box;
};

template <class W>
std::function<platform::Form*()> windowOf()
{
    return [] { return static_cast<platform::Form*>(platform::ExistingFormInstance<W>()); };
}

// The window's first box a user may type into.
QWidget* firstTypingBox(platform::Form* w)
{
    for (auto* b : w->findChildren<platform::TextBox*>())
        if (b->isVisible() && b->isEnabled() && !b->isReadOnly()) return b;
    return nullptr;
}

class UnchangedCloseTest : public EndToEnd {
protected:
    frame::MainWindow* startWithSample()
    {
        writeProgramFiles(1);
        for (const QString& f : QDir(testpaths::AppDir()).entryList({"*.jpg"}, QDir::Files))
            if (!QFile::exists(app + "/" + f)) QFile::copy(testpaths::AppDir() + "/" + f, app + "/" + f);
        QFile::remove(app + "/SAMPLE.RCK");
        EXPECT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), app + "/SAMPLE.RCK"));
        frame::MainWindow* m = start();
        if (!m) return nullptr;
        openLocal("SAMPLE.RCK");
        return m;
    }
    // The window of `c` opened from its menu, what it asks on opening answered.
    platform::Form* openOf(const ClosingCase& c)
    {
        dlg.setAutoOk(true);
        main()->Item(QString::fromLatin1(c.item))->trigger();
        user::ProcessEvents();
        platform::Form* w = c.window();
        if (w) user::ActivateWindow(w);
        user::ProcessEvents();
        dlg.setAutoOk(false);
        dlg.clear();
        return w && w->isVisible() ? w : nullptr;
    }
    static void esc(platform::Form* w)
    {
        QWidget* f = QApplication::focusWidget();
        user::Key(f && f->window() == w ? f : w, Qt::Key_Escape);
        user::ProcessEvents();
    }
};

const ClosingCase ClosingCases[] = {
    {"GoClient", "Ok to exit without saving changes?", windowOf<frame::ClientWindow>(), {}},
    {"GoDefault", "Ok to exit without saving changes?", windowOf<frame::DefaultDataWindow>(), {}},
    {"GoSysSize", "Ok to exit without saving changes?", windowOf<config::SystemSizeWindow>(), {}},
    {"GoFunctions", "Ok to exit without saving changes?", windowOf<config::ZoningWindow>(), {}},
    {"GoService", "Ok to exit without saving any changes?", windowOf<costing::ServiceCostsWindow>(), {}},
    {"GoEstimates", "Ok to exit without saving changes?", windowOf<costing::SystemCostsWindow>(),
     [](platform::Form* w) { return static_cast<QWidget*>(static_cast<costing::SystemCostsWindow*>(w)->TxtMarkup); }},
};

TEST_F(UnchangedCloseTest, EscOnAWindowLeftAsItOpenedClosesItWithoutAQuestion)
{
    ASSERT_TRUE(startWithSample());
    const QByteArray before = store::RecordBytes(store::Prj());
    const int stage = store::St().ProjectStage;
    for (const ClosingCase& c : ClosingCases) {
        SCOPED_TRACE(c.item);
        platform::Form* w = openOf(c);
        ASSERT_TRUE(w);
        dlg.onUnexpected = [](const QString&) {};
        esc(w);
        EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(c.window() && c.window()->IsLoaded());
        EXPECT_TRUE(main()->isEnabled());
        dlg.clear();
    }
    // nothing changed: not the project, not its stage
    EXPECT_EQ(store::RecordBytes(store::Prj()), before);
    EXPECT_EQ(store::St().ProjectStage, stage);
}

TEST_F(UnchangedCloseTest, EscOnAWindowTypedIntoAsksAndOkLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(startWithSample());
    const QByteArray before = store::RecordBytes(store::Prj());
    for (const ClosingCase& c : ClosingCases) {
        SCOPED_TRACE(c.item);
        platform::Form* w = openOf(c);
        ASSERT_TRUE(w);
        // a box typed into, else an option chosen (what that asks answered)
        QWidget* box = c.box ? c.box(w) : firstTypingBox(w);
        dlg.setAutoOk(true);
        if (box) {
            user::Type(box, QStringLiteral("7"));
        } else {
            platform::OptionButton* option = nullptr;
            for (auto* o : w->findChildren<platform::OptionButton*>())
                if (!option && o->isVisible() && o->isEnabled() && !o->isChecked()) option = o;
            ASSERT_TRUE(option);
            user::Click(option);
        }
        user::ProcessEvents();
        ASSERT_TRUE(w->isVisible());
        dlg.setAutoOk(false);
        dlg.clear();
        dlg.answer(Answer::Ok, QString::fromLatin1(c.question));
        esc(w);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_FALSE(c.window() && c.window()->IsLoaded());
        dlg.clear();
    }
    EXPECT_EQ(store::RecordBytes(store::Prj()), before);
}

// The help line tells about the control with the focus: a box's prompt
// goes when the focus moves to a control without a prompt of its own, which
// shows its tip there (or nothing).
TEST_F(UnchangedCloseTest, TheHelpLineFollowsTheFocus)
{
    ASSERT_TRUE(startWithSample());
    struct HelpLineCase {
        const ClosingCase* c;
        std::function<QLabel*(platform::Form*)> note;
    };
    const HelpLineCase lines[] = {
        {&ClosingCases[0], [](platform::Form* w) -> QLabel* { return static_cast<frame::ClientWindow*>(w)->LabNote; }},
        {&ClosingCases[2], [](platform::Form* w) -> QLabel* { return static_cast<config::SystemSizeWindow*>(w)->LabNote; }},
        {&ClosingCases[3], [](platform::Form* w) -> QLabel* { return static_cast<config::ZoningWindow*>(w)->LabNote; }},
        {&ClosingCases[4], [](platform::Form* w) -> QLabel* { return static_cast<costing::ServiceCostsWindow*>(w)->LabNote; }},
        {&ClosingCases[5], [](platform::Form* w) -> QLabel* { return static_cast<costing::SystemCostsWindow*>(w)->LabNote; }},
    };
    for (const HelpLineCase& l : lines) {
        SCOPED_TRACE(l.c->item);
        platform::Form* w = openOf(*l.c);
        ASSERT_TRUE(w);
        QLabel* note = l.note(w);
        ASSERT_TRUE(note);
        // a control with a prompt of its own, and one without
        QWidget* plain = nullptr;
        std::vector<QWidget*> prompting;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            auto* ce = dynamic_cast<platform::ControlEvents*>(c);
            if (!ce || !c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus) continue;
            if (ce->GotFocus) prompting.push_back(c);
            else if (!plain && qobject_cast<QAbstractButton*>(c)) plain = c;
        }
        ASSERT_TRUE(plain);
        QString prompt;
        for (QWidget* c : prompting) {
            ASSERT_TRUE(user::Focus(c));
            user::ProcessEvents();
            if (!(prompt = note->text()).isEmpty()) break;
        }
        ASSERT_FALSE(prompt.isEmpty());
        ASSERT_TRUE(user::Focus(plain));
        user::ProcessEvents();
        EXPECT_NE(note->text(), prompt) << plain->objectName().toStdString();
        EXPECT_EQ(note->text(), plain->toolTip()) << plain->objectName().toStdString();
        dlg.setAutoOk(true);
        dlg.onUnexpected = [](const QString&) {};
        esc(w);
        dlg.setAutoOk(false);
        dlg.clear();
    }
}

}  // namespace unchanged_close
