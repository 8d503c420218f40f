// The rules of the System Costs window.
#include "costing/system_costs_rules.h"

#include "costing/markup_doubt.h"
#include "store/done_path.h"

#include <cmath>

#include "costing/cost_lists.h"
#include "costing/pricing.h"
#include "platform/numbers.h"
#include "platform/text_rules.h"
#include "store/shared.h"

namespace costing {

using platform::Format;
using platform::Message;

QString CostsCaption(const QString& clientCompany)
{
    if (clientCompany.trimmed().isEmpty()) return QStringLiteral("Project Cost Breakdowns");
    return QStringLiteral("Project Cost Breakdowns for ") + clientCompany;
}

QString ListCaption(ListKindCode k)
{
    switch (k) {
    case ListCustShort: return QStringLiteral("Customer Summary List with Total Price");
    case ListCustLong: return QStringLiteral("Customer Detailed List with Unit Prices");
    case ListDistShort: return QStringLiteral("Reseller Summary List with Total Cost");
    case ListDistLong: return QStringLiteral("Detailed List with Dealer Unit Costs");
    case ListCustMaterials: return QStringLiteral("Customer Equipment List without Unit Costs");
    case ListDistMaterials: return QStringLiteral("Equipment List with Dealer Unit Costs");
    case ListNone: break;
    }
    return {};
}

QString PrintNote(ListKindCode k)
{
    switch (k) {
    case ListCustShort: return QStringLiteral("Printing Customer Short List");
    case ListCustLong: return QStringLiteral("Printing Customer Detailed List");
    case ListDistShort: return QStringLiteral("Printing Reseller Short List");
    case ListDistLong: return QStringLiteral("Printing Reseller Detailed List");
    case ListCustMaterials: return QStringLiteral("Printing Customer Materials List");
    case ListDistMaterials: return QStringLiteral("Printing Reseller Materials List");
    case ListNone: break;
    }
    return {};
}

bool ListShowsProfit(ListKindCode k) { return k >= ListCustShort && k <= ListDistLong; }

namespace {

ProfitDisplay Profit(const CostTable& t, const QString& currency)
{
    // The difference of the two totals as shown, to the cent.
    const double profit = double(CentsOf(t.TotalPrice) - CentsOf(t.TotalCost)) / 100.0;
    const float percent = static_cast<float>(profit * 100.0 / t.TotalPrice);
    ProfitDisplay d;
    d.visible = true;
    d.amount = MoneyTotal(profit, currency);
    d.percent = Format(percent, QStringLiteral("##0.0"));
    return d;
}

} // namespace

ProfitDisplay ListProfit(const CostTable& t, const QString& currency)
{
    if (t.TotalPrice > 0 && t.TotalCost > 0) return Profit(t, currency);
    return {};
}

ProfitDisplay MarkupProfit(const CostTable& t, const QString& currency)
{
    if (t.TotalPrice > 0) return Profit(t, currency);
    return {};
}

QString SettleProjectMarkup(store::ProjectRecord& prj)
{
    if (!(prj.EquipmentMarkup > 1)) prj.EquipmentMarkup = prj.DefEquipMarkup;
    return Format(prj.EquipmentMarkup, QStringLiteral("#.00"));
}

Message MarkupRefusedMessage()
{
    return {QStringLiteral("The entry says you are selling the equipment at, or less, than cost. Please enter a "
                           "value greater than 1."),
            QStringLiteral("Pricing Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

bool MarkupKeyAllowed(const QString& boxText)
{
    const QString t = boxText.trimmed().toUpper();
    return t.isEmpty() || platform::CheckChars(t, QStringLiteral("0123456789.")) != 0;
}

QString MarkupNote() { return QStringLiteral("If you wish to change the equipment markup, enter the markup here."); }

std::optional<MarkupQuestion> MarkupQuestionOnLeave(const QString& text, float markupInForce)
{
    const float v = static_cast<float>(platform::RoundHalfEven(platform::Val(text), 2));
    if (v == markupInForce) return std::nullopt;
    const std::optional<MarkupDoubt> d = DoubtfulMarkup(v, QStringLiteral("Equipment Markup"));
    if (!d) return std::nullopt;
    return MarkupQuestion{d->question, Format(d->asPercent, QStringLiteral("0.00"))};
}

MarkupResult LeaveMarkupBox(const QString& text, store::ProjectRecord& wk, CostTable& t,
                            const store::ProductCatalogue& cat, int16_t level, int16_t listKind,
                            const QString& currency)
{
    MarkupResult r;
    const float v = static_cast<float>(platform::RoundHalfEven(platform::Val(text), 2));
    if (!(v > 1)) {
        r.outcome = MarkupOutcome::Refused;
        r.message = MarkupRefusedMessage();
        r.boxText = wk.EquipmentMarkup >= 1 ? Format(wk.EquipmentMarkup, QStringLiteral("0.00")) : QString();
        r.focusBack = true;
    } else if (v != wk.EquipmentMarkup) {
        const float before = wk.EquipmentMarkup;
        wk.EquipmentMarkup = v;
        PricingResult p = ComputeCostsAndPrices(t, wk, cat, level);
        if (!p.ok) {
            // The markup in force stays, and so do its prices.
            wk.EquipmentMarkup = before;
            ComputeCostsAndPrices(t, wk, cat, level);
            r.outcome = MarkupOutcome::Refused;
            r.message = p.message;
            r.focusBack = true;
        } else {
            r.outcome = MarkupOutcome::Changed;
        }
        r.boxText = Format(wk.EquipmentMarkup, QStringLiteral("0.00"));
        r.profit = MarkupProfit(t, currency);
    }
    if (listKind == ListCustShort || listKind == ListCustLong) {
        r.showCustomerList = true;
        r.customerListKind = listKind == ListCustShort ? int16_t(2) : int16_t(1);
    }
    return r;
}

int16_t StageAfterDone(int16_t stage, bool customerFrameEnabled)
{
    if (!customerFrameEnabled) return stage;
    return store::StageAfterDone(stage, store::StageCosts, store::StageRule::RaiseOnly, false);
}

int16_t StageAfterServiceMarkup() { return store::StageRack; }

UnloadPath ChooseUnloadPath(bool cancelPressed, bool activatedSinceLoad)
{
    if (!activatedSinceLoad) return UnloadPath::Silent;
    return cancelPressed ? UnloadPath::Cancel : UnloadPath::Done;
}

std::optional<Message> CancelQuestion(bool appClosing)
{
    if (appClosing) return std::nullopt;
    return Message{QStringLiteral("Ok to exit without saving changes?"), QStringLiteral("Exit Total Cost Form"),
                   platform::Buttons::OkCancel, platform::Icon::None};
}

std::optional<Message> DoneSaveMessage(const QString& projectFileName, bool appClosing)
{
    if (appClosing) return std::nullopt;
    store::SaveTexts texts;
    texts.Ask = QStringLiteral("Save the data  to ");
    return store::SaveQuestion(projectFileName, texts);
}

} // namespace costing
