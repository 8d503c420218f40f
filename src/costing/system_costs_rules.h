#pragma once
// The rules of the System Costs window as plain functions: the caption, the
// equipment markup shown at activation and the markup box's checks, the
// profit figures, the list buttons' captions and codes, and the inputs of
// Done, Cancel and the unload path. The window calls these and shows what
// they return.
#include <QString>
#include <cstdint>
#include <optional>

#include "costing/cost_table.h"
#include "costing/markup_doubt.h"
#include "platform/message.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace costing {

// ---- caption ---------------------------------------------------------------

// "Project Cost Breakdowns for " and the company as stored, or
// "Project Cost Breakdowns" when the company is blank.
QString CostsCaption(const QString& clientCompany);

// ---- list buttons ----------------------------------------------------------

// The list last shown (ListKind).
enum ListKindCode : int16_t {
    ListNone = 0,
    ListCustShort = 1,
    ListCustLong = 2,
    ListDistShort = 3,
    ListDistLong = 4,
    ListCustMaterials = 5,
    ListDistMaterials = 6,
};

// The window caption a list button sets.
QString ListCaption(ListKindCode k);
// The note a print button writes before printing its list.
QString PrintNote(ListKindCode k);
// Whether the button of that list shows the profit figures.
bool ListShowsProfit(ListKindCode k);

// ---- profit ----------------------------------------------------------------

struct ProfitDisplay {
    bool visible = false;
    // Only when visible: the amount ("$1,234.50") and the percentage of the
    // price ("##0.0", no percent sign). When hidden the labels keep their texts.
    QString amount;
    QString percent;
};

// The list buttons show the profit when both totals are above 0.
ProfitDisplay ListProfit(const CostTable& t, const QString& currency);
// The markup box shows it whenever the total price is above 0.
ProfitDisplay MarkupProfit(const CostTable& t, const QString& currency);

// ---- equipment markup --------------------------------------------------------

// Activation: a project markup not above 1 is replaced by the default markup
// (in the project data itself). Returns the text of the markup box ("#.00").
QString SettleProjectMarkup(store::ProjectRecord& prj);

platform::Message MarkupRefusedMessage();

enum class MarkupOutcome { Refused, Changed, Unchanged };

struct MarkupResult {
    MarkupOutcome outcome = MarkupOutcome::Unchanged;
    std::optional<platform::Message> message;  // the box to show, when any
    std::optional<QString> boxText;            // the new text of the box, when it changes
    std::optional<ProfitDisplay> profit;       // the profit figures, when they change
    bool focusBack = false;                    // the focus returns to the box
    bool showCustomerList = false;             // redraw the customer list on show
    int16_t customerListKind = 0;              // with this kind (1 detailed, 2 short)
};

// The markup box losing the focus with text typed: the value is rounded to 2
// decimals (half to even); a value not above 1 is refused; a new value is
// stored in wk.EquipmentMarkup and the design priced again into t with the
// customer column level. A customer list on show (listKind 1 or 2) is drawn
// again in every case. When the new markup makes the totals too large to be
// priced, the markup in force is kept, the design priced with it again, and
// the refusal is shown.
MarkupResult LeaveMarkupBox(const QString& text, store::ProjectRecord& wk, CostTable& t,
                            const store::ProductCatalogue& cat, int16_t level, int16_t listKind,
                            const QString& currency);

// Leaving the box with a markup no contractor uses (markup_doubt.h) that is
// not the one in force: the question, and the box's text reading the typed
// number as a percentage ("1.20" for 20), for LeaveMarkupBox when the
// answer is Yes; nullopt otherwise.
std::optional<MarkupQuestion> MarkupQuestionOnLeave(const QString& text, float markupInForce);

// The keystroke filter of the box: false when the last character typed
// (of the text trimmed and in capitals) is not a digit or a point, and the
// window takes it out again.
bool MarkupKeyAllowed(const QString& boxText);

// The note shown while the box has the focus.
QString MarkupNote();

// ---- Done, Cancel and unloading ------------------------------------------------

// The stage after Done: 7 when it is lower and the "Customer Pricing" frame
// is enabled, otherwise unchanged.
int16_t StageAfterDone(int16_t stage, bool customerFrameEnabled);
// "Change Service Markup" sets the stage back to 5, whatever it was.
int16_t StageAfterServiceMarkup();

// What the unload handler does.
enum class UnloadPath {
    Silent,  // loaded hidden and never activated: nothing committed, no stage, no question
    Cancel,  // Cancel was pressed
    Done,    // Done, the close box, the program's shut-down
};
UnloadPath ChooseUnloadPath(bool cancelPressed, bool activatedSinceLoad);

// The Cancel path's question (OK and Cancel), or none while the program closes.
std::optional<platform::Message> CancelQuestion(bool appClosing);
// The Done path's save message: the hint to use Save As when no file is
// open, the Yes/No question otherwise; none while the program closes.
std::optional<platform::Message> DoneSaveMessage(const QString& projectFileName, bool appClosing);

} // namespace costing
