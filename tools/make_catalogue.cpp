// Build step: makes the product database file from its SQL script.
//   make_catalogue <script.sql> <database file>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_catalogue script.sql database.db\n");
        return 2;
    }
    QFile script(QString::fromLocal8Bit(argv[1]));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    // The database is built under a temporary name and renamed only on success, so a failed run
    // leaves the existing target alone. A stale temporary file is deleted first so the script
    // starts on an empty database.
    const QString temp = target + ".tmp";
    QFile::remove(temp);
    int rc = 0;
    {
        // The connection sits inside this block so that it and its query are gone before
        // removeDatabase releases it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "build");
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(temp));
            return 1;
        }
        // Statements end with a semicolon at the end of a line; "--" starts a comment line.
        QString statement;
        QTextStream in(&script);
        QSqlQuery q(db);
        // The whole script runs in one transaction, which is committed only if every statement
        // succeeds; the loop stops at the first failure.
        db.transaction();
        while (!in.atEnd() && rc == 0) {
            const QString line = in.readLine();
            // Only whole comment lines are skipped. Lines gather until one ends in a semicolon, so
            // "CREATE TABLE t (" followed by "id INTEGER);" runs as one statement. Text after the
            // last semicolon never runs.
            if (line.trimmed().startsWith("--")) continue;
            statement += line + '\n';
            if (line.trimmed().endsWith(';')) {
                if (!q.exec(statement)) {
                    std::fprintf(stderr, "%s\nin: %s\n", qPrintable(q.lastError().text()), qPrintable(statement));
                    rc = 1;
                }
                statement.clear();
            }
        }
        if (rc == 0) db.commit();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("build");
    if (rc != 0) {
        QFile::remove(temp);
        return rc;
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
