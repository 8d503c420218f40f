#pragma once
// The single array's customer data and the set-up of zone 0.
#include <QString>

#include "store/store.h"

namespace arrays {

// The prompt when customer box k (1 name, 2 phone, 3 description) gets the focus.
QString CustomerPrompt(int k);
// The two-line note after Enter in the description box.
QString CreateChoiceNote();
// The main window's caption while the single array is open.
QString SingleArrayMainCaption();
// Stores box k's text trimmed and in upper case in the client record of
// `wk` (items 1, 6 and 8) and returns the stored text.
QString StoreCustomerItem(store::ProjectRecord& wk, int k, const QString& text);
// True when name, phone and description are all present.
bool CustomerDataComplete(const store::ProjectRecord& wk);
// Zone 0 for a masking or a paging array: model, tap 1, not started, channel 1 and its function.
void SetUpSingleZone(store::ProjectRecord& wk, bool paging);

} // namespace arrays
