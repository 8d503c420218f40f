#include "server/draft_price_list.h"

#include <QTemporaryDir>

#include "catalogue/catalogue_save.h"
#include "server/price_lists.h"

namespace server {

namespace {
const QString Title = QStringLiteral("Draft Price List");
}

platform::Outcome<catalogue::CatalogueData> ReadDraftCatalogue(QSqlDatabase& db)
{
    using R = platform::Outcome<catalogue::CatalogueData>;
    platform::Outcome<PriceList> draft = ReadPriceList(db, 0);
    if (!draft) return R::Failed(QStringLiteral("The draft price list cannot be read: ") + draft.Why());
    return catalogue::CatalogueData{std::move(draft->catalogue), draft->termDate};
}

platform::Outcome<int> SaveDraftCatalogue(QSqlDatabase& db, const catalogue::CatalogueData& data)
{
    using R = platform::Outcome<int>;
    QTemporaryDir dir;
    if (!dir.isValid()) return R::Failed(QStringLiteral("The draft price list was not saved: no temporary folder."));
    const QString path = dir.filePath(QStringLiteral("draft.db"));
    QString why;
    if (!catalogue::WriteCatalogueDatabase(data, path, &why))
        return R::Failed(QStringLiteral("The draft price list was not saved: ") + why);
    platform::Outcome<int> rows = ImportDraftFromFile(db, path);
    if (!rows) return R::Failed(QStringLiteral("The draft price list was not saved: ") + rows.Why());
    return rows;
}

platform::Message PublishDraftQuestion(int nextVersion)
{
    return platform::Message{
        QStringLiteral("The draft price list is saved on the server. Publish it now as price list %1? Every copy "
                       "of the program is told, and asks before re-pricing an open job; saved jobs keep their "
                       "prices.")
            .arg(nextVersion),
        Title, platform::Buttons::YesNo, platform::Icon::Question};
}

platform::Message PublishedMessage(int version)
{
    return platform::Message{
        QStringLiteral("Price list %1 is published: every copy of the program is told.").arg(version), Title,
        platform::Buttons::Ok, platform::Icon::Information};
}

platform::Message DraftFailure(const QString& why)
{
    return platform::Message{why, Title, platform::Buttons::Ok, platform::Icon::Exclamation};
}

} // namespace server
