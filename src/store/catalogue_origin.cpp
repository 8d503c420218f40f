#include "store/catalogue_origin.h"

#include "store/catalogue_folder.h"
#include "store/catalogue_loader.h"
#include "store/session.h"

namespace store {

namespace {

// A part of the session: where the catalogue in memory came from ("" the
// program's product database).
struct CatalogueOrigin {
    QString source;
    bool operator==(const CatalogueOrigin&) const = default;
};

CatalogueOrigin& origin() { return Ses().Part<CatalogueOrigin>(); }

} // namespace

void MarkCatalogueTaken(const QString& source) { origin().source = source; }

QString CatalogueTakenFrom() { return origin().source; }

QList<platform::Message> TakeBackProgramCatalogue()
{
    if (origin().source.isEmpty()) return {};
    const CatalogueLoadResult loaded = LoadProductData(CatalogueReadFolder());
    if (!loaded.ok) return {DatabaseErrorMessage(loaded.description)};
    origin() = CatalogueOrigin{};
    return {};
}

} // namespace store
