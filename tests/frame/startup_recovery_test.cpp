// The recovery offer on a fresh installation: a program folder without its
// owner and defaults files (the first start) and the copy of a run that was
// killed. The offer is the first thing the start says; after it come the
// settings' refused lines and then Default Data, as on any first start.
#include <QFile>
#include <QTimer>

#include <functional>

#include "frame/ui/agreement_window.h"
#include "frame/ui/default_data_window.h"
#include "frame/ui/main_window.h"
#include "frame/ui/recovery_keeper.h"
#include "frame/ui/startup.h"
#include "platform/documents.h"
#include "platform/ui/user_input.h"
#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"
#include "support/window_test.h"
#include "../platform/dead_process.h"

using frame::AgreementWindow;
using frame::StartupResult;
using platform::Answer;
namespace user = platform::user;

namespace {

void OnAgreement(std::function<void(AgreementWindow*)> act, int triesLeft = 300)
{
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        auto* a = platform::ExistingFormInstance<AgreementWindow>();
        if (a && a->isVisible()) {
            act(a);
            return;
        }
        if (triesLeft > 0) OnAgreement(std::move(act), triesLeft - 1);
    });
}

class FreshInstallation : public testui::WindowTest {
protected:
    void SetUp() override
    {
        testui::WindowTest::SetUp();
        store::ResetStore();
        platform::SetDocumentOpener([](const QString&) { return true; });
        testui::MakeProgramFolder(app, true);
    }
    void TearDown() override
    {
        frame::EndRecoveryKeeper(false);
        platform::SetDocumentOpener(nullptr);
        testui::WindowTest::TearDown();
        store::ResetStore();
        store::ForgetSettings();
    }

    // The copy a killed run left: the large sample, unsaved, as it was at
    // the kill. Its bytes.
    QByteArray leaveRecoveryFile(const QString& data)
    {
        EXPECT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        const QByteArray project = store::ProjectFileBytes();
        store::RecoveryHeader h = store::CurrentRecoveryHeader(QDateTime::currentDateTimeUtc());
        h.projectPath.clear();
        h.projectName = store::RecoveryProjectName(store::Prj().ClientData[8], QString());
        EXPECT_TRUE(testfile::WriteBytes(store::RecoveryFilePath(data, testfile::EndedProcessId()),
                                         store::RecoveryFileText(h, project)));
        store::ResetStore();
        return project;
    }

    testui::TempProgramFolder programFolder;
    const QString app = programFolder.app;
};

TEST_F(FreshInstallation, TheRecoveryIsOfferedFirstThenTheSettingsThenDefaultData)
{
    const QString data = store::ResolveDataFolder(app, true);
    ASSERT_TRUE(store::IsFirstStart(data)) << "neither DNAME.DAT nor GORVAIN.DAT";
    const QByteArray project = leaveRecoveryFile(data);
    // A settings line that is not UTF-8 (a recent file's path in Latin-1).
    ASSERT_TRUE(testfile::WriteBytes(store::SettingsFilePath(data), "recent.files=/home/ann/caf\xe9.RCK\n"));
    store::ForgetSettings();

    dlg.answer(Answer::Yes, "The program did not end normally. Unsaved work on ");
    dlg.answer(Answer::Ok, "Line 1 of soundmask.conf is not UTF-8 text; it is kept in the file as it is and not used.");
    OnAgreement([](AgreementWindow* a) { user::Click(a->CmdAccept); });
    ASSERT_EQ(frame::Main(app), StartupResult::Running);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(dlg.shown.size(), 2u) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(dlg.shown[0].text.startsWith("The program did not end normally.")) << "the offer comes first";
    EXPECT_EQ(dlg.shown[1].title, "Settings");

    // The work is back, still to be saved, and Default Data opens over it.
    EXPECT_EQ(store::ProjectFileBytes(), project);
    EXPECT_TRUE(store::St().ProjectChanged);
    auto* dd = platform::ExistingFormInstance<frame::DefaultDataWindow>();
    ASSERT_TRUE(dd && dd->isVisible());
    // The settings line is kept as it was.
    EXPECT_EQ(testfile::ReadBytes(store::SettingsFilePath(data)), "recent.files=/home/ann/caf\xe9.RCK\n");
}

// An owner file that cannot be read and no defaults file: the start has two
// messages of its own. The agreement comes first, then the offer, then they.
TEST_F(FreshInstallation, TheOfferComesBeforeTheMissingFilesMessages)
{
    const QString data = store::ResolveDataFolder(app, true);
    ASSERT_TRUE(testfile::WriteBytes(store::OwnerFilePath(data), QByteArray()));
    ASSERT_FALSE(store::IsFirstStart(data));
    const QByteArray project = leaveRecoveryFile(data);

    dlg.answer(Answer::Yes, "The program did not end normally. Unsaved work on ");
    dlg.answer(Answer::Ok, "The owner database file could not be opened in ");
    dlg.answer(Answer::Ok, "The default database file could not be opened in ");
    std::size_t shownAtAgreement = 99;
    OnAgreement([&](AgreementWindow* a) {
        shownAtAgreement = dlg.shown.size();
        user::Click(a->CmdAccept);
    });
    ASSERT_EQ(frame::Main(app), StartupResult::Running);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(shownAtAgreement, 0u);
    ASSERT_EQ(dlg.shown.size(), 3u) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(dlg.shown[1].title, "File Error");
    EXPECT_EQ(dlg.shown[2].title, "File Error");
    EXPECT_EQ(store::ProjectFileBytes(), project);
}

} // namespace
