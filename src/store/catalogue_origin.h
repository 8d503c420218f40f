#pragma once
// Whose prices the catalogue in memory holds. It is the program's product
// database (CatalogueReadFolder) unless a price list was taken in its place
// for the open project: a job open from the shared database is priced with
// the server's price list. The one project change gives the program's own
// catalogue back when it had been replaced, so a project file opened after a
// server job is priced as it is everywhere else.
#include <QList>
#include <QString>

#include "platform/message.h"

namespace store {

// The catalogue in memory is now `source`'s (a shared database's price list),
// until the next project change.
void MarkCatalogueTaken(const QString& source);
// "" when the catalogue in memory is the program's own.
QString CatalogueTakenFrom();

// Reads the program's product database back when the catalogue in memory is
// another's (nothing to do otherwise); the message to show when it cannot be
// read (the catalogue then stays as it was).
QList<platform::Message> TakeBackProgramCatalogue();

} // namespace store
