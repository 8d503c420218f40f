#pragma once
// Fixture of the main window, file window and client window tests: an empty
// store, a temporary program folder with a defaults file, scripted dialogs,
// no real document viewer, and the main window shown.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frame/ui/file_menu.h"
#include "frame/ui/main_window.h"
#include "platform/documents.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/ui/printer_list.h"
#include "platform/recording_printer.h"
#include "platform/ui/user_input.h"
#include "store/defaults_files.h"
#include "store/project_file.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/window_test.h"

namespace mainwin {

inline const QString Owner = QStringLiteral("ACME SOUND");

class FrameTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        testui::WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        store::ResetStore();
        testui::MakeProgramFolder(app, false);
        if (HasFatalFailure()) return;
        // File/Open lists and Save As starts in the documents folder: here
        // the test's program folder.
        folders = std::make_unique<testui::ScopedUserFolders>(app, tmp.filePath(QStringLiteral("data")));
        store::InitNameTables(app);
        store::Prj().OwnerData[0] = Owner;
        store::Prj().DefEquipMarkup = 1.25f;
        store::Prj().DefServMarkup = 1.5f;
        store::Prj().DefTap = 2;
        store::Prj().LaborMethod = 1;
        ASSERT_EQ(store::WriteDefaultsFile(app), 0);
        platform::SetDocumentOpener([this](const QString& p) {
            opened << p;
            return openerWorks;
        });
    }
    void TearDown() override
    {
        platform::SetDocumentOpener(nullptr);
        testui::WindowTest::TearDown();
        folders.reset();
        store::ResetStore();
    }

    frame::MainWindow* showMain()
    {
        auto* m = platform::FormInstance<frame::MainWindow>();
        m->SetCaption(frame::MainCaption(Owner, QString()));
        m->Show();
        platform::user::ProcessEvents();
        return m;
    }

    // A project file holding the current project data, written at path.
    void writeProject(const QString& path)
    {
        QString name;
        ASSERT_TRUE(store::SaveProjectFile(path, name).ok()) << path.toStdString();
    }
    // A project file of a client with this company, date and description.
    void writeClientProject(const QString& path, const QString& company, int16_t stage = 1,
                            const QString& date = "3/7/2025", const QString& description = "Third floor")
    {
        const store::ProjectRecord keep = store::Prj();
        const int16_t keepStage = store::St().ProjectStage;
        store::Prj().ClientData[1] = company;
        store::Prj().ClientData[8] = description;
        store::Prj().ClientData[9] = date;
        store::St().ProjectStage = stage;
        writeProject(path);
        store::Prj() = keep;
        store::St().ProjectStage = keepStage;
    }
    static QByteArray readFile(const QString& path) { return testfile::ReadBytes(path); }
    static void writeBytes(const QString& path, const QByteArray& data)
    {
        ASSERT_TRUE(testfile::WriteBytes(path, data)) << path.toStdString();
    }
    static bool enabled(frame::MainWindow* m, const char* item) { return m->Item(QString::fromLatin1(item))->isEnabled(); }

    testui::TempProgramFolder folder;
    QTemporaryDir& tmp = folder.tmp;
    const QString app = folder.app;
    std::unique_ptr<testui::ScopedUserFolders> folders;
    QStringList opened;
    bool openerWorks = true;
};

// The Default Data window's tests: the recording printer as the current
// printer, one installed printer "Office Laser", and complete defaults with
// the owner given (OwnerData 0 to 6), as a user who set them up before.
class DefaultsWindowTest : public FrameTest {
protected:
    void SetUpDefaults(const QString (&owner)[7])
    {
        FrameTest::SetUp();
        platform::SetPrinter(&rec);
        platform::SetInstalledPrintersOverride(QStringList{"Office Laser"});
        store::ProjectRecord& p = store::Prj();
        for (int i = 0; i <= 6; ++i) p.OwnerData[i] = owner[i];
        p.DefLaborRate = 45;
        p.DefLaborPerSpkr = 30;
        p.DefHrsPerSpkr = 0.5f;
        p.DefZoneWireLeng = 22;
        p.HomeRunWireCost = 120;
        p.ZoneWireCost = 80;
        p.PrintSize = 1.0f;
        store::Run().CurrencySymbol = "$";
    }
    void TearDown() override
    {
        platform::SetPrinter(nullptr);
        platform::SetInstalledPrintersOverride(std::nullopt);
        FrameTest::TearDown();
    }
    platform::RecordingPrinter rec;
};

} // namespace mainwin
