#include "catalogue/catalogue_save.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

#include "catalogue/catalogue_merge.h"
#include "platform/folder_lock.h"
#include "platform/new_files.h"
#include "platform/records.h"
#include "store/catalogue_folder.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace catalogue {

namespace {

QString sqlType(ProductColumn c)
{
    switch (store::KindOf(c)) {
    case ColumnKind::Text: return QStringLiteral("TEXT");
    case ColumnKind::Whole: return QStringLiteral("INTEGER");
    case ColumnKind::Single: return QStringLiteral("REAL");
    }
    return QString();
}

QString driverText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("Unknown database error") : t;
}

// Writes every table; throws the driver's text on failure.
void writeTables(QSqlDatabase& db, const CatalogueData& data)
{
    auto run = [&db](const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql)) throw driverText(q.lastError());
    };
    if (!db.transaction()) throw driverText(db.lastError());
    for (const store::ProductTableInfo& info : store::ProductTables()) {
        QStringList defs, names, marks;
        for (ProductColumn c : info.columns) {
            defs << store::ColumnName(c) + u' ' + sqlType(c);
            names << store::ColumnName(c);
            marks << QStringLiteral("?");
        }
        const QString table = QString::fromLatin1(info.dbName);
        run(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
            throw driverText(q.lastError());
        const int rows = store::RowCount(info.id, data.cat);
        for (int row = 1; row <= rows; ++row) {
            int i = 0;
            for (ProductColumn c : info.columns) {
                switch (store::KindOf(c)) {
                case ColumnKind::Text: q.bindValue(i, CellText(data.cat, info.id, row, c)); break;
                case ColumnKind::Whole: q.bindValue(i, qint64(CellNumber(data.cat, info.id, row, c))); break;
                case ColumnKind::Single: q.bindValue(i, CellNumber(data.cat, info.id, row, c)); break;
                }
                ++i;
            }
            if (!q.exec()) throw driverText(q.lastError());
        }
    }
    run(QStringLiteral("CREATE TABLE tblDate (TermDate TEXT)"));
    QSqlQuery d(db);
    if (!d.prepare(QStringLiteral("INSERT INTO tblDate (TermDate) VALUES (?)"))) throw driverText(d.lastError());
    d.bindValue(0, data.termDate.toString(QStringLiteral("yyyy-MM-dd")));
    if (!d.exec()) throw driverText(d.lastError());
    if (!db.commit()) throw driverText(db.lastError());
}

bool syncPath(const QString& path, bool directory)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

platform::Message failure(QString why)
{
    while (why.endsWith(u'.')) why.chop(1);
    return platform::Message{QStringLiteral("The product catalogue could not be saved: %1. The catalogue file is "
                                            "unchanged.")
                                 .arg(why),
                             QStringLiteral("Product Catalogue"), platform::Buttons::Ok, platform::Icon::Critical};
}

// A free name for the new file in `folder`.
QString newFileName(const QString& folder)
{
    for (int i = 0; i < 100; ++i) {
        const QString p =
            QDir(folder).filePath(platform::OwnTempName(QStringLiteral("HalvexdB-new"), QStringLiteral("%1.db").arg(i)));
        if (!QFileInfo::exists(p)) return p;
    }
    return QString();
}

} // namespace

QString BackupName() { return QStringLiteral("HalvexdB.bak"); }

CatalogueData CurrentCatalogue() { return CatalogueData{store::Cat(), store::Run().PriceTermDate}; }

bool WriteCatalogueDatabase(const CatalogueData& data, const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("%1 exists").arg(path);
        return false;
    }
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("soundmask-catalogue-write-%1").arg(++counter);
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        try {
            if (!db.open()) throw driverText(db.lastError());
            writeTables(db, data);
        } catch (const QString& e) {
            why = e;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!why.isEmpty()) {
        QFile::remove(path);
        if (error) *error = why;
        return false;
    }
    return true;
}

SaveResult SaveCatalogue(const CatalogueData& data, const QString& folderIn, const SaveHooks& hooks,
                         const CatalogueData* readBefore)
{
    SaveResult r;
    const QString check = CheckCatalogue(data);
    if (!check.isEmpty()) return {false, QString(), failure(check)};

    const QString folder = folderIn.isEmpty() ? store::CatalogueSaveFolder() : folderIn;
    r.folder = folder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {false, folder, failure(QStringLiteral("no folder to save it in"))};
    const QString target = QDir(folder).filePath(store::ProductDatabaseName());
    const QString fresh = newFileName(folder);
    if (fresh.isEmpty()) return {false, folder, failure(QStringLiteral("no free name for the new file"))};

    auto fail = [&](const QString& why) {
        QFile::remove(fresh);
        return SaveResult{false, folder, failure(why)};
    };

    // New files (and journals) of a save whose program was killed before
    // the rename; never the one another running copy is writing.
    platform::RemoveStaleTempFiles(folder);
    QString error;
    if (!WriteCatalogueDatabase(data, fresh, &error)) return fail(error);
    // the new file takes the old one's permissions
    if (QFileInfo(target).isFile()) QFile::setPermissions(fresh, QFile::permissions(target));
    // The new file must read back as exactly what was to be saved.
    CatalogueData back;
    const store::CatalogueLoadResult read = store::ReadCatalogueFile(fresh, back.cat, back.termDate);
    if (!read.ok) return fail(read.description);
    if (!SameCatalogue(back, data)) return fail(QStringLiteral("the new file does not read back as written"));
    if (!syncPath(fresh, false)) return fail(QString::fromLocal8Bit(std::strerror(errno)));

    if (hooks.beforeReplace && !hooks.beforeReplace(fresh)) return fail(QStringLiteral("the save was interrupted"));

    // Another copy of the program may have saved since this one read the
    // catalogue: its change is not replaced unasked. (A file that cannot
    // be read is no one's work: it is replaced, and kept as the backup.)
    // The check and the rename are one step for every other copy.
    std::optional<platform::FolderLock> lock(std::in_place, folder);
    if (lock->Error()) return fail(lock->Problem());
    if (readBefore && QFileInfo(target).isFile()) {
        CatalogueData now;
        if (store::ReadCatalogueFile(target, now.cat, now.termDate).ok && !SameCatalogue(now, *readBefore)) {
            QFile::remove(fresh);
            SaveResult changed{false, folder, ChangedOnDiskQuestion(target)};
            changed.changedOnDisk = true;
            changed.onDisk = std::move(now);
            return changed;
        }
    }

    // The old catalogue is kept as HalvexdB.bak.
    if (QFileInfo(target).isFile()) {
        QByteArray old;
        if (!platform::ReadWholeFile(target, &old, &error, nullptr, qint64(256) << 20)) return fail(error);
        if (!platform::WriteFileAtomically(QDir(folder).filePath(BackupName()), old, &error)) return fail(error);
    }
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    lock.reset();
    syncPath(folder, true);

    const store::CatalogueLoadResult loaded = store::LoadProductData(folder);
    if (!loaded.ok) {
        r.ok = false;
        r.message = store::DatabaseErrorMessage(loaded.description);
        return r;
    }
    return r;
}

} // namespace catalogue
