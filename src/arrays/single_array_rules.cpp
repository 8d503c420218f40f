#include "arrays/single_array_rules.h"

#include "config/zoning_rules.h"
#include "store/codes.h"

namespace arrays {

namespace {
int ClientItem(int k) { return k == 1 ? 1 : k == 2 ? 6 : 8; }
} // namespace

QString CustomerPrompt(int k)
{
    switch (k) {
    case 1: return "Enter customer data first.  Enter customers name.";
    case 2: return "Enter customers phone number.";
    default: return "Enter a project description.";
    }
}

QString CreateChoiceNote()
{
    return QStringLiteral("Press CREATE MASKING ARRAY to space speakers for masking or masking + paging.") + QChar(10) +
           "Press CREATE PAGING ARRAY to space speakers for paging only. This placement is NOT face-down in the "
           "ceiling.";
}

QString SingleArrayMainCaption() { return "SPEAKER ARRAY DESIGN  Current File: NONE"; }

QString StoreCustomerItem(store::ProjectRecord& wk, int k, const QString& text)
{
    const QString v = text.trimmed().toUpper();
    wk.ClientData[ClientItem(k)] = v;
    return v;
}

bool CustomerDataComplete(const store::ProjectRecord& wk)
{
    return !wk.ClientData[1].isEmpty() && !wk.ClientData[6].isEmpty() && !wk.ClientData[8].isEmpty();
}

void SetUpSingleZone(store::ProjectRecord& wk, bool paging)
{
    wk.ZoneSpkrModel[0] = paging ? store::ModelCeiling : store::ModelMasking;
    wk.ZoneTap[0] = 1;
    wk.ZoneSpkrLocation[0] = store::LocNone;
    wk.ZoneChan[0] = 1;
    wk.ChanFunction[1] = paging ? store::FuncPlenumPage : store::FuncMaskingOnly;
}

} // namespace arrays
