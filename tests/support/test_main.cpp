// Test entry point shared by every test executable: one QApplication on the
// offscreen platform, then GoogleTest.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "planfile/reader/plan_reader_client.h"
#include "platform/modules.h"
#include "frame/capabilities.h"
#include "platform/ui/control_fonts.h"
#include "platform/ui/control_style.h"
#include "platform/ui/dialogs.h"
#include "platform/printer.h"
#include "store/program_settings.h"
#include "store/session.h"
#include "support/test_paths.h"

namespace {

// A test that shows a box without scripting an answer would wait forever on
// a real one: fail it instead and answer as a user leaving it would.
class UnscriptedDialogs : public platform::Dialogs {
public:
    platform::Answer show(const platform::Message& m) override
    {
        ADD_FAILURE() << "unexpected message box: " << m.title.toStdString() << ": " << m.text.toStdString();
        switch (m.buttons) {
        case platform::Buttons::Ok: return platform::Answer::Ok;
        case platform::Buttons::YesNo: return platform::Answer::No;
        default: return platform::Answer::Cancel;
        }
    }
    QString openFile(const platform::FileDialogRequest& r) override
    {
        ADD_FAILURE() << "unexpected open dialog: " << r.title.toStdString();
        return {};
    }
    QString saveFile(const platform::FileDialogRequest& r) override
    {
        ADD_FAILURE() << "unexpected save dialog: " << r.title.toStdString();
        return {};
    }
    void setBusy(bool) override {}
};

// Every test starts from a fresh session, whatever the test before it
// priced, designed or printed, and with the program's sections and plan
// layers registered (a test may have taken one away).
class FreshSession : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        frame::RegisterCapabilities();
        store::ResetSession();
        store::ForgetSettings();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The user's folders of this run (data, cache and documents folders) are
    // a fresh temporary folder's: no test reads or writes the real ones.
    QTemporaryDir userFolders;
    if (userFolders.isValid()) {
        const QString config = userFolders.filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(userFolders.filePath(QStringLiteral("Documents"))) +
                       "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("cache"))));
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // What the program registers first, before any project is read.
    frame::RegisterCapabilities();
    QApplication app(argc, argv);
    // PDF plans are read by the plan reader the build puts in its program folder.
    floorplan::SetPlanReaderProgram(testpaths::AppDir() + QStringLiteral("/soundmask-plan-reader"));
    // and the program's modules from there too
    platform::SetModuleFolder(testpaths::AppDir());
    // The same fonts as the program, so layouts and text widths match it.
    platform::UseWindowFonts();
    platform::UseWindowStyle();
    UnscriptedDialogs unscripted;
    platform::SetFallbackDialogs(&unscripted);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSession);
    return RUN_ALL_TESTS();
}
