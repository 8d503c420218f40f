// The Product Catalogue window driven as a user would: the grids in row
// order with their roles, refused and accepted edits, the term date, Save,
// Cancel, rows, and the workbook buttons with their confirmation.
#include "catalogue_fixture.h"

#include <QFileInfo>
#include <QHeaderView>

#include "catalogue/catalogue_workbook.h"
#include "catalogue/ui/catalogue_window.h"
#include "support/window_test.h"

using namespace catalogue;
using frame::CatalogueWindow;
using platform::Answer;
using store::ProductColumn;
using store::ProductTable;

namespace {

// Each test gets a fresh program folder inside its own temporary directory. The store is reset and
// pointed at that folder, and the catalogue window is opened through the program's own opener.
// `original` keeps the database bytes from before any edit, so a test can tell whether Save,
// Cancel or an import touched the file.
class CatalogueWindowTest : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        testui::MenuWindowTest::SetUp();
        // Every path below lies inside tmp, so a failed temporary directory would send the files
        // elsewhere; the test stops here instead.
        ASSERT_TRUE(tmp.isValid());
        app = tmp.path() + QStringLiteral("/Program");
        testui::MakeProgramFolder(app, true);
        // The database is given owner read and write permission, so that the window's Save and the
        // TwoCopies replacement of the file can both write it.
        QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
        // The reset comes before the paths are set and the data loaded, so no catalogue or path
        // from an earlier test carries over into this one.
        store::ResetStore();
        store::Run().AppPath = app;
        store::Run().DataPath = app;  // the writable files beside it, never the build's program folder
        // Loading has to succeed before the window opens, because the grids are filled from
        // store::Cat() and would otherwise show an empty or stale catalogue.
        ASSERT_TRUE(store::LoadProductData(app).ok);
        // The bytes are taken after the load and before the window exists. Later checks compare
        // the file, or the backup written by Save, against exactly this content.
        original = cattest::Bytes(db());
        w = OpenWindow<CatalogueWindow>(frame::OpenCatalogueWindow);
        ASSERT_NE(w, nullptr);
    }
    // The database path is built from app on each call, so it follows the per-test folder.
    QString db() const { return QDir(app).filePath(store::ProductDatabaseName()); }

    // Types a value into a cell and leaves it, as the grid's editor does.
    void typeInto(ProductTable t, int row, ProductColumn c, const QString& text)
    {
        // Rows are numbered from 1 as the catalogue numbers them, while grid rows start at 0,
        // hence row - 1. GridColumn maps a catalogue column to its grid column past the Row and
        // Role columns. The editable check makes a locked cell fail the test rather than be set
        // behind the user's back. setText emits the table's itemChanged, which is how the edit
        // reaches the window. ProcessEvents lets any refusal message appear before the test goes
        // on.
        platform::Grid* g = w->GridOf(t);
        w->Tabs->setCurrentWidget(g);
        QTableWidgetItem* item = g->item(row - 1, CatalogueWindow::GridColumn(t, c));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->flags() & Qt::ItemIsEditable);
        item->setText(text);
        platform::user::ProcessEvents();
    }
    // A cell's text as the user sees it: the grid's tab shown.
    QString cell(ProductTable t, int row, ProductColumn c) const
    {
        // The tab is shown first, as in typeInto, so the text read is the one on screen. The same
        // row - 1 and GridColumn mapping applies.
        w->Tabs->setCurrentWidget(w->GridOf(t));
        return w->GridOf(t)->Cell(row - 1, CatalogueWindow::GridColumn(t, c));
    }

    // tmp is removed with everything in it when the test ends, so nothing written by a test
    // outlives it.
    QTemporaryDir tmp;
    QString app;
    QByteArray original;
    // This is set only in SetUp and is checked non-null there, so every test can use it without a
    // check.
    CatalogueWindow* w = nullptr;
};

TEST_F(CatalogueWindowTest, EveryTableIsAGridInRowOrderWithTheRowsRoles)
{
    EXPECT_EQ(w->windowTitle(), "Product Catalogue");
    // The main window stays disabled for as long as the catalogue window is open; the Cancel and
    // Save tests check that it is enabled again afterwards.
    EXPECT_FALSE(main.isEnabled());
    // There is one tab per table, in the order ProductTables() lists them; the loop below relies
    // on index i being both the tab and the table.
    ASSERT_EQ(w->Tabs->count(), int(store::ProductTables().size()));
    for (std::size_t i = 0; i < store::ProductTables().size(); ++i) {
        const auto& info = store::ProductTables()[i];
        SCOPED_TRACE(info.caption);
        EXPECT_EQ(w->Tabs->tabText(int(i)), info.caption);
        w->Tabs->setCurrentIndex(int(i));
        platform::Grid* g = w->GridOf(info.id);
        const int rows = store::RowCount(info.id, store::Cat());
        ASSERT_EQ(g->rowCount(), rows);
        EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Row");
        EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Role");
        // Catalogue row n is grid row n - 1. Column 0 holds n itself and column 1 the role text,
        // and both are read-only, so a user can neither renumber nor re-describe a row.
        for (int row = 1; row <= rows; ++row) {
            EXPECT_EQ(g->Cell(row - 1, 0), QString::number(row));
            EXPECT_EQ(g->Cell(row - 1, 1), store::RoleText(info.id, row));
            EXPECT_FALSE(g->item(row - 1, 0)->flags() & Qt::ItemIsEditable);
            EXPECT_FALSE(g->item(row - 1, 1)->flags() & Qt::ItemIsEditable);
            for (ProductColumn c : info.columns) {
                EXPECT_EQ(g->horizontalHeaderItem(CatalogueWindow::GridColumn(info.id, c))->text(), store::ColumnName(c));
                // CellDisplay is the expected on-screen form, so the grid must format numbers the
                // same way, for example a price with two decimals.
                EXPECT_EQ(cell(info.id, row, c), CellDisplay(store::Cat(), info.id, row, c));
            }
        }
    }
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::Model), "NV258");
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::Amplifier));
    // Grid row 5 is catalogue row 6, and grid column 1 is the Role column.
    EXPECT_EQ(w->GridOf(ProductTable::Amplifier)->Cell(5, 1), "Row 6: two-channel amplifier of the large system");
    EXPECT_EQ(w->DatTermDate->text(), "Dec 31 2028") << "shown with the month's name";
}

TEST_F(CatalogueWindowTest, ARefusedValueSaysWhereAndWhyAndKeepsTheOldOne)
{
    // Each answer is queued before the action that raises its message. The text names the table,
    // row and column, the rule broken and the value that stays.
    dlg.answer(Answer::Ok, "Amplifiers, row 6, List: a price cannot be negative. The value stays 1480.00.");
    typeInto(ProductTable::Amplifier, 6, ProductColumn::List, "-5");
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::List), "1480.00");
    dlg.answer(Answer::Ok, "Generators, row 1, Name: a name holds at most 80 characters.");
    // 81 characters are one past the 80-character limit named in the expected message.
    typeInto(ProductTable::Generator, 1, ProductColumn::Name, QString(81, u'x'));
    // The catalogue arrays are indexed by row number, so GenTable[1] is row 1 of the Generators
    // grid.
    EXPECT_EQ(cell(ProductTable::Generator, 1, ProductColumn::Name), store::Cat().GenTable[1].Name);
    dlg.answer(Answer::Ok, "Price List, term date: 31.13.2029 is no date (month/day/year). The date stays Dec 31 2028.");
    testui::Enter(w->DatTermDate, "31.13.2029", w->CmdCancel);
    EXPECT_EQ(w->DatTermDate->text(), "Dec 31 2028");
    // After three refused inputs, the window's edited catalogue still equals the program's, so the
    // Cancel below has nothing to ask about.
    EXPECT_TRUE(SameCatalogue(w->Edited(), CurrentCatalogue()));
    // nothing changed: Cancel asks nothing and leaves the file as it was
    w->CmdCancel->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed());
    // Three messages were shown, one per refusal, which shows that Cancel with no changes raised
    // none.
    EXPECT_EQ(dlg.shown.size(), 3u);
    EXPECT_EQ(cattest::Bytes(db()), original);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(CatalogueWindowTest, SaveWritesTheCatalogueAndTheProgramUsesIt)
{
    typeInto(ProductTable::Amplifier, 6, ProductColumn::List, "1500.5");
    // An accepted price is stored and redisplayed with two decimals: 1500.5 becomes 1500.50.
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::List), "1500.50");
    testui::Enter(w->DatTermDate, "6/30/2030", w->CmdSave);
    EXPECT_EQ(store::Cat().AmpTable[6].Price[store::PriceList], 1480.0f);  // not before Save
    w->CmdSave->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join('\n').toStdString();
    EXPECT_EQ(store::Cat().AmpTable[6].Price[store::PriceList], 1500.5f);
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2030, 6, 30));
    // Save first keeps the previous file as the backup, so the backup's bytes equal the file as it
    // was before this session.
    EXPECT_EQ(cattest::Bytes(QDir(app).filePath(BackupName())), original);
    // A successful Save closes the window.
    EXPECT_EQ(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
    EXPECT_TRUE(main.isEnabled());
}

// The labour units are edited as the other tables: the note says while they
// are the placeholders, a refused value keeps the old one, and a Save puts
// the firm's figures into the program's catalogue.
TEST_F(CatalogueWindowTest, TheLabourUnitsAreTheFirmsToSet)
{
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::Labour));
    platform::user::ProcessEvents();
    EXPECT_TRUE(w->LabNote->text().contains("placeholders for your firm to set")) << w->LabNote->text().toStdString();
    // Adding and removing rows are disabled on the labour units, so that table keeps its fixed
    // rows.
    EXPECT_FALSE(w->CmdAddRow->isEnabled());
    EXPECT_FALSE(w->CmdRemoveRow->isEnabled());
    EXPECT_EQ(cell(ProductTable::Labour, 2, ProductColumn::VeryDifficult), "2");
    dlg.answer(Answer::Ok, "Labor Units, row 2, VeryDifficult: hours are from 0 to 1000. The value stays 2.");
    typeInto(ProductTable::Labour, 2, ProductColumn::VeryDifficult, "-1");
    EXPECT_EQ(cell(ProductTable::Labour, 2, ProductColumn::VeryDifficult), "2");
    // 2.4 is inside the 0 to 1000 hour range, so it is accepted without a message and overwrites
    // the refused -1's attempt.
    typeInto(ProductTable::Labour, 2, ProductColumn::VeryDifficult, "2.4");
    typeInto(ProductTable::LabourRate, 1, ProductColumn::CrewRate, "96");
    EXPECT_EQ(cell(ProductTable::LabourRate, 1, ProductColumn::CrewRate), "96.00");
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::LabourRate));
    platform::user::ProcessEvents();
    // After the edits, with the rates tab shown, the note no longer speaks of placeholders.
    EXPECT_FALSE(w->LabNote->text().contains("placeholders")) << w->LabNote->text().toStdString();
    w->CmdSave->click();
    platform::user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join('\n').toStdString();
    // Grid row 2 of the units lands at hours[1], so this array counts from 0, unlike the
    // row-indexed product tables. VeryDifficult is column index 2.
    EXPECT_FLOAT_EQ(store::Cat().Labour.hours[1][2], 2.4f);
    EXPECT_EQ(store::Cat().Labour.crewRate, 96.0f);
    EXPECT_FALSE(store::LabourIsPlaceholder(store::Cat()));
}

TEST_F(CatalogueWindowTest, CancelAfterEditsAsksAndLeavesTheFileUntouched)
{
    typeInto(ProductTable::Speaker, 5, ProductColumn::Dealer, "30");
    // The first answer is Cancel, so the exit is declined and the window must stay open with the
    // edit kept.
    dlg.answer(Answer::Cancel, "Ok to exit without saving the changes to the product catalogue?");
    w->CmdCancel->click();
    platform::user::ProcessEvents();
    ASSERT_NE(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);  // stays
    // The second Cancel click raises the same question. This time it is accepted, and the window
    // closes without writing anything.
    dlg.answer(Answer::Ok, "Ok to exit without saving");
    w->CmdCancel->click();
    platform::user::ProcessEvents();
    EXPECT_EQ(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
    EXPECT_EQ(cattest::Bytes(db()), original);
    // The program's catalogue still holds the value from before the dismissed edit.
    EXPECT_EQ(store::Cat().SpkrTable[5].Price[store::PriceDealer], 28.6f);
    EXPECT_TRUE(dlg.allUsed());
}

// A new rack needs its door before the catalogue can be saved; rows added
// since the save can go again.
TEST_F(CatalogueWindowTest, RowsAreAddedAtTheEndAndASaveWithoutADoorIsRefused)
{
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::Rack));
    EXPECT_TRUE(w->CmdAddRow->isEnabled());
    // Remove Row is disabled while the table holds only rows that were there at the last save; it
    // becomes enabled once a row has been added.
    EXPECT_FALSE(w->CmdRemoveRow->isEnabled());
    w->CmdAddRow->click();
    // The shipped rack table has 7 rows, so the added row is row 8 at the end.
    EXPECT_EQ(w->GridOf(ProductTable::Rack)->rowCount(), 8);
    EXPECT_TRUE(w->CmdRemoveRow->isEnabled());
    typeInto(ProductTable::Rack, 8, ProductColumn::Model, "WRC-36");
    // Eight racks with seven doors break the rule that every rack has a door. Save is refused with
    // this message, and the file and the window stay as they were.
    dlg.answer(Answer::Ok, "Doors holds 7 rows, fewer than the 8 needed (a door for every rack).");
    w->CmdSave->click();
    EXPECT_EQ(cattest::Bytes(db()), original);
    ASSERT_NE(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::Misc));
    // The Single Items table does not take new rows.
    EXPECT_FALSE(w->CmdAddRow->isEnabled());
    w->Tabs->setCurrentWidget(w->GridOf(ProductTable::Door));
    w->CmdAddRow->click();
    typeInto(ProductTable::Door, 8, ProductColumn::Model, "WRD-36");
    // With a door for the eighth rack, the same Save now succeeds and both tables hold 8 rows.
    w->CmdSave->click();
    platform::user::ProcessEvents();
    EXPECT_EQ(store::Cat().RackRows, 8);
    EXPECT_EQ(store::Cat().DoorTable[8].model, "WRD-36");
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(CatalogueWindowTest, ImportShowsTheChangesAndTakesThemOnlyWhenConfirmed)
{
    // The workbook to import is made by exporting the current catalogue with one price changed, so
    // the import sees exactly that one change.
    CatalogueData edited = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Amplifier, 6, ProductColumn::List, "1500").ok);
    const QString path = tmp.filePath(QStringLiteral("edited.xlsx"));
    ASSERT_EQ(ExportCatalogueWorkbook(edited, path), "");

    // dlg.file supplies the path the file dialog returns. The question lists the changes, and
    // answering No leaves the window's data untouched.
    dlg.file(path);
    dlg.answer(Answer::No, "Amplifiers, row 6, List: 1480.00 -> 1500.00");
    w->CmdImport->click();
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::List), "1480.00");
    EXPECT_TRUE(SameCatalogue(w->Edited(), CurrentCatalogue()));

    dlg.file(path);
    // With Yes the changes reach the window's edited catalogue only; the database stays as it was
    // until Save.
    dlg.answer(Answer::Yes, "Amplifiers, row 6, List: 1480.00 -> 1500.00");
    w->CmdImport->click();
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::List), "1500.00");
    EXPECT_TRUE(SameCatalogue(w->Edited(), edited));
    EXPECT_EQ(cattest::Bytes(db()), original);  // the file changes only on Save

    // the same workbook again holds nothing new
    dlg.file(path);
    // Importing the same workbook again finds no difference from the window's data, so a plain
    // message is shown instead of the question.
    dlg.answer(Answer::Ok, "nothing to change");
    w->CmdImport->click();

    // a damaged one is refused and changes nothing
    QFile bad(tmp.filePath(QStringLiteral("bad.xlsx")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file's bytes do not form a readable workbook.
    bad.write("PK\x03\x04 not really");
    bad.close();
    dlg.file(bad.fileName());
    dlg.answer(Answer::Ok, "was not imported");
    w->CmdImport->click();
    // The refused import leaves the window holding the previously imported edits.
    EXPECT_TRUE(SameCatalogue(w->Edited(), edited));
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(CatalogueWindowTest, ExportWritesTheTablesAsEdited)
{
    // The edit is not saved. The export writes the window's edited tables, not the file's.
    typeInto(ProductTable::Monitor, 2, ProductColumn::Var, "300");
    const QString path = tmp.filePath(QStringLiteral("out.xlsx"));
    dlg.file(path);
    w->CmdExport->click();
    ASSERT_EQ(dlg.saveRequests.size(), 1u);
    EXPECT_TRUE(dlg.saveRequests[0].fileName.endsWith(".xlsx"));
    // The workbook is read back against the program's unchanged catalogue, so the only difference
    // reported is the typed value.
    const ImportResult r = ReadCatalogueWorkbook(path, CurrentCatalogue());
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(ChangesText(r), "Monitor Panels, row 2, Var: 310.25 -> 300.00");
    // After the export, the note names the written file.
    EXPECT_TRUE(w->LabNote->text().contains("out.xlsx"));
}

// Another copy of the program saves the catalogue while this window is
// open: its Save says so. Keep Both Changes saves the other copy's file
// with this window's edits applied; Replace saves this window's catalogue;
// Cancel writes nothing.
class TwoCopies : public CatalogueWindowTest {
protected:
    // Reads the current file, changes the Dealer price of amplifier row 7 and writes the result
    // beside it. Removing the old file and renaming the new one into its place makes the database
    // differ from what the window read when it opened.
    void otherCopySavesAmplifier7Dealer(float price)
    {
        CatalogueData theirs;
        ASSERT_TRUE(store::ReadCatalogueFile(db(), theirs.cat, theirs.termDate).ok);
        theirs.cat.AmpTable[7].Price[store::PriceDealer] = price;
        const QString fresh = db() + QStringLiteral(".other");
        ASSERT_TRUE(WriteCatalogueDatabase(theirs, fresh, nullptr));
        ASSERT_TRUE(QFile::remove(db()));
        ASSERT_TRUE(QFile::rename(fresh, db()));
    }
    CatalogueData onDisk() const
    {
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void.
        CatalogueData d;
        EXPECT_TRUE(store::ReadCatalogueFile(db(), d.cat, d.termDate).ok);
        return d;
    }
};

TEST_F(TwoCopies, KeepBothChangesSavesTheOtherCopysFileWithThisWindowsEdits)
{
    // The window edits row 6 and the other copy edits row 7, so the two changes do not overlap and
    // both can be kept.
    typeInto(ProductTable::Amplifier, 6, ProductColumn::Dealer, "901.5");
    otherCopySavesAmplifier7Dealer(777);
    dlg.answer(Answer::Yes, "was saved by another copy of the program after this window read it");
    w->CmdSave->click();
    platform::user::ProcessEvents();
    ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join('\n').toStdString();
    EXPECT_EQ(dlg.shown.size(), 1u) << dlg.texts().join('\n').toStdString();
    // The Yes answer is the button captioned Keep Both Changes.
    EXPECT_EQ(dlg.shown[0].yesCaption, "Keep Both Changes");
    const CatalogueData now = onDisk();
    EXPECT_EQ(now.cat.AmpTable[6].Price[store::PriceDealer], 901.5f);
    EXPECT_EQ(now.cat.AmpTable[7].Price[store::PriceDealer], 777.0f);
    // After the merged save, the program's catalogue is the merged one, not the window's alone.
    EXPECT_EQ(store::Cat().AmpTable[7].Price[store::PriceDealer], 777.0f);  // the program uses the merged one
    EXPECT_EQ(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
}

TEST_F(TwoCopies, ACellBothChangedKeepsTheFilesValueAndTheWindowStaysOpen)
{
    // Row 7 is changed both here and by the other copy, so that cell conflicts while row 6 does
    // not.
    typeInto(ProductTable::Amplifier, 7, ProductColumn::Dealer, "650");
    typeInto(ProductTable::Amplifier, 6, ProductColumn::Dealer, "901.5");
    otherCopySavesAmplifier7Dealer(777);
    const QByteArray theirs = cattest::Bytes(db());
    dlg.answer(Answer::Yes, "was saved by another copy");
    // The conflict is reported with both values, and the file's value is the one kept.
    dlg.answer(Answer::Ok, "Amplifiers, row 7, Dealer: 650.00 here, 777.00 in the file (kept)");
    w->CmdSave->click();
    platform::user::ProcessEvents();
    ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join('\n').toStdString();
    // When a cell conflicts, nothing is written. The window stays open, showing the file's value
    // for row 7 and its own for row 6, so the user can look before saving.
    EXPECT_EQ(cattest::Bytes(db()), theirs);  // nothing saved before the user looked
    ASSERT_NE(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
    EXPECT_EQ(cell(ProductTable::Amplifier, 7, ProductColumn::Dealer), "777.00");
    EXPECT_EQ(cell(ProductTable::Amplifier, 6, ProductColumn::Dealer), "901.50");
    // the user's next Save builds on the file as it is now: no question
    w->CmdSave->click();
    platform::user::ProcessEvents();
    EXPECT_EQ(dlg.shown.size(), 2u) << dlg.texts().join('\n').toStdString();
    EXPECT_EQ(onDisk().cat.AmpTable[6].Price[store::PriceDealer], 901.5f);
    EXPECT_EQ(onDisk().cat.AmpTable[7].Price[store::PriceDealer], 777.0f);
}

TEST_F(TwoCopies, ReplaceSavesThisWindowsCatalogueAndCancelNothing)
{
    typeInto(ProductTable::Amplifier, 6, ProductColumn::Dealer, "901.5");
    otherCopySavesAmplifier7Dealer(777);
    const QByteArray theirs = cattest::Bytes(db());
    // Cancel on the question writes nothing and keeps the window open.
    dlg.answer(Answer::Cancel, "was saved by another copy");
    w->CmdSave->click();
    platform::user::ProcessEvents();
    EXPECT_EQ(cattest::Bytes(db()), theirs);
    ASSERT_NE(platform::ExistingFormInstance<CatalogueWindow>(), nullptr);
    // No is the Replace choice: the window's catalogue is written over the other copy's file.
    dlg.answer(Answer::No, "was saved by another copy");
    w->CmdSave->click();
    platform::user::ProcessEvents();
    ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join('\n').toStdString();
    EXPECT_EQ(onDisk().cat.AmpTable[6].Price[store::PriceDealer], 901.5f);
    // Row 7 is back to the window's value, so the other copy's change is no longer in the
    // database.
    EXPECT_NE(onDisk().cat.AmpTable[7].Price[store::PriceDealer], 777.0f);
    // The replaced file, holding the other copy's change, becomes the backup.
    EXPECT_EQ(cattest::Bytes(QDir(app).filePath(BackupName())), theirs);  // the other change kept as the backup
}

} // namespace
