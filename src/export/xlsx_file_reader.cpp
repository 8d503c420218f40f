/*
 * Reads an .xlsx workbook through libzip, taken from the reader module, into an XlsxBook of named
 * sheets and typed cells, or into a failure that carries the cause, the place and the bytes
 * unpacked. ReadXlsxFile opens a ZipFile, then reads workbook.xml for the sheet order and the
 * relations for each sheet's entry, then the shared texts and styles, and last each wanted sheet.
 * Every part is read through an EntryStream that adds its unpacked bytes to the ZipFile's running
 * total, so the per-entry and whole-file limits hold however the parts are compressed. Each step
 * throws ReadError, which is caught only at the top. One cell counter is shared by all sheets of a
 * read.
 */
#include "export/xlsx_file_reader.h"

#include "export/workbook_library.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace exporting {

namespace {

// The largest row and column a sheet can address; they bound CellRef, the implicit row and column
// counters and any per-sheet bounds taken from the limits.
constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

// Thrown by every reader step and caught only in ReadXlsxFile, which turns why, fault and where
// into the failed result.
struct ReadError {
    QString why;
    XlsxFault fault = XlsxFault::Damaged;
    XlsxFaultPlace where;
};

// "sheet Amplifiers" or "the workbook": what a part of the file is to the user.
QString partName(const QString& sheet)
{
    return sheet.isEmpty() ? QStringLiteral("the workbook") : QStringLiteral("sheet %1").arg(sheet);
}

// Example: damaged("Amps", "a part is missing") gives "sheet Amps is damaged (a part is missing)";
// an empty sheet name speaks of the workbook instead, and the place carries only the sheet name.
ReadError damaged(const QString& sheet, const QString& detail = QString())
{
    QString why = QStringLiteral("%1 is damaged").arg(partName(sheet));
    if (!detail.isEmpty()) why += QStringLiteral(" (%1)").arg(detail);
    return ReadError{why, XlsxFault::Damaged, XlsxFaultPlace{sheet, 0, 0, 0}};
}

QString megabytes(qint64 bytes)
{
    // Binary megabytes with four significant digits: 52428800 bytes gives "50 MB".
    return QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'g', 4);
}

// One entry, inflated as it is read: the reader pulls it in blocks and the
// count of unpacked bytes stops it at the entry's and the file's limit.
class EntryStream : public QIODevice {
public:
    EntryStream(const WorkbookReaderLibrary& xl, zip_file_t* f, zip_uint64_t declared, qint64 entryLimit, qint64& total,
                qint64 totalLimit)
        : xl_(xl), f_(f), declared_(declared), entryLimit_(entryLimit), total_(total), totalLimit_(totalLimit)
    {
        // Opened at once so a QXmlStreamReader can read from it as soon as it is made.
        open(QIODevice::ReadOnly);
    }
    ~EntryStream() override
    {
        close();
        // The stream owns the libzip file handle and releases it here; it also holds references to
        // the library table and the ZipFile's running total, so it must not outlive the ZipFile.
        xl_.zip_fclose(f_);
    }
    bool isSequential() const override { return true; }
    // Ended only once libzip reported the end or a fault stopped the stream, and nothing is left
    // in QIODevice's buffer.
    bool atEnd() const override { return finished_ && QIODevice::bytesAvailable() == 0; }

    enum class Fault { None, EntryTooLarge, TotalTooLarge, Damaged };
    Fault fault() const { return fault_; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // After a stop every further read reports the end, so the XML reader sees a cut-off
        // document while the real cause waits in fault_ for check().
        if (finished_ || fault_ != Fault::None) return -1;
        if (max <= 0) return 0;
        const zip_int64_t k = xl_.zip_fread(f_, data, zip_uint64_t(max));
        if (k < 0) return stop(Fault::Damaged);
        if (k == 0) {
            finished_ = true;
            // a stored size that lies: less data than announced is damage too
            return got_ == qint64(declared_) ? -1 : stop(Fault::Damaged);
        }
        got_ += k;
        // total_ is the ZipFile's counter, shared by every entry opened from it, so the whole-file
        // limit spans all parts read so far.
        total_ += k;
        // Limits are tested before the declared size, so an entry that both passes a limit and
        // outgrows its declaration is reported as too large, not damaged.
        if (got_ > entryLimit_) return stop(Fault::EntryTooLarge);
        if (total_ > totalLimit_) return stop(Fault::TotalTooLarge);
        if (got_ > qint64(declared_)) return stop(Fault::Damaged);
        return k;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Records the cause and ends the stream; returning -1 makes QIODevice treat it as the end of
    // data.
    qint64 stop(Fault f)
    {
        fault_ = f;
        finished_ = true;
        return -1;
    }

    const WorkbookReaderLibrary& xl_;
    zip_file_t* f_;
    zip_uint64_t declared_;
    qint64 entryLimit_;
    qint64& total_;
    qint64 totalLimit_;
    qint64 got_ = 0;
    bool finished_ = false;
    Fault fault_ = Fault::None;
};

// The open container. Entries are streamed, each within the limits; an
// entry whose stored size already passes a limit is refused uninflated.
class ZipFile {
public:
    // xl_ is bound first through library(), which throws before any file check when the reader
    // module cannot be loaded.
    ZipFile(const QString& path, const XlsxLimits& limits) : xl_(library()), limits_(limits)
    {
        const QFileInfo info(path);
        // These checks run before libzip, so a missing file, a folder or a lack of permission each
        // get their own message instead of a generic open error.
        if (!info.exists()) throw ReadError{QStringLiteral("the file does not exist"), XlsxFault::Missing, {}};
        if (info.isDir()) throw ReadError{QStringLiteral("it is a folder, not a file"), XlsxFault::Unreadable, {}};
        if (!info.isReadable())
            throw ReadError{QStringLiteral("there is no permission to read it"), XlsxFault::Unreadable, {}};
        int err = 0;
        // ZIP_CHECKCONS makes libzip run its stricter consistency checks on the container as it
        // opens.
        zip_ = xl_.zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!zip_) {
            // Only open, read and memory errors mean the file could not be read; every other
            // libzip error is reported as not a workbook.
            if (err == ZIP_ER_OPEN || err == ZIP_ER_READ || err == ZIP_ER_MEMORY)
                throw ReadError{QStringLiteral("the file cannot be read"), XlsxFault::Unreadable, {}};
            // no container, a damaged one, or one that holds a name twice
            throw ReadError{QStringLiteral("the file is not a workbook, or it is damaged"), XlsxFault::NotAWorkbook, {}};
        }
    }
    ~ZipFile()
    {
        if (zip_) xl_.zip_discard(zip_);
    }
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    QStringList names() const
    {
        QStringList out;
        // A negative count from libzip leaves the list empty, and entries whose name libzip cannot
        // give are skipped.
        const zip_int64_t n = xl_.zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (const char* name = xl_.zip_get_name(zip_, zip_uint64_t(i), 0)) out << QString::fromUtf8(name);
        return out;
    }

    // A case-sensitive lookup by exact name; a missing entry gives -1.
    bool has(const QString& name) const { return xl_.zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    // The entry as a stream; `sheet` names it in messages ("" for the
    // workbook's own parts).
    std::unique_ptr<EntryStream> open(const QString& name, const QString& sheet) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        xl_.zip_stat_init(&st);
        // The stored size is needed both to refuse early and to let the stream catch an entry that
        // unpacks to more or fewer bytes than it declares.
        if (xl_.zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw damaged(sheet, QStringLiteral("a part is missing"));
        if (st.size > zip_uint64_t(limits_.entryBytes)) throw tooLarge(sheet, limits_.entryBytes);
        // Example: totalBytes of 100 MB, 80 MB already unpacked and an entry declaring 30 MB:
        // refused with the workbook-wide message before anything is inflated.
        if (total_ + qint64(st.size) > limits_.totalBytes) throw tooLarge(QString(), limits_.totalBytes);
        zip_file_t* f = xl_.zip_fopen(zip_, n.constData(), 0);
        if (!f) throw damaged(sheet);
        // The caller reads the stream and must then pass it to check(), since a stopped stream
        // only looks like an early end.
        return std::make_unique<EntryStream>(xl_, f, st.size, limits_.entryBytes, total_, limits_.totalBytes);
    }

    // Throws when the stream stopped at a limit or on damage.
    void check(const EntryStream& s, const QString& sheet) const
    {
        // Each fault maps to one ReadError; the whole-file limit is reported against the workbook,
        // not the sheet.
        switch (s.fault()) {
        case EntryStream::Fault::None: return;
        case EntryStream::Fault::EntryTooLarge: throw tooLarge(sheet, limits_.entryBytes);
        case EntryStream::Fault::TotalTooLarge: throw tooLarge(QString(), limits_.totalBytes);
        case EntryStream::Fault::Damaged: throw damaged(sheet);
        }
    }

    qint64 inflated() const { return total_; }

private:
    static ReadError tooLarge(const QString& sheet, qint64 limit)
    {
        // Example: sheet "Amps" with a 64 MB entry limit gives "sheet Amps unpacks to more than 64
        // MB"; the limit also travels in the fault place.
        return ReadError{QStringLiteral("%1 unpacks to more than %2").arg(partName(sheet), megabytes(limit)),
                         XlsxFault::TooLarge, XlsxFaultPlace{sheet, 0, 0, limit}};
    }

    // libzip, through the workbook reader module: a module that cannot be loaded
    // leaves the file unread.
    static const WorkbookReaderLibrary& library()
    {
        QString why;
        const WorkbookReaderLibrary* xl = TryXlsxReader(&why);
        if (!xl) throw ReadError{why, XlsxFault::Unreadable, {}};
        return *xl;
    }

    const WorkbookReaderLibrary& xl_;
    zip_t* zip_ = nullptr;
    const XlsxLimits& limits_;
    // mutable because open() and the streams add to it through a const ZipFile.
    mutable qint64 total_ = 0;  // bytes unpacked so far
};

// Matches on the attribute's local name alone, so a prefixed attribute such as r:id is found
// whatever prefix the file binds; the first match wins, and no match gives an empty string.
QString AttrLocal(const QXmlStreamAttributes& attrs, QStringView local)
{
    for (const QXmlStreamAttribute& a : attrs)
        if (a.name() == local) return a.value().toString();
    return QString();
}

// After a part was read: a limit the stream passed, then broken XML.
void checkXml(const QXmlStreamReader& x, const ZipFile& zip, const EntryStream& s, const QString& sheet)
{
    // The stream's fault comes first: a stream stopped at a limit also leaves the XML reader with
    // a premature end, which would otherwise be reported as damage.
    zip.check(s, sheet);
    if (x.hasError()) throw damaged(sheet);
}

// Text of the element the reader stands on, with nested <t> runs joined
// (phonetic runs left out); ends on its end element.
QString StringItem(QXmlStreamReader& x)
{
    QString text;
    // Called with the reader on an <si> or <is> start element; that element's name marks where the
    // item ends.
    const QString outer = x.name().toString();
    int depthInPhonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Runs inside <rPh> are phonetic guides; the depth counter keeps their <t> text out
            // however deeply they nest.
            if (x.name() == u"rPh") ++depthInPhonetic;
            else if (x.name() == u"t" && depthInPhonetic == 0) text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh") --depthInPhonetic;
            else if (x.name() == outer) break;
        }
    }
    // Example: <si><r><t>Ab</t></r><r><t>c</t></r></si> gives "Abc", with any _xHHHH_ escapes then
    // decoded.
    return DecodeXString(text);
}

QString BuiltInFormat(int id)
{
    // Only the listed ids are known; any other id falls back to "General".
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 22: return QStringLiteral("m/d/yyyy h:mm");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("General");
    }
}

struct CellStyle {
    bool bold = false;
    // Cells count as locked unless the style's <protection> element says otherwise.
    bool locked = true;
    QString format = QStringLiteral("General");
};

std::vector<CellStyle> ReadStyles(const ZipFile& zip)
{
    const auto in = zip.open(QStringLiteral("xl/styles.xml"), QString());
    std::vector<bool> fontBold;
    std::map<int, QString> customFormats;
    std::vector<CellStyle> styles;
    QXmlStreamReader x(in.get());
    // section names the container currently open, so an <xf> inside cellStyleXfs is not taken for
    // a cell format and a <b> outside fonts is ignored.
    QString section;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == u"fonts" || x.name() == u"cellXfs" || x.name() == u"cellStyleXfs" || x.name() == u"numFmts")
                section = x.name().toString();
            else if (section == u"numFmts" && x.name() == u"numFmt")
                customFormats[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
            else if (section == u"fonts" && x.name() == u"font") fontBold.push_back(false);
            else if (section == u"fonts" && x.name() == u"b" && !fontBold.empty()) {
                // A <b> without val means bold; otherwise only "1" or "true" count.
                const QString v = a.value(QStringLiteral("val")).toString();
                fontBold.back() = v.isEmpty() || v == u"1" || v == u"true";
            } else if (section == u"cellXfs" && x.name() == u"xf") {
                CellStyle s;
                // fontId and numFmtId refer to tables filled earlier in the same pass, so fonts
                // and numFmts must come before cellXfs; a font id out of range means not bold and
                // an unknown format id means its built-in format or General.
                const int f = a.value(QStringLiteral("fontId")).toInt();
                s.bold = f >= 0 && f < int(fontBold.size()) && fontBold[std::size_t(f)];
                const int fmt = a.value(QStringLiteral("numFmtId")).toInt();
                const auto custom = customFormats.find(fmt);
                s.format = custom != customFormats.end() ? custom->second : BuiltInFormat(fmt);
                // The position in styles is the index a cell names in its s attribute.
                styles.push_back(s);
            } else if (section == u"cellXfs" && x.name() == u"protection" && !styles.empty()) {
                const QString v = a.value(QStringLiteral("locked")).toString();
                // Only "0" or "false" unlocks; a missing locked attribute keeps the cell locked.
                styles.back().locked = !(v == u"0" || v == u"false");
            }
        } else if (x.isEndElement() && x.name() == section) {
            // Only leaving the container itself ends the section; end elements with other names do
            // not.
            section.clear();
        }
    }
    // The XML is checked only once the whole part has been read, so a damaged styles part fails
    // the read here.
    checkXml(x, zip, *in, QString());
    return styles;
}

// What one sheet read may use: its bounds and the cells left to keep.
struct SheetBudget {
    // Defaults to the whole grid; ReadXlsxFile narrows rows and columns for sheets named in the
    // limits.
    int rows = MaxSheetRows;
    int columns = MaxSheetColumns;
    // Points at one counter shared by every sheet of the read, so the cell limit holds for the
    // workbook as a whole; it must be set before KeepCell runs.
    qint64* cellsLeft = nullptr;
    qint64 cellLimit = 0;
};

// A text cell holding only spaces counts as empty, so it may lie past a sheet's bounds without
// failing the read.
bool blank(const XlsxCell& c) { return c.kind == ReadCellKind::Text && c.text.trimmed().isEmpty(); }

// A <col> element: the widths of its columns, in characters.
void ReadColumnWidths(const QXmlStreamAttributes& a, const SheetBudget& budget, XlsxSheet& sheet)
{
    // A missing min reads as 0 and is clamped to column 1, and max is kept no lower than min; at
    // most 256 columns from min are set and none past the sheet's column bound, so min 1 and max
    // 16384 set columns 1 to 256.
    const int lo = std::clamp(a.value(QStringLiteral("min")).toInt(), 1, MaxSheetColumns);
    const int hi = std::clamp(a.value(QStringLiteral("max")).toInt(), lo, MaxSheetColumns);
    // Stored widths carry the cell padding: back to characters of
    // the default font (7 pixels a digit, 5 pixels of padding).
    const double stored = a.value(QStringLiteral("width")).toDouble();
    const double pixels = std::floor(stored * 7 + 0.5);
    // Example: stored 8.43 gives floor(59.01 + 0.5) = 59 pixels and (59 - 5) / 7 = 7.714, kept as
    // 7.71; stored 1 gives 7 pixels and 7 / 12 = 0.58.
    const double chars = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
    // a range over the whole sheet is one setting, not thousands
    for (int c = lo; c <= std::min({hi, lo + 255, budget.columns}); ++c)
        sheet.widths[c] = std::round(chars * 100) / 100;
}

// A cell's type and style, from its attributes.
XlsxCell StyledCell(const QXmlStreamAttributes& a, const std::vector<CellStyle>& styles)
{
    XlsxCell cell;
    cell.type = a.value(QStringLiteral("t")).toString();
    bool styled = false;
    // s must parse as an integer; a missing, malformed or out-of-range s takes style 0, and with
    // no styles at all the cell stays plain General. An empty t is later typed as a number.
    const int s = a.value(QStringLiteral("s")).toInt(&styled);
    if (styled && s >= 0 && s < int(styles.size())) {
        cell.bold = styles[std::size_t(s)].bold;
        cell.locked = styles[std::size_t(s)].locked;
        cell.numberFormat = styles[std::size_t(s)].format;
    } else if (!styles.empty()) {
        cell.bold = styles[0].bold;
        cell.locked = styles[0].locked;
        cell.numberFormat = styles[0].format;
    } else {
        cell.numberFormat = QStringLiteral("General");
    }
    return cell;
}

// The cell's value v as its type says; false for a formatted, empty cell
// (not kept).
bool TypeCellValue(XlsxCell& cell, const QString& v, bool inlineText, const std::vector<QString>& shared,
                   const QString& name, const QString& at)
{
    // Example: t="s" with v "3" takes the fourth shared text; an index at or past the number of
    // shared texts fails the read as damage.
    if (cell.type == u"s") {
        bool ok = false;
        const int i = v.toInt(&ok);
        if (!ok || i < 0 || i >= int(shared.size()))
            throw damaged(name, QStringLiteral("cell %1 refers to a text the workbook does not hold").arg(at));
        cell.text = shared[std::size_t(i)];
        cell.kind = ReadCellKind::Text;
    } else if (cell.type == u"inlineStr" || inlineText) {
        cell.kind = ReadCellKind::Text;
    } else if (cell.type == u"str") {
        // A formula's text result may carry _xHHHH_ escapes, which are decoded here.
        cell.kind = ReadCellKind::Text;
        cell.text = DecodeXString(v);
    } else if (cell.type == u"b") {
        cell.kind = ReadCellKind::Boolean;
        cell.text = v;
        // Only "1" is true; the raw value stays in text.
        cell.number = v.trimmed() == u"1" ? 1 : 0;
    } else if (cell.type == u"e") {
        cell.kind = ReadCellKind::Error;
        cell.text = v;
    } else {
        if (v.isEmpty() && !cell.formula) return false;  // a formatted, empty cell
        bool ok = false;
        // Any other type, including none, is a number; v " 2.5 " gives 2.5, and text keeps the
        // value as stored.
        cell.number = v.trimmed().toDouble(&ok);
        if (!ok) throw damaged(name, QStringLiteral("cell %1 holds no valid number").arg(at));
        cell.kind = ReadCellKind::Number;
        cell.text = v;
    }
    return true;
}

// Keeps a read cell at rc within the sheet's bounds and the workbook's
// budget of cells: past the bounds a blank cell is dropped, a value ends the read.
void KeepCell(XlsxSheet& sheet, std::pair<int, int> rc, const QString& at, XlsxCell cell, const SheetBudget& budget)
{
    const QString& name = sheet.name;
    // Rows are tested first, so a cell past both bounds is reported as past the rows. Example:
    // with 50 rows, "x" in C51 fails with "sheet Amps holds a value in cell C51, past its 50
    // rows".
    if (rc.first > budget.rows || rc.second > budget.columns) {
        if (blank(cell)) return;
        const bool pastRows = rc.first > budget.rows;
        throw ReadError{QStringLiteral("sheet %1 holds a value in cell %2, past its %3 %4")
                            .arg(name, at)
                            .arg(pastRows ? budget.rows : budget.columns)
                            .arg(pastRows ? QStringLiteral("rows") : QStringLiteral("columns")),
                        pastRows ? XlsxFault::PastRows : XlsxFault::PastColumns,
                        XlsxFaultPlace{name, rc.first, rc.second, pastRows ? budget.rows : budget.columns}};
    }
    // A second cell at the same place replaces the first and uses no budget; only a new place
    // counts against the shared cell limit.
    const auto [it, added] = sheet.cells.insert_or_assign(rc, std::move(cell));
    (void)it;
    // Example: with a limit of 3 cells, the fourth distinct cell kept across all sheets drives the
    // counter to -1 and the read fails as too large.
    if (added && --*budget.cellsLeft < 0)
        throw ReadError{QStringLiteral("the workbook holds more than %1 cells").arg(budget.cellLimit),
                        XlsxFault::TooLarge, XlsxFaultPlace{QString(), 0, 0, budget.cellLimit}};
}

void ReadSheetXml(const ZipFile& zip, const QString& entry, const std::vector<QString>& shared,
                  const std::vector<CellStyle>& styles, const SheetBudget& budget, XlsxSheet& sheet)
{
    const auto in = zip.open(entry, sheet.name);
    QXmlStreamReader x(in.get());
    const QString& name = sheet.name;
    // currentRow and nextCol place rows and cells that lack an r attribute: a row follows the last
    // row, and a cell follows the last cell in its row.
    int currentRow = 0, nextCol = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"sheetView") {
            // Only "1" selects the tab; if several sheetView elements occur, the last one read
            // wins.
            sheet.tabSelected = a.value(QStringLiteral("tabSelected")) == u"1";
        } else if (x.name() == u"sheetProtection") {
            const QString v = a.value(QStringLiteral("sheet")).toString();
            sheet.protectedSheet = v == u"1" || v == u"true";
        } else if (x.name() == u"selection") {
            // Each <selection> overwrites the previous one, so the last one read is kept.
            sheet.activeCell = a.value(QStringLiteral("activeCell")).toString();
            sheet.selection = a.value(QStringLiteral("sqref")).toString();
        } else if (x.name() == u"col") {
            ReadColumnWidths(a, budget, sheet);
        } else if (x.name() == u"row") {
            bool ok = false;
            const int r = a.value(QStringLiteral("r")).toInt(&ok);
            // Example: a row r="4" followed by a row without r makes the second row 5.
            currentRow = ok ? r : currentRow + 1;
            if (currentRow < 1 || currentRow > MaxSheetRows) throw damaged(name, QStringLiteral("a row outside a sheet"));
            nextCol = 1;
        } else if (x.name() == u"c") {
            std::pair<int, int> rc;
            if (a.hasAttribute(QStringLiteral("r"))) {
                // An explicit reference wins over the counters and is not compared with the row it
                // sits in.
                rc = CellRef(a.value(QStringLiteral("r")).toString());
                if (rc.first == 0) throw damaged(name, QStringLiteral("a cell without a valid place"));
            } else {
                if (currentRow < 1 || nextCol > MaxSheetColumns)
                    throw damaged(name, QStringLiteral("a cell without a valid place"));
                rc = {currentRow, nextCol};
            }
            // Example: after a cell at C7, a cell without r lands at D7; a cell given at column
            // 16384 makes the next implicit cell fail as damage.
            nextCol = rc.second + 1;
            const QString at = ColumnLetters(rc.second) + QString::number(rc.first);
            XlsxCell cell = StyledCell(a, styles);
            QString v;
            bool inlineText = false;
            // Consumes the cell up to its </c>, gathering the value, a formula flag and any inline
            // text; the formula's own text is read only to skip it.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement()) {
                    if (x.name() == u"v") v = x.readElementText();
                    else if (x.name() == u"f") {
                        cell.formula = true;
                        x.readElementText();
                    } else if (x.name() == u"is") {
                        cell.text = StringItem(x);
                        inlineText = true;
                    }
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            // Checked per cell, so a limit or broken XML stops the read at the cell where it
            // happened, before its value is typed.
            checkXml(x, zip, *in, name);
            // A formatted cell with no value and no formula is skipped and uses no budget.
            if (!TypeCellValue(cell, v, inlineText, shared, name, at)) continue;
            KeepCell(sheet, rc, at, std::move(cell), budget);
        }
    }
    // Catches a fault or broken XML after the last cell, such as a sheet cut off at its end.
    checkXml(x, zip, *in, name);
}

} // namespace

// Undoes the _xHHHH_ escape that stores one UTF-16 code unit in text: "_x0041_" becomes "A".
QString DecodeXString(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Needs seven characters from the underscore, so an escape cut off at the end, or one
        // whose four characters are not hex, is copied as written.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::pair<int, int> CellRef(const QString& ref)
{
    long col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3) col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    // Lowercase or missing letters, no digits after the letters, or a column past 16384 (as "XFE1"
    // gives) yield {0, 0}, the invalid result callers test.
    if (i == 0 || i == ref.size() || col > MaxSheetColumns) return {0, 0};
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    // The digit test refuses a sign or space after the letters that toInt would accept, as in
    // "A+1".
    if (!ok || row < 1 || row > MaxSheetRows || !ref[i].isDigit()) return {0, 0};
    return {row, int(col)};
}

const XlsxCell* XlsxSheet::cell(int row, int col) const
{
    const auto it = cells.find({row, col});
    // Null when nothing was kept at that place; formatted cells with no value are never kept.
    return it == cells.end() ? nullptr : &it->second;
}

QString XlsxSheet::text(int row, int col) const
{
    const XlsxCell* c = cell(row, col);
    // An absent cell reads as empty text.
    return c ? c->text : QString();
}

bool XlsxSheet::bold(int row, int col) const
{
    const XlsxCell* c = cell(row, col);
    return c && c->bold;
}

// The last entry in key order holds the highest row, as keys start with the row; an empty sheet
// gives 0.
int XlsxSheet::lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

int XlsxSheet::lastColumn() const
{
    int last = 0;
    // Columns are the key's second part, so every cell is scanned.
    for (const auto& [rc, c] : cells) last = std::max(last, rc.second);
    return last;
}

const XlsxSheet* XlsxBook::sheet(const QString& name) const
{
    // Names compare without case, and the first match wins.
    for (const XlsxSheet& s : sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

XlsxRead ReadXlsxFile(const QString& path) { return ReadXlsxFile(path, XlsxLimits()); }

namespace {

struct SheetRef {
    QString name, rid;
};

// workbook.xml: the sheets in order, the active tab.
std::vector<SheetRef> ReadWorkbookSheets(const ZipFile& zip, int& activeTab)
{
    std::vector<SheetRef> refs;
    const auto in = zip.open(QStringLiteral("xl/workbook.xml"), QString());
    QXmlStreamReader x(in.get());
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        // Sheets are listed in workbook order; r:id is found by its local name through AttrLocal,
        // and a missing activeTab reads as 0.
        if (x.name() == u"sheet")
            refs.push_back({x.attributes().value(QStringLiteral("name")).toString(), AttrLocal(x.attributes(), u"id")});
        else if (x.name() == u"workbookView")
            activeTab = x.attributes().value(QStringLiteral("activeTab")).toInt();
    }
    checkXml(x, zip, *in, QString());
    return refs;
}

// The relations: r:id -> the entry of the sheet.
std::map<QString, QString> ReadSheetTargets(const ZipFile& zip)
{
    std::map<QString, QString> targets;
    const auto in = zip.open(QStringLiteral("xl/_rels/workbook.xml.rels"), QString());
    QXmlStreamReader x(in.get());
    while (!x.atEnd()) {
        x.readNext();
        // Every relationship is kept, not only sheets, and a repeated Id keeps its last target.
        if (x.isStartElement() && x.name() == u"Relationship") {
            QString t = x.attributes().value(QStringLiteral("Target")).toString();
            // Example: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both become
            // "xl/worksheets/sheet1.xml"; a relative target is taken as relative to xl/.
            t = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
            targets[x.attributes().value(QStringLiteral("Id")).toString()] = t;
        }
    }
    checkXml(x, zip, *in, QString());
    return targets;
}

// The shared texts, no more of them than the workbook may hold cells.
std::vector<QString> ReadSharedTexts(const ZipFile& zip, const XlsxLimits& limits)
{
    std::vector<QString> shared;
    const auto in = zip.open(QStringLiteral("xl/sharedStrings.xml"), QString());
    QXmlStreamReader x(in.get());
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") {
            // More texts than the workbook may hold cells fail the read: with a limit of 1000
            // cells, the 1001st <si> throws before it is read.
            if (qint64(shared.size()) >= limits.cells)
                throw ReadError{QStringLiteral("the workbook holds more than %1 texts").arg(limits.cells),
                                XlsxFault::TooLarge, XlsxFaultPlace{QString(), 0, 0, limits.cells}};
            shared.push_back(StringItem(x));
        }
    }
    checkXml(x, zip, *in, QString());
    return shared;
}

} // namespace

XlsxRead ReadXlsxFile(const QString& path, const XlsxLimits& limits)
{
    XlsxBook book;
    qint64 inflated = 0;
    std::optional<ReadError> failure;
    try {
        ZipFile zip(path, limits);
        // Declared after zip so it is destroyed first, while zip still exists, and it records the
        // count also when a ReadError unwinds through here.
        struct Inflated {  // the count, however the read ends
            const ZipFile& zip;
            qint64& out;
            ~Inflated() { out = zip.inflated(); }
        } count{zip, inflated};
        book.entries = zip.names();

        // The sheet list and relations come first so the wanted sheets are known before the shared
        // texts are read.
        const std::vector<SheetRef> refs = ReadWorkbookSheets(zip, book.activeTab);
        const std::map<QString, QString> targets = ReadSheetTargets(zip);

        // The sheets to read, with their bounds.
        std::vector<std::pair<SheetRef, SheetBudget>> wanted;
        qint64 cellsLeft = limits.cells;
        for (const SheetRef& ref : refs) {
            SheetBudget b;
            b.cellsLeft = &cellsLeft;
            b.cellLimit = limits.cells;
            // With no sheet bounds in the limits, every sheet is read over the whole grid; with
            // some, only the named sheets are read, matched without case, and the rest are
            // skipped.
            if (!limits.sheets.empty()) {
                const auto bound = std::find_if(limits.sheets.begin(), limits.sheets.end(), [&](const XlsxSheetBounds& s) {
                    return s.name.compare(ref.name, Qt::CaseInsensitive) == 0;
                });
                if (bound == limits.sheets.end()) continue;
                // Bounds are clamped to the grid; a bound of 0 or less becomes 0, so any value in
                // that sheet then fails the read.
                b.rows = std::clamp(bound->rows, 0, MaxSheetRows);
                b.columns = std::clamp(bound->columns, 0, MaxSheetColumns);
            }
            wanted.emplace_back(ref, b);
        }

        std::vector<QString> shared;
        // Shared texts are read only when some sheet will be read, so a read with no wanted sheet
        // never inflates them.
        if (zip.has(QStringLiteral("xl/sharedStrings.xml")) && !wanted.empty()) shared = ReadSharedTexts(zip, limits);

        std::vector<CellStyle> styles;
        if (zip.has(QStringLiteral("xl/styles.xml"))) styles = ReadStyles(zip);

        for (const auto& [ref, budget] : wanted) {
            XlsxSheet sheet;
            sheet.name = ref.name;
            const auto t = targets.find(ref.rid);
            // A sheet whose r:id has no relation fails the whole read.
            if (t == targets.end()) throw damaged(ref.name, QStringLiteral("its contents are missing"));
            ReadSheetXml(zip, t->second, shared, styles, budget, sheet);
            book.sheets.push_back(std::move(sheet));
        }
    } catch (const ReadError& e) {
        // Only ReadError is caught, and any other exception leaves this function; a failure
        // discards every sheet already read.
        failure = e;
    }
    // the count is taken as the read ends, however it ends
    if (failure) return XlsxRead::Failed(failure->why, XlsxReadFault{failure->fault, failure->where, inflated});
    book.bytesInflated = inflated;
    return book;
}

// The inverse of CellRef's column: 28 gives (27 % 26 = 1) B, then (27 / 26 = 1) A, so "AB"; zero
// or less gives an empty string.
QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int r = (col - 1) % 26;
        s.prepend(QChar(u'A' + r));
        col = (col - 1) / 26;
    }
    return s;
}

} // namespace exporting
