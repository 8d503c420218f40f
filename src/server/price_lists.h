#pragma once
// The firm's price list on the shared database (server_schema.h): the
// draft a price-list editor works on, the published versions, and the
// notice every running copy gets when a version is published.
//
// A price list is every table of the product database (the catalogue's
// tables, the speaker acoustics, the term date), each row's cells by
// column name as the product database holds them. Reading a version back
// makes a product database of it in a temporary folder and reads that with
// every check of the catalogue loader (ReadCatalogueFile), so a price list
// from the server is held to the same rules as the one in the program
// folder.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "platform/outcome.h"
#include "store/catalogue.h"

namespace server {

// The draft becomes the tables of the product database at `path` (an
// SQLite file, read-only), replacing what the draft held; one transaction.
// Returns the number of rows read.
platform::Outcome<int> ImportDraftFromFile(QSqlDatabase& db, const QString& path);

// One cell of the draft: `value` a number (double) or a text. Refused by
// the server for a user without the price-list editor's role.
platform::Outcome<bool> SetDraftCell(QSqlDatabase& db, const QString& table, int row, const QString& column,
                                     const QVariant& value);

// Publishes the draft as the next version; one transaction, which tells
// every listening copy (PriceListWatcher). Returns the new version.
platform::Outcome<int> PublishDraft(QSqlDatabase& db);

// The newest published version; 0 when none is published yet.
platform::Outcome<int> LatestPriceList(QSqlDatabase& db);

// The catalogue and term date of `version` (0 the draft).
struct PriceList {
    int version = 0;
    store::ProductCatalogue catalogue;
    QDate termDate;
    QDateTime publishedAt;  // UTC; invalid for the draft
    QString publishedBy;
};
platform::Outcome<PriceList> ReadPriceList(QSqlDatabase& db, int version);

// Listens on the connection for published price lists: `published` comes
// with the new version as soon as the server's notice arrives (Qt's event
// loop must run).
class PriceListWatcher : public QObject {
    Q_OBJECT
public:
    explicit PriceListWatcher(QObject* parent = nullptr) : QObject(parent) {}
    ~PriceListWatcher() override;
    // False (and *why) when the connection cannot subscribe.
    bool Watch(QSqlDatabase db, QString* why = nullptr);
    void Stop();

signals:
    void published(int version);

private:
    QString connection_;
};

} // namespace server
