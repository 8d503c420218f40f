#include "frame/default_data_editors.h"

#include <cfloat>
#include <cmath>

#include "costing/cost_lists.h"
#include "costing/markup_doubt.h"
#include "costing/money.h"
#include "platform/numbers.h"
#include "platform/vbarray.h"

namespace frame::defaults {

namespace {

using store::ProjectRecord;

// Per box: control, tab, item, opening pattern, decimals, negative to 0,
// shown pattern, markup, note, prompt.
const NumericEditor Editors[NumBoxCount] = {
    {"TxtWireLeng", 0, &ProjectRecord::DefZoneWireLeng, "#0", 0, false, "#0", false,
     "NOTE: You have no interspeaker wire length.  We recommend 20 feet.",
     "Enter or verify the interspeaker wire length in feet."},
    {"Txtuser(1)", 2, &ProjectRecord::DefLaborRate, "#0.00", 2, true, "###.00", false,
     "NOTE: Your installation labor rate is free.  You may wish to change it.",
     "Enter or verify the installation cost in dollars/hour."},
    {"Txtuser(2)", 2, &ProjectRecord::DefLaborPerSpkr, "#0.00", 0, true, "##.00", false,
     "NOTE: Your installation labor rate is free. You may wish to change it.",
     "Enter or verify the installation cost in dollars/speaker."},
    {"Txtuser(3)", 2, &ProjectRecord::DefHrsPerSpkr, "#0.0", 1, true, "##.0", false,
     "NOTE: It takes time to install equipment.  You may wish to change the time alloted.",
     "Enter or verify the installation time in hours/speaker."},
    {"Txtuser(4)", 2, &ProjectRecord::DefEquipMarkup, "#.00", 2, false, "#.00", true,
     "NOTE: Equipment Markups should be greater than 1.  You may wish to increase it.", ""},
    {"Txtuser(5)", 2, &ProjectRecord::DefServMarkup, "#.00", 2, false, "#.00", true,
     "Services Markups should be greater than 1.  You may wish to increase it.", ""},
    {"TxtWire(1)", 2, &ProjectRecord::HomeRunWireCost, "##0.00", 2, false, "###.00", false,
     "NOTE: Home run wiring is free.  You may wish to increase the cost.",
     "Enter or verify the cost of the home run wire in dollars/1000 Ft."},
    {"TxtWire(2)", 2, &ProjectRecord::ZoneWireCost, "##0.00", 2, false, "###.00", false,
     "NOTE: Zone wiring is free.  You may wish to increase the cost.",
     "Enter or verify the cost of the zone wire in dollars/1000 Ft."},
};

const char* const OwnerLabels[7] = {"Name", "Address", "City", "State", "Zip", "Phone", "Fax"};
const char* const OwnerPrompts[7] = {
    "Enter your company name.  These data will appear in printouts.\"",
    "Enter your company street address.",
    "Enter your company city.",
    "Enter your company state.",
    "Enter your company zip code.",
    "Enter your company telephone number.",
    "Enter your company fax number.",
};

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The amounts, shown and read with the money's signs.
bool IsMoneyBox(NumBox b)
{
    return b == NumBox::LaborRate || b == NumBox::LaborPerSpkr || b == NumBox::HomeRunWire || b == NumBox::ZoneWire;
}

// The decimal sign of the money in force when it is not the point (the
// other boxes, hours and markups, are written with it too).
QChar CommaSign()
{
    const QChar d = costing::Money().decimal;
    return d == u'.' ? QChar() : d;
}

QString BoxText(NumBox b, double v, const char* pattern)
{
    const QString p = QString::fromLatin1(pattern);
    if (IsMoneyBox(b)) return costing::MoneyText(v, p);
    QString t = platform::Format(v, p);
    if (const QChar c = CommaSign(); !c.isNull()) t.replace(u'.', c);
    return t;
}

double ReadBox(NumBox b, const QString& text)
{
    for (QChar c : text) {
        if (IsBlank(c)) continue;
        if (c == u'-' || c == u'+') return 0.0;  // a sign ends the reading before any digit
        break;
    }
    // hours and markups: the point and the money's decimal sign alike
    QString plain = text;
    if (const QChar c = CommaSign(); !IsMoneyBox(b) && !c.isNull()) plain.replace(c, u'.');
    const double v = IsMoneyBox(b) ? platform::ReadMoney(text, costing::Money()) : platform::Val(plain);
    if (!(v <= double(FLT_MAX))) return double(FLT_MAX);
    return v;
}

} // namespace

NumBox NumBoxAt(int i)
{
    if (i < 0 || i >= NumBoxCount) throw platform::SubscriptError();
    return static_cast<NumBox>(i);
}

const NumericEditor& Editor(NumBox b)
{
    const int i = static_cast<int>(b);
    if (i < 0 || i >= NumBoxCount) throw platform::SubscriptError();
    return Editors[i];
}

double ReadBoxNumber(const QString& text) { return ReadBox(NumBox::WireLeng, text); }

QString BoxKeys(NumBox b)
{
    const platform::MoneyStyle& m = costing::Money();
    if (m.decimal == u'.' && m.group == u',') return NumberKeys;
    if (!IsMoneyBox(b)) return CommaSign().isNull() ? NumberKeys : NumberKeys + CommaSign();
    return NumberKeys + m.decimal + m.group;
}

QString OpeningText(NumBox b, float value)
{
    const NumericEditor& e = Editor(b);
    if (b != NumBox::WireLeng && !(value > 0)) return QString();
    return BoxText(b, value, e.openPattern);
}

namespace {

bool Metric(const Terms& t) { return t.system == units::System::Metric; }
// The boxes whose unit follows the system.
bool UnitBox(NumBox b) { return b == NumBox::WireLeng || b == NumBox::HomeRunWire || b == NumBox::ZoneWire; }

} // namespace

QString OpeningText(NumBox b, float value, units::System s)
{
    if (s == units::System::Imperial || !UnitBox(b)) return OpeningText(b, value);
    if (b == NumBox::WireLeng) return BoxText(b, units::FeetToMetres(value), "#0.00");
    if (!(value > 0)) return QString();
    return BoxText(b, units::PricePerMetre(value), Editor(b).openPattern);
}

LeaveResult LeaveNumber(NumBox b, const QString& boxText, const Terms& t)
{
    if (!Metric(t) || !UnitBox(b)) {
        LeaveResult r = LeaveNumber(b, boxText);
        if (!r.usable) r.note = Note(b, t);
        return r;
    }
    const NumericEditor& e = Editor(b);
    const double typed = platform::RoundHalfEven(ReadBox(b, boxText), 2);  // metres, or per 1000 metres
    const double kept = b == NumBox::WireLeng ? units::MetresToFeet(typed) : units::PricePerFoot(typed);
    LeaveResult r;
    r.value = static_cast<float>(kept);
    r.usable = r.value != 0.0f;
    if (r.usable) r.text = BoxText(b, typed, b == NumBox::WireLeng ? "#0.00" : e.shownPattern);
    else r.note = Note(b, t);
    return r;
}

LeaveResult LeaveNumberInto(NumBox b, const QString& boxText, store::ProjectRecord& wk, const Terms& t)
{
    const LeaveResult r = LeaveNumber(b, boxText, t);
    wk.*(Editor(b).item) = r.value;
    return r;
}

QString Prompt(NumBox b, const Terms& t)
{
    QString p = QString::fromLatin1(Editor(b).prompt);
    if (IsMoneyBox(b) && t.currency != QLatin1String("$")) p.replace(QStringLiteral("dollars"), t.currency);
    if (Metric(t)) p.replace(QStringLiteral("/1000 Ft"), QStringLiteral("/1000 m")).replace(QStringLiteral("in feet"), QStringLiteral("in metres"));
    return p;
}

QString Note(NumBox b, const Terms& t)
{
    QString n = QString::fromLatin1(Editor(b).note);
    if (Metric(t)) n.replace(QStringLiteral("We recommend 20 feet."), QStringLiteral("We recommend 6 metres."));
    return n;
}

QString LaborLabel(int i, const Terms& t) { return costing::WithCurrency(LaborLabel(i), t.currency); }

QString WireLabel(int i, const Terms& t)
{
    const QString label = costing::WithCurrency(WireLabel(i), t.currency);
    return Metric(t) ? QString(label).replace(QStringLiteral("/1000 Ft)"), QStringLiteral("/1000 m)")) : label;
}

QString WireLengthUnit(const Terms& t) { return Metric(t) ? QStringLiteral("Metres") : QStringLiteral("Feet"); }

LeaveResult LeaveNumber(NumBox b, const QString& boxText)
{
    const NumericEditor& e = Editor(b);
    double v = platform::RoundHalfEven(ReadBox(b, boxText), e.decimals);
    if (e.negativeToZero && v < 0) v = 0;
    LeaveResult r;
    r.value = static_cast<float>(v);
    r.usable = e.markup ? r.value >= 1.0f : r.value != 0.0f;
    if (r.usable) {
        r.text = BoxText(b, r.value, e.shownPattern);
    } else {
        r.note = QString::fromLatin1(e.note);
    }
    return r;
}

QString Prompt(NumBox b)
{
    const QString p = QString::fromLatin1(Editor(b).prompt);
    const QString currency = costing::CurrencySymbol();
    if (currency == QLatin1String("$") || !IsMoneyBox(b)) return p;
    return QString(p).replace(QStringLiteral("dollars"), currency);
}

LeaveResult LeaveNumberInto(NumBox b, const QString& boxText, store::ProjectRecord& wk)
{
    const LeaveResult r = LeaveNumber(b, boxText);
    wk.*(Editor(b).item) = r.value;
    return r;
}

std::optional<MarkupQuestion> MarkupQuestionOnLeave(NumBox b, const QString& boxText, float current)
{
    if (!Editor(b).markup) return std::nullopt;
    const LeaveResult typed = LeaveNumber(b, boxText);
    if (!typed.usable || typed.value == current) return std::nullopt;
    const std::optional<costing::MarkupDoubt> d = costing::DoubtfulMarkup(typed.value, LaborLabel(b == NumBox::EquipMarkup ? 4 : 5));
    if (!d) return std::nullopt;
    return MarkupQuestion{d->question, BoxText(b, d->asPercent, Editor(b).shownPattern)};
}

QString OwnerOnLeave(const QString& boxText) { return boxText.trimmed().toUpper(); }

QString OwnerPrompt(int i)
{
    if (i < 0 || i > 6) throw platform::SubscriptError();
    return QString::fromLatin1(OwnerPrompts[i]);
}

QString OwnerLabel(int i)
{
    if (i < 0 || i > 6) throw platform::SubscriptError();
    return QString::fromLatin1(OwnerLabels[i]);
}

void ChooseLaborMethod(int16_t method, int16_t methodAtOpen)
{
    store::Wk().LaborMethod = method;
    int16_t& stage = store::St().ProjectStage;
    if (method != methodAtOpen && stage > store::StageSchematic) stage = store::StageSchematic;
}

float PrintSizeOfOption(int option)
{
    switch (option) {
    case 1: return 0.5f;
    case 2: return 0.75f;
    case 3: return 1.0f;
    default: throw platform::SubscriptError();
    }
}

int OptionOfPrintSize(float size)
{
    if (size == 0.5f) return 1;
    if (size == 0.75f) return 2;
    if (size == 1.0f) return 3;
    return 0;
}

QString LaborLabel(int i)
{
    switch (i) {
    case 1: return QStringLiteral("Installation Labor ($/Hr)");
    case 2: return QStringLiteral("Installation Labor ($/Speaker)");
    case 3: return QStringLiteral("Installation Labor (Hours/Speaker)");
    case 4: return QStringLiteral("Equipment Markup");
    case 5: return QStringLiteral("Services Markup");
    default: throw platform::SubscriptError();
    }
}

QString LaborOptionCaption(int i, const QString& currency)
{
    switch (i) {
    case 1: return currency + QStringLiteral("/Speaker");
    case 2: return currency + QStringLiteral("/Hr and Hrs/speaker");
    default: throw platform::SubscriptError();
    }
}

QString WireLabel(int i)
{
    switch (i) {
    case 1: return QStringLiteral("Cost of Home Run Wire ($/1000 Ft)");
    case 2: return QStringLiteral("Cost of Zone Wire ($/1000 Ft)");
    default: throw platform::SubscriptError();
    }
}

int16_t SeedEditBufferForWindow(store::ProjectRecord& wk)
{
    const int16_t atOpen = wk.LaborMethod;
    if (wk.DefZoneWireLeng == 0) wk.DefZoneWireLeng = 20;
    if (wk.LaborMethod == 0) wk.LaborMethod = 1;
    wk.PriceLevel = 3;
    if (wk.WiringStyle == 0) wk.WiringStyle = 1;
    if (wk.PrintSize == 0) wk.PrintSize = 0.75f;
    if (wk.DefTap == 0) wk.DefTap = 1;
    return atOpen;
}

QString LeaveOwnerBox(store::ProjectRecord& wk, int i, const QString& boxText)
{
    const QString item = OwnerOnLeave(boxText);
    if (wk.OwnerData.inRange(i)) wk.OwnerData[i] = item;
    return item;
}

void ChoosePrintSize(store::ProjectRecord& wk, int option) { wk.PrintSize = PrintSizeOfOption(option); }

} // namespace frame::defaults
