#include "server/server_setup.h"

#include <QUuid>

#include "server/price_lists.h"
#include "server/server_address.h"
#include "server/server_schema.h"

namespace server {

SetupReport RunSetupServer(const QString& url, const QString& catalogueFile)
{
    SetupReport report;
    auto fail = [&](const QString& why) {
        report.status = 1;
        report.error = why;
        return report;
    };
    const platform::Outcome<ServerAddress> address = ParseServerAddress(url);
    if (!address) return fail(address.Why());
    const QString name = QStringLiteral("soundmask-setup-") + QUuid::createUuid().toString(QUuid::Id128);
    struct Closer {
        QString name;
        ~Closer() { CloseServer(name); }
    } closer{name};
    platform::Outcome<QSqlDatabase> db = OpenServer(*address, name);
    if (!db) return fail(db.Why());
    const platform::Outcome<QStringList> schema = SetupSchema(*db, address->database);
    if (!schema) return fail(schema.Why());
    report.lines = *schema;
    const platform::Outcome<int> latest = LatestPriceList(*db);
    if (!latest) return fail(latest.Why());
    if (*latest > 0) {
        report.lines << QStringLiteral("Price list %1 is published already; the price lists are left as they are.").arg(*latest);
        return report;
    }
    const platform::Outcome<int> rows = ImportDraftFromFile(*db, catalogueFile);
    if (!rows) return fail(rows.Why());
    const platform::Outcome<int> version = PublishDraft(*db);
    if (!version) return fail(version.Why());
    report.lines << QStringLiteral("Published the product database (%1 rows) as price list %2.").arg(*rows).arg(*version);
    return report;
}

} // namespace server
