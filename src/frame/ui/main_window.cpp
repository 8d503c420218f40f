/*
 * The program's main window: a menu bar of File, Information, Speaker Arrays, Project Design and
 * Project Costing items, with a guide panel along the top, two logos and a note label beneath it.
 * Items are QActions registered by object name and found again through Item and Menu, which the
 * guide logic uses to read and set their enabled state. ProgramStatus snapshots that state, passes
 * it with the current inputs to ProgramStatusRules and applies the result, and it runs again each
 * time the window is activated. Most items hide the guide panel and open a tool window. Items that
 * replace the project first go through SaveBeforeClearing.
 */
#include "floorplan/ui/floor_view_window.h"
#include "frame/ui/main_window.h"

#include "arrays/ui/single_array_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "arrays/ui/low_impedance_window.h"
#include "arrays/ui/scale_converter_window.h"
#include "config/ui/config_windows.h"
#include "costing/ui/project_tax_window.h"
#include "costing/ui/service_costs_window.h"
#include "costing/ui/system_costs_window.h"
#include "catalogue/ui/catalogue_window.h"
#include "frame/ui/client_window.h"
#include "frame/ui/default_data_window.h"
#include "commissioning/ui/commissioning_window.h"
#include "documents/ui/proposal_texts_window.h"
#include "documents/ui/versions_window.h"
#include "frame/ui/file_menu.h"
#include "frame/ui/file_window.h"
#include "frame/recent_files.h"
#include "platform/ui/form_keys.h"
#include "frame/ui/recovery_keeper.h"
#include "frame/user_manual.h"
#include "platform/ui/control_builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "rack/ui/rack_window.h"
#include "rack/ui/schematic_window.h"
#include "server/job_session.h"
#include "server/ui/job_list_window.h"
#include "server/ui/open_job_link.h"
#include "store/clear_project.h"
#include "store/data_folder.h"
#include "store/done_path.h"
#include "store/project_file.h"
#include "store/project_file_guard.h"
#include "store/session.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "units/units.h"

namespace frame {

namespace {
// The logo labels' size in twips: loadLogo sizes both labels to it and positionLogos centres on
// its width.
constexpr int LogoWidthTw = 2820;
constexpr int LogoHeightTw = 1410;
// Size of the program-use note, which ShowProgramUse centres in the area below the menu bar.
constexpr int NoteWidthTw = 4300;
constexpr int NoteHeightTw = 2000;
// The guide panel's minimum height. placeGuidePanel takes this or the wrapped text's height,
// whichever is larger.
constexpr int StatusBarHeightTw = 390;

// Each message becomes its own box, in list order. An empty list shows nothing.
void mainShowAll(const QList<platform::Message>& messages)
{
    for (const auto& m : messages) platform::Show(m);
}
} // namespace

// The order matters: the menu bar must exist before the menus are added to it, buildFileMenu
// creates recentSeparator_ before RefreshRecentFiles inserts items before it, and the status
// area's controls are children of area_, which must already be created.
MainWindow::MainWindow()
{
    setWindowTitle(QStringLiteral("Main Menu"));
    // The window starts as large as the screen: a window without a size of
    // its own is never mapped, and where nothing maximises it (a display
    // without a window manager) it still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    platform::SetBackColour(this, QColor(192, 192, 192));

    // No margins or spacing, so area_ starts right under the menu bar and the guide panel placed
    // at (0, 0) of area_ touches the bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenuBar(layout);
    area_ = new QWidget(this);
    layout->addWidget(area_);

    buildFileMenu();
    buildOtherMenus();
    // F10 opens the first menu of the bar, as on other desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // The shortcut belongs to the main window, so F10 works wherever the focus is inside it. Its
    // work goes through platform::Fire, as the window's other key and menu handlers do.
    connect(f10, &QShortcut::activated, this, [this] { platform::Fire([this] { OpenMenuBar(); }); });
    // The recent items are filled once here and then again each time the File menu is about to
    // show.
    RefreshRecentFiles();

    buildStatusArea();
}

// The menu bar in the desktop's colours, with the recovery state in its
// corner.
void MainWindow::buildMenuBar(QVBoxLayout* layout)
{
    // The bar is built after the constructor has set the window's grey background, which it would
    // otherwise inherit.
    menuBar_ = new QMenuBar(this);
    // the menus in the desktop's own colours, so that disabled items stay
    // readable on the grey window
    {
        const QPalette desktop = QApplication::palette(menuBar_);
        QPalette own;
        // Copies every colour of every group and role from the desktop's menu-bar palette into a
        // fresh palette. Setting that palette on the bar replaces the grey it would get from the
        // window.
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                own.setColor(group, role, desktop.color(group, role));
            }
        menuBar_->setPalette(own);
        // Without auto-fill the bar would not paint its own background, and the window's grey
        // would show through behind the desktop colours.
        menuBar_->setAutoFillBackground(true);
    }
    layout->setMenuBar(menuBar_);
    // The recovery label sits in the bar's top-right corner and stays hidden until
    // ShowRecoveryState is given non-empty text.
    labRecovery_ = platform::NewLabel(menuBar_, QString(), platform::ByLayout, "LabRecovery");
    labRecovery_->setContentsMargins(8, 0, 8, 0);
    labRecovery_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    menuBar_->setCornerWidget(labRecovery_, Qt::TopRightCorner);
    labRecovery_->hide();
    {
        // readable while an editing window holds the main window disabled
        QPalette p = labRecovery_->palette();
        // Only the Disabled group is changed, so the label looks the same when enabled and stays
        // dark grey while disabled.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(64, 64, 64));
        labRecovery_->setPalette(p);
    }
}

// The File menu: every menu and item has its Alt letter (unique on its
// level); the File items the usual shortcuts.
void MainWindow::buildFileMenu()
{
    // addMenu and addItem store the control name as the object name, which is what Item and Menu
    // later search for.
    QMenu* file = addMenu("DoFile", QStringLiteral("&File"));
    addItem(file, "GoNew", QStringLiteral("&New"), &MainWindow::goNew)->setShortcut(QKeySequence::New);
    addItem(file, "GoOpen", QStringLiteral("&Open"), &MainWindow::goOpen)->setShortcut(QKeySequence::Open);
    addItem(file, "GoSaveAs", QStringLiteral("Save &As"), &MainWindow::goSaveAs)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The Save action is kept so that its enabledChanged signal can drive the Ctrl+S fallback
    // below.
    QAction* save = addItem(file, "GoSave", QStringLiteral("&Save"), &MainWindow::goSave);
    save->setShortcut(QKeySequence::Save);
    // Ctrl+S on a project that has no file yet (Save is off) offers Save As.
    auto* saveAsKey = new QShortcut(QKeySequence::Save, this);
    saveAsKey->setEnabled(false);
    connect(saveAsKey, &QShortcut::activated, this, [this] {
        platform::Fire([this] {
            // The state is checked again when the key fires, so a stale enabled state cannot start
            // Save As while Save is on.
            if (!Item("GoSave")->isEnabled() && Item("GoSaveAs")->isEnabled()) goSaveAs();
        });
    });
    // Keeps the second Ctrl+S binding active only while Save is off and Save As is on, so just one
    // of the two bindings is live at a time. Example: a new project with no file has Save off and
    // Save As on, so the key is enabled; after a Save As succeeds and Save is turned on, it is
    // disabled.
    const auto followSave = [this, saveAsKey] {
        saveAsKey->setEnabled(!Item("GoSave")->isEnabled() && Item("GoSaveAs")->isEnabled());
    };
    connect(save, &QAction::enabledChanged, this, followSave);
    connect(Item("GoSaveAs"), &QAction::enabledChanged, this, followSave);
    addItem(file, "GoDelete", QStringLiteral("&Delete"), &MainWindow::goDelete);
    addItem(file, "GoJobs", QStringLiteral("Shared &Jobs..."), &MainWindow::goJobs);
    // The upper separator is named so RefreshRecentFiles can find it with Item. The lower one,
    // recentSeparator_, marks where the recent items are inserted.
    file->addSeparator()->setObjectName(QStringLiteral("RecentTop"));
    recentSeparator_ = file->addSeparator();
    addItem(file, "GoExit", QStringLiteral("E&xit"), &MainWindow::goExit);
    // The list is rebuilt as the menu opens, so files recorded since the last showing appear.
    connect(file, &QMenu::aboutToShow, this, [this] { platform::Fire([this] { RefreshRecentFiles(); }); });
}

// Information, Speaker Arrays, Project Design and Project Costing.
void MainWindow::buildOtherMenus()
{
    QMenu* general = addMenu("DoGeneral", QStringLiteral("&Information"));
    addItem(general, "GoDefault", QStringLiteral("&Default Data"), &MainWindow::goDefault);
    addItem(general, "GoCatalogue", QStringLiteral("Product &Catalogue"), &MainWindow::goCatalogue);
    addItem(general, "GoManual", QStringLiteral("&User Manual"), &MainWindow::goManual);
    // Program Use has no visible menu entry. ShowProgramUse is public and reachable only through
    // other callers.
    addItem(general, "GoUser", QStringLiteral("Program U&se"), &MainWindow::ShowProgramUse)->setVisible(false);

    QMenu* layoutMenu = addMenu("DoLayout", QStringLiteral("&Speaker Arrays"));
    addItem(layoutMenu, "GoConversion", QStringLiteral("&Scale Conversions"), &MainWindow::goConversion);
    addItem(layoutMenu, "GoSpkrLayout", QStringLiteral("Create a Single &Array"), &MainWindow::goSpkrLayout);
    addItem(layoutMenu, "GoLow", QStringLiteral("&Low Impedance Wiring"), &MainWindow::goLow);
    // The floor view: enabled when the project has a floor plan.
    QAction* floorView = layoutMenu->addAction(QStringLiteral("&Floor View"));
    floorView->setObjectName(QStringLiteral("GoFloorView"));
    connect(floorView, &QAction::triggered, this, [this] {
        // the project may have lost its plan since the menu was shown
        if (!floorplan::FloorViewAvailable()) return;
        hideStatusBar();
        floorplan::OpenFloorView();
    });
    // This is only the state at build time; applyMenuState sets it again from FloorViewAvailable
    // on each ProgramStatus.
    floorView->setEnabled(floorplan::FloorViewAvailable());

    QMenu* design = addMenu("DoDesign", QStringLiteral("&Project Design"));
    addItem(design, "GoClient", QStringLiteral("&Client ID"), &MainWindow::goClient);
    addItem(design, "GoSysSize", QStringLiteral("System &Size"), &MainWindow::goSysSize);
    addItem(design, "GoFunctions", QStringLiteral("&Functions"), &MainWindow::goFunctions);
    addItem(design, "GoSchematic", QStringLiteral("Sc&hematic"), &MainWindow::goSchematic);
    addItem(design, "GoLayout", QStringLiteral("&Rack Layout"), &MainWindow::goLayout);
    // The project's units: checked in a metric project.
    QAction* metric = addItem(design, "GoUnits", units::UnitsMenuCaption(), &MainWindow::goUnits);
    metric->setCheckable(true);
    connect(design, &QMenu::aboutToShow, this,
            [metric] { metric->setChecked(units::ProjectSystem(store::Prj()) == units::System::Metric); });

    QMenu* cost = addMenu("DoCost", QStringLiteral("Project &Costing"));
    addItem(cost, "GoService", QStringLiteral("&Service Costs"), &MainWindow::goService);
    addItem(cost, "GoEstimates", QStringLiteral("&Equipment and Pricing"), &MainWindow::goEstimates);
    addItem(cost, "GoCommissioning", QStringLiteral("Co&mmissioning"), &MainWindow::goCommissioning);
    addItem(cost, "GoProposalTexts", QStringLiteral("&Proposal Texts..."), &MainWindow::goProposalTexts);
    addItem(cost, "GoProjectTax", QStringLiteral("Project &Tax..."), &MainWindow::goProjectTax);
    addItem(cost, "GoVersions", QStringLiteral("&Versions..."), &MainWindow::goVersions);
}

// The status bar along the top edge, the two logos and the user's note.
void MainWindow::buildStatusArea()
{
    // the status bar's first panel carries the guide
    statusPanel_ = platform::NewControl<QLabel>(area_, platform::ByLayout, "StatusBarDesign");
    statusPanel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel_->setMargin(2);
    statusPanel_->setWordWrap(true);
    {
        // The guide stays readable while a tool window holds the main window
        // disabled with the status bar shown.
        QPalette p = statusPanel_->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(64, 64, 64));
        statusPanel_->setPalette(p);
    }

    image1_ = platform::NewControl<QLabel>(area_, platform::ByLayout, "Image1");
    image2_ = platform::NewControl<QLabel>(area_, platform::ByLayout, "Image2");
    for (QLabel* img : {image1_, image2_}) img->setAlignment(Qt::AlignCenter);

    auto* note = platform::NewLabel(area_, QStringLiteral(" "), platform::ByLayout, "LabUser");
    platform::SetBackColour(note, Qt::black);
    platform::SetForeColour(note, QColor(255, 255, 0));
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setWordWrap(true);
    note->setToolTip(QStringLiteral("Click here to close"));
    note->setFont(platform::WindowFont(9.75));
    note->Click = [note] { note->hide(); };
    note->DblClick = [note] { note->hide(); };
    note->hide();
    labUser_ = note;
}

// Both the menu and its menu action carry the control name, so Menu finds the QMenu and Item finds
// the action that enables or disables it.
QMenu* MainWindow::addMenu(const char* control, const QString& caption)
{
    QMenu* m = menuBar_->addMenu(caption);
    m->setObjectName(QString::fromLatin1(control));
    m->menuAction()->setObjectName(QString::fromLatin1(control));
    return m;
}

// The member-function pointer is captured by value and called on this when the item is triggered.
QAction* MainWindow::addItem(QMenu* menu, const char* control, const QString& caption, void (MainWindow::*handler)())
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(control));
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
}

// Actions that are descendants of the bar are searched first, then each menu's action list, and
// last the menus themselves by name, which returns their menu action. The first match wins. No
// match returns nullptr, which menuState and applyMenuState do not check, so the names they use
// must exist.
QAction* MainWindow::Item(const QString& controlName) const
{
    for (QAction* a : menuBar_->findChildren<QAction*>())
        if (a->objectName() == controlName) return a;
    for (QMenu* m : menuBar_->findChildren<QMenu*>()) {
        for (QAction* a : m->actions())
            if (a->objectName() == controlName) return a;
        if (m->objectName() == controlName) return m->menuAction();
    }
    return nullptr;
}

// Returns nullptr when no menu has that name.
QMenu* MainWindow::Menu(const QString& controlName) const
{
    for (QMenu* m : menuBar_->findChildren<QMenu*>())
        if (m->objectName() == controlName) return m;
    return nullptr;
}

void MainWindow::SetCaption(const QString& caption) { setWindowTitle(caption); }

// Empty text hides the label. adjustSize makes the bar lay out its corner again for the new width.
void MainWindow::ShowRecoveryState(const QString& text)
{
    labRecovery_->setText(text);
    labRecovery_->setVisible(!text.isEmpty());
    menuBar_->adjustSize();
}

// A hidden label reports no state even if it still holds old text.
QString MainWindow::RecoveryStateShown() const { return labRecovery_->isHidden() ? QString() : labRecovery_->text(); }
QString MainWindow::Caption() const { return windowTitle(); }
QString MainWindow::GuideText() const { return statusPanel_->text(); }
bool MainWindow::StatusBarVisible() const { return !statusPanel_->isHidden(); }

// ---------------------------------------------------------------- the guide

MenuState MainWindow::menuState() const
{
    // Snapshots the enabled state of exactly the items the guide rules reason about, along with
    // the current guide text.
    MenuState m;
    m.defaultData = Item("GoDefault")->isEnabled();
    m.saveAs = Item("GoSaveAs")->isEnabled();
    m.save = Item("GoSave")->isEnabled();
    m.design = Menu("DoDesign")->menuAction()->isEnabled();
    m.clientId = Item("GoClient")->isEnabled();
    m.systemSize = Item("GoSysSize")->isEnabled();
    m.functions = Item("GoFunctions")->isEnabled();
    m.schematic = Item("GoSchematic")->isEnabled();
    m.rackLayout = Item("GoLayout")->isEnabled();
    m.costing = Menu("DoCost")->menuAction()->isEnabled();
    m.serviceCosts = Item("GoService")->isEnabled();
    m.estimates = Item("GoEstimates")->isEnabled();
    m.guide = statusPanel_->text();
    return m;
}

void MainWindow::applyMenuState(const MenuState& m)
{
    Item("GoDefault")->setEnabled(m.defaultData);
    Item("GoSaveAs")->setEnabled(m.saveAs);
    Item("GoSave")->setEnabled(m.save);
    Menu("DoDesign")->menuAction()->setEnabled(m.design);
    Item("GoClient")->setEnabled(m.clientId);
    Item("GoSysSize")->setEnabled(m.systemSize);
    Item("GoFunctions")->setEnabled(m.functions);
    Item("GoSchematic")->setEnabled(m.schematic);
    Item("GoLayout")->setEnabled(m.rackLayout);
    Menu("DoCost")->menuAction()->setEnabled(m.costing);
    Item("GoService")->setEnabled(m.serviceCosts);
    Item("GoEstimates")->setEnabled(m.estimates);
    // the floor view needs a project with a floor plan
    if (QAction* floorView = Item("GoFloorView")) floorView->setEnabled(floorplan::FloorViewAvailable());
    // The text and layout are touched only when the guide changed. A new text can need a different
    // wrapped height, hence the call to placeGuidePanel.
    if (statusPanel_->text() != m.guide) {
        statusPanel_->setText(m.guide);
        placeGuidePanel();
    }
}

void MainWindow::ProgramStatus()
{
    statusPanel_->show();
    // The rules take the current menu snapshot and the project inputs and return the new menu
    // state. setCostFrames says whether EnableCostFrames should be called at all.
    const StatusResult r = ProgramStatusRules(menuState(), CurrentStatusInputs());
    applyMenuState(r.menus);
    if (r.setCostFrames) EnableCostFrames(r.costFramesOn);
    // Saved, opened or new: a recovery copy of the work before goes.
    if (!store::St().ProjectChanged) CheckRecovery();
}

void MainWindow::hideStatusBar() { statusPanel_->hide(); }

void MainWindow::statusBarBackIfNothingOpened()
{
    // When the main window is still in front, or no form is, the tool did not bring up a window of
    // its own, so the guide comes back.
    if (platform::FrontForm() == this || platform::FrontForm() == nullptr) statusPanel_->show();
}

// ---------------------------------------------------------------- lifecycle

void MainWindow::onLoad()
{
    platform::SetMainWindow(this);
    InstallManualHelp();
    // AppClosing is 0 while the window runs and is set to -1 once it unloads.
    store::Run().AppClosing = 0;
}

void MainWindow::onActivate()
{
    placeLogos();
    ProgramStatus();
}

void MainWindow::onUnload(bool& cancel)
{
    // The close box: unsaved work is offered a save first. (File/Exit has
    // asked already; the end of the program unloads without asking.)
    if (!platform::EndingProgram() && !SaveBeforeClearing()) {
        cancel = true;
        return;
    }
    store::Run().AppClosing = -1;
    // A normal end: the work was saved or let go knowingly.
    if (!store::St().ProjectChanged || !platform::EndingProgram()) EndRecoveryKeeper(true);
    platform::EndProgram();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    // The base class handles the resize first, so area_ already has its new size when the panel
    // and logos are placed.
    platform::Form::resizeEvent(e);
    placeGuidePanel();
    positionLogos();
}

void MainWindow::placeGuidePanel()
{
    // One line high at least, and as high as the guide text needs when the
    // window is too narrow to show it on one line.
    const int w = area_->width();
    // With word wrap on, heightForWidth gives the height the guide text needs at this width.
    const int needed = statusPanel_->heightForWidth(w);
    // Example: a wide window fits the guide on one line, so the 390-twip minimum sets the height.
    // A narrow window that wraps it to three lines gets the taller heightForWidth value.
    statusPanel_->setGeometry(0, 0, w, std::max(platform::TwipsToPixels(StatusBarHeightTw), needed));
}

void MainWindow::loadLogo(QLabel* label, const QString& file)
{
    // The label is sized before the image is read, because the scaling below uses its size.
    platform::ResizeTw(label, LogoWidthTw, LogoHeightTw);
    // The logo is read from the program folder. Its format is judged from the file's content, so a
    // wrong extension still loads.
    QImageReader reader(QDir(store::Run().AppPath).filePath(file));
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    if (img.isNull()) {  // a missing or unreadable logo leaves an empty place
        label->clear();
        label->hide();
        return;
    }
    // Scaled to the label's pixels on the display, and marked with their
    // ratio, so the whole logo shows in the label at every scaling.
    const qreal ratio = label->devicePixelRatioF();
    // Example: a 188 x 94 pixel label at ratio 2 gets an image fitted into 376 x 188, which at
    // ratio 2 fills the 188 x 94 label sharply.
    QPixmap logo = QPixmap::fromImage(img.scaled(label->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo.setDevicePixelRatio(ratio);
    label->setPixmap(logo);
    label->show();
}

void MainWindow::positionLogos()
{
    // Example: an area 12000 twips wide gives left = (12000 - 2820) / 2 = 4590. The first logo
    // goes at (5790, 1000) and the second at (4590, 2910), since 1000 + 1410 + 500 = 2910.
    const int left = (platform::WidthTw(area_) - LogoWidthTw) / 2;
    platform::MoveTw(image1_, left + 1200, 1000);
    platform::MoveTw(image2_, left, 1000 + LogoHeightTw + 500);
}

void MainWindow::placeLogos()
{
    // Each activation hides the note, so program-use text shown earlier does not stay over the
    // logos.
    labUser_->hide();
    positionLogos();
    loadLogo(image1_, QStringLiteral("BrenlowLogo.jpg"));
    loadLogo(image2_, QStringLiteral("CorvaneLogoNew.jpg"));
}

// ---------------------------------------------------------------- program use

QString MainWindow::ProgramUseText()
{
    // The date by which the program should be replaced is the store's PriceTermDate, formatted by
    // DateBoxText.
    const QDate term = store::Run().PriceTermDate;
    return QStringLiteral("This program uses a spreadsheet application for the workbook and a document viewer for "
                          "the manual; the product database is part of the program.") +
           QStringLiteral("  Both should be installed to make full use of the") +
           QStringLiteral(" programs features. To keep prices current, this program should be replaced by ") +
           platform::DateBoxText(term) +
           QStringLiteral(".") +
           QStringLiteral("   Please call your supplier at 1-800-555-0142 to replace the current program.");
}

void MainWindow::ShowProgramUse()
{
    const int w = platform::WidthTw(area_), h = platform::HeightTw(area_);
    // Example: an area of 9000 x 6000 twips puts the 4300 x 2000 note at (2350, 2000).
    platform::PlaceTw(labUser_, (w - NoteWidthTw) / 2, (h - NoteHeightTw) / 2, NoteWidthTw, NoteHeightTw);
    labUser_->setText(ProgramUseText());
    labUser_->show();
    // Raised so the note shows above the logos it may overlap. A click or double-click on it hides
    // it again.
    labUser_->raise();
}

// ---------------------------------------------------------------- File menu

void MainWindow::goNew()
{
    // A cancelled save question, or a Yes whose save did not happen, leaves the project as it is.
    if (!SaveBeforeClearing()) return;
    store::RunState& run = store::Run();
    // ChangeProject makes a new project from the data folder and returns messages, each shown as
    // its own box.
    mainShowAll(store::ChangeProject(run.DataPath));
    units::StartInDefaultSystem();
    // With no file name, the Save As route in SaveBeforeClearing handles the next save of this
    // project.
    run.ProjectFileName.clear();
    run.ProjectPath.clear();
    SetCaption(MainCaption(store::Prj().OwnerData[0], QString()));
    ProgramStatus();
    // Export is allowed again for the new project once the guide has been updated.
    store::St().ExportAllowed = true;
}

void MainWindow::goUnits()
{
    QAction* a = Item(QStringLiteral("GoUnits"));
    // The check has already flipped when the action fires, so checked asks for Metric. A missing
    // action falls back to Imperial.
    units::ChangeProjectSystem(a && a->isChecked() ? units::System::Metric : units::System::Imperial);
    // a refused switch leaves the menu on the project's system
    if (a) a->setChecked(units::ProjectSystem(store::Prj()) == units::System::Metric);
    ProgramStatus();
    // Any message the store held back from the switch is shown after the guide is refreshed.
    if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
}

void MainWindow::goSave()
{
    // While a shared job is open, Save goes to the server only, with no file save and no recovery
    // check.
    if (server::ServerJobOpen()) {
        (void)server::SaveServerJob();
        return;
    }
    store::RunState& run = store::Run();
    store::ProjectFileResult r = store::SaveProjectFile(run.ProjectPath, run.ProjectFileName);
    // Yes switches to Save As. No saves again with the third argument set to true, overwriting the
    // file that changed on disk. Any other answer stops without saving.
    if (!r && r.fault().changedOnDisk) {
        // another copy saved the file since this one read it
        switch (platform::Show(store::ProjectChangedQuestion(run.ProjectPath))) {
        case platform::Answer::Yes: goSaveAs(); return;
        case platform::Answer::No: r = store::SaveProjectFile(run.ProjectPath, run.ProjectFileName, true); break;
        default: return;
        }
    }
    // A failed save shows the store's own message first, then the general notice.
    if (!r) {
        platform::Show(r.fault().message);
        platform::Show(QStringLiteral("For some reason, file could not be saved."), QStringLiteral("File Save"),
                       platform::Buttons::Ok, platform::Icon::Information);
    }
    // The recovery copy is checked after every save attempt that reaches this point.
    CheckRecovery();
}

void MainWindow::goSaveAs()
{
    store::RunState& run = store::Run();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("File to Save");
    // Project files are the user's documents: the dialog starts there.
    const QString folder = store::ProjectsFolder();
    req.startFolder = folder;
    req.fileName = QString();
    req.defaultExt = QStringLiteral("RCK");
    req.filter = QStringLiteral("Design Files |*.RCK");
    // SaveAsTarget builds the target from the dialog's result and the projects folder. An empty
    // result means nothing is saved.
    const QString target = SaveAsTarget(platform::Dlg().saveFile(req), folder);
    if (target.isEmpty()) return;

    // Two confirmations in a row: overwriting when the file exists, then the target named in full.
    // Declining either saves nothing.
    if (QFileInfo::exists(target) &&
        platform::Show(QStringLiteral("The file already exists.  OverWrite?"), QStringLiteral("File conflict"),
                       platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (platform::Show(QStringLiteral("File to save is ") + target, QStringLiteral("Verification"),
                       platform::Buttons::OkCancel, platform::Icon::Exclamation) != platform::Answer::Ok)
        return;

    // The project takes the new name only when the file was written.
    QString name = run.ProjectFileName;
    // the user has just chosen to overwrite what the file holds
    const store::ProjectFileResult r = store::SaveProjectFile(target, name, true);
    if (!r) {
        platform::Show(r.fault().message);
        return;
    }
    // Path and name are taken only after the file was written.
    run.ProjectPath = target;
    run.ProjectFileName = name;
    // A read-only shared job's work kept as a file: File/Save saves the file.
    server::LeaveReadOnlyJob();
    RememberRecentFile(target);
    SetCaption(SavedAsCaption(store::Prj().OwnerData[0], ShownFileName(run.ProjectPath, run.ProjectFileName)));
    // Turning Save on also turns off the Ctrl+S Save As binding through followSave.
    Item("GoSave")->setEnabled(true);
    CheckRecovery();
}

// ---------------------------------------------------------------- other items

void MainWindow::goOpen()
{
    hideStatusBar();
    // FileGetMode 0 opens the file window in open mode. Export is allowed for open only, not for
    // delete.
    store::Run().FileGetMode = 0;
    store::St().ExportAllowed = true;
    platform::ShowFormCentred(*platform::FormInstance<FileWindow>(), FileWindow::OpenWidthTw,
                              FileWindow::OpenHeightTw);
}

void MainWindow::goDelete()
{
    hideStatusBar();
    // FileGetMode -1 puts the same file window in delete mode.
    store::Run().FileGetMode = -1;
    platform::ShowFormCentred(*platform::FormInstance<FileWindow>(), FileWindow::OpenWidthTw,
                              FileWindow::OpenHeightTw);
}

void MainWindow::goExit()
{
    // A cancelled save question keeps the program running. Otherwise the recovery keeper ends
    // before the program does.
    if (!SaveBeforeClearing()) return;
    EndRecoveryKeeper(true);
    platform::EndProgram();
}

void MainWindow::goDefault()
{
    hideStatusBar();
    platform::ShowFormCentred(*platform::FormInstance<DefaultDataWindow>(), DefaultDataWindow::OpenWidthTw,
                              DefaultDataWindow::OpenHeightTw);
}

void MainWindow::goJobs()
{
    hideStatusBar();
    // The first callback lets the job list go on only when the project is unchanged or was saved.
    // The second, given a job number, refreshes the guide and captions the window "JOB" plus that
    // number. The third only refreshes the guide.
    server::OpenJobListWindow(
        [this] { return !store::St().ProjectChanged || SaveBeforeClearing(); },
        [this](const QString& number) {
            ProgramStatus();
            SetMainCaptionForFile(QStringLiteral("JOB ") + number);
        },
        [this] { ProgramStatus(); });
}

void MainWindow::goCatalogue()
{
    hideStatusBar();
    OpenCatalogueWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goManual() { OpenManualAt(QString()); }

// ---------------------------------------------------------------- keyboard, recent files

void MainWindow::OpenMenuBar()
{
    // Opens the first visible and enabled top-level menu. When none qualifies, nothing happens.
    for (QAction* a : menuBar_->actions())
        if (a->isVisible() && a->isEnabled()) {
            menuBar_->setFocus(Qt::ShortcutFocusReason);
            menuBar_->setActiveAction(a);
            return;
        }
}

void MainWindow::RefreshRecentFiles()
{
    QMenu* file = Menu("DoFile");
    const std::vector<RecentItem> items = RecentFileItems(StoredRecentFiles());
    // The items are kept and only updated (the menu may be opening).
    while (recentItems_.size() > items.size()) {
        QAction* a = recentItems_.back();
        recentItems_.pop_back();
        file->removeAction(a);
        a->deleteLater();
    }
    while (recentItems_.size() < items.size()) {
        auto* a = new QAction(file);
        // Names follow the position in the list, so growing from two items to three adds
        // GoRecent3.
        a->setObjectName(QStringLiteral("GoRecent%1").arg(recentItems_.size() + 1));
        // The path is read from the action's data when it fires, so a reused action opens whatever
        // path it was last given.
        connect(a, &QAction::triggered, this, [this, a] {
            const QString path = a->data().toString();
            platform::Fire([this, path] { openRecent(path); });
        });
        // Each new action goes just above recentSeparator_, so the list keeps its order between
        // the two separators.
        file->insertAction(recentSeparator_, a);
        recentItems_.push_back(a);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* a = recentItems_[i];
        a->setText(items[i].caption);
        a->setData(items[i].path);
        a->setToolTip(items[i].tip);
        a->setStatusTip(items[i].tip);
        // Entries whose files are missing stay listed but disabled.
        a->setEnabled(!items[i].missing);
    }
    file->setToolTipsVisible(true);
    // Separators above and below the list; without entries there is none.
    recentSeparator_->setVisible(!items.empty());
    if (QAction* top = Item(QStringLiteral("RecentTop"))) top->setVisible(!items.empty());
}

void MainWindow::openRecent(const QString& path)
{
    // Opening clears the project: unsaved work is offered a save first.
    if (!SaveBeforeClearing()) return;
    // OpenProjectPath runs the guide afterwards and keeps what was read if the open fails, as
    // File/Open does.
    OpenProjectPath(path, true, false);
    // The list is refreshed after the open, which may have changed the stored recent files.
    RefreshRecentFiles();
}

void OpenManualAt(const QString& section)
{
    // The busy state covers only the attempt to open the manual. A failure is reported after it is
    // cleared.
    platform::Dlg().setBusy(true);
    const auto failure = TryOpenUserManualAt(store::Run().AppPath, section);
    platform::Dlg().setBusy(false);
    if (failure) platform::Show(*failure);
}

void InstallManualHelp()
{
    // Each form's help opens the manual section that ManualSectionOf picks for the form's class
    // name.
    platform::SetHelpHook([](platform::Form& form) { OpenManualAt(ManualSectionOf(QString::fromLatin1(form.metaObject()->className()))); });
}

// The windows of the speaker array tools (Scale Conversions at 7050 x 4300
// with the guide left visible, the single array at 6700 x 3600, the
// low-impedance calculator at 9210 x 3995) open here once they exist.
void MainWindow::goConversion() { arrays::OpenScaleConverter(); }
// True means the caller may clear the project. There are three cases. No question means nothing to
// save, so true. No means the work is let go, so true. Yes saves through the server, Save As or
// the store. Any other answer returns false. After Yes, the result is true only if the project is
// now unchanged, so a cancelled Save As dialog returns false.
bool MainWindow::SaveBeforeClearing()
{
    const std::optional<platform::Message> q = store::SaveBeforeClearQuestion();
    if (!q) return true;
    const platform::Answer a = platform::Show(*q);
    if (a == platform::Answer::No) return true;
    if (a != platform::Answer::Yes) return false;
    if (server::ServerJobOpen()) {
        (void)server::SaveServerJob();
    } else if (store::Run().ProjectFileName.trimmed().isEmpty()) {
        goSaveAs();  // its dialog may be cancelled: then nothing was saved
    } else if (const auto failure = store::SaveAfterAnswer(*q, a)) {
        platform::Show(*failure);
    }
    return !store::St().ProjectChanged;
}

void MainWindow::goSpkrLayout()
{
    // The single array clears the open project: unsaved work is offered a save first.
    if (!SaveBeforeClearing()) return;
    hideStatusBar();
    arrays::OpenSingleArrayWindow();
}
void MainWindow::goLow()
{
    hideStatusBar();
    arrays::OpenLowImpedance();
}

void MainWindow::goClient()
{
    hideStatusBar();
    platform::ShowFormCentred(*platform::FormInstance<ClientWindow>(), ClientWindow::WidthTw,
                              ClientWindow::HeightTw);
}

void MainWindow::goSysSize()
{
    hideStatusBar();
    config::OpenSystemSizeWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goFunctions()
{
    hideStatusBar();
    config::OpenZoningWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goSchematic()
{
    hideStatusBar();
    rack::OpenSchematicWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goLayout()
{
    hideStatusBar();
    rack::OpenRackWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goService()
{
    hideStatusBar();
    costing::OpenServiceCosts(false);
}

void MainWindow::goEstimates()
{
    hideStatusBar();
    costing::OpenSystemCostsWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goCommissioning()
{
    hideStatusBar();
    commissioning::OpenCommissioningWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goProposalTexts()
{
    hideStatusBar();
    documents::OpenProposalTextsWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goVersions()
{
    hideStatusBar();
    documents::OpenVersionsWindow();
    statusBarBackIfNothingOpened();
}

void MainWindow::goProjectTax()
{
    hideStatusBar();
    costing::OpenProjectTaxWindow();
    statusBarBackIfNothingOpened();
}

// ---------------------------------------------------------------- helpers

MainWindow* TheMainWindow()
{
    // Falls back to the existing form instance when the registered main window is not a
    // MainWindow, for example before onLoad has registered it.
    if (auto* m = dynamic_cast<MainWindow*>(platform::MainWindow())) return m;
    return platform::ExistingFormInstance<MainWindow>();
}

void SetMainCaptionForFile(const QString& fileName)
{
    const store::RunState& run = store::Run();
    // The project's own file name is shown through ShownFileName with its path. Any other text,
    // such as a job caption, is shown as given. Without a main window nothing changes.
    const QString shown = fileName == run.ProjectFileName ? ShownFileName(run.ProjectPath, fileName) : fileName;
    if (MainWindow* m = TheMainWindow()) m->SetCaption(MainCaption(store::Prj().OwnerData[0], shown));
}

} // namespace frame
