#pragma once
// The main window: the five menus that open every other window, the
// status-bar guide along the top (ProgramStatus), the two logos and the
// hidden program-use note.
//
// Start-up creates it with platform::FormInstance<MainWindow>(), sets its
// caption (MainCaption of file_menu.h) and shows it; it is maximised by its
// design. Other windows reach it through TheMainWindow() to run ProgramStatus,
// set the caption or enable "Save" and "Save As".
#include <QString>
#include <vector>

#include "frame/program_status.h"
#include "platform/ui/form.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace frame {

class MainWindow : public platform::Form {
    Q_OBJECT

public:
    MainWindow();

    // Brings the menus and the guide text up to date from the project stage.
    void ProgramStatus();

    void SetCaption(const QString& caption);
    QString Caption() const;

    // A menu item or a menu by its control name ("GoNew", "DoCost", ...);
    // nullptr for an unknown name. A menu's enabled state is that of its
    // menuAction().
    QAction* Item(const QString& controlName) const;
    QMenu* Menu(const QString& controlName) const;
    QMenuBar* MenuBar() const { return menuBar_; }

    // The guide panel of the status bar.
    QString GuideText() const;
    bool StatusBarVisible() const;
    QLabel* GuidePanel() const { return statusPanel_; }

    // Whether unsaved work is kept for recovery, at the menu bar's right
    // end ("" hides it; the recovery keeper says it).
    void ShowRecoveryState(const QString& text);
    QString RecoveryStateShown() const;

    QLabel* Logo(int i) const { return i == 1 ? image1_ : image2_; }
    QLabel* LabUser() const { return labUser_; }
    // "Program Use": the note on the programs this one works with.
    void ShowProgramUse();
    static QString ProgramUseText();

    // Before anything that clears or leaves the open project (File/New,
    // File/Exit, the close box, "Create a Single Array", Default Data's
    // Done): the save question when it holds unsaved changes
    // (store::SaveBeforeClearQuestion). Yes saves (to its file, or through
    // Save As), No lets the work go. False when the user cancelled or the
    // save did not happen: nothing may be cleared.
    bool SaveBeforeClearing();

    // F10: the first usable menu of the bar opens.
    void OpenMenuBar();
    // The File menu's recent projects from the settings (also each time the
    // menu opens): items "GoRecent1".. before Exit, a missing file greyed.
    void RefreshRecentFiles();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenuBar(QVBoxLayout* layout);
    void buildFileMenu();
    void buildOtherMenus();
    void buildStatusArea();
    QAction* addItem(QMenu* menu, const char* control, const QString& caption, void (MainWindow::*handler)());
    QMenu* addMenu(const char* control, const QString& caption);
    MenuState menuState() const;
    void applyMenuState(const MenuState& m);
    void hideStatusBar();
    void placeGuidePanel();
    // After an item whose window may not exist yet: when nothing came in
    // front of the main window, the guide shows again.
    void statusBarBackIfNothingOpened();
    void placeLogos();     // places and loads them (each activation)
    void positionLogos();  // places them (each resize)
    void loadLogo(QLabel* label, const QString& file);

    // Menu handlers.
    void goNew();
    void goUnits();
    void goSave();
    void goSaveAs();
    void goOpen();
    void goDelete();
    void goExit();
    void goDefault();
    void goCatalogue();
    void goJobs();  // the office's jobs on the shared database
    void goManual();
    void goConversion();
    void goSpkrLayout();
    void goLow();
    void goClient();
    void goSysSize();
    void goFunctions();
    void goSchematic();
    void goLayout();
    void goService();
    void goEstimates();
    void openRecent(const QString& path);
    void goCommissioning();
    void goProposalTexts();
    void goProjectTax();
    void goVersions();

    QMenuBar* menuBar_ = nullptr;
    QLabel* statusPanel_ = nullptr;  // StatusBarDesign, panel 1
    QWidget* area_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* labUser_ = nullptr;
    QLabel* labRecovery_ = nullptr;  // LabRecovery, the menu bar's corner
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentItems_;
};

// The main window when it exists, else nullptr.
MainWindow* TheMainWindow();

// The caption "VUDUDUV EVAVIZ OZIVER BY <owner>  Current File: <name or NONE>"
// on the main window (when it exists), with the owner of the project data.
void SetMainCaptionForFile(const QString& fileName);

// The user manual at a section ("" for the top), its failure shown.
void OpenManualAt(const QString& section);
// F1 in every window opens the manual at that window's section
// (ManualSectionOf); the main window installs it when it loads.
void InstallManualHelp();

} // namespace frame
