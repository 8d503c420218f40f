// The service cost entry boxes: one table, one reader, one store routine.
#include "costing/service_entry.h"

#include "costing/markup_doubt.h"

#include "costing/money.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "costing/service_units.h"
#include "platform/numbers.h"
#include "platform/text_rules.h"
#include "store/shared.h"

namespace costing {

namespace {

// AllowedKeys compares entry.allowed with this pointer, not with its text, so only table rows that
// hold kDigits itself get the keys of the project's unit system.
constexpr const char* kDigits = "0123456789.";

// Amounts and hours are shown with the money's signs and read back with them.
bool MoneyRule(EntryRule rule)
{
    // Wire lengths and both markup rules are left out, so ReadEntry always reads them with
    // ReadTypedNumber and never with the money reader.
    return rule == EntryRule::Cost || rule == EntryRule::InstallRate || rule == EntryRule::InstallHours ||
           rule == EntryRule::WireCost;
}

// The keys a box takes: its own, and in a money box the money's signs when
// they are not the United States' (whose boxes take the point alone, as always).
bool UsMoneySigns()
{
    // True only for a point decimal with comma grouping. Money boxes then take no extra keys, and
    // ReadEntry reads their amounts with the unit reader instead of platform::ReadMoney.
    const platform::MoneyStyle& m = Money();
    return m.decimal == u'.' && m.group == u',';
}

// A metric project's number boxes take the decimal comma too.
QString AllowedKeys(const EntryBoxSpec& entry, units::System sys)
{
    // The money's decimal and group signs are appended after the base keys. With a comma decimal
    // and point grouping, for example, both ',' and '.' are added for a money rule.
    QString keys = QString::fromLatin1(entry.allowed == kDigits ? NumberBoxKeys(sys) : entry.allowed);
    const platform::MoneyStyle& m = Money();
    if (MoneyRule(entry.rule) && !UsMoneySigns()) keys += QString(m.decimal) + m.group;
    return keys;
}

// EntryBoxSpecFor takes the first row whose family and index range match, so LaborCost is split
// into 1 to 6, 7 and 8, each with its own rule and maximum. Only the labour and other cost rows
// carry the step hint, and only the two wire rows skip key filtering while the window fills.
const QList<EntryBoxSpec> kBoxes = {
    // family              first last rule                      allowed  filling dec maximum           hint
    {BoxFamily::LaborCost, 1, 6, EntryRule::Cost,               kDigits, true,  2, MaxServiceAmount, true},
    {BoxFamily::LaborCost, 7, 7, EntryRule::InstallRate,        kDigits, true,  2, MaxServiceAmount, true},
    {BoxFamily::LaborCost, 8, 8, EntryRule::InstallHours,       kDigits, true,  2, MaxHoursPerSpkr,  true},
    {BoxFamily::LaborMark, 1, 7, EntryRule::LineMarkup,         kDigits, true,  2, MaxMarkup,        false},
    {BoxFamily::Overall,   1, 2, EntryRule::OverallMarkup,      kDigits, true,  2, MaxMarkup,        false},
    {BoxFamily::OtherCost, 1, 9, EntryRule::Cost,               kDigits, true,  2, MaxServiceAmount, true},
    {BoxFamily::OtherMark, 1, 9, EntryRule::LineMarkup,         kDigits, true,  2, MaxMarkup,        false},
    {BoxFamily::WireCost,  1, 2, EntryRule::WireCost,           kDigits, false, 2, MaxServiceAmount, false},
    {BoxFamily::WireLeng,  1, 1, EntryRule::WireLength,         kDigits, false, 0, MaxHomeRunFeet,   false},
};

// FocusPrompt appends this straight after the prompt text, so it starts with a space.
const QString kStepHint = QStringLiteral(" Step through each field with ENTER or TAB until DONE is enabled.");

// Read at box index minus 1, so only indexes 1 to 6 are looked up here; FocusPrompt builds its own
// text for boxes 7 and 8.
const char* const kLaborCostPrompts[] = {
    "Enter your design costs.",
    "Enter your removal costs.",
    "Enter your subcontractor costs.",
    "Enter your cost to equalize the system.",
    "Enter your travel costs.",
    "Enter your per diem costs.",
};
// Covers labour markup boxes 1 to 6; the prompt for box 7 depends on the installation method.
const char* const kLaborMarkPrompts[] = {
    " Enter the markup on design costs.",
    " Enter the markup on speaker removal costs.",
    " Enter the markup on subcontractor costs.",
    " Enter the markup on equalization costs.",
    " Enter the markup on travel costs.",
    " Enter the markup on per diem costs.",
};
const char* const kOtherCostPrompts[] = {
    " Enter your estimate of freight costs.",
    " Enter your estimate of cleanup costs.",
    " Enter your estimate of permit costs.",
    " Enter your estimate of tax costs.",
    " Enter your estimate of equipment rental costs.",
    " Enter your estimate of consultant costs.",
    " Enter your estimate of service contract costs.",
    " Enter your estimate of shop drawing costs.",
    " Enter your estimate of miscellaneous costs.",
};
const char* const kOtherMarkPrompts[] = {
    " Enter the markup on freight costs.",
    " Enter the markup on cleanup costs.",
    " Enter the markup on permit costs.",
    " Enter the markup on tax costs.",
    " Enter the markup on equipment rental costs.",
    " Enter the markup on consultant costs.",
    " Enter the markup on service contract costs.",
    " Enter the markup on shop drawing costs.",
    " Enter the markup on miscellaneous costs.",
};

QString Q(const char* s) { return QString::fromLatin1(s); }

// Cost refusals come as one-button critical boxes titled Cost Error; refusals of markups use
// PricingError instead.
platform::Message CostError(const QString& text)
{
    return {text, QStringLiteral("Cost Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

platform::Message PricingError(const QString& text)
{
    return {text, QStringLiteral("Pricing Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

// The refusal of an entry above the largest value a box takes (a length in
// the system's units).
platform::Message TooLarge(const EntryBoxSpec& entry, units::System sys)
{
    // Wire length maxima are held in feet, so the limit is turned into the project's units before
    // it is shown. Every other maximum is shown as stored, formatted with no decimals.
    const double most = entry.rule == EntryRule::WireLength ? LargestTypedLength(entry.maximum, sys) : entry.maximum;
    const QString text = QStringLiteral("The entry is too large. Please enter a value of at most ") +
                         platform::Format(most, QStringLiteral("0")) + QStringLiteral(".");
    const bool markup = entry.rule == EntryRule::LineMarkup || entry.rule == EntryRule::OverallMarkup;
    return markup ? PricingError(text) : CostError(text);
}

// The value a box holds now, and the text it shows for it.
float ValueInForce(const ServiceState& st, const store::ProjectRecord& wk, const BoxRef& b)
{
    // Reads the stored value behind a box. It is used to restore the box text after a refusal and
    // to tell whether a markup entry changed. Box 7 reads the per-speaker or per-hour entry rate
    // of st, chosen by the method, not the project's rates.
    switch (b.family) {
    case BoxFamily::LaborCost:
        if (b.index == 7) return PerSpeakerMethod(wk) ? st.EntryRatePerSpkr : st.EntryRatePerHr;
        if (b.index == 8) return wk.InstHrsPerSpkr;
        return wk.LaborCost[b.index];
    case BoxFamily::LaborMark: return wk.LaborMarkup[b.index];
    case BoxFamily::Overall: return wk.OverallMarkup[OverallIndex(b.index)];
    case BoxFamily::OtherCost: return wk.OtherCost[b.index];
    case BoxFamily::OtherMark: return wk.OtherMarkup[b.index];
    case BoxFamily::WireCost: return b.index == 1 ? wk.HomeRunWireCost : wk.ZoneWireCost;
    case BoxFamily::WireLeng: return wk.HomeRunLeng;
    }
    return 0;
}

// Costs, rates and hours of 0 or less show an empty box, and overall markups below 1 show empty
// too. Line markups always show their value, and wire values go through the formatters of the unit
// system.
QString TextOf(EntryRule rule, float v, units::System sys)
{
    switch (rule) {
    case EntryRule::Cost: return v > 0 ? MoneyBoxText(v) : QString();
    case EntryRule::InstallRate:
    case EntryRule::InstallHours: return v > 0 ? MoneyBoxText(v) : QString();
    case EntryRule::LineMarkup: return MarkupBoxText(v);
    case EntryRule::OverallMarkup: return v >= 1 ? MarkupBoxText(v) : QString();
    case EntryRule::WireCost: return WireCostBoxText(v, sys);
    case EntryRule::WireLength: return WireLengthBoxText(v, sys);
    }
    return QString();
}

// Prices with the edit buffer's own labour source, so the result follows the source stored in wk.
void Reprice(EntryResult& r, ServiceState& st, store::ProjectRecord& wk, const QString& currency)
{
    r.prices = ComputeServicePrices(st, wk, wk.LaborSource, currency);
}

// Recomputes the missing items in st before showing them, so the view includes the entry just
// stored.
void CheckRequired(EntryResult& r, ServiceState& st, const store::ProjectRecord& wk, const QString& currency)
{
    FindMissingItems(st, wk);
    r.missing = ShowMissingItems(st, currency);
}

} // namespace

const QList<EntryBoxSpec>& EntryBoxTable() { return kBoxes; }

// Linear search in table order. LaborCost 7 skips the 1 to 6 row and takes the InstallRate row. An
// index that no row covers, such as LaborMark 8, throws std::out_of_range, so callers must pass
// indexes within the table.
const EntryBoxSpec& EntryBoxSpecFor(const BoxRef& box)
{
    for (const EntryBoxSpec& s : kBoxes)
        if (s.family == box.family && box.index >= s.first && box.index <= s.last) return s;
    throw std::out_of_range("no entry box with this index");
}

bool RejectsKeystroke(const BoxRef& box, const QString& text, bool windowReady, units::System sys)
{
    const EntryBoxSpec& entry = EntryBoxSpecFor(box);
    // Before the window is ready, rows with filterWhileFilling off take any text, so values filled
    // in by code are not refused.
    if (!entry.filterWhileFilling && !windowReady) return false;
    // An empty box is never rejected, so clearing a box always works.
    if (text.isEmpty()) return false;
    // The text is trimmed and uppercased before the check; a CheckChars result of 0 rejects the
    // keystroke.
    return platform::CheckChars(text.trimmed().toUpper(), AllowedKeys(entry, sys)) == 0;
}

// Builds the prompt for a box. The wire length box yields std::nullopt for system types other than
// the three named below, and its prompts return early without the step hint.
std::optional<QString> FocusPrompt(const BoxRef& box, const store::ProjectRecord& wk, const QString& currency)
{
    const EntryBoxSpec& entry = EntryBoxSpecFor(box);
    const int i = box.index;
    const units::System sys = units::ProjectSystem(wk);
    QString p;
    switch (box.family) {
    case BoxFamily::LaborCost:
        if (i <= 6) p = Q(kLaborCostPrompts[i - 1]);
        else if (i == 8) p = QStringLiteral(" Enter your installation time in hours per speaker. This entry is required.");
        else if (PerSpeakerMethod(wk))
            p = QStringLiteral(" Enter your installation cost in ") + currency +
                QStringLiteral(" per speaker. This entry is required.");
        else
            p = QStringLiteral(" Enter your installation cost in ") + currency +
                QStringLiteral(" per hour.  This entry is required.");
        break;
    case BoxFamily::LaborMark:
        if (i <= 6) p = Q(kLaborMarkPrompts[i - 1]);
        else if (PerSpeakerMethod(wk))
            p = QStringLiteral(" Enter the markup on dollars/speaker for installation labor. This entry is required.");
        else
            p = QStringLiteral(" Enter the markup on dollars/hour for installation labor. This entry is required.");
        break;
    case BoxFamily::Overall:
        p = i == 1 ? QStringLiteral("To set all labor markups to be the same, enter the markup here.")
                   : QStringLiteral("To set all the other cost markups to be the same, enter the markup here.");
        break;
    case BoxFamily::OtherCost: p = Q(kOtherCostPrompts[i - 1]); break;
    case BoxFamily::OtherMark: p = Q(kOtherMarkPrompts[i - 1]); break;
    case BoxFamily::WireCost:
        p = WireCostPrompt(i == 1, sys);
        break;
    case BoxFamily::WireLeng:
        if (wk.SystemType == store::SysRaveVezudu2 || wk.SystemType == store::SysOneZone)
            return QStringLiteral("Enter the estimated home run length in") + WireLengthWordInPrompt(sys) +
                   QStringLiteral("to the nearest speaker.");
        if (wk.SystemType == store::SysTwoZone)
            return QStringLiteral("Enter the estimated average home run length in") + WireLengthWordInPrompt(sys) +
                   QStringLiteral("for each of the ") + platform::NumText(wk.ZoneCount) + QStringLiteral(" zones.");
        return std::nullopt;
    }
    if (entry.stepHint) p += kStepHint;
    return p;
}

// Uses platform::ReadMoney only for money rules under signs that are not the United States'.
// Everything else goes through ReadTypedNumber with the project's units.
double ReadEntry(const BoxRef& box, const QString& typed, units::System sys)
{
    const EntryBoxSpec& entry = EntryBoxSpecFor(box);
    // Amounts with the money's signs; lengths, markups and amounts under the
    // United States' signs as the project's units read them.
    double v = MoneyRule(entry.rule) && !UsMoneySigns() ? platform::ReadMoney(typed, Money())
                                                        : ReadTypedNumber(typed, sys);
    // Infinities and NaN leave unrounded; RaisedToFloor and RefusalOf deal with them afterwards.
    if (!std::isfinite(v)) return v;
    // Entries outside metric projects are only rounded half to even at the row's decimals; 2.125
    // in a two-decimal box becomes 2.12.
    if (sys != units::System::Metric) return platform::RoundHalfEven(v, entry.decimals);
    // Metric wire data: rounded as typed (centimetres, cents per 1000 m),
    // then in the design's terms (whole feet, per 1000 ft).
    switch (entry.rule) {
    case EntryRule::WireLength:
        // The length is rounded to two places as typed, converted to feet, and then rounded to
        // whole feet because the row has 0 decimals.
        return platform::RoundHalfEven(TypedLengthInFeet(platform::RoundHalfEven(v, 2), sys), entry.decimals);
    // The cost is rounded as typed and then converted, with no rounding after the conversion.
    case EntryRule::WireCost: return TypedWireCostPerThousandFeet(platform::RoundHalfEven(v, entry.decimals), sys);
    default: return platform::RoundHalfEven(v, entry.decimals);
    }
}

// Only markup boxes can raise a question, and only when the value read differs from the stored
// one. Leaving an unchanged box therefore asks nothing. The comparison is made as float, the type
// the value is stored in.
std::optional<MarkupQuestion> MarkupQuestionOnLeave(const ServiceState& st, const store::ProjectRecord& wk,
                                                    const BoxRef& box, const QString& typed)
{
    const EntryRule rule = EntryBoxSpecFor(box).rule;
    if (rule != EntryRule::LineMarkup && rule != EntryRule::OverallMarkup) return std::nullopt;
    const double v = ReadEntry(box, typed, units::ProjectSystem(wk));
    if (float(v) == ValueInForce(st, wk, box)) return std::nullopt;
    const std::optional<MarkupDoubt> d = DoubtfulMarkup(v, QStringLiteral("Service Markup"));
    if (!d) return std::nullopt;
    // The percentage offered is written with two decimals.
    return MarkupQuestion{d->question, QString::number(d->asPercent, 'f', 2)};
}

namespace {

// The smallest value a box takes: an entry below it becomes it.
double RaisedToFloor(EntryRule rule, double v)
{
    // The comparisons are negated so that NaN fails them too: a cost box that reads NaN becomes 0,
    // and a line markup becomes 1.
    switch (rule) {
    case EntryRule::Cost:
    case EntryRule::InstallRate:
    case EntryRule::InstallHours:
    case EntryRule::WireCost:
    case EntryRule::WireLength:
        if (!(v >= 0)) v = 0;
        break;
    case EntryRule::LineMarkup:
        if (!(v >= 1)) v = 1;
        break;
    // Overall markups are not raised here, because RefusalOf refuses any value that is not above
    // 1, NaN included.
    case EntryRule::OverallMarkup: break;
    }
    return v;
}

// Why an entry is refused, and whether the box takes the focus back.
struct EntryRefusal {
    platform::Message message;
    bool focusBack = false;
};

// Checks in order and returns at the first match: a zero installation rate, zero hours, an overall
// markup not above 1, then anything over the row's maximum. RaisedToFloor runs first, so a typed
// -5 in the rate box arrives as 0 and is refused as a missing cost.
std::optional<EntryRefusal> RefusalOf(const ServiceState& st, const store::ProjectRecord& wk, const BoxRef& box,
                                      const EntryBoxSpec& entry, double v, units::System sys, const QString& currency)
{
    if (entry.rule == EntryRule::InstallRate && v == 0) {
        const bool perSpkr = PerSpeakerMethod(wk);
        const QString unit = perSpkr ? QStringLiteral("/Speaker") : QStringLiteral("/Hour");
        // The box takes the focus back only under the hourly method when no rate above 0 is in
        // force. Under the per-speaker method this refusal never takes the focus back.
        const bool nothingInForce = !(ValueInForce(st, wk, box) > 0);
        return EntryRefusal{CostError(QStringLiteral("You must enter a cost for ") + currency + unit),
                            !perSpkr && nothingInForce};
    }
    if (entry.rule == EntryRule::InstallHours && v == 0)
        return EntryRefusal{CostError(QStringLiteral("You must enter a cost for Hours/Speaker")), false};
    if (entry.rule == EntryRule::OverallMarkup && !(v > 1))
        return EntryRefusal{PricingError(QStringLiteral("The entry says you are selling the project at, or less, than "
                                                        "cost. Please enter a value greater than 1.")),
                            true};
    // Written as a negated comparison so that an infinite entry is refused as too large.
    if (!(v <= entry.maximum)) return EntryRefusal{TooLarge(entry, sys), true};
    return std::nullopt;
}

// Stores an accepted entry f where its box keeps it, with what follows:
// the box's text, repricing, the required-entries check, warnings.
void StoreEntry(EntryResult& r, ServiceState& st, store::ProjectRecord& wk, const BoxRef& box, const EntryBoxSpec& entry,
                float f, double read, const QString& typed, units::System sys, const QString& currency)
{
    const int i = box.index;
    switch (entry.rule) {
    // A labour cost can change what is required, so it also reruns the check; other costs only
    // reprice.
    case EntryRule::Cost:
        if (box.family == BoxFamily::LaborCost) {
            wk.LaborCost[i] = f;
            Reprice(r, st, wk, currency);
            CheckRequired(r, st, wk, currency);
        } else {
            wk.OtherCost[i] = f;
            Reprice(r, st, wk, currency);
        }
        r.shownText = TextOf(entry.rule, f, sys);
        break;
    case EntryRule::InstallRate:
        // Per speaker clears the hours and the hourly entry rate, so switching to per speaker
        // drops the hours entered before. Hourly clears only the per-speaker entry rate of st and
        // keeps the project's per-speaker rate.
        if (PerSpeakerMethod(wk)) {
            st.EntryRatePerSpkr = f;
            wk.InstRatePerSpkr = f;
            st.EntryRatePerHr = 0;
            wk.InstHrsPerSpkr = 0;
        } else {
            st.EntryRatePerHr = f;
            wk.InstRatePerHr = f;
            st.EntryRatePerSpkr = 0;
        }
        // The rate box shows the money text of the stored value, not the text as typed.
        r.shownText = MoneyBoxText(f);
        Reprice(r, st, wk, currency);
        CheckRequired(r, st, wk, currency);
        break;
    case EntryRule::InstallHours:
        wk.InstHrsPerSpkr = f;
        r.shownText = MoneyBoxText(f);
        Reprice(r, st, wk, currency);
        CheckRequired(r, st, wk, currency);
        break;
    case EntryRule::LineMarkup:
        if (box.family == BoxFamily::LaborMark) wk.LaborMarkup[i] = f;
        else wk.OtherMarkup[i] = f;
        r.shownText = MarkupBoxText(f);
        Reprice(r, st, wk, currency);
        break;
    case EntryRule::OverallMarkup: {
        float& overall = wk.OverallMarkup[OverallIndex(i)];
        // The revert copy is written only when the value really changes, so entering the same
        // markup twice keeps the earlier value to revert to.
        if (f != overall) st.PrevOverallMarkup[i] = overall;
        overall = f;
        // Every line markup of the group follows the new overall value. lineMarkCount tells the
        // window how many of the returned texts to show; for labour it is at most
        // LaborMarkupLines.
        r.lineMarkTexts = SetAllLineMarkups(st, wk, i);
        r.lineMarkCount = i == GroupLabor ? std::min<int>(st.LaborMarkBoxCount, store::LaborMarkupLines)
                                          : store::OtherLines;
        r.shownText = MarkupBoxText(f);
        r.enableRevert = true;
        Reprice(r, st, wk, currency);
        CheckRequired(r, st, wk, currency);
        break;
    }
    case EntryRule::WireCost: {
        if (i == 1) wk.HomeRunWireCost = f;
        else wk.ZoneWireCost = f;
        // The box keeps the text as typed, unless a negative entry became 0.
        r.shownText = read < 0 ? WireCostBoxText(f, sys) : typed;
        // Wire costs rerun the required-data check but do not reprice.
        CheckRequired(r, st, wk, currency);
        // Any stored cost below 10 or above 1500 gives a warning after it is stored, including a 0
        // that came from a negative entry; the entry itself stays accepted.
        if (f < 10 || f > 1500)
            r.warning = i == 1 ? QStringLiteral("The cost for home run wire appears out of the normal range.")
                               : QStringLiteral("The cost for zone wire appears out of the normal range.");
        break;
    }
    case EntryRule::WireLength:
        // The length is stored with no repricing and no required-data check.
        wk.HomeRunLeng = f;
        r.shownText = WireLengthBoxText(f, sys);
        break;
    }
}

} // namespace

// Reads, raises to the floor, checks for refusals, then stores. A refused entry leaves the box
// showing the value still in force, so a refused 0 in the rate box brings back the rate stored
// before it.
EntryResult AcceptEntry(ServiceState& st, store::ProjectRecord& wk, const BoxRef& box, const QString& typed,
                        const QString& currency)
{
    const EntryBoxSpec& entry = EntryBoxSpecFor(box);
    const units::System sys = units::ProjectSystem(wk);
    EntryResult r;
    const double read = ReadEntry(box, typed, sys);
    // Lower bounds that turn an entry into the smallest value the box takes.
    const double v = RaisedToFloor(entry.rule, read);

    // Refusals: nothing is stored and nothing is repriced.
    if (const std::optional<EntryRefusal> no = RefusalOf(st, wk, box, entry, v, sys, currency)) {
        r.message = no->message;
        r.shownText = TextOf(entry.rule, ValueInForce(st, wk, box), sys);
        r.takeFocusBack = no->focusBack;
        return r;
    }

    // The entry is kept as float, so stored reports the value as kept, not as read.
    const float f = float(v);
    r.accepted = true;
    r.stored = f;
    StoreEntry(r, st, wk, box, entry, f, read, typed, sys, currency);
    return r;
}

// Labour rows move on up to the last box in use, then jump to the first other cost box. The
// overall boxes go to labour cost 1 only when the other frame is enabled, and otherwise give no
// target.
FocusTarget EnterTarget(const BoxRef& box, const ServiceState& st, bool doneEnabled, bool wireEnabled,
                        bool otherFrameEnabled)
{
    auto to = [](BoxFamily f, int i) { return FocusTarget{FocusTarget::Box, BoxRef{f, i}, false}; };
    // Past the wire boxes: "Done" when it is enabled, otherwise "Cancel".
    const FocusTarget leave = doneEnabled ? FocusTarget{FocusTarget::Done, {}, false}
                                          : FocusTarget{FocusTarget::Cancel, {}, false};
    const int i = box.index;
    switch (box.family) {
    case BoxFamily::LaborCost:
        return i < st.LaborCostBoxCount ? to(BoxFamily::LaborCost, i + 1) : to(BoxFamily::OtherCost, 1);
    case BoxFamily::LaborMark:
        return i < st.LaborMarkBoxCount ? to(BoxFamily::LaborMark, i + 1) : to(BoxFamily::OtherCost, 1);
    case BoxFamily::Overall:
        return otherFrameEnabled ? to(BoxFamily::LaborCost, 1) : FocusTarget{};
    case BoxFamily::OtherCost:
        if (i < store::OtherLines) return to(BoxFamily::OtherCost, i + 1);
        // After the last other cost box the target is Done with its third field true, which no
        // other target built here has.
        return FocusTarget{FocusTarget::Done, {}, true};
    case BoxFamily::OtherMark:
        // Enter in an other markup box moves to the next other cost box, not to the next markup
        // box.
        if (i < store::OtherLines) return to(BoxFamily::OtherCost, i + 1);
        // Without wire data (system type 1) the wire boxes cannot take the focus.
        return wireEnabled ? to(BoxFamily::WireLeng, 1) : leave;
    case BoxFamily::WireLeng: return to(BoxFamily::WireCost, 1);
    case BoxFamily::WireCost: return i == 1 ? to(BoxFamily::WireCost, 2) : leave;
    }
    return FocusTarget{};
}

// Arrows move only within the four cost and markup columns. Other families, and a column with no
// boxes in use, get no target.
FocusTarget ArrowTarget(const BoxRef& box, int keyCode, const ServiceState& st)
{
    constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
    auto to = [](BoxFamily f, int i) { return FocusTarget{FocusTarget::Box, BoxRef{f, i}, false}; };
    int count = 0;
    BoxFamily side = box.family;
    int sideKey = 0;
    switch (box.family) {
    case BoxFamily::LaborCost: count = st.LaborCostBoxCount; side = BoxFamily::LaborMark; sideKey = Right; break;
    case BoxFamily::LaborMark: count = st.LaborMarkBoxCount; side = BoxFamily::LaborCost; sideKey = Left; break;
    case BoxFamily::OtherCost: count = store::OtherLines; side = BoxFamily::OtherMark; sideKey = Right; break;
    case BoxFamily::OtherMark: count = store::OtherLines; side = BoxFamily::OtherCost; sideKey = Left; break;
    default: return FocusTarget{};
    }
    if (count < 1) return FocusTarget{};
    const int i = box.index;
    // Down and Up wrap around. With 6 labour cost boxes in use, Down from 6 goes to 1 and Up from
    // 1 goes to 6.
    if (keyCode == Down) return to(box.family, i < count ? i + 1 : 1);
    if (keyCode == Up) return to(box.family, i > 1 ? i - 1 : count);
    // Right goes from a cost box to the markup box of the same index, and Left goes back; any
    // other key gets no target.
    if (keyCode == sideKey) {
        // The hours box (8) has no markup box beside it.
        if (box.family == BoxFamily::LaborCost && i > store::LaborMarkupLines) return FocusTarget{};
        return to(side, i);
    }
    return FocusTarget{};
}

} // namespace costing
