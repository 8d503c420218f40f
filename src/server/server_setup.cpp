/*
 * Runs the server setup as a chain of steps, each ending the run on failure: parse the address,
 * open a connection under a name of its own, make or complete the schema, then publish the product
 * database as a price list only when no price list above version 0 exists yet.
 */
#include "server/server_setup.h"

#include <QUuid>

#include "server/price_lists.h"
#include "server/server_address.h"
#include "server/server_schema.h"

namespace server {

SetupReport RunSetupServer(const QString& url, const QString& catalogueFile)
{
    QStringList lines;
    // `fail` captures `lines` by reference, so a failure before SetupSchema reports nothing as
    // done, and a later one reports the schema lines.
    auto fail = [&](const QString& why) { return SetupReport::Failed(why, SetupFailure{lines}); };
    const platform::Outcome<ServerAddress> address = ParseServerAddress(url);
    if (!address) return fail(address.Why());
    const QString name = QStringLiteral("soundmask-setup-") + QUuid::createUuid().toString(QUuid::Id128);
    struct Closer {
        QString name;
        // The destructor closes the named connection on every return, whether the setup failed or
        // not.
        ~Closer() { CloseServer(name); }
    } closer{name};
    platform::Outcome<QSqlDatabase> db = OpenServer(*address, name);
    if (!db) return fail(db.Why());
    const platform::Outcome<QStringList> schema = SetupSchema(*db, address->database);
    if (!schema) return fail(schema.Why());
    lines = *schema;
    const platform::Outcome<int> latest = LatestPriceList(*db);
    if (!latest) return fail(latest.Why());
    if (*latest > 0) {
        lines << QStringLiteral("Price list %1 is published already; the price lists are left as they are.").arg(*latest);
        return lines;
    }
    const platform::Outcome<int> rows = ImportDraftFromFile(*db, catalogueFile);
    if (!rows) return fail(rows.Why());
    const platform::Outcome<int> version = PublishDraft(*db);
    if (!version) return fail(version.Why());
    lines << QStringLiteral("Published the product database (%1 rows) as price list %2.").arg(*rows).arg(*version);
    return lines;
}

} // namespace server
