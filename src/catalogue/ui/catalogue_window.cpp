// The Product Catalogue window: its controls, the grids and the edits in
// them. Save, Cancel and the workbook are in catalogue_window_files.cpp.
#include "catalogue/ui/catalogue_window.h"

#include <QHeaderView>

#include "catalogue/catalogue_save.h"
#include "platform/key_codes.h"
#include "platform/dates.h"
#include "platform/ui/dialogs.h"
#include "store/catalogue_roles.h"

namespace frame {

using catalogue::CellDisplay;
using store::ColumnKind;
using store::ProductColumn;
using store::ProductTable;

namespace {
// Column 0 holds the 1-based row number and column 1 the role text, so the k-th entry of a table's
// column list sits in grid column FirstValueCol + k. cellEdited subtracts FirstValueCol to map a
// grid column back to a catalogue column.
constexpr int RowCol = 0;
constexpr int RoleCol = 1;
constexpr int FirstValueCol = 2;
} // namespace

CatalogueWindow::CatalogueWindow()
{
    setWindowTitle(QStringLiteral("Product Catalogue"));
    platform::SetBackColour(this, QColor(192, 192, 192));

    LabTerm = platform::NewLabel(this, QStringLiteral("Price list term date (m/d/yyyy)"), {120, 150, 3000, 300});
    DatTermDate = platform::NewControl<platform::TextBox>(this, {3180, 100, 1500, 330}, "DatTermDate");
    DatTermDate->setToolTip(QStringLiteral("The date until which the prices hold"));
    // Leaving the box and pressing Enter both go through termDateLostFocus, so a date counts as
    // soon as either happens.
    DatTermDate->LostFocus = [this] { termDateLostFocus(); };
    DatTermDate->KeyPress = [this](int& key) {
        if (key != platform::KeyEnter) return;
        // Enter is swallowed by setting the key to KeyNone before the date is read.
        key = platform::KeyNone;
        termDateLostFocus();
    };

    // Tabs must exist before buildGrids, because each grid is created under Tabs and added to it
    // as a tab.
    Tabs = platform::NewControl<QTabWidget>(this, {120, 540, WidthTw - 240, 6000}, "Tabs");
    buildGrids();
    // A tab change goes through platform::Fire to tabChanged, which fills the newly shown grid
    // when it is stale and updates the row buttons and the note.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] { platform::Fire([this] { tabChanged(); }); });

    // Buttons run left to right from 120, each one starting at the previous left plus its width
    // plus gap: Add Row at 120, Remove Row at 1770, Export at 3420, Import at 5870. Cancel and
    // Save are placed from the right edge: Save at 11700 - 120 - 1200 = 10380, and Cancel at 11700
    // - 120 - 2400 - 150 = 9030.
    const int buttonsTop = 6660, buttonW = 1500, buttonH = 420, gap = 150, fileW = 2300, endW = 1200;
    auto button = [this](const char* name, const QString& caption, const QString& tip, int left, int top, int w,
                         int h) {
        return platform::NewButton(this, caption, {left, top, w, h}, tip, name);
    };
    int left = 120;
    CmdAddRow = button("CmdAddRow", QStringLiteral("Add Row"), QStringLiteral("Add a row at the end of this table"),
                       left, buttonsTop, buttonW, buttonH);
    left += buttonW + gap;
    CmdRemoveRow = button("CmdRemoveRow", QStringLiteral("Remove Row"),
                          QStringLiteral("Remove the last row, when it was added since the last save"), left,
                          buttonsTop, buttonW, buttonH);
    left += buttonW + gap;
    CmdExport = button("CmdExport", QStringLiteral("Export to Spreadsheet"),
                       QStringLiteral("Write every table to a workbook"), left, buttonsTop, fileW, buttonH);
    left += fileW + gap;
    CmdImport = button("CmdImport", QStringLiteral("Import from Spreadsheet"),
                       QStringLiteral("Read the tables back from a workbook"), left, buttonsTop, fileW, buttonH);
    CmdCancel = button("CmdCancel", QStringLiteral("Cancel"), QStringLiteral("Exit without saving changes"),
                       WidthTw - 120 - 2 * endW - gap, buttonsTop, endW, buttonH);
    CmdSave = button("CmdSave", QStringLiteral("Save"), QStringLiteral("Save the catalogue and use it from now on"),
                     WidthTw - 120 - endW, buttonsTop, endW, buttonH);

    CmdAddRow->Click = [this] { addRowClick(); };
    CmdRemoveRow->Click = [this] { removeRowClick(); };
    CmdExport->Click = [this] { exportClick(); };
    CmdImport->Click = [this] { importClick(); };
    CmdSave->Click = [this] { saveClick(); };
    CmdCancel->Click = [this] { cancelClick(); };

    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 7200, WidthTw - 240, 1080}, "LabNote");
}

void CatalogueWindow::buildGrids()
{
    // One grid is built per table, in ProductTables() order, so Grids[i] and ProductTables()[i]
    // always describe the same table. GridOf, fillGrid, cellEdited and currentTable all rely on
    // this matching index.
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        auto* grid = platform::NewControl<platform::Grid>(Tabs, platform::ByLayout);
        grid->setObjectName(QStringLiteral("Grid_%1").arg(QString::fromLatin1(info.dbName)));
        QStringList headers = {QStringLiteral("Row"), QStringLiteral("Role")};
        for (ProductColumn c : info.columns) headers << store::ColumnName(c);
        grid->setColumnCount(int(headers.size()));
        grid->setHorizontalHeaderLabels(headers);
        // The index is taken before push_back, so it is this grid's position in Grids; the edit
        // callback captures it by value.
        const int index = int(Grids.size());
        grid->CellEdited = [this, index](int row, int col, const QString& text) { cellEdited(index, row, col, text); };
        Tabs->addTab(grid, QString::fromLatin1(info.caption));
        Grids.push_back(grid);
    }
}

// Finds the grid by a linear search of the table ids, and returns nullptr when t is not among
// ProductTables().
platform::Grid* CatalogueWindow::GridOf(ProductTable t) const
{
    const auto& tables = store::ProductTables();
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].id == t) return Grids[i];
    return nullptr;
}

// Returns -1 when c is not one of t's columns.
int CatalogueWindow::GridColumn(ProductTable t, ProductColumn c)
{
    const auto& cols = store::TableInfo(t).columns;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == c) return FirstValueCol + int(i);
    return -1;
}

// The store counts rows from 1 (RowCount, RoleText and CellDisplay all take that row) while the
// grid counts from 0, hence row - 1. Row and Role cells pass false as the third argument and value
// cells pass true. The last argument is true for every column kind other than Text.
void CatalogueWindow::fillGrid(int index)
{
    const store::ProductTableInfo& info = store::ProductTables()[std::size_t(index)];
    platform::Grid* grid = Grids[std::size_t(index)];
    const int rows = store::RowCount(info.id, data_.cat);
    grid->setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        grid->SetCell(row - 1, RowCol, QString::number(row), false, true);
        grid->SetCell(row - 1, RoleCol, store::RoleText(info.id, row), false);
        int col = FirstValueCol;
        for (ProductColumn c : info.columns)
            grid->SetCell(row - 1, col++, CellDisplay(data_.cat, info.id, row, c), true,
                          store::KindOf(c) != ColumnKind::Text);
    }
    grid->FitColumns();
}

// Marks every grid stale but fills only the shown one, through tabChanged; the other grids fill
// when their tab becomes current. FormReady is cleared around setText so that handlers which check
// it ignore this change made by the program.
void CatalogueWindow::fillAll()
{
    stale_.assign(Grids.size(), true);
    FormReady = false;
    DatTermDate->setText(catalogue::TermDateText(data_.termDate));
    FormReady = true;
    tabChanged();
}

void CatalogueWindow::fillShown()
{
    const int i = Tabs->currentIndex();
    // Returns without filling when no tab is current (index -1), when the index is outside stale_,
    // or when the grid is already fresh.
    if (i < 0 || i >= int(stale_.size()) || !stale_[std::size_t(i)]) return;
    // FormReady is saved and restored instead of being set to true, because a caller may already
    // hold it false.
    const bool was = FormReady;
    FormReady = false;
    fillGrid(i);
    stale_[std::size_t(i)] = false;
    FormReady = was;
}

ProductTable CatalogueWindow::currentTable() const
{
    // With no current tab the index is -1, which is clamped to 0, so the first table is reported.
    const int i = std::max(0, Tabs->currentIndex());
    return store::ProductTables()[std::size_t(i)].id;
}

// saved_ starts equal to data_, so SameCatalogue holds until the first edit, and
// CanRemoveRow/RemoveLastRow have a baseline to compare against. cancelPressed_ is set to true so
// that any close other than a successful Save asks about unsaved changes.
void CatalogueWindow::onLoad()
{
    data_ = target_ ? target_->data : catalogue::CurrentCatalogue();
    if (target_) setWindowTitle(target_->title);
    saved_ = data_;
    fillAll();
    cancelPressed_ = true;
    LabNote->setText(catalogue::EditingNote());
    labourNoteShown_ = false;
}

void CatalogueWindow::onActivate() { DisableMainWindow(); }

// Edits are ignored while FormReady is false, as happens during fills and write-backs. Grid row r
// is catalogue row r + 1, and the Row and Role columns give a valueIndex below 0, so they are
// dropped. When SetCellText refuses the text, its message is shown and the cell is redrawn from
// data_, which puts the kept old value back.
void CatalogueWindow::cellEdited(int index, int row, int col, const QString& text)
{
    if (!FormReady) return;
    const store::ProductTableInfo& info = store::ProductTables()[std::size_t(index)];
    platform::Grid* grid = Grids[std::size_t(index)];
    const int valueIndex = col - FirstValueCol;
    if (valueIndex < 0 || valueIndex >= int(info.columns.size())) return;
    const ProductColumn c = info.columns[std::size_t(valueIndex)];
    const catalogue::EditResult r = catalogue::SetCellText(data_.cat, info.id, row + 1, c, text);
    if (!r.ok) platform::Show(r.message);
    // the value as it now stands: the new one, or the old one kept
    FormReady = false;
    if (info.id == ProductTable::Acoustics) {
        // a changed value may have taken the row's Typical mark away
        int k = FirstValueCol;
        for (ProductColumn each : info.columns)
            grid->SetCell(row, k++, CellDisplay(data_.cat, info.id, row + 1, each), true,
                          store::KindOf(each) != ColumnKind::Text);
    } else {
        grid->SetCell(row, col, CellDisplay(data_.cat, info.id, row + 1, c), true, store::KindOf(c) != ColumnKind::Text);
    }
    FormReady = true;
}

// There are three outcomes. A cancelled question leaves the date as it was, without a message.
// Text that is not a date shows a message naming the date that is kept. A valid date is stored. In
// every case the box is then rewritten from data_.termDate, so it shows the stored date in
// TermDateText's form.
void CatalogueWindow::termDateLostFocus()
{
    if (!FormReady) return;
    bool cancelled = false;
    const QDate d = platform::ReadDateAsking(DatTermDate->text(), [](const platform::Message& m) { return platform::Show(m); },
                                             &cancelled);
    if (cancelled) {
    } else if (!d.isValid()) {
        platform::Show(QStringLiteral("Price List, term date: %1 is no date (%2). The date stays %3.")
                           .arg(DatTermDate->text().trimmed(), platform::DateOrderHint(),
                                catalogue::TermDateText(data_.termDate)),
                       QStringLiteral("Product Catalogue"), platform::Buttons::Ok, platform::Icon::Exclamation);
    } else {
        data_.termDate = d;
    }
    FormReady = false;
    DatTermDate->setText(catalogue::TermDateText(data_.termDate));
    FormReady = true;
}

// Add Row and Remove Row are enabled for the current table. Remove Row is checked against saved_,
// because only rows added since the last save may go. The editing note replaces the labour note
// only when the labour note was showing, so other notes (after Add Row, Export or Import) stay
// when the user moves between non-labour tabs.
void CatalogueWindow::tabChanged()
{
    fillShown();
    const ProductTable t = currentTable();
    CmdAddRow->setEnabled(catalogue::CanAddRow(data_.cat, t));
    CmdRemoveRow->setEnabled(catalogue::CanRemoveRow(data_.cat, saved_.cat, t));
    if (t == ProductTable::Labour || t == ProductTable::LabourRate) {
        LabNote->setText(catalogue::LabourNote(data_.cat));
        labourNoteShown_ = true;
    } else if (labourNoteShown_) {
        LabNote->setText(catalogue::EditingNote());
        labourNoteShown_ = false;
    }
}

void CatalogueWindow::addRowClick()
{
    const ProductTable t = currentTable();
    if (!catalogue::AddRow(data_.cat, t)) return;
    // Every grid is refilled, not just the current one, because adding a row can change other
    // tables too.
    fillAll();  // a new speaker brings its row of acoustic data
    platform::Grid* grid = GridOf(t);
    // The new last row is selected at its first value column and scrolled into view.
    grid->setCurrentCell(grid->rowCount() - 1, FirstValueCol);
    grid->scrollToBottom();
    LabNote->setText(t == ProductTable::Acoustics
                         ? QStringLiteral("The new row starts with the typical data of its kind of speaker.")
                         : QStringLiteral("The new row starts as a copy of the row above it."));
}

void CatalogueWindow::removeRowClick()
{
    const ProductTable t = currentTable();
    // saved_ is passed so that RemoveLastRow can refuse a row the file already holds.
    if (!catalogue::RemoveLastRow(data_.cat, saved_.cat, t)) return;
    fillAll();
}

void OpenCatalogueWindowFor(CatalogueTarget target)
{
    CatalogueWindow* w = platform::FormInstance<CatalogueWindow>();
    // The target is set before the window shows, because onLoad reads target_ to choose what to
    // edit.
    w->SetTarget(std::move(target));
    platform::ShowFormCentred(*w, CatalogueWindow::WidthTw, CatalogueWindow::HeightTw);
}

void OpenCatalogueWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<CatalogueWindow>(), CatalogueWindow::WidthTw,
                              CatalogueWindow::HeightTw);
}

} // namespace frame
