#pragma once
// The Product Catalogue window ("Information"/"Product Catalogue"): every
// product table of the catalogue as a grid in row order, with the role the
// rules give a row, and the price-list term date. The values are edited in
// place and checked as they are entered (catalogue/catalogue_edit.h); Save
// writes the catalogue file and reloads it (catalogue/catalogue_save.h);
// the workbook buttons export every table and import them back after the
// user confirmed the changes (catalogue/catalogue_workbook.h). The window
// edits a copy; nothing reaches the program before Save.
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <optional>
#include <vector>

#include "catalogue/catalogue_edit.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace frame {

// A catalogue kept elsewhere than in the catalogue file (the shared
// database's draft price list): the window edits `data` under `title`, and
// Save hands the edited copy to `save` instead of writing the file; the
// window closes when `save` returns true (it shows its own messages).
struct CatalogueTarget {
    QString title;
    catalogue::CatalogueData data;
    std::function<bool(const catalogue::CatalogueData&)> save;
};

class CatalogueWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 11700;
    static constexpr int HeightTw = 8400;

    CatalogueWindow();

    QTabWidget* Tabs = nullptr;
    // One a product table, in ProductTables() order. A grid is filled when
    // its tab is shown (the window opens with only the first one filled).
    std::vector<platform::Grid*> Grids;
    platform::Label* LabTerm = nullptr;
    platform::TextBox* DatTermDate = nullptr;
    platform::CommandButton* CmdAddRow = nullptr;
    platform::CommandButton* CmdRemoveRow = nullptr;
    platform::CommandButton* CmdExport = nullptr;
    platform::CommandButton* CmdImport = nullptr;
    platform::CommandButton* CmdSave = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::NoteLabel* LabNote = nullptr;

    // Edits `target` instead of the catalogue file (before the window shows).
    void SetTarget(CatalogueTarget target) { target_ = std::move(target); }

    // The catalogue as edited so far.
    const catalogue::CatalogueData& Edited() const { return data_; }
    // The grid of a table, and the grid column of a catalogue column.
    platform::Grid* GridOf(store::ProductTable t) const;
    static int GridColumn(store::ProductTable t, store::ProductColumn c);

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    // catalogue_window.cpp: the grids and the edits
    void buildGrids();
    void fillGrid(int tableIndex);
    void fillAll();      // marks every grid stale and fills the shown one
    void fillShown();    // fills the shown grid when stale
    void cellEdited(int tableIndex, int row, int col, const QString& text);
    void termDateLostFocus();
    void addRowClick();
    void removeRowClick();
    void tabChanged();
    store::ProductTable currentTable() const;

    // catalogue_window_files.cpp: save, cancel, the workbook
    void saveClick();
    // Another copy saved the file: its catalogue with this window's changes
    // over it; saved at once unless both changed a cell.
    void keepBothChanges(const catalogue::CatalogueData& onDisk);
    void cancelClick();
    void exportClick();
    void importClick();

    catalogue::CatalogueData data_;   // being edited
    catalogue::CatalogueData saved_;  // as the file holds it
    bool labourNoteShown_ = false;     // the note says what the labour tables hold
    std::vector<bool> stale_;         // a grid to fill before it shows
    std::optional<CatalogueTarget> target_;
    bool FormReady = false;
    bool cancelPressed_ = true;
};

// Opens the window from the Information menu.
void OpenCatalogueWindow();
// Opens the window on a catalogue kept elsewhere (CatalogueTarget).
void OpenCatalogueWindowFor(CatalogueTarget target);

} // namespace frame
