#pragma once
// The draft price list edited as a catalogue (the Product Catalogue window
// on the shared database's draft, with every check of the catalogue's
// edits) and published from there. Whether the user may change the draft
// is the server's to say: an estimator's save is refused by its grants.
#include <QSqlDatabase>

#include "catalogue/catalogue_edit.h"
#include "platform/message.h"
#include "platform/outcome.h"

namespace server {

// The draft as a catalogue to edit.
platform::Outcome<catalogue::CatalogueData> ReadDraftCatalogue(QSqlDatabase& db);

// The edited catalogue becomes the draft (written as a product database in
// a temporary folder and read back into the draft in one transaction: the
// server holds the whole new draft or the draft as it was). Returns the
// number of rows; the failure says why ("... refused ...").
platform::Outcome<int> SaveDraftCatalogue(QSqlDatabase& db, const catalogue::CatalogueData& data);

// The question after the draft was saved: publish it now as the next price
// list? (Yes/No.)
platform::Message PublishDraftQuestion(int nextVersion);
// "Price list 4 is published: every copy of the program is told."
platform::Message PublishedMessage(int version);
// A failure of the draft's window, under its title.
platform::Message DraftFailure(const QString& why);

} // namespace server
