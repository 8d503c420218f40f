// The Product Catalogue window: Save, Cancel and the workbook buttons.
#include "catalogue/ui/catalogue_window.h"

#include <QDir>

#include "catalogue/catalogue_merge.h"
#include "catalogue/catalogue_save.h"
#include "catalogue/catalogue_workbook.h"
#include "platform/ui/dialogs.h"
#include "store/catalogue_folder.h"
#include "store/data_folder.h"
#include "store/store.h"

namespace frame {

namespace {

const QString Title = QStringLiteral("Product Catalogue");

// The open and save dialogs for workbooks both start in the projects folder.
QString workbookFolder() { return store::ProjectsFolder(); }

} // namespace

// With a target, data_ is handed to the target's save, and the window closes only when that save
// returns true. Otherwise SaveCatalogue gets saved_ so it can tell whether the file changed since
// it was read. If so, Cancel stops, Yes merges through keepBothChanges, and any other answer saves
// again with no baseline passed. After a successful save, saved_ = data_ and cancelPressed_ =
// false, so onUnload closes without asking.
void CatalogueWindow::saveClick()
{
    // a term date still being typed counts
    termDateLostFocus();
    if (target_) {
        if (!target_->save(data_)) return;
        saved_ = data_;
        cancelPressed_ = false;
        Unload();
        return;
    }
    // Whether the catalogue in force was the program's own before this save.
    const QString readBefore = QDir(store::CatalogueReadFolder()).absolutePath();
    platform::Dlg().setBusy(true);
    catalogue::SaveResult r = catalogue::SaveCatalogue(data_, QString(), catalogue::SaveHooks(), &saved_);
    platform::Dlg().setBusy(false);
    if (r.changedOnDisk) {
        // another copy saved the catalogue since this window read it
        const platform::Answer a = platform::Show(r.message);
        if (a == platform::Answer::Cancel) return;
        if (a == platform::Answer::Yes) {
            keepBothChanges(r.onDisk);
            return;
        }
        platform::Dlg().setBusy(true);
        r = catalogue::SaveCatalogue(data_);
        platform::Dlg().setBusy(false);
    }
    if (!r.ok) {
        platform::Show(r.message);
        return;
    }
    // Said once: when the user's own catalogue takes the place of the one
    // the program came with, not at every later save.
    const QString savedIn = QDir(r.folder).absolutePath();
    // The message appears only when the save went to another folder and the catalogue was
    // previously read from the program's own folder.
    if (savedIn != readBefore && readBefore == QDir(store::Run().AppPath).absolutePath())
        platform::Show(QStringLiteral("The product catalogue was saved in %1 and is read from there from now on; "
                                      "the catalogue installed with the program stays as it came.")
                           .arg(QDir::toNativeSeparators(r.folder)),
                       Title, platform::Buttons::Ok, platform::Icon::Information);
    saved_ = data_;
    cancelPressed_ = false;
    Unload();
}

// This is a three-way merge: saved_ is the common base, data_ holds this window's changes and
// onDisk holds the other copy's changes. saved_ then becomes onDisk, so the next change check
// compares against the file just read. With no collisions, saveClick runs again, and it asks once
// more if the file has changed in the meantime.
void CatalogueWindow::keepBothChanges(const catalogue::CatalogueData& onDisk)
{
    const catalogue::MergeResult m = catalogue::MergeCatalogue(saved_, data_, onDisk);
    saved_ = onDisk;  // the file this window now builds on
    data_ = m.merged;
    fillAll();
    if (!m.collisions.isEmpty()) {
        // the user looks at the cells both changed before anything is saved
        LabNote->setText(QStringLiteral("The file was read again and the changes made here applied to it; "
                                        "Save keeps them."));
        platform::Show(catalogue::CollisionsMessage(m));
        return;
    }
    saveClick();
}

void CatalogueWindow::cancelClick()
{
    cancelPressed_ = true;
    Unload();
}

// The window asks only when it is closed without Save and data_ differs from saved_. Setting
// cancel to true keeps the window open. ReleaseMainWindow undoes the DisableMainWindow done in
// onActivate.
void CatalogueWindow::onUnload(bool& cancel)
{
    if (cancelPressed_ && !catalogue::SameCatalogue(data_, saved_) &&
        platform::Show(QStringLiteral("Ok to exit without saving the changes to the product catalogue?"), Title,
                       platform::Buttons::OkCancel) == platform::Answer::Cancel) {
        cancel = true;
        return;
    }
    ReleaseMainWindow();
}

void CatalogueWindow::exportClick()
{
    // A term date still being typed is taken into data_ before the workbook is written.
    termDateLostFocus();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Export to Spreadsheet");
    req.startFolder = workbookFolder();
    req.fileName = QStringLiteral("ProductCatalogue.xlsx");
    req.filter = QStringLiteral("Workbooks |*.xlsx");
    req.defaultExt = QStringLiteral("xlsx");
    const QString path = platform::Dlg().saveFile(req);
    // An empty path means the dialog was dismissed. An empty error string from the export means
    // the workbook was written.
    if (path.isEmpty()) return;
    platform::Dlg().setBusy(true);
    const QString error = catalogue::ExportCatalogueWorkbook(data_, path);
    platform::Dlg().setBusy(false);
    if (!error.isEmpty()) {
        platform::Show(QStringLiteral("The workbook %1 could not be written: %2.").arg(QDir::toNativeSeparators(path), error),
                       Title, platform::Buttons::Ok, platform::Icon::Critical);
        return;
    }
    LabNote->setText(QStringLiteral("Every table was written to %1.").arg(QDir::toNativeSeparators(path)));
}

void CatalogueWindow::importClick()
{
    termDateLostFocus();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Import from Spreadsheet");
    req.startFolder = workbookFolder();
    req.filter = QStringLiteral("Workbooks |*.xlsx");
    req.defaultExt = QStringLiteral("xlsx");
    const QString path = platform::Dlg().openFile(req);
    if (path.isEmpty()) return;
    platform::Dlg().setBusy(true);
    // The workbook is read against data_ so that its differences can be listed. data_ is replaced
    // only after the user answers Yes. saved_ stays untouched, so Cancel can still throw away an
    // import that was taken.
    const catalogue::ImportResult r = catalogue::ReadCatalogueWorkbook(path, data_);
    platform::Dlg().setBusy(false);
    if (!r.ok) {
        platform::Show(r.message);
        return;
    }
    if (r.noChange()) {
        platform::Show(QStringLiteral("The workbook holds the catalogue as it is: nothing to change."), Title,
                       platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    const QString question = QStringLiteral("The workbook changes these values:\n\n") + catalogue::ChangesText(r) +
                             QStringLiteral("\n\nTake these changes? (Save writes them to the catalogue.)");
    if (platform::Show(question, QStringLiteral("Import from Spreadsheet"), platform::Buttons::YesNo,
                       platform::Icon::Question) != platform::Answer::Yes)
        return;
    data_ = r.data;
    fillAll();
    LabNote->setText(QStringLiteral("The workbook's changes are in the grids; Save keeps them."));
}

} // namespace frame
