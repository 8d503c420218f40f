/*
 * Moves price lists between SQLite product-database files and the shared server's draft and
 * published rows. ImportDraftFromFile copies every table of a local file into the draft (version
 * 0) inside one server transaction, storing each row as one JSON object. SetDraftCell merges one
 * cell into one draft row. PublishDraft and LatestPriceList each make a single server call.
 * ReadPriceList reverses the import: it gathers a version's rows into tables, writes them to a new
 * SQLite file in a temporary folder and hands that file to the catalogue loader. Every server
 * statement runs under a CallDeadline, and PriceListWatcher turns the server's notices on its
 * channel into the published signal.
 */
#include "server/price_lists.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <map>

#include "server/server_call.h"
#include "store/catalogue_loader.h"

namespace server {

namespace {

// Accepts an ASCII letter or "_" followed by at most 62 letters, digits or "_", so 63 characters
// at most. This is the same pattern the price-row table's CHECK applies to table names. A name
// that passes holds no quote, which is what lets sqliteQuoted splice it into SQL text.
bool isColumnName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

// Wraps the name in double quotes without doubling any inner quote, so it is only for names
// isColumnName has passed.
QString sqliteQuoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Prefers the server's own message (databaseText), which carries the RAISE EXCEPTION text of the
// schema's functions. Falls back to the driver's combined text when the server sent none.
QString priceListFailureOf(const QSqlError& e)
{
    const QString t = e.databaseText().trimmed();
    return t.isEmpty() ? e.text().trimmed() : t;
}

// A scratch SQLite connection, removed when it goes.
struct LiteConnection {
    // A fresh UUID per connection keeps the name unique in Qt's registry of named connections, so
    // two scratch connections alive at once never replace each other.
    QString name = QStringLiteral("soundmask-price-list-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db;
    ~LiteConnection()
    {
        if (db.isValid()) db.close();
        // The handle is dropped before removeDatabase because Qt treats a connection as still in
        // use while any QSqlDatabase copy of it exists.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

} // namespace

// Reads every table of the file, then in one server transaction deletes all draft rows and inserts
// one row per source row. Rows are numbered from 1 within each table in rowid order, and their
// cells become a JSON object keyed by column name. Any failure after the transaction starts rolls
// it back, so the draft is either fully replaced or left as it was. Example: tables A (3 rows) and
// B (2 rows) give draft rows A/1..3 and B/1..2, and the function returns 5.
platform::Outcome<int> ImportDraftFromFile(QSqlDatabase& db, const QString& path)
{
    using R = platform::Outcome<int>;
    LiteConnection lite;
    lite.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lite.name);
    lite.db.setDatabaseName(path);
    // Read-only opening never changes the file, and a path that does not exist fails to open
    // rather than being created empty.
    lite.db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!lite.db.open()) return R::Failed(QStringLiteral("Cannot read %1: %2").arg(path, lite.db.lastError().text()));
    QStringList tables;
    {
        QSqlQuery q(lite.db);
        // Names come back sorted, so tables are imported in name order. sqlite_master lists
        // whatever tables the file holds, which is why each name is checked before it goes into
        // SQL text below.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
            return R::Failed(QStringLiteral("Cannot read %1: %2").arg(path, q.lastError().text()));
        while (q.next()) tables << q.value(0).toString();
    }
    // A file with no tables stops here, before the server transaction starts, leaving the draft
    // untouched.
    if (tables.isEmpty()) return R::Failed(QStringLiteral("%1 holds no tables.").arg(path));

    // Each statement with its deadline (server_call.h): a long list takes
    // many, a server that stops answering holds none past it.
    auto withDeadline = [&db](auto call) {
        // Each deadline covers one statement: it is armed when the lambda runs and disarmed when
        // it returns, so an import of many rows is never cut for its total length.
        const CallDeadline deadline(db);
        return call();
    };
    // Without the transaction, a failure midway would leave the draft half deleted or half filled.
    if (!withDeadline([&] { return db.transaction(); })) return R::Failed(priceListFailureOf(db.lastError()));
    auto fail = [&](const QString& why) {
        // The rollback gets its own deadline too, so a server that has stopped answering cannot
        // hold up the failure path.
        withDeadline([&] { return db.rollback(); });
        return R::Failed(why);
    };
    QSqlQuery del(db);
    // Clears only version 0; the rows of published versions stay.
    del.prepare(QStringLiteral("DELETE FROM soundmask_price_rows WHERE version = 0"));
    if (!withDeadline([&] { return del.exec(); })) return fail(QStringLiteral("Cannot change the draft price list: ") + priceListFailureOf(del.lastError()));
    QSqlQuery ins(db);
    // The cast to jsonb makes the server parse the text. The statement is prepared once and reused
    // for every row with new bound values.
    ins.prepare(QStringLiteral("INSERT INTO soundmask_price_rows (version, table_name, row_no, cells)"
                               " VALUES (0, ?, ?, CAST(? AS jsonb))"));
    int count = 0;
    for (const QString& table : tables) {
        // A name that could not stand as a quoted identifier fails the whole import, and the
        // rollback undoes the deletion as well.
        if (!isColumnName(table)) return fail(QStringLiteral("%1 holds a table named \"%2\", not a table of the product database.").arg(path, table));
        QSqlQuery read(lite.db);
        // rowid order follows SQLite's storage order, so row_no 1 is the first row the file holds
        // for that table.
        if (!read.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sqliteQuoted(table))))
            return fail(QStringLiteral("Cannot read the table %1: %2").arg(table, read.lastError().text()));
        int row = 0;
        while (read.next()) {
            const QSqlRecord rec = read.record();
            QJsonObject cells;
            for (int c = 0; c < rec.count(); ++c) {
                const QVariant v = rec.value(c);
                QJsonValue j;
                // Every numeric type becomes a JSON number (a double), and anything else becomes
                // text or JSON null, so a blob or date column arrives as its string form. An
                // integer above 2^53 in magnitude is rounded by the conversion to double.
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                case QMetaType::Double:
                case QMetaType::Float: j = v.toDouble(); break;
                default: j = v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toString()); break;
                }
                cells.insert(rec.fieldName(c), j);
            }
            // Values are bound by position in the order of the three placeholders: table, row
            // number, then the compact JSON text.
            ins.addBindValue(table);
            // row is declared inside the table loop, so numbering restarts at 1 for each table.
            ins.addBindValue(++row);
            ins.addBindValue(QString::fromUtf8(QJsonDocument(cells).toJson(QJsonDocument::Compact)));
            if (!withDeadline([&] { return ins.exec(); })) return fail(QStringLiteral("Cannot change the draft price list: ") + priceListFailureOf(ins.lastError()));
            ++count;
        }
    }
    // Nothing of the new draft is visible to other connections before this commit.
    if (!withDeadline([&] { return db.commit(); })) return fail(QStringLiteral("Cannot change the draft price list: ") + priceListFailureOf(db.lastError()));
    return count;
}

// Merges one key into one draft row with jsonb ||, which replaces an existing key's value or adds
// a missing key and leaves the other cells as they are. Only Double, Int, LongLong and Float
// variants are stored as JSON numbers; anything else, a numeric string included, is stored as
// text.
platform::Outcome<bool> SetDraftCell(QSqlDatabase& db, const QString& table, int row, const QString& column,
                                     const QVariant& value)
{
    using R = platform::Outcome<bool>;
    // Only the column is checked here; the table travels as a bound parameter.
    if (!isColumnName(column)) return R::Failed(QStringLiteral("\"%1\" is not a column name.").arg(column));
    QJsonObject cell;
    const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                        value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Float;
    cell.insert(column, number ? QJsonValue(value.toDouble()) : QJsonValue(value.toString()));
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE soundmask_price_rows SET cells = cells || CAST(? AS jsonb)"
                             " WHERE version = 0 AND table_name = ? AND row_no = ?"));
    q.addBindValue(QString::fromUtf8(QJsonDocument(cell).toJson(QJsonDocument::Compact)));
    q.addBindValue(table);
    q.addBindValue(row);
    if (!q.exec()) return R::Failed(QStringLiteral("The server refused the change: ") + priceListFailureOf(q.lastError()));
    // The WHERE clause names the whole primary key (version, table_name, row_no), so at most one
    // row changes, and zero means the draft has no such row.
    if (q.numRowsAffected() != 1)
        return R::Failed(QStringLiteral("The draft price list has no row %1 in %2.").arg(row).arg(table));
    return true;
}

// The server function does all the work: it checks the editor role, refuses an empty draft, copies
// the draft as the next version and notifies. Here only its single result, the new version number,
// is read.
platform::Outcome<int> PublishDraft(QSqlDatabase& db)
{
    using R = platform::Outcome<int>;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT soundmask_publish_price_list()"));
    // A refusal raised by the function fails exec, and its exception text comes through
    // priceListFailureOf.
    if (!q.exec() || !q.next())
        return R::Failed(QStringLiteral("The price list was not published: ") + priceListFailureOf(q.lastError()));
    return q.value(0).toInt();
}

platform::Outcome<int> LatestPriceList(QSqlDatabase& db)
{
    using R = platform::Outcome<int>;
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    // MAX over no published rows gives NULL, which COALESCE turns into 0. The draft's status is
    // 'draft', so it never counts.
    q.prepare(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM soundmask_price_lists WHERE status = 'published'"));
    if (!q.exec() || !q.next()) return R::Failed(QStringLiteral("Cannot read the price lists: ") + priceListFailureOf(q.lastError()));
    return q.value(0).toInt();
}

// Works in three passes. It gathers the version's rows from the server into per-table column lists
// and rows, writes them as SQLite tables to a temporary file, then reads that file with the
// catalogue loader.
platform::Outcome<PriceList> ReadPriceList(QSqlDatabase& db, int version)
{
    using R = platform::Outcome<PriceList>;
    // This one deadline stays armed until the function returns, so it also spans the SQLite
    // writing, the publication lookup and the catalogue loading.
    const CallDeadline deadline(db);
    QSqlQuery q(db);
    // Forward-only lets the driver hand over rows without keeping them for scrolling back; the
    // loop reads each row once.
    q.setForwardOnly(true);
    // Sorting by table and row number makes each table's rows arrive in row_no order, which
    // becomes their insertion order in the SQLite file.
    q.prepare(QStringLiteral("SELECT table_name, row_no, cells::text FROM soundmask_price_rows"
                             " WHERE version = ? ORDER BY table_name, row_no"));
    q.addBindValue(version);
    if (!q.exec()) return R::Failed(QStringLiteral("Cannot read the price list: ") + priceListFailureOf(q.lastError()));
    // Each table: its columns in the order first seen, its rows.
    struct Table {
        QStringList columns;
        std::vector<QJsonObject> rows;
    };
    // std::map keeps tables sorted by name, so the SQLite tables are created in name order.
    std::map<QString, Table> tables;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Names are checked again on the way out because they are spliced into the CREATE and
        // INSERT text below.
        if (!isColumnName(name)) return R::Failed(QStringLiteral("The price list holds a table named \"%1\".").arg(name));
        QJsonParseError err{};
        // cells::text has the server send the JSON as text for parsing here; a row that is not a
        // JSON object fails the whole read.
        const QJsonDocument doc = QJsonDocument::fromJson(q.value(2).toString().toUtf8(), &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            return R::Failed(QStringLiteral("Row %1 of %2 in the price list is not a row.").arg(q.value(1).toInt()).arg(name));
        Table& t = tables[name];
        const QJsonObject cells = doc.object();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            if (!isColumnName(it.key()))
                return R::Failed(QStringLiteral("The price list's table %1 holds a column named \"%2\".").arg(name, it.key()));
            // A column joins the table's list the first time any row has it, and QJsonObject
            // yields keys in sorted order. Example: rows {a,b} then {b,c} give columns a, b, c,
            // and the first row's c becomes NULL.
            if (!t.columns.contains(it.key())) t.columns << it.key();
        }
        t.rows.push_back(cells);
    }
    // A version with no rows ends here, before any file is made.
    if (tables.empty()) return R::Failed(QStringLiteral("The server holds no price list %1.").arg(version));

    // The folder and its file are deleted when dir goes out of scope at the function's end, after
    // the catalogue loader has read the file.
    QTemporaryDir dir;
    if (!dir.isValid()) return R::Failed(QStringLiteral("Cannot make a temporary folder for the price list."));
    const QString path = dir.filePath(QStringLiteral("price-list.db"));
    {
        // The scratch connection lives only in this block, so it is closed and removed before the
        // loader opens the same file.
        LiteConnection lite;
        lite.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lite.name);
        lite.db.setDatabaseName(path);
        if (!lite.db.open()) return R::Failed(lite.db.lastError().text());
        lite.db.transaction();
        for (const auto& [name, t] : tables) {
            QStringList cols;
            for (const QString& c : t.columns) cols << sqliteQuoted(c);
            QSqlQuery make(lite.db);
            // The columns are given no types, so SQLite keeps each value in the type it is bound
            // with.
            if (!make.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(sqliteQuoted(name), cols.join(QLatin1Char(',')))))
                return R::Failed(make.lastError().text());
            QSqlQuery put(lite.db);
            // One placeholder per column, bound for every row in t.columns order.
            put.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(sqliteQuoted(name), cols.join(QLatin1Char(',')),
                                 QStringList(t.columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
            for (const QJsonObject& row : t.rows) {
                for (const QString& c : t.columns) {
                    // A column missing from this row reads as an undefined QJsonValue and falls to
                    // the last branch, bound as NULL like a JSON null.
                    const QJsonValue v = row.value(c);
                    if (v.isDouble()) {
                        const double d = v.toDouble();
                        // Whole numbers as integers, as the product database holds them.
                        if (d == std::floor(d) && std::abs(d) < 9.0e15) put.addBindValue(static_cast<qlonglong>(d));
                        else put.addBindValue(d);
                    } else if (v.isString()) {
                        put.addBindValue(v.toString());
                    } else {
                        put.addBindValue(QVariant());
                    }
                }
                if (!put.exec()) return R::Failed(put.lastError().text());
            }
        }
        if (!lite.db.commit()) return R::Failed(lite.db.lastError().text());
    }
    PriceList out;
    out.version = version;
    {
        // If this lookup fails or finds no row, the time and author stay empty rather than failing
        // the read. The draft's published_at is NULL, so its time comes back invalid.
        QSqlQuery when(db);
        when.prepare(QStringLiteral("SELECT published_at, published_by FROM soundmask_price_lists WHERE version = ?"));
        when.addBindValue(version);
        if (when.exec() && when.next()) {
            out.publishedAt = when.value(0).toDateTime().toUTC();
            out.publishedBy = when.value(1).toString();
        }
    }
    // The loader fills the catalogue and term date from the file; on failure its description and
    // location both go into the message.
    const store::CatalogueLoadResult r = store::ReadCatalogueFile(path, out.catalogue, out.termDate);
    if (!r.ok)
        return R::Failed(QStringLiteral("The price list %1 cannot be used: %2 (%3)").arg(version).arg(r.description, r.where));
    return out;
}

// Unsubscribes when the watcher is destroyed, so the connection stops listening on the channel.
PriceListWatcher::~PriceListWatcher() { Stop(); }

bool PriceListWatcher::Watch(QSqlDatabase db, QString* why)
{
    // Stopping first means a watcher follows at most one connection; calling Watch again moves it
    // to the new one.
    Stop();
    QSqlDriver* driver = db.driver();
    // Only a driver with event notifications, such as Qt's PostgreSQL driver, can deliver the
    // server's notices.
    if (!driver || !driver->hasFeature(QSqlDriver::EventNotifications)) {
        if (why) *why = QStringLiteral("The connection cannot receive notices.");
        return false;
    }
    // Subscribes to the same channel the publish function passes to pg_notify.
    if (!driver->subscribeToNotification(QString::fromLatin1("soundmask_price_list"))) {
        if (why) *why = priceListFailureOf(driver->lastError());
        return false;
    }
    // Only the connection's name is kept, not a QSqlDatabase, so the watcher holds no copy of the
    // connection; Stop looks it up again by name.
    connection_ = db.connectionName();
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& name, QSqlDriver::NotificationSource, const QVariant& payload) {
                // The driver signals for every channel subscribed on this connection, so other
                // names are ignored.
                if (name != QLatin1String("soundmask_price_list")) return;
                bool ok = false;
                const int v = payload.toString().toInt(&ok);
                // The payload is the version number as text; anything that is not a positive
                // integer is dropped.
                if (ok && v > 0) emit published(v);
            });
    return true;
}

void PriceListWatcher::Stop()
{
    // Nothing to undo when Watch never succeeded or Stop has already run.
    if (connection_.isEmpty()) return;
    // Passing false looks the connection up without trying to open it.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isValid() && db.driver()) {
        disconnect(db.driver(), nullptr, this, nullptr);
        // Unsubscribing is attempted only on an open connection; the name is cleared either way.
        if (db.isOpen()) db.driver()->unsubscribeFromNotification(QString::fromLatin1("soundmask_price_list"));
    }
    connection_.clear();
}

} // namespace server
