#include "frame/startup.h"

#include <QApplication>
#include <QFont>

#include "arrays/designer_window.h"
#include "costing/service_costs_window.h"
#include "costing/system_costs_window.h"
#include "frame/agreement_window.h"
#include "frame/file_menu.h"
#include "frame/main_window.h"
#include "frame/program_status.h"
#include "platform/control_fonts.h"
#include "platform/control_style.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/printer.h"
#include "store/catalogue_loader.h"
#include "store/defaults_files.h"
#include "store/shared.h"
#include "store/store.h"

namespace frame {

StartupResult Main(const QString& appFolder)
{
    store::InitNameTables(appFolder);
    platform::UseWindowFonts();
    platform::UseWindowStyle();

    const QString app = store::Run().AppPath;
    for (const platform::Message& m : store::LoadStartupFiles(app)) platform::Show(m);

    store::St().Handoff.ArrayCaller = 0;

    // The agreement window's price-list warning needs the real term date,
    // which the full catalogue load below reads only after the window.
    store::Run().PriceTermDate = store::ReadPriceTermDate(app);
    auto* agree = platform::FormInstance<AgreementWindow>();
    platform::SizeFormCentred(*agree, AgreementWindow::WidthTw, AgreementWindow::HeightTw);
    agree->ShowModal();
    if (platform::ProgramEnded()) return StartupResult::Ended;

    const store::CatalogueLoadResult loaded = store::LoadProductData(app);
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
