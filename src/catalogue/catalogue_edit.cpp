/*
 * Edits a product catalogue cell by cell: a table, row and column resolve to a field pointer
 * through RowRef or, for the two labour tables, labourCell, so reading, checking and writing share
 * one mapping. CellText and CellNumber read a cell, CellDisplay formats it, and CheckText and
 * CheckNumber must pass before SetCellText or SetCellNumber writes. A refusal comes back as a
 * message that shows the value kept. Rows are added by copying the last row and removed only from
 * the end, and never below the saved catalogue's count; speaker and acoustic rows are kept in
 * step. CheckCatalogue and SameCatalogue walk every table's columns with the same reads and
 * checks.
 */
#include "catalogue/catalogue_edit.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dates.h"

namespace catalogue {

namespace {

using store::AmplifierItem;
using store::CatalogItem;
using store::SpeakerItem;

// Pointers to the fields of one row; a field the table does not have is null.
struct RowRef {
    QString* model = nullptr;
    QString* name = nullptr;
    int16_t* power = nullptr;
    int16_t* channels = nullptr;
    int16_t* height = nullptr;
    // Index 0 stays null, because priceIndex gives 0 for a column that is not a price, and readers
    // test the pointer before use.
    float* price[7] = {};  // by store::PriceColumn, 1 to 6
    float* weight = nullptr;
    store::SpeakerAcoustics* acoustics = nullptr;  // a row of acoustic data
};

// Plain items fill prices 1 to 4 only; power, channels and acoustics stay null.
RowRef refItem(CatalogItem& i)
{
    RowRef r;
    r.model = &i.model;
    r.name = &i.Name;
    r.height = &i.Height;
    for (int p = 1; p <= 4; ++p) r.price[p] = &i.Price[p];
    r.weight = &i.Weight;
    return r;
}

RowRef rowRef(ProductCatalogue& cat, ProductTable t, int row)
{
    switch (t) {
    case ProductTable::Generator: return refItem(cat.GenTable[row]);
    case ProductTable::Amplifier: {
        AmplifierItem& a = cat.AmpTable[row];
        RowRef r;
        r.model = &a.model;
        r.name = &a.Name;
        r.power = &a.Power;
        r.channels = &a.Channels;
        r.height = &a.Height;
        for (int p = 1; p <= 4; ++p) r.price[p] = &a.Price[p];
        r.weight = &a.Weight;
        return r;
    }
    case ProductTable::Rack: return refItem(cat.RackTable[row]);
    case ProductTable::Door: return refItem(cat.DoorTable[row]);
    case ProductTable::Panel: return refItem(cat.PanelTable[row]);
    case ProductTable::Panel1: return refItem(cat.Panel1Table[row]);
    case ProductTable::ZoneCtrl: return refItem(cat.ZoneCtrlTable[row]);
    case ProductTable::Misc: return refItem(cat.MiscTable[row]);
    case ProductTable::Speaker: {
        SpeakerItem& s = cat.SpkrTable[row];
        RowRef r;
        r.model = &s.model;
        r.name = &s.Name;
        r.height = &s.Height;
        // Speakers alone carry all six prices, up to the two large-quantity columns.
        for (int p = 1; p <= 6; ++p) r.price[p] = &s.Price[p];
        r.weight = &s.Weight;
        return r;
    }
    case ProductTable::Masker: return refItem(cat.MaskerTable[row]);
    case ProductTable::Monitor: return refItem(cat.MonitorTable[row]);
    case ProductTable::Acoustics: {
        RowRef r;
        // An acoustic row has only the model pointer and the acoustics; name, height, prices and
        // weight stay null.
        r.model = &cat.SpkrTable[row].model;  // the speaker the row belongs to (no column of its own)
        r.acoustics = &cat.AcousticTable[row];
        return r;
    }
    case ProductTable::Labour:
    case ProductTable::LabourRate: break;  // labourCell
    }
    return RowRef();
}

// The cell of a labour table; null for any other cell.
float* labourCell(ProductCatalogue& cat, ProductTable t, int row, ProductColumn c)
{
    store::LabourTable& l = cat.Labour;
    if (t == ProductTable::Labour && row >= 1 && row <= store::LabourRows) {
        // d counts the three hour columns from Normal on, in the enum's order, with Normal at 0;
        // any other column gives d outside 0..2 and falls through to null.
        const int d = int(c) - int(ProductColumn::Normal);
        if (d >= 0 && d < 3) return &l.hours[std::size_t(row - 1)][std::size_t(d)];
    }
    // The rate table has a single row, so only row 1 maps to the crew rate and the two
    // percentages.
    if (t == ProductTable::LabourRate && row == 1) {
        if (c == ProductColumn::CrewRate) return &l.crewRate;
        if (c == ProductColumn::ManagementPct) return &l.managementPct;
        if (c == ProductColumn::EngineeringPct) return &l.engineeringPct;
    }
    return nullptr;
}

int priceIndex(ProductColumn c)
{
    switch (c) {
    case ProductColumn::List: return store::PriceList;
    case ProductColumn::Dealer: return store::PriceDealer;
    case ProductColumn::Direct: return store::PriceDirect;
    case ProductColumn::Var: return store::PriceVar;
    case ProductColumn::Large1: return store::PriceLarge1;
    case ProductColumn::Large2: return store::PriceLarge2;
    default: return 0;
    }
}

// The row count field of a table; tblMisc has none (always its eleven).
int16_t* rowsField(ProductCatalogue& cat, ProductTable t)
{
    switch (t) {
    case ProductTable::Generator: return &cat.GenRows;
    case ProductTable::Amplifier: return &cat.AmpRows;
    case ProductTable::Rack: return &cat.RackRows;
    case ProductTable::Door: return &cat.DoorRows;
    case ProductTable::Panel: return &cat.PanelRows;
    case ProductTable::Panel1: return &cat.Panel1Rows;
    case ProductTable::ZoneCtrl: return &cat.ZoneCtrlRows;
    case ProductTable::Misc: return nullptr;
    case ProductTable::Speaker: return &cat.SpkrRows;
    case ProductTable::Masker: return &cat.MaskerRows;
    case ProductTable::Monitor: return &cat.MonitorRows;
    case ProductTable::Acoustics: return &cat.AcousticRows;
    case ProductTable::Labour:
    case ProductTable::LabourRate: return nullptr;  // fixed rows
    }
    return nullptr;
}

bool hasColumn(ProductTable t, ProductColumn c)
{
    for (ProductColumn k : store::TableInfo(t).columns)
        if (k == c) return true;
    return false;
}

bool isPrice(ProductColumn c) { return priceIndex(c) != 0; }

// A decimal number with blanks around it; no thousands separators, no
// currency sign, no "inf" or "nan".
bool parseNumber(const QString& text, double& out)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch()) return false;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

bool hasControlCharacter(const QString& s)
{
    // Control, format and surrogate code points and the two noncharacters U+FFFE and U+FFFF are
    // all refused in model codes and names.
    for (QChar ch : s)
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
            ch.category() == QChar::Other_Surrogate || ch == QChar(0xFFFE) || ch == QChar(0xFFFF))
            return true;
    return false;
}

} // namespace

QString SingleText(float v)
{
    // Infinities and NaN skip the shortest-digits search and use Qt's own text.
    if (!std::isfinite(v)) return QString::number(double(v));
    char buf[64];
    // Tries 1 to 9 significant digits and keeps the first text that reads back as the same float;
    // 9 digits are always enough for a float. 0.1f stops at "0.1". 1000 stops at "1e+03".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    QString s = QString::fromLatin1(buf);
    // 1e+03 and the like back to plain digits
    if (s.contains(u'e')) {
        // The text is printed again with nine decimals and the trailing zeros and point are
        // removed, so "1000.000000000" becomes "1000".
        std::snprintf(buf, sizeof buf, "%.9f", double(v));
        s = QString::fromLatin1(buf);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    }
    return s;
}

QString CellText(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c)
{
    // Labour cells are numbers only, so their text is always empty.
    if (t == ProductTable::Labour || t == ProductTable::LabourRate) return QString();
    // const_cast only lets the shared mapping be built; nothing is written through it here.
    RowRef r = rowRef(const_cast<ProductCatalogue&>(cat), t, row);
    if (r.acoustics) {
        if (c == ProductColumn::Typical) return store::TypicalText(r.acoustics->typical);
        if (c == ProductColumn::Mounting) return store::MountingText(r.acoustics->mounting);
        if (c == ProductColumn::Pattern) return store::PatternText(r.acoustics->pattern);
    }
    // Any other text column of an ordinary row falls to the name.
    if (c == ProductColumn::Model) return *r.model;
    if (c == ProductColumn::Name) return *r.name;
    return QString();
}

double CellNumber(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c)
{
    // Labour cells are tried first; the labour tables give 0 for any other column.
    if (const float* l = labourCell(const_cast<ProductCatalogue&>(cat), t, row, c)) return *l;
    if (t == ProductTable::Labour || t == ProductTable::LabourRate) return 0.0;
    RowRef r = rowRef(const_cast<ProductCatalogue&>(cat), t, row);
    if (r.acoustics) {
        // An acoustic row answers sensitivity and coverage bands only; any other column reads 0.
        if (const int b = store::SensBand(c); b >= 0) return r.acoustics->sensitivityDb[std::size_t(b)];
        if (const int b = store::CovBand(c); b >= 0) return r.acoustics->coverageDeg[std::size_t(b)];
        return 0.0;
    }
    switch (c) {
    case ProductColumn::Power: return *r.power;
    case ProductColumn::Channels: return *r.channels;
    case ProductColumn::Height: return *r.height;
    case ProductColumn::Weight: return *r.weight;
    default: break;
    }
    const int p = priceIndex(c);
    // A column that is not a price, or a price the row lacks (5 or 6 outside speakers), reads 0.
    return p && r.price[p] ? double(*r.price[p]) : 0.0;
}

QString CellDisplay(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c)
{
    switch (store::KindOf(c)) {
    case ColumnKind::Text: return CellText(cat, t, row, c);
    case ColumnKind::Whole: return QString::number(qRound64(CellNumber(cat, t, row, c)));
    case ColumnKind::Single: {
        // + 0.0f: a -0 read from a file shows as 0
        const QString s = SingleText(float(CellNumber(cat, t, row, c)) + 0.0f);
        // money with its cents, unless it has finer parts
        if (!isPrice(c) && c != ProductColumn::CrewRate) return s;
        // Prices and the crew rate get two decimals: "12" becomes "12.00", "12.5" becomes "12.50",
        // and "12.345" stays as it is.
        const qsizetype point = s.indexOf(u'.');
        if (point < 0) return s + QStringLiteral(".00");
        if (s.size() - point - 1 == 1) return s + u'0';
        return s;
    }
    }
    return QString();
}

QString CheckText(ProductTable, int, ProductColumn c, const QString& value)
{
    // The table and row are not needed for a text check; a number column is refused outright.
    if (store::KindOf(c) != ColumnKind::Text) return QStringLiteral("a number is needed");
    auto oneOf = [](const QStringList& choices) {
        return QStringLiteral("the value is one of %1").arg(choices.join(QStringLiteral(", ")));
    };
    // These outputs exist only for the parse calls, which test the value without writing to any
    // cell.
    bool typical = false;
    store::SpeakerMounting mounting{};
    store::CoveragePattern pattern{};
    switch (c) {
    case ProductColumn::Typical:
        return store::TypicalOf(value, typical) ? QString() : oneOf({QStringLiteral("Yes"), QStringLiteral("No")});
    case ProductColumn::Mounting:
        return store::MountingOf(value, mounting) ? QString() : oneOf(store::MountingTexts());
    case ProductColumn::Pattern:
        return store::PatternOf(value, pattern) ? QString() : oneOf(store::PatternTexts());
    default: break;
    }
    // Model codes and names have separate length limits; the empty and control-character tests
    // come before the length test.
    const int limit = c == ProductColumn::Model ? MaxModelChars : MaxNameChars;
    const QString what = c == ProductColumn::Model ? QStringLiteral("a model code") : QStringLiteral("a name");
    if (value.trimmed().isEmpty()) return what + QStringLiteral(" cannot be empty");
    if (hasControlCharacter(value)) return what + QStringLiteral(" cannot hold control characters");
    if (value.size() > limit) return what + QStringLiteral(" holds at most %1 characters").arg(limit);
    return QString();
}

QString CheckNumber(ProductTable t, int, ProductColumn c, double v)
{
    if (store::KindOf(c) == ColumnKind::Text) return QStringLiteral("a text is needed");
    if (!std::isfinite(v)) return QStringLiteral("the value is not a finite number");
    // The whole-number test comes before the range tests, so 2.5 in a whole column is refused for
    // that reason.
    if (store::KindOf(c) == ColumnKind::Whole && v != std::floor(v)) return QStringLiteral("a whole number is needed");
    if (isPrice(c)) {
        if (v < 0) return QStringLiteral("a price cannot be negative");
        if (v > MaxPrice) return QStringLiteral("a price is at most %1").arg(MaxPrice, 0, 'f', 0);
        return QString();
    }
    if (store::SensBand(c) >= 0) {
        if (v < store::MinSensitivityDb || v > store::MaxSensitivityDb)
            return QStringLiteral("a sensitivity is from %1 to %2 dB").arg(store::MinSensitivityDb).arg(store::MaxSensitivityDb);
        return QString();
    }
    if (store::CovBand(c) >= 0) {
        if (v < store::MinCoverageDeg || v > store::MaxCoverageDeg)
            return QStringLiteral("a coverage angle is from %1 to %2 degrees").arg(store::MinCoverageDeg).arg(store::MaxCoverageDeg);
        return QString();
    }
    switch (c) {
    case ProductColumn::Normal:
    case ProductColumn::Difficult:
    case ProductColumn::VeryDifficult:
        if (v < 0 || v > MaxLabourHours) return QStringLiteral("hours are from 0 to %1").arg(MaxLabourHours);
        return QString();
    case ProductColumn::CrewRate:
        if (v < 0) return QStringLiteral("a rate cannot be negative");
        if (v > MaxPrice) return QStringLiteral("a rate is at most %1").arg(MaxPrice, 0, 'f', 0);
        return QString();
    case ProductColumn::ManagementPct:
    case ProductColumn::EngineeringPct:
        if (v < 0 || v > 100) return QStringLiteral("a percentage is from 0 to 100");
        return QString();
    case ProductColumn::Height: {
        // Rack and door heights must be at least 1 rack unit; other tables allow 0.
        const int lowest = (t == ProductTable::Rack || t == ProductTable::Door) ? 1 : 0;
        if (v < lowest || v > MaxHeightUnits)
            return QStringLiteral("a height is from %1 to %2 rack units").arg(lowest).arg(MaxHeightUnits);
        return QString();
    }
    case ProductColumn::Weight:
        if (v < 0 || v > MaxWeightLbs) return QStringLiteral("a weight is from 0 to %1 lbs").arg(MaxWeightLbs);
        return QString();
    case ProductColumn::Power:
        if (v < 1 || v > MaxPowerWatts) return QStringLiteral("a power is from 1 to %1 W").arg(MaxPowerWatts);
        return QString();
    case ProductColumn::Channels:
        if (v < 1 || v > MaxChannels) return QStringLiteral("a channel count is from 1 to %1").arg(MaxChannels);
        return QString();
    // Any column without a rule is accepted.
    default: return QString();
    }
}

QString CellFaultText(ProductTable t, int row, ProductColumn c, const QString& why)
{
    // Builds "caption, row n, column: reason." and is shared by refusals and CheckCatalogue.
    return QStringLiteral("%1, row %2, %3: %4.")
        .arg(QString::fromLatin1(store::TableInfo(t).caption))
        .arg(row)
        .arg(store::ColumnName(c), why);
}

platform::Message RefusalMessage(const ProductCatalogue& cat, ProductTable t, int row, ProductColumn c,
                                 const QString& why)
{
    QString text = CellFaultText(t, row, c, why);
    // The kept value is added only for a row that exists, so a refused out-of-range row never
    // reads a cell.
    if (row >= 1 && row <= store::RowCount(t, cat))
        text += QStringLiteral(" The value stays %1.").arg(CellDisplay(cat, t, row, c));
    return platform::Message{text, QStringLiteral("Product Catalogue"), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

EditResult SetCellText(ProductCatalogue& cat, ProductTable t, int row, ProductColumn c, const QString& text)
{
    // Both the column and the row range are checked before any pointer is resolved.
    if (!hasColumn(t, c) || row < 1 || row > store::RowCount(t, cat))
        return {false, RefusalMessage(cat, t, row, c, QStringLiteral("there is no such cell"))};
    if (store::KindOf(c) == ColumnKind::Text) {
        const QString why = CheckText(t, row, c, text);
        if (!why.isEmpty()) return {false, RefusalMessage(cat, t, row, c, why)};
        RowRef r = rowRef(cat, t, row);
        if (r.acoustics) {
            store::SpeakerAcoustics& a = *r.acoustics;
            const store::SpeakerAcoustics was = a;
            // A value that passes CheckText is parsed again here into the acoustic field.
            if (c == ProductColumn::Typical) store::TypicalOf(text, a.typical);
            else if (c == ProductColumn::Mounting) store::MountingOf(text, a.mounting);
            else if (c == ProductColumn::Pattern) store::PatternOf(text, a.pattern);
            // another pattern is no longer the typical data
            if (c == ProductColumn::Pattern && a.pattern != was.pattern) a.typical = false;
            return {};
        }
        *(c == ProductColumn::Model ? r.model : r.name) = text;
        return {};
    }
    double v = 0;
    // Number text is parsed and then goes through SetCellNumber's own checks.
    if (!parseNumber(text, v)) return {false, RefusalMessage(cat, t, row, c, QStringLiteral("a number is needed"))};
    return SetCellNumber(cat, t, row, c, v);
}

EditResult SetCellNumber(ProductCatalogue& cat, ProductTable t, int row, ProductColumn c, double v)
{
    if (!hasColumn(t, c) || row < 1 || row > store::RowCount(t, cat))
        return {false, RefusalMessage(cat, t, row, c, QStringLiteral("there is no such cell"))};
    const QString why = CheckNumber(t, row, c, v);
    if (!why.isEmpty()) return {false, RefusalMessage(cat, t, row, c, why)};
    if (v == 0) v = 0;  // -0 is 0: a price is never shown "-0.00"
    // Labour cells are written before rowRef, which has no fields for those tables.
    if (float* l = labourCell(cat, t, row, c)) {
        *l = float(v);
        return {};
    }
    RowRef r = rowRef(cat, t, row);
    if (r.acoustics) {
        // a changed value is no longer the typical data
        const int sb = store::SensBand(c), cb = store::CovBand(c);
        float& cell = sb >= 0 ? r.acoustics->sensitivityDb[std::size_t(sb)] : r.acoustics->coverageDeg[std::size_t(cb)];
        if (cell != float(v)) r.acoustics->typical = false;
        cell = float(v);
        return {};
    }
    switch (c) {
    // CheckNumber has already made these values whole and in range, so the 16-bit casts keep them.
    case ProductColumn::Power: *r.power = int16_t(v); break;
    case ProductColumn::Channels: *r.channels = int16_t(v); break;
    case ProductColumn::Height: *r.height = int16_t(v); break;
    case ProductColumn::Weight: *r.weight = float(v); break;
    // Only price columns are left by now, so priceIndex names one of the row's price fields.
    default: *r.price[priceIndex(c)] = float(v); break;
    }
    return {};
}

bool CanAddRow(const ProductCatalogue& cat, ProductTable t)
{
    // The misc table has fixed rows; other tables grow only up to MaxRows.
    return t != ProductTable::Misc && store::RowCount(t, cat) < store::MaxRows(t, cat);
}

bool AddRow(ProductCatalogue& cat, ProductTable t)
{
    if (!CanAddRow(cat, t)) return false;
    int16_t* rows = rowsField(cat, t);
    // The new row starts as a copy of the last one, so only the cells that need to differ have to
    // be edited.
    const int last = *rows;
    const int added = last + 1;
    switch (t) {
    case ProductTable::Amplifier: cat.AmpTable[added] = cat.AmpTable[last]; break;
    case ProductTable::Speaker: cat.SpkrTable[added] = cat.SpkrTable[last]; break;
    // a speaker's data start as the typical data of its kind
    case ProductTable::Acoustics: cat.AcousticTable[added] = store::TypicalSpeakerAcoustics(added); break;
    default: {
        RowRef from = rowRef(cat, t, last), to = rowRef(cat, t, added);
        *to.model = *from.model;
        *to.name = *from.name;
        *to.height = *from.height;
        // Plain items copy prices 1 to 4, the only ones refItem maps.
        for (int p = 1; p <= 4; ++p) *to.price[p] = *from.price[p];
        *to.weight = *from.weight;
    }
    }
    *rows = int16_t(added);
    // a new speaker gets its row of acoustic data
    if (t == ProductTable::Speaker && cat.AcousticRows == added - 1) AddRow(cat, ProductTable::Acoustics);
    return true;
}

bool CanRemoveRow(const ProductCatalogue& cat, const ProductCatalogue& saved, ProductTable t)
{
    if (t == ProductTable::Misc) return false;
    const int rows = store::RowCount(t, cat);
    // A table can shrink only back to the saved catalogue's row count: with 5 saved and 7 now,
    // rows 7 and 6 can go. It never goes below MinRows.
    if (rows <= store::RowCount(t, saved) || rows <= store::MinRows(t, cat)) return false;
    // a rack keeps its door
    if (t == ProductTable::Door && rows <= cat.RackRows) return false;
    return true;
}

bool RemoveLastRow(ProductCatalogue& cat, const ProductCatalogue& saved, ProductTable t)
{
    if (!CanRemoveRow(cat, saved, t)) return false;
    int16_t* rows = rowsField(cat, t);
    const int last = *rows;
    switch (t) {
    // The removed row is reset to a default item, so a later add starts from cleared storage.
    case ProductTable::Amplifier: cat.AmpTable[last] = AmplifierItem(); break;
    case ProductTable::Speaker: cat.SpkrTable[last] = SpeakerItem(); break;
    case ProductTable::Acoustics: cat.AcousticTable[last] = store::SpeakerAcoustics(); break;
    default: {
        RowRef r = rowRef(cat, t, last);
        r.model->clear();
        r.name->clear();
        *r.height = 0;
        for (int p = 1; p <= 4; ++p) *r.price[p] = 0;
        *r.weight = 0;
    }
    }
    *rows = int16_t(last - 1);
    // and a speaker removed takes its acoustic data along
    if (t == ProductTable::Speaker && cat.AcousticRows >= last) {
        for (int r = last; r <= cat.AcousticRows; ++r) cat.AcousticTable[r] = store::SpeakerAcoustics();
        cat.AcousticRows = int16_t(last - 1);
    }
    return true;
}

QDate ParseTermDate(const QString& text)
{
    // Takes year-month-day or month/day/year with a four-digit year. Out-of-range parts or any
    // other form give an invalid QDate, which CheckCatalogue refuses.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QString t = text.trimmed();
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = us.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return QDate();
}

QString TermDateText(const QDate& d)
{
    return platform::DateBoxText(d);
}

QString EditingNote()
{
    return QStringLiteral("Double-click a white cell to change it. Rows with a role are taken by the design rules by "
                          "their number.");
}

QString LabourNote(const ProductCatalogue& cat)
{
    // Which note is shown depends on LabourIsPlaceholder.
    if (store::LabourIsPlaceholder(cat))
        return QStringLiteral("The labor units are placeholders for your firm to set from its own records: "
                              "hours a unit by difficulty, the crew rate an hour, project management and "
                              "engineering in % of the installation.");
    return QStringLiteral("Your firm's labor units: hours a unit by difficulty, the crew rate an hour, project "
                          "management and engineering in % of the installation.");
}

QString CheckCatalogue(const CatalogueData& data)
{
    const ProductCatalogue& cat = data.cat;
    // The term date comes first, then each table in ProductTables order. Each table is checked for
    // its minimum count, its maximum count and then every cell row by row; the first fault found
    // is returned.
    if (!data.termDate.isValid()) return QStringLiteral("The price list needs a valid term date.");
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        const int rows = store::RowCount(info.id, cat);
        const QString caption = QString::fromLatin1(info.caption);
        const int needed = store::MinRows(info.id, cat);
        if (rows < needed)
            return QStringLiteral("%1 holds %2 rows, fewer than the %3 needed%4.")
                .arg(caption)
                .arg(rows)
                .arg(needed)
                .arg(!info.rowPerRack                        ? QString()
                     : info.id == ProductTable::Acoustics ? QStringLiteral(" (a row for every speaker)")
                                                          : QStringLiteral(" (a door for every rack)"));
        const int most = store::MaxRows(info.id, cat);
        if (rows > most)
            return QStringLiteral("%1 holds %2 rows, more than its %3%4.")
                .arg(caption)
                .arg(rows)
                .arg(most)
                .arg(info.id == ProductTable::Acoustics ? QStringLiteral(" (one for every speaker)") : QString());
        for (int row = 1; row <= rows; ++row)
            for (ProductColumn c : info.columns) {
                // Stored cells go through the same checks as typed ones.
                const QString why = store::KindOf(c) == ColumnKind::Text
                                        ? CheckText(info.id, row, c, CellText(cat, info.id, row, c))
                                        : CheckNumber(info.id, row, c, CellNumber(cat, info.id, row, c));
                if (!why.isEmpty()) return CellFaultText(info.id, row, c, why);
            }
    }
    return QString();
}

bool SameCell(const ProductCatalogue& a, const ProductCatalogue& b, ProductTable t, int row, ProductColumn c)
{
    if (store::KindOf(c) == ColumnKind::Text) return CellText(a, t, row, c) == CellText(b, t, row, c);
    // Numbers are compared through the same reads as the display, so a field that a table lacks
    // compares as 0 on both sides.
    return CellNumber(a, t, row, c) == CellNumber(b, t, row, c);
}

bool SameCatalogue(const CatalogueData& a, const CatalogueData& b)
{
    if (a.termDate != b.termDate) return false;
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        const int rows = store::RowCount(info.id, a.cat);
        // Tables with different row counts differ before any cell is read; the term date is
        // compared first of all.
        if (rows != store::RowCount(info.id, b.cat)) return false;
        for (int row = 1; row <= rows; ++row)
            for (ProductColumn c : info.columns)
                if (!SameCell(a.cat, b.cat, info.id, row, c)) return false;
    }
    return true;
}

} // namespace catalogue
