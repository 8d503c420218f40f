#include "export/export_lists.h"
#include "export/levels_sheet.h"

#include "export/xlsx_workbook.h"
#include "platform/documents.h"
#include "platform/new_files.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "store/codes.h"
#include "store/data_folder.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace exporting {

// ---- set-up tables --------------------------------------------------------------

const platform::VArr<QString, 1, 6>& SheetNames()
{
    static const platform::VArr<QString, 1, 6> names = [] {
        platform::VArr<QString, 1, 6> n;
        n[store::SheetCustomerDetail] = QStringLiteral("Customer Detail List");
        n[store::SheetCustomerShort] = QStringLiteral("Customer Short List");
        n[store::SheetResellerDetail] = QStringLiteral("Reseller Detail List");
        n[store::SheetResellerShort] = QStringLiteral("Reseller Short List");
        n[store::SheetCustomerEquip] = QStringLiteral("Customer Equipment List");
        n[store::SheetResellerEquip] = QStringLiteral("Reseller Equipment List");
        return n;
    }();
    return names;
}

const platform::VArr<QString, 1, 5>& ColHeadings()
{
    static const platform::VArr<QString, 1, 5> headings = [] {
        platform::VArr<QString, 1, 5> h;
        h[1] = QStringLiteral("Qty");
        h[2] = QStringLiteral("Model");
        h[3] = QStringLiteral("Description");
        h[4] = QStringLiteral("Unit Price");
        h[5] = QStringLiteral("Extended Price");
        return h;
    }();
    return headings;
}

const platform::VArr<int16_t, 1, 5>& ColWidths()
{
    static const platform::VArr<int16_t, 1, 5> widths = [] {
        platform::VArr<int16_t, 1, 5> w;
        w[1] = 7;
        w[2] = 17;
        w[3] = 42;
        w[4] = 12;
        w[5] = 15;
        return w;
    }();
    return widths;
}

QString ExportButtonCaption() { return QStringLiteral("Save Lists to Spreadsheet"); }
QString ExportButtonTip() { return QStringLiteral("Copy all lists to a spreadsheet file"); }

QString NoteWhileExporting()
{
    return QStringLiteral("Moving lists to spreadsheet.  To reprint list in spreadsheet, close file and then reopen.");
}

QString NoteAfterExport()
{
    return QStringLiteral("To recopy data to spreadsheet, close PROGRAM and then reopen.");
}

QString NoteWritten(const QString& path)
{
    return QStringLiteral("Lists saved to ") + QDir::toNativeSeparators(path);
}

QString NoteAfterExport(const QString& path)
{
    if (path.isEmpty()) return NoteAfterExport();
    return NoteWritten(path) + QStringLiteral(".  ") + NoteAfterExport();
}

// ---- messages -------------------------------------------------------------------

namespace {

const QString FileErrorTitle = QStringLiteral("File Error");

QString Description(const std::exception& e)
{
    const QString d = QString::fromUtf8(e.what());
    return d.isEmpty() ? QStringLiteral("Unknown error") : d;
}

platform::Message WriterFailure(const QString& description, int step, const QString& what)
{
    return platform::Message{description + QStringLiteral(" occurred on line ") + QString::number(step) + what,
                             FileErrorTitle, platform::Buttons::Ok, platform::Icon::Information};
}

} // namespace

platform::Message CommandFailure(const QString& description, int step)
{
    return platform::Message{description + QStringLiteral(" occurred on line ") + QString::number(step) +
                                 QStringLiteral(" in opening spreadsheet file."),
                             FileErrorTitle, platform::Buttons::Ok, platform::Icon::Critical};
}

platform::Message NotOpenedMessage(const QString& path)
{
    return platform::Message{QStringLiteral("The lists were saved, but no application could open the file:\n") +
                                 QDir::toNativeSeparators(path),
                             QString(), platform::Buttons::Ok, platform::Icon::Information};
}

// ---- rows -----------------------------------------------------------------------

RowWriter::RowWriter(Sheet& sheet, int firstStep) : sheet_(sheet), step_(firstStep) {}

void RowWriter::put(const std::vector<CellText>& cells)
{
    for (const CellText& c : cells) {
        if (c.col < 1 || c.col > ListColumns) throw platform::SubscriptError();
        if (c.kind == CellKind::Number) sheet_.writeNumber(row_, c.col, NumberCell{c.value, c.format, c.text, c.formula});
        else sheet_.writeText(row_, c.col, c.text);
    }
}

void RowWriter::writeRow(const std::vector<CellText>& cells)
{
    put(cells);
    if (row_ == INT16_MAX) throw platform::OverflowError();
    ++row_;
    ++step_;
}

void RowWriter::writeLastRow(const std::vector<CellText>& cells)
{
    put(cells);
    ++step_;
}

// ---- writers --------------------------------------------------------------------

namespace {

// The frame the four writers share. `position` is the writer's sheet (its
// step 3), `firstRowStep` the step of its first row (after taking the sheet,
// activating it and setting the row counter); `fill` runs the rows.
std::optional<platform::Message> RunWriter(Workbook& book, int position, int sheetStep, int firstRowStep,
                                           const std::function<void(RowWriter&)>& fill, const QString& what)
{
    int step = 1;
    try {
        step = 3;
        if (position < 1 || position > ListSheets) throw platform::SubscriptError();
        step = sheetStep;  // take the sheet, then make it the active one
        Sheet& sheet = book.sheet(position);
        step = sheetStep + 2;
        book.activateSheet(position);
        step = firstRowStep - 1;
        RowWriter rows(sheet, firstRowStep);
        if (fill) {
            try {
                fill(rows);
            } catch (...) {
                step = rows.step();
                throw;
            }
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        return WriterFailure(Description(e), step, what);
    } catch (...) {
        return WriterFailure(QStringLiteral("Unknown error"), step, what);
    }
}

} // namespace

std::optional<platform::Message> WriteCustomerSheet(Workbook& book, int16_t Kind, const ListRows& rows)
{
    // Steps: 3 the sheet number, 4 the busy pointer (the window's), 5 the
    // sheet, 7 activate, 8 the row counter, rows from 9.
    const int position = (Kind == store::ListDetail || Kind == store::ListShort) ? Kind : 0;
    std::function<void(RowWriter&)> fill;
    if (rows.customer) fill = [&](RowWriter& w) { rows.customer(w, Kind); };
    return RunWriter(book, position, 5, 9, fill, QStringLiteral(" in writing customer data to spreadsheet file."));
}

std::optional<platform::Message> WriteResellerSheet(Workbook& book, int16_t Kind, const ListRows& rows)
{
    // Steps: 3 the sheet number, 4 the sheet, 6 activate, 7 the row
    // counter, rows from 8.
    const int position = (Kind == store::ListDetail || Kind == store::ListShort) ? Kind + 2 : 0;
    std::function<void(RowWriter&)> fill;
    if (rows.reseller) fill = [&](RowWriter& w) { rows.reseller(w, Kind); };
    return RunWriter(book, position, 4, 8, fill, QStringLiteral(" in writing reseller data to spreadsheet file."));
}

std::optional<platform::Message> WriteCustomerEquipSheet(Workbook& book, const ListRows& rows)
{
    return RunWriter(book, store::SheetCustomerEquip, 4, 8, rows.customerEquip,
                     QStringLiteral(" in writing customer equipment to spreadsheet file."));
}

std::optional<platform::Message> WriteResellerEquipSheet(Workbook& book, const ListRows& rows)
{
    return RunWriter(book, store::SheetResellerEquip, 4, 8, rows.resellerEquip,
                     QStringLiteral(" in writing reseller data tor equipment to spreadsheet file."));
}

// ---- set-up ---------------------------------------------------------------------

void SetUpSheets(Workbook& book, int& step)
{
    step = 34;
    const int count = book.sheetCount();
    if (count != 0) throw WorkbookError("The new workbook is not empty");
    // A new workbook has no sheet: each is added with its name.
    for (int i = count + 1; i <= ListSheets; ++i) {
        step = 36;
        book.addSheet(SheetNames()[i]);
    }
    for (int i = 1; i <= ListSheets; ++i) {
        step = 45;
        Sheet& sheet = book.sheet(i);
        step = 46;
        if (sheet.name() != SheetNames()[i]) throw WorkbookError("A sheet has the wrong name");
        step = 48;
        book.activateSheet(i);
        for (int c = 1; c <= ListColumns; ++c) {
            step = 50;
            sheet.setColumnWidth(c, ColWidths()[c]);
            step = 52;
            sheet.writeText(1, c, ColHeadings()[c], TextStyle::Bold);
            step = 53;
            sheet.selectCell(1, c);
        }
    }
}

// ---- files ----------------------------------------------------------------------

QString ListsFileStem(const QString& baseName, const QDateTime& when)
{
    // Only characters that are safe in a file name on every desktop; the
    // base name never makes the file go to another folder.
    QString base;
    for (const QChar c : baseName) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) base += u'_';
        else base += c;
    }
    base = base.trimmed();
    while (base.startsWith(u'.')) base.remove(0, 1);
    // At most 100 bytes of the file name's encoding, cut between characters.
    while (QFile::encodeName(base).size() > 100) {
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
    }
    base = base.trimmed();
    if (base.isEmpty()) base = QStringLiteral("Untitled");
    return base + QStringLiteral(" Lists ") + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

QString FreeListsFilePath(const QString& folder, const QString& stem)
{
    const QDir dir(folder);
    for (int n = 1; n <= 999; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".xlsx") : stem + QStringLiteral(" (%1).xlsx").arg(n);
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
    }
    return QString();
}

ExportSettings ProjectExportSettings()
{
    ExportSettings s;
    const QString file = store::Run().ProjectFileName;
    s.baseName = file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
    return s;
}

// ---- the command ----------------------------------------------------------------

namespace {

// Links the finished file in under a new name in its folder, never over an
// existing file. The new path, or "" with the reason.
QString LinkAsNewName(platform::TempFile& partial, const QString& folder, const QString& stem, QString* why)
{
    for (int tries = 0; tries < 20; ++tries) {
        const QString to = FreeListsFilePath(folder, stem);
        if (to.isEmpty()) {
            *why = QStringLiteral("No free file name");
            return QString();
        }
        const int err = partial.LinkNew(to);
        if (err == 0) return to;
        // Someone took the name in between: their file stays, the next name
        // is taken.
        if (err == EEXIST) continue;
        *why = platform::SystemErrorText(err);
        return QString();
    }
    *why = QStringLiteral("No free file name");
    return QString();
}

// After a failure of the command: an unfinished workbook is dropped
// unwritten, and the partial file goes with its PartialFile.
ExportResult Failed(ExportResult result, std::unique_ptr<Workbook>& book, const platform::Message& m)
{
    book.reset();
    result.failed = true;
    result.path.clear();
    result.messages.push_back(m);
    return result;
}

} // namespace

ExportResult ExportLists(const ListRows& rows, const ExportSettings& settings)
{
    ExportResult result;
    int step = 1;
    // The new file: unnamed until it is complete (a crash leaves nothing),
    // made with the mode of any new file, which the finished workbook keeps.
    platform::TempFile partial;
    std::unique_ptr<Workbook> book;
    try {
        // Steps 3 and 4 (the note, the busy pointer) are the window's; 5 to
        // 30 fill the set-up tables, which are constants here.
        step = 31;  // the new file, under a temporary name in its folder
        const QString folder = settings.folder.isEmpty() ? store::ProjectsFolder() : settings.folder;
        const QDateTime when = settings.when.isValid() ? settings.when : QDateTime::currentDateTime();
        const QString stem = ListsFileStem(settings.baseName, when);
        if (!QFileInfo(folder).isDir()) throw WorkbookError("Path not found");
        if (const int err = partial.Open(folder, QStringLiteral(".xlsx"))) throw WorkbookError(std::strerror(err));
        step = 33;  // the workbook
        const QString partialPath = QFile::decodeName(partial.Path());
        book = settings.makeWorkbook ? settings.makeWorkbook(partialPath) : XlsxWorkbook::Make(partialPath);
        if (!book) throw WorkbookError("The workbook could not be made");

        SetUpSheets(*book, step);  // steps 34 to 56

        // The six writers; each reports its own failure, and the next one
        // runs whatever happened.
        auto note = [&](std::optional<platform::Message> m) {
            if (m) result.messages.push_back(*m);
        };
        step = 59;
        note(WriteCustomerSheet(*book, store::ListDetail, rows));
        step = 62;
        note(WriteCustomerSheet(*book, store::ListShort, rows));
        step = 64;
        note(WriteResellerSheet(*book, store::ListDetail, rows));
        step = 66;
        note(WriteResellerSheet(*book, store::ListShort, rows));
        step = 68;
        note(WriteCustomerEquipSheet(*book, rows));
        step = 70;
        note(WriteResellerEquipSheet(*book, rows));
        if (!rows.levels.empty()) note(WritePredictedLevelsSheet(*book, rows.levels, rows.drives));
        if (rows.cables) note(rows.cables(*book));

        step = 81;  // the file is written
        book->close();
        book.reset();

        step = 82;  // complete: it takes its new name
        QString why;
        const QString path = LinkAsNewName(partial, folder, stem, &why);
        if (path.isEmpty()) throw WorkbookError(why.toStdString());
        result.path = QFileInfo(path).absoluteFilePath();
    } catch (const std::exception& e) {
        return Failed(std::move(result), book, CommandFailure(Description(e), step));
    } catch (...) {
        return Failed(std::move(result), book, CommandFailure(QStringLiteral("Unknown error"), step));
    }

    if (settings.written) settings.written(result.path);
    step = 83;  // opened in the desktop's application for it
    std::function<void()> late;
    if (settings.openFailedLater)
        late = [tell = settings.openFailedLater, path = result.path] { tell(path); };
    result.opened = settings.open ? settings.open(result.path) : platform::OpenDocument(result.path, late);
    if (!result.opened) result.messages.push_back(NotOpenedMessage(result.path));
    return result;
}

} // namespace exporting
