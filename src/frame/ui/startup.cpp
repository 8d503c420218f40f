#include "frame/ui/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include "arrays/ui/designer_window.h"
#include "costing/ui/service_costs_window.h"
#include "costing/ui/system_costs_window.h"
#include "frame/capabilities.h"
#include "frame/ui/agreement_window.h"
#include "frame/ui/default_data_window.h"
#include "frame/ui/file_menu.h"
#include "frame/ui/file_window.h"
#include "frame/ui/main_window.h"
#include "frame/ui/recovery_keeper.h"
#include "frame/program_status.h"
#include "paper/paper_choice.h"
#include "platform/ui/control_fonts.h"
#include "platform/ui/control_style.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/first_paint.h"
#include "platform/ui/form.h"
#include "platform/ui/program_icon.h"
#include "platform/new_files.h"
#include "platform/printer.h"
#include "platform/ui/printer_list.h"
#include "store/catalogue_folder.h"
#include "store/catalogue_loader.h"
#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "store/program_settings.h"
#include "store/proposal_texts.h"
#include "store/shared.h"
#include "store/store.h"

namespace frame {

StartupResult Main(const QString& appFolder, const QString& projectFile)
{
    store::InitNameTables(appFolder);
    RegisterCapabilities();  // before any project file is read
    platform::UseWindowFonts();
    platform::UseWindowStyle();

    const QString app = store::Run().AppPath;
    store::Run().DataPath = store::ResolveDataFolder(app, true);
    // Temporary files of a save that was killed part-way (a crash, a power
    // cut) go before anything is read or written there; only the folder the
    // program writes in can hold them (an installed program folder is never
    // touched).
    platform::RemoveStaleTempFiles(store::Run().DataPath);
    // The first start with this data folder (neither the owner file nor the
    // defaults file is there yet) reports nothing missing: it leads to
    // Default Data once the main window is up.
    const bool firstStart = store::IsFirstStart(store::Run().DataPath);
    const QList<platform::Message> missing = store::LoadStartupFiles(store::Run().DataPath);
    platform::SetPaperChoice(paper::SettingsPaper());

    store::St().Handoff.ArrayCaller = 0;

    // The agreement window's price-list warning needs the real term date,
    // which the full catalogue load below reads only after the window; the
    // window reads it once it is on the screen. The catalogue may be the
    // user's own, saved into the data folder.
    const QString catalogueFolder = store::CatalogueReadFolder();
    auto* agree = platform::FormInstance<AgreementWindow>();
    agree->TermDateLater(catalogueFolder);
    // The icon is decoded once the first window is up (the window system
    // takes it then for every window of the program).
    platform::AfterFirstPaint(agree, [] { platform::UseProgramIcon(); });
    platform::SizeFormCentred(*agree, AgreementWindow::WidthTw, AgreementWindow::HeightTw);
    agree->ShowModal();
    if (QApplication::windowIcon().isNull()) platform::UseProgramIcon();  // left before it painted
    if (platform::ProgramEnded()) return StartupResult::Ended;

    const store::CatalogueLoadResult loaded = store::LoadProductData(catalogueFolder);
    if (!loaded.ok) {
        platform::Show(store::DatabaseErrorMessage(loaded.description));
        platform::EndProgram();
        return StartupResult::DatabaseFailed;
    }

    arrays::InstallDesignerWindow();
    // The main window loads the System Costs window hidden and sets its
    // frames whenever it enables the costing menu.
    SetCostFramesHook(costing::EnableSystemCostsFrames);
    // "Change Service Markup" opens the service costs window over it.
    costing::SetServiceWindowOpener([](int, int) { costing::OpenServiceCosts(true); });
    auto* main = platform::FormInstance<MainWindow>();
    main->SetCaption(MainCaption(store::Prj().OwnerData[0], QString()));
    main->setWindowState(main->windowState() | Qt::WindowMaximized);
    main->Show();
    // Taken as a full path now: a later change of the working folder (the
    // file window restores its own) never moves where Save writes.
    // Unsaved work of a run that crashed or was killed comes first; a file
    // named on the command line is opened when none is recovered.
    // Offered on a fresh installation too (no owner or defaults file yet):
    // the offer comes before what else the start has to say.
    const QString recovered = OfferRecovery(store::Run().DataPath);
    InstallRecoveryKeeper(store::Run().DataPath, recovered);
    // A missing owner or defaults file is told after the agreement and the
    // offer (the start has read its replacements already).
    if (!firstStart)
        for (const platform::Message& m : missing) platform::Show(m);
    for (const QString& problem : store::Settings().Problems())
        platform::Show(platform::Message{problem, QStringLiteral("Settings"), platform::Buttons::Ok,
                                         platform::Icon::Exclamation});
    const QString named = !projectFile.isEmpty() && recovered.isEmpty() ? QFileInfo(projectFile).absoluteFilePath()
                                                                        : QString();
    if (!firstStart) {
        if (!named.isEmpty()) OpenProjectPath(named, true, true);
        return StartupResult::Running;
    }
    // The first start leads to Default Data, whose Done starts a new
    // project: the file named is opened once Default Data has closed.
    main->Item(QStringLiteral("GoDefault"))->trigger();
    if (named.isEmpty()) return StartupResult::Running;
    auto* defaults = platform::ExistingFormInstance<DefaultDataWindow>();
    if (!defaults || !defaults->IsLoaded()) {
        OpenProjectPath(named, true, true, true);
        return StartupResult::Running;
    }
    QObject::connect(
        defaults, &platform::Form::unloaded, main,
        [named] {
            if (platform::EndingProgram() || platform::ProgramEnded()) return;
            OpenProjectPath(named, true, true, true);
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    return StartupResult::Running;
}

bool DisplayAvailable(const QByteArray& display, const QByteArray& waylandDisplay, const QByteArray& qpaPlatform)
{
    return !display.isEmpty() || !waylandDisplay.isEmpty() || !qpaPlatform.isEmpty();
}

QString NoDisplayMessage(const QString& program)
{
    return program + QStringLiteral(": no display is available (DISPLAY and WAYLAND_DISPLAY are not set); start it "
                                    "from a desktop session, or under a virtual display with: xvfb-run -a ") +
           program;
}

} // namespace frame
