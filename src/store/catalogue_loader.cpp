#include "store/catalogue_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <memory>

#include "platform/records.h"
#include "store/catalogue_roles.h"
#include "store/catalogue_snapshot.h"
#include "store/store.h"

namespace store {

namespace {

// Descriptions of the conversion faults, worded as the program always has.
const char* const SubscriptText = "Subscript out of range";
const char* const OverflowText = "Overflow";
const char* const TypeMismatchText = "Type mismatch";
const char* const NullText = "Invalid use of Null";

struct LoadError {
    QString description;
    QString where;
};

// ---------------------------------------------------------------------------
// Value conversions. Each takes one cell as the SQLite driver returns it
// (integer, real, text or blob) and throws LoadError when it does not fit;
// `where()` gives the cell's place for the error, made only then.

// Half to even, as the program rounds whole numbers.
double roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// A number from a cell: integers and reals as they are, texts when the whole
// (trimmed) text is a decimal number.
template <class Where>
double numberOf(const QVariant& v, const Where& where)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return static_cast<double>(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return static_cast<double>(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) throw LoadError{OverflowText, where()};
        return d;
    }
    case QMetaType::QString: {
        static const QRegularExpression number(
            QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
        const QString t = v.toString().trimmed();
        if (!number.match(t).hasMatch()) throw LoadError{TypeMismatchText, where()};
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d)) throw LoadError{OverflowText, where()};
        return d;
    }
    default:
        throw LoadError{TypeMismatchText, where()};
    }
}

template <class Where>
int16_t toInt16(const QVariant& v, const Where& where)
{
    const double r = roundHalfEven(numberOf(v, where));
    if (r < -32768.0 || r > 32767.0) throw LoadError{OverflowText, where()};
    return static_cast<int16_t>(r);
}

template <class Where>
float toSingle(const QVariant& v, const Where& where)
{
    const double d = numberOf(v, where);
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) throw LoadError{OverflowText, where()};
    return static_cast<float>(d);
}

template <class Where>
QString toText(const QVariant& v, const Where& where)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        throw LoadError{TypeMismatchText, where()};
    }
}

// "yyyy-mm-dd" or "m/d/yyyy" (leading zeros allowed).
template <class Where>
QDate toDate(const QVariant& v, const Where& where)
{
    if (v.typeId() != QMetaType::QString) throw LoadError{TypeMismatchText, where()};
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QString t = v.toString().trimmed();
    QDate d;
    if (const auto m = iso.match(t); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (const auto m2 = us.match(t); m2.hasMatch())
        d = QDate(m2.captured(3).toInt(), m2.captured(1).toInt(), m2.captured(2).toInt());
    if (!d.isValid()) throw LoadError{TypeMismatchText, where()};
    return d;
}

// ---------------------------------------------------------------------------
// The read-only connection: a name of its own, closed and removed when done.

class ProductDb {
public:
    explicit ProductDb(const QString& path)
    {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("soundmask-catalogue-%1").arg(++counter);
        // Opening never creates the file: it must be there first, and the
        // connection is read-only.
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile()) throw LoadError{QStringLiteral("File not found"), path};
        if (!info.isReadable()) throw LoadError{QStringLiteral("Permission denied"), path};
        // (a connection without its driver is not valid: asked so, rather
        // than by listing every driver there is, which reads each one's file)
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        added_ = true;
        if (!db_.isValid()) {
            release();
            throw LoadError{QStringLiteral("The SQLite database driver is not available"), path};
        }
        try {
            open(path);
        } catch (...) {
            release();
            throw;
        }
    }

    ~ProductDb() { release(); }

    ProductDb(const ProductDb&) = delete;
    ProductDb& operator=(const ProductDb&) = delete;

    QSqlDatabase& db() { return db_; }
    bool hasTable(const QString& name) const { return tables_.contains(name, Qt::CaseInsensitive); }

    static QString driverText(const QSqlError& e)
    {
        QString t = e.databaseText().trimmed();
        if (t.isEmpty()) t = e.text().trimmed();
        if (t.isEmpty()) t = QStringLiteral("Unknown database error");
        return t;
    }

private:
    void open(const QString& path)
    {
        db_.setDatabaseName(path);
        db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db_.open()) throw LoadError{driverText(db_.lastError()), path};
        // The table names, for a clear message when one is missing. This also
        // fails on a file that is not a database.
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            throw LoadError{driverText(q.lastError()), path};
        while (q.next()) tables_ << q.value(0).toString();
        if (q.lastError().isValid()) throw LoadError{driverText(q.lastError()), path};
    }

    // Closes and removes the connection (every query on it is gone by now).
    void release()
    {
        if (!added_) return;
        added_ = false;
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    QString name_;
    QSqlDatabase db_;
    QStringList tables_;
    bool added_ = false;
};

// ---------------------------------------------------------------------------
// One table, read row by row in the order of its rows.

class TableReader {
public:
    TableReader(ProductDb& pdb, const char* table) : table_(QString::fromLatin1(table)), q_(pdb.db())
    {
        if (!pdb.hasTable(table_))
            throw LoadError{QStringLiteral("Table %1 not found in the product database").arg(table_), table_};
        q_.setForwardOnly(true);
        if (!q_.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table_)))
            throw LoadError{ProductDb::driverText(q_.lastError()), table_};
        if (!q_.next()) {
            if (q_.lastError().isValid()) throw LoadError{ProductDb::driverText(q_.lastError()), table_};
            throw LoadError{QStringLiteral("Table %1 holds no rows").arg(table_), table_};
        }
        row_ = 1;
        record_ = q_.record();
    }

    // The index of a column, matched by name without regard to case.
    int column(const char* name) const
    {
        const QString n = QString::fromLatin1(name);
        for (int i = 0; i < record_.count(); ++i)
            if (record_.fieldName(i).compare(n, Qt::CaseInsensitive) == 0) return i;
        throw LoadError{QStringLiteral("Column %1 not found in table %2").arg(n, table_), table_};
    }

    // Moves to the next row; false at the end.
    bool next()
    {
        if (q_.next()) {
            ++row_;
            return true;
        }
        if (q_.lastError().isValid()) throw LoadError{ProductDb::driverText(q_.lastError()), where()};
        return false;
    }

    int row() const { return row_; }

    QString where(const char* col = nullptr) const
    {
        QString w = QStringLiteral("%1, row %2").arg(table_).arg(row_);
        if (col) w += QStringLiteral(", column %1").arg(QString::fromLatin1(col));
        return w;
    }

    [[noreturn]] void beyondLimit() const { throw LoadError{SubscriptText, where()}; }

    // The place of a cell of the current row, worded when a fault needs it.
    auto place(const char* col) const
    {
        return [this, col] { return where(col); };
    }

    QVariant cell(int index, const char* col) const
    {
        if (q_.isNull(index)) throw LoadError{NullText, where(col)};
        return q_.value(index);
    }
    QString text(int index, const char* col) const { return toText(cell(index, col), place(col)); }
    int16_t int16(int index, const char* col) const { return toInt16(cell(index, col), place(col)); }
    float single(int index, const char* col) const { return toSingle(cell(index, col), place(col)); }
    QDate date(int index, const char* col) const { return toDate(cell(index, col), place(col)); }

private:
    QString table_;
    QSqlQuery q_;
    QSqlRecord record_;  // the columns of the result
    int row_ = 0;
};

// Columns of the ordinary rows, looked up once per table.
struct ItemColumns {
    int model, name, height, list, dealer, direct, var, weight;
    explicit ItemColumns(const TableReader& t)
        : model(t.column("model")), name(t.column("Name")), height(t.column("Height")),
          list(t.column("List")), dealer(t.column("Dealer")), direct(t.column("Direct")),
          var(t.column("Var")), weight(t.column("Weight"))
    {
    }
};

void readItem(const TableReader& t, const ItemColumns& c, CatalogItem& item)
{
    item.model = t.text(c.model, "model");
    item.Name = t.text(c.name, "Name");
    item.Height = t.int16(c.height, "Height");
    item.Price[PriceList] = t.single(c.list, "List");
    item.Price[PriceDealer] = t.single(c.dealer, "Dealer");
    item.Price[PriceDirect] = t.single(c.direct, "Direct");
    item.Price[PriceVar] = t.single(c.var, "Var");
    item.Weight = t.single(c.weight, "Weight");
}

// An ordinary table: rows from 1 up to the array's upper bound; a row beyond
// it stops the load before anything of that row is stored.
template <int Lo, int Hi>
int16_t readItems(ProductDb& db, const char* table, VArr<CatalogItem, Lo, Hi>& rows)
{
    TableReader t(db, table);
    const ItemColumns c(t);
    do {
        if (t.row() > Hi) t.beyondLimit();
        readItem(t, c, rows[t.row()]);
    } while (t.next());
    return static_cast<int16_t>(t.row());
}

int16_t readAmplifiers(ProductDb& db, VArr<AmplifierItem, 1, 10>& rows)
{
    TableReader t(db, "tblAmplifier");
    const int model = t.column("model"), name = t.column("Name"), power = t.column("Power"),
              channels = t.column("Channels"), height = t.column("Height"), list = t.column("List"),
              dealer = t.column("Dealer"), direct = t.column("Direct"), var = t.column("Var"),
              weight = t.column("Weight");
    do {
        if (t.row() > rows.upper) t.beyondLimit();
        AmplifierItem& a = rows[t.row()];
        a.model = t.text(model, "model");
        a.Name = t.text(name, "Name");
        a.Power = t.int16(power, "Power");
        a.Channels = t.int16(channels, "Channels");
        a.Height = t.int16(height, "Height");
        a.Price[PriceList] = t.single(list, "List");
        a.Price[PriceDealer] = t.single(dealer, "Dealer");
        a.Price[PriceDirect] = t.single(direct, "Direct");
        a.Price[PriceVar] = t.single(var, "Var");
        a.Weight = t.single(weight, "Weight");
    } while (t.next());
    return static_cast<int16_t>(t.row());
}

int16_t readSpeakers(ProductDb& db, VArr<SpeakerItem, 1, 10>& rows)
{
    TableReader t(db, "tblSpeaker");
    const int model = t.column("model"), name = t.column("Name"), height = t.column("Height"),
              list = t.column("List"), dealer = t.column("Dealer"), direct = t.column("Direct"),
              var = t.column("Var"), large1 = t.column("Large1"), large2 = t.column("Large2"),
              weight = t.column("Weight");
    do {
        if (t.row() > rows.upper) t.beyondLimit();
        SpeakerItem& s = rows[t.row()];
        s.model = t.text(model, "model");
        s.Name = t.text(name, "Name");
        s.Height = t.int16(height, "Height");
        s.Price[PriceList] = t.single(list, "List");
        s.Price[PriceDealer] = t.single(dealer, "Dealer");
        s.Price[PriceDirect] = t.single(direct, "Direct");
        s.Price[PriceVar] = t.single(var, "Var");
        s.Price[PriceLarge1] = t.single(large1, "Large1");
        s.Price[PriceLarge2] = t.single(large2, "Large2");
        s.Weight = t.single(weight, "Weight");
    } while (t.next());
    return static_cast<int16_t>(t.row());
}

// The rules take some rows by their fixed role, so a catalogue must hold at
// least the rows the role table gives (catalogue_roles.h), and a door for
// every rack (door row = rack row).
void requireRows(ProductTable t, const ProductCatalogue& cat, int rows)
{
    const QString text = TooFewRowsText(t, rows, MinRows(t, cat));
    if (!text.isEmpty()) throw LoadError{text, QString::fromLatin1(TableInfo(t).dbName)};
}

// tblMisc: the first eleven rows fill the eleven roles in row order; fewer
// rows leave the rest empty, later rows are not read.
int readMisc(ProductDb& db, VArr<CatalogItem, 1, 11>& rows)
{
    TableReader t(db, "tblMisc");
    const ItemColumns c(t);
    int k = rows.lower;
    for (;; ++k) {
        readItem(t, c, rows[k]);
        if (k == rows.upper || !t.next()) break;
    }
    return k;
}

// tblSpeakerAcoustics: row n holds the acoustic data of the speaker of
// tblSpeaker row n. A catalogue saved before the table existed has the
// typical data of each speaker row; a table with fewer rows than tblSpeaker
// leaves the later speakers without data (a prediction names them). The
// choices are read as their texts; the numbers are read here and their
// ranges checked where they are used and before a save.
int16_t readAcoustics(ProductDb& db, ProductCatalogue& cat)
{
    if (!db.hasTable(QStringLiteral("tblSpeakerAcoustics"))) {
        for (int r = 1; r <= cat.SpkrRows; ++r) cat.AcousticTable[r] = TypicalSpeakerAcoustics(r);
        return cat.SpkrRows;
    }
    {
        // an empty table: no speaker has data
        QSqlQuery q(db.db());
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM tblSpeakerAcoustics")) && q.next() && q.value(0).toLongLong() == 0)
            return 0;
    }
    TableReader t(db, "tblSpeakerAcoustics");
    const int typical = t.column("Typical"), mounting = t.column("Mounting"), pattern = t.column("Pattern");
    std::array<int, AcousticBandCount> sens{}, cov{};
    std::array<QByteArray, AcousticBandCount> sensName, covName;
    for (int b = 0; b < AcousticBandCount; ++b) {
        sensName[std::size_t(b)] = "Sens" + QByteArray::number(AcousticBandHz[std::size_t(b)]);
        covName[std::size_t(b)] = "Cov" + QByteArray::number(AcousticBandHz[std::size_t(b)]);
        sens[std::size_t(b)] = t.column(sensName[std::size_t(b)].constData());
        cov[std::size_t(b)] = t.column(covName[std::size_t(b)].constData());
    }
    do {
        if (t.row() > cat.AcousticTable.upper) t.beyondLimit();
        SpeakerAcoustics a;
        if (!TypicalOf(t.text(typical, "Typical"), a.typical)) throw LoadError{TypeMismatchText, t.where("Typical")};
        if (!MountingOf(t.text(mounting, "Mounting"), a.mounting)) throw LoadError{TypeMismatchText, t.where("Mounting")};
        if (!PatternOf(t.text(pattern, "Pattern"), a.pattern)) throw LoadError{TypeMismatchText, t.where("Pattern")};
        for (int b = 0; b < AcousticBandCount; ++b) {
            a.sensitivityDb[std::size_t(b)] = t.single(sens[std::size_t(b)], sensName[std::size_t(b)].constData());
            a.coverageDeg[std::size_t(b)] = t.single(cov[std::size_t(b)], covName[std::size_t(b)].constData());
        }
        cat.AcousticTable[t.row()] = a;
    } while (t.next());
    return static_cast<int16_t>(t.row());
}

// tblLabour and tblLabourRate: the firm's labour units. A catalogue saved
// before they existed keeps the placeholders; a table there holds its rows
// (the first ones are read), each value a number checked where it is read.
void readLabour(ProductDb& db, ProductCatalogue& cat)
{
    auto check = [](const TableReader& t, float v, bool percent, const char* col) {
        if (v < 0 || (percent && v > 100)) throw LoadError{OverflowText, t.where(col)};
    };
    if (db.hasTable(QStringLiteral("tblLabour"))) {
        TableReader t(db, "tblLabour");
        static const char* const names[3] = {"Normal", "Difficult", "VeryDifficult"};
        const int cols[3] = {t.column(names[0]), t.column(names[1]), t.column(names[2])};
        int rows = 0;
        do {
            rows = t.row();
            for (int d = 0; d < 3; ++d) {
                const float v = t.single(cols[d], names[d]);
                check(t, v, false, names[d]);
                cat.Labour.hours[std::size_t(rows - 1)][std::size_t(d)] = v;
            }
        } while (rows < LabourRows && t.next());
        requireRows(ProductTable::Labour, cat, rows);
    }
    if (db.hasTable(QStringLiteral("tblLabourRate"))) {
        TableReader t(db, "tblLabourRate");
        const int rate = t.column("CrewRate"), pm = t.column("ManagementPct"), eng = t.column("EngineeringPct");
        cat.Labour.crewRate = t.single(rate, "CrewRate");
        check(t, cat.Labour.crewRate, false, "CrewRate");
        cat.Labour.managementPct = t.single(pm, "ManagementPct");
        check(t, cat.Labour.managementPct, true, "ManagementPct");
        cat.Labour.engineeringPct = t.single(eng, "EngineeringPct");
        check(t, cat.Labour.engineeringPct, true, "EngineeringPct");
    }
}

QDate readTermDate(ProductDb& db)
{
    TableReader t(db, "tblDate");
    return t.date(t.column("TermDate"), "TermDate");
}

} // namespace

QString ProductDatabaseName() { return QStringLiteral("HalvexdB.db"); }

CatalogueLoadResult ReadCatalogueFile(const QString& path, ProductCatalogue& out, QDate& termDate)
{
    // Read into a copy and hand it over only when all of it was read.
    auto cat = std::make_unique<ProductCatalogue>();
    QDate term;
    try {
        ProductDb db(path);
        cat->GenRows = readItems(db, "tblGenerator", cat->GenTable);
        cat->AmpRows = readAmplifiers(db, cat->AmpTable);
        cat->RackRows = readItems(db, "tblRack", cat->RackTable);
        cat->DoorRows = readItems(db, "tblDoor", cat->DoorTable);
        cat->PanelRows = readItems(db, "tblPanel", cat->PanelTable);
        cat->Panel1Rows = readItems(db, "tblPanel1", cat->Panel1Table);
        cat->ZoneCtrlRows = readItems(db, "tblZone", cat->ZoneCtrlTable);
        const int miscRows = readMisc(db, cat->MiscTable);
        cat->SpkrRows = readSpeakers(db, cat->SpkrTable);
        cat->MaskerRows = readItems(db, "tblRZ3465", cat->MaskerTable);
        cat->MonitorRows = readItems(db, "tblMonitor", cat->MonitorTable);
        cat->AcousticRows = readAcoustics(db, *cat);
        readLabour(db, *cat);
        term = readTermDate(db);
        for (const ProductTableInfo& t : ProductTables())
            // fewer rows of acoustic data leave speakers without data, not the catalogue unread;
            // the labour tables were checked as they were read
            if (t.id != ProductTable::Acoustics && !t.optional)
                requireRows(t.id, *cat, t.id == ProductTable::Misc ? miscRows : RowCount(t.id, *cat));
    } catch (const LoadError& e) {
        return CatalogueLoadResult{false, e.description, e.where};
    } catch (const platform::SubscriptError&) {
        return CatalogueLoadResult{false, QString::fromLatin1(SubscriptText), QString()};
    } catch (const std::exception& e) {
        return CatalogueLoadResult{false, QString::fromLocal8Bit(e.what()), QString()};
    }
    out = std::move(*cat);
    termDate = term;
    return CatalogueLoadResult{};
}

CatalogueLoadResult LoadProductData(const QString& folder)
{
    auto cat = std::make_unique<ProductCatalogue>();
    QDate term;
    const QString path = QDir(folder).filePath(ProductDatabaseName());
    // The catalogue as last read, while the file is unchanged; else read
    // again, and kept for the next start.
    if (!ReadCatalogueSnapshot(path, *cat, term)) {
        const platform::FileIdentity before = platform::IdentityOfFile(path);
        const CatalogueLoadResult r = ReadCatalogueFile(path, *cat, term);
        if (!r.ok) return r;
        KeepCatalogueSnapshot(path, before, *cat, term);
    }
    Cat() = std::move(*cat);
    Run().PriceTermDate = term;
    return CatalogueLoadResult{};
}

QDate ReadPriceTermDate(const QString& folder)
{
    const QString path = QDir(folder).filePath(ProductDatabaseName());
    {
        auto cat = std::make_unique<ProductCatalogue>();
        QDate term;
        if (ReadCatalogueSnapshot(path, *cat, term)) return term;
    }
    try {
        ProductDb db(path);
        return readTermDate(db);
    } catch (const LoadError&) {
    } catch (const std::exception&) {
    }
    return QDate();
}

platform::Message DatabaseErrorMessage(const QString& description)
{
    return platform::Message{
        description + QStringLiteral(" occurred in loading product data from the product database file ") +
            ProductDatabaseName() + QStringLiteral(". Is it available?  Program must terminate."),
        QStringLiteral("Database Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

} // namespace store
