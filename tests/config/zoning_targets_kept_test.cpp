// Work of an editing window still open is kept for recovery within seconds:
// targets typed for three zones in the zoning window, no Done, the program
// gone a few seconds later (its windows and store dropped without a word);
// the recovery offered at the next start holds all three targets. The main
// window's corner says whether the work is kept.
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_section.h"
#include "config/ui/config_windows.h"
#include "config/ui/zoning_window.h"
#include "frame/ui/main_window.h"
#include "frame/ui/recovery_keeper.h"
#include "platform/ui/control_grid.h"
#include "platform/ui/user_input.h"
#include "platform/ui/user_keys.h"
#include "store/recovery.h"
#include "store/store.h"
#include "support/test_catalogue.h"
#include "support/window_test.h"

namespace zoning_targets_kept_test {

using config::ZoningWindow;
using platform::Answer;
namespace user = platform::user;

// A process id that no running program has: that of a program that ended.
qint64 EndedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished(5000);
    return p.processId() > 0 ? p.processId() : 4194301;
}

QStringList RecoveryFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("recovery-*.recover")}, QDir::Files | QDir::Hidden);
}

class TargetsKept : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(data.isValid());
        commissioning::RegisterSection();
        zoning_test::ResetZoningStore(1);
        store::Run().DataPath = data.path();
        store::St().ProjectStage = 2;
        store::ProjectRecord& p = store::Prj();
        p.GenOption = 2;
        p.GenRow = 2;
        p.GenQty = 1;
        p.SchedulerQty = 1;
        p.GenChanCt = 2;
        p.ChanFunction[1] = store::FuncMaskingOnly;
        p.ChanFunction[2] = store::FuncMaskingOnly;
        p.AmpRow = 6;
        zoning_test::PutZone(p, 1, 1, 1, 12);
        zoning_test::PutZone(p, 2, 1, 1, 6);
        zoning_test::PutZone(p, 3, 2, 1, 20);
        for (int z = 1; z <= 3; ++z) p.ZoneFunctionName[z] = "Masking Only";
        main.Load();
        platform::SetMainWindow(&main);
        main.show();
        frame::InstallRecoveryKeeper(data.path());
    }
    void TearDown() override
    {
        frame::EndRecoveryKeeper(false);
        platform::SetMainWindow(nullptr);
        WindowTest::TearDown();
    }
    // Events handled for `ms`, as the running program handles them.
    static void Run(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            user::ProcessEvents();
            QThread::msleep(10);
        }
    }

    QTemporaryDir data;
    frame::MainWindow main;
};

TEST_F(TargetsKept, ThreeZonesTypedWithoutDoneAreOfferedAfterTheProgramIsGone)
{
    config::OpenZoningWindow();
    user::ProcessEvents();
    QPointer<ZoningWindow> w = platform::ExistingFormInstance<ZoningWindow>();
    ASSERT_TRUE(w);
    user::ActivateWindow(w);
    user::Click(w->CmdTargets);
    ASSERT_TRUE(w->FramTargets->isVisible());
    ASSERT_EQ(w->GrdTargets->rowCount(), 3);
    Run(100);
    EXPECT_EQ(main.RecoveryStateShown(), "") << "nothing typed yet";
    EXPECT_TRUE(RecoveryFiles(data.path()).isEmpty());

    const QString typed[] = {QStringLiteral("41"), QStringLiteral("44"), QStringLiteral("47")};
    for (int row = 0; row < 3; ++row) {
        w->GrdTargets->setFocus();
        w->GrdTargets->setCurrentCell(row, ZoningWindow::TcLevel);
        user::Type(w->GrdTargets, typed[row]);
        user::Key(w->GrdTargets, Qt::Key_Return);
        user::ProcessEvents();
    }
    ASSERT_EQ(w->GrdTargets->Cell(2, ZoningWindow::TcLevel), "47.0");
    Run(store::RecoveryLookMs + 200);
    EXPECT_EQ(main.RecoveryStateShown(), "Unsaved changes not yet kept");

    // Kept within a few seconds of the last change, the window still open.
    QElapsedTimer clock;
    clock.start();
    while (main.RecoveryStateShown() != "Unsaved changes kept for recovery" && clock.elapsed() < 6000) Run(50);
    EXPECT_EQ(main.RecoveryStateShown(), "Unsaved changes kept for recovery");
    const QStringList files = RecoveryFiles(data.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(acoustics::ProjectTargets(store::Prj()).find(1)) << "no Done: the project data hold no target";

    // The program is gone: no Done, no unload handler, nothing removed.
    const QString left = data.filePath(store::RecoveryFileName(EndedProcessId()));
    ASSERT_TRUE(QFile::copy(data.filePath(files[0]), left));
    frame::EndRecoveryKeeper(false);
    platform::ResetForms();
    platform::SetMainWindow(nullptr);
    QFile::remove(data.filePath(files[0]));
    zoning_test::ResetZoningStore(1);
    store::Run().DataPath = data.path();

    // The next start offers it, and it holds the three targets.
    dlg.answer(Answer::Yes, "The program did not end normally. Unsaved work on ");
    EXPECT_EQ(frame::OfferRecovery(data.path()), left);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    const acoustics::ZoneTargets t = acoustics::ProjectTargets(store::Prj());
    for (int zone = 1; zone <= 3; ++zone) {
        SCOPED_TRACE(zone);
        ASSERT_TRUE(t.find(zone));
        EXPECT_EQ(t.find(zone)->dba, typed[zone - 1].toDouble());
    }
    EXPECT_TRUE(store::St().ProjectChanged);
}

} // namespace zoning_targets_kept_test
