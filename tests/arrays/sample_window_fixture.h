#pragma once
// The real program started over a sample project (opened through File/Open
// as a user opens it), and the array designer reached as a user reaches it:
// the zoning window's count box of the large design double-clicked, or the
// System Size window's count box of a small one.
#include <QDir>
#include <QFile>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "config/ui/system_size_window.h"
#include "config/ui/zoning_window.h"
#include "store/codes.h"
#include "support/e2e_fixture.h"
#include "support/file_util.h"
#include "support/sample_projects.h"
#include "support/test_paths.h"

namespace arrays_test {

namespace user = platform::user;

class SampleWindowTest : public e2e::EndToEnd {
protected:
    // The program started with its files and `file` (a copy of the
    // sample's file unless given) opened as SAMPLE.RCK.
    frame::MainWindow* startWith(testsupport::Sample s, const QString& file = QString())
    {
        writeProgramFiles(1);
        for (const QString& f : QDir(testpaths::AppDir()).entryList({"*.jpg"}, QDir::Files))
            if (!QFile::exists(app + "/" + f)) QFile::copy(testpaths::AppDir() + "/" + f, app + "/" + f);
        QFile::remove(projectPath());
        EXPECT_TRUE(QFile::copy(file.isEmpty() ? testsupport::SamplePath(s) : file, projectPath()));
        frame::MainWindow* m = start();
        if (!m) return nullptr;
        openLocal(QStringLiteral("SAMPLE.RCK"));
        return m;
    }
    QString projectPath() const { return app + QStringLiteral("/SAMPLE.RCK"); }
    QByteArray projectBytes() const { return testfile::ReadBytes(projectPath()); }

    static arrays::SpkrArrayWindow* designer() { return static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow()); }
    static bool largeSystem() { return store::Prj().SystemType == store::SysLarge; }

    // The window a zone's count box is in: Functions for the large system,
    // System Size for a small one; opened from the menu.
    platform::Form* openCaller()
    {
        if (largeSystem()) return openFunctions();
        return open<config::SystemSizeWindow>("GoSysSize");
    }
    // Zone z's count box double-clicked in the open caller: the designer on it.
    arrays::SpkrArrayWindow* openDesigner(platform::Form* caller, int z)
    {
        if (auto* w = dynamic_cast<config::ZoningWindow*>(caller)) user::DoubleClick(&w->TxtNr[z]);
        else if (auto* s = dynamic_cast<config::SystemSizeWindow*>(caller)) user::DoubleClick(&s->TxtSmallSpkr[z]);
        user::ProcessEvents();
        arrays::SpkrArrayWindow* d = designer();
        EXPECT_TRUE(d && d->isVisible()) << "the designer on zone " << z;
        return d && d->isVisible() ? d : nullptr;
    }
    // The caller's Done, its questions answered as the sample was made
    // (the large system keeps its amplifiers' rear supports), then the save
    // question answered Yes: the project saved to its file.
    void doneAndSave(platform::Form* caller)
    {
        if (dynamic_cast<config::ZoningWindow*>(caller))
            dlg.answer(platform::Answer::Yes, "Rear rack supports for the");
        dlg.answer(platform::Answer::Yes, "Save results to ");
        if (auto* w = dynamic_cast<config::ZoningWindow*>(caller)) {
            user::Click(w->CmdDone);
            expectClosed<config::ZoningWindow>("zoning window");
        } else if (auto* s = dynamic_cast<config::SystemSizeWindow*>(caller)) {
            // the small system's panel is closed first, as its guide says
            if (s->FramSmallSys->isVisible()) user::Click(s->CmdCloseSmall);
            user::ProcessEvents();
            user::Click(s->CmdDone);
            expectClosed<config::SystemSizeWindow>("System Size");
        }
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    }
    // Where two files part: the first line that differs in each ("" when equal).
    static std::string FirstDifference(const QByteArray& a, const QByteArray& b)
    {
        const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
        for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
            const QByteArray x = la.value(i), y = lb.value(i);
            if (x != y) return "line " + std::to_string(i + 1) + ": \"" + x.toStdString() + "\" became \"" +
                               y.toStdString() + "\"";
        }
        return std::string();
    }
    // The zones of the open project that have a designed array.
    static std::vector<int> designedZones()
    {
        std::vector<int> out;
        const store::ProjectRecord& p = store::Prj();
        const int count = std::clamp<int>(p.ZoneCount, 0, store::MaxZones);
        for (int z = 1; z <= count; ++z)
            if (p.ZoneSpkrLocation[z] > 0 && p.ZoneArraySpkrs[z] > 0) out.push_back(z);
        return out;
    }
};

} // namespace arrays_test
