#pragma once
// The fixture of the window-fit tests: the real program started over a
// sample project, every window opened from its menu, and a walk through the
// choices a window shows.
#include <QAbstractButton>
#include "support/test_paths.h"
#include <QDir>
#include <QFile>
#include <QSet>

#include "support/e2e_fixture.h"
#include "support/sample_projects.h"
#include "support/texts_fit.h"
#include "platform/ui/screen_fit.h"
#include <QScreen>
#include <QScrollArea>

namespace fit {

using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

class WindowsFit : public e2e::EndToEnd {
protected:
    // The program started with its files and the sample opened through File/Open.
    frame::MainWindow* startWith(Sample s)
    {
        writeProgramFiles(1);
        // The pictures of the program folder (logos, room shapes).
        for (const QString& f : QDir(testpaths::AppDir()).entryList({"*.jpg"}, QDir::Files))
            if (!QFile::exists(app + "/" + f)) QFile::copy((testpaths::AppDir() + QStringLiteral("/")) + f, app + "/" + f);
        QFile::remove(app + "/SAMPLE.RCK");
        EXPECT_TRUE(QFile::copy(testsupport::SamplePath(s), app + "/SAMPLE.RCK"));
        frame::MainWindow* m = start();
        if (!m) return nullptr;
        openLocal("SAMPLE.RCK");
        return m;
    }
    // A window opened from the menu with every box it shows answered.
    template <class W>
    W* openAnswering(const char* item)
    {
        answerEverything();
        main()->Item(QString::fromLatin1(item))->trigger();
        user::ProcessEvents();
        W* w = platform::ExistingFormInstance<W>();
        EXPECT_TRUE(w && w->isVisible()) << item;
        if (w) user::ActivateWindow(w);
        user::ProcessEvents();
        return w;
    }
    // Boxes are answered as they come (OK, else the first answer): the
    // walk through the choices is about what shows, not what they decide.
    void answerEverything()
    {
        dlg.setAutoOk(true);
        dlg.onUnexpected = [](const QString&) {};
    }
    // The window as it opened, then after a click on each option and check
    // box it shows (also those a choice shows), and with the help panel of
    // each frame that has one.
    void exploreChoices(QWidget* w, const QString& state)
    {
        ASSERT_TRUE(w);
        answerEverything();
        ExpectTextsFit(w, state);
        QSet<QObject*> done;
        for (int round = 0; round < 200 && w->isVisible(); ++round) {
            QAbstractButton* next = nullptr;
            for (auto* b : w->findChildren<QAbstractButton*>()) {
                const bool choice = qobject_cast<platform::OptionButton*>(b) || qobject_cast<platform::CheckBox*>(b);
                if (choice && b->isVisibleTo(w) && b->isEnabled() && !done.contains(b)) {
                    next = b;
                    break;
                }
            }
            if (!next) break;
            done.insert(next);
            const QString what = next->objectName().isEmpty() ? next->text() : next->objectName();
            user::Click(next);
            user::ProcessEvents();
            if (w->isVisible()) ExpectTextsFit(w, state + ", after a click on " + what);
        }
        for (auto* f : w->findChildren<platform::Frame*>()) {
            if (!w->isVisible() || !f->isVisibleTo(w) || !f->Click || qobject_cast<platform::HelpPanel*>(f)) continue;
            user::ClickAt(f, QPoint(4, 4));
            user::ProcessEvents();
            if (w->isVisible()) ExpectTextsFit(w, state + ", help of " + f->title());
            for (auto* p : w->findChildren<platform::HelpPanel*>())
                if (p->isVisible()) p->hide();
        }
    }
    // The window on its screen (the fit tests run on a 1920 x 1200 screen, at
    // each scale): its client area within the room the screen leaves beside
    // the window manager's frame, and its Done or Close there too (in view,
    // or in view once its scroll area brings it).
    static void ExpectOnScreen(QWidget* w, QWidget* done, const QString& state)
    {
        ASSERT_TRUE(w && done) << state.toStdString();
        // SOUNDMASK_FIT_SHOTS=<folder>: the whole screen too (run on a real
        // display with a window manager, it shows the frames)
        if (const QString shots = qEnvironmentVariable("SOUNDMASK_FIT_SHOTS"); !shots.isEmpty()) {
            QApplication::processEvents();
            w->screen()->grabWindow(0).save(shots + "/screen " + QString(state).replace('/', ' ') + ".png");
        }
        const QRect avail = w->screen()->availableGeometry();
        const QRect room = platform::ScreenRoom(*w);
        const QRect client(w->mapToGlobal(QPoint(0, 0)), w->size());
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(avail.contains(frame) && client.width() <= room.width() && client.height() <= room.height())
            << state.toStdString() << ": the window at (" << frame.x() << ", " << frame.y() << ") "
            << client.width() << " x " << client.height() << ", the screen " << avail.width() << " x "
            << avail.height() << " with room for " << room.width() << " x " << room.height();
        EXPECT_TRUE(done->isVisible()) << state.toStdString() << ": " << done->objectName().toStdString() << " hidden";
        if (QScrollArea* a = platform::FormScroll(*w)) {
            // every control on the scrolled body, none left under it
            if (!a->widgetResizable())
                for (QObject* o : w->children())
                    if (auto* c = qobject_cast<QWidget*>(o); c && c != a && !c->isWindow() && c->isVisible())
                        ADD_FAILURE() << state.toStdString() << ": " << c->metaObject()->className() << " "
                                      << c->objectName().toStdString() << " left under the scroll area";
            a->ensureWidgetVisible(done);
        }
        const QRect button(done->mapToGlobal(QPoint(0, 0)), done->size());
        EXPECT_TRUE(client.contains(button)) << state.toStdString() << ": " << done->objectName().toStdString()
                                             << " outside the window";
        QWidget* view = w;
        for (QWidget* p = done->parentWidget(); p && p != w; p = p->parentWidget())
            if (p->objectName() == QLatin1String("qt_scrollarea_viewport")) view = p;
        EXPECT_TRUE(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(button))
            << state.toStdString() << ": " << done->objectName().toStdString() << " out of view";
    }
    void clickEach(QWidget* w, std::initializer_list<QAbstractButton*> buttons, const QString& state)
    {
        for (QAbstractButton* b : buttons) {
            if (!b->isEnabled() || !b->isVisible()) continue;
            user::Click(b);
            user::ProcessEvents();
            ExpectTextsFit(w, state + ", after " + b->text());
        }
    }
};


} // namespace fit
