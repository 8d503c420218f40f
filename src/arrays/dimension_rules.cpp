#include "arrays/dimension_rules.h"

#include <cmath>

#include "platform/numbers.h"
#include "store/room_outline.h"
#include "units/quantities.h"

namespace arrays {

using platform::Message;
using platform::NumText;
using store::ProjectRecord;

namespace {

Message Info(const QString& text) { return {text, QString(), platform::Buttons::Ok, platform::Icon::Information}; }
Message Error(const char* title, const QString& text)
{
    return {text, QString::fromLatin1(title), platform::Buttons::Ok, platform::Icon::Critical};
}

Message TooLarge(const units::Formatter& say)
{
    return Error("Data Error", QStringLiteral("A dimension cannot be more than ")
                                   + say.length(units::Length::Feet(MaxDimensionFeet), units::form::PlainFeet)
                                   + QStringLiteral(". Please correct."));
}
Message BelowZero(const units::Formatter& say)
{
    return Error("Data Error", QStringLiteral("A dimension cannot be less than ")
                                   + say.length(units::Length::Feet(0), units::form::PlainFeet)
                                   + QStringLiteral(". Please correct."));
}

// The value of entry k in the edit buffer and in the plan values.
void SetEntry(ProjectRecord& wk, int z, DesignState& s, int k, float v)
{
    switch (k) {
    case 1: wk.RoomLeng[z] = int32_t(v); s.Plan.RoomLeng = v; break;
    case 2: wk.RoomWidth[z] = int32_t(v); s.Plan.RoomWidth = v; break;
    case 3: wk.ExclLeng[z] = v; s.Plan.ExclLeng = v; break;
    case 4: wk.ExclWidth[z] = v; s.Plan.ExclWidth = v; break;
    case 5: wk.CoreLengPos[z] = v; s.Plan.CoreLengPos = v; break;
    case 6: wk.CoreWidthPos[z] = v; s.Plan.CoreWidthPos = v; break;
    default: break;
    }
}

EntryResult Cleared(ProjectRecord& wk, int z, DesignState& s, int k, Message m)
{
    EntryResult r;
    SetEntry(wk, z, s, k, 0);
    r.cleared = true;
    r.message = std::move(m);
    return r;
}

QString Feet(const units::Formatter& say, double v) { return say.length(units::Length::Feet(v)); }

Message F6(const units::Formatter& say, int M, int32_t L)
{
    return Error(" Core Length Error", QStringLiteral("There must be at least") + Feet(say, M)
                                           + QStringLiteral(" open area on either side.  The core length must be less than")
                                           + Feet(say, double(L) - 2.0 * M + 1) + QStringLiteral(". Please correct."));
}
Message F7(const units::Formatter& say, int M, int32_t L)
{
    return Error(" Notch Length Error", QStringLiteral("There must be at least") + Feet(say, M)
                                            + QStringLiteral(" open area.  The exclusion length must be less than")
                                            + Feet(say, double(L) - M + 1) + QStringLiteral(". Please correct."));
}
Message F10(const units::Formatter& say, int M, int32_t W)
{
    return Error(" Core Width Error", QStringLiteral("There must be at least") + Feet(say, M)
                                          + QStringLiteral(" open area on either side.   The core width must be less than")
                                          + Feet(say, double(W) - 2.0 * M + 1) + QStringLiteral(". Please correct."));
}
Message F11(const units::Formatter& say, int M, int32_t W)
{
    return Error(" Notch Width Error", QStringLiteral("There must be at least") + Feet(say, M)
                                           + QStringLiteral(" open area.   The exclusion width must be less than")
                                           + Feet(say, double(W) - M + 1) + QStringLiteral(". Please correct."));
}
Message F13(const units::Formatter& say, int M)
{
    return Error(" Core Position Error", QStringLiteral("The core length position must be at least") + Feet(say, M)
                                             + QStringLiteral(".  Please correct."));
}
Message F14(const units::Formatter& say, double limit)
{
    return Error(" Core Position Error", QStringLiteral("The core length position must be less than") + Feet(say, limit)
                                             + QStringLiteral(".  Please correct."));
}
Message F16(const units::Formatter& say, int M)
{
    return Error(" Core Position Error", QStringLiteral("The core width position must be at least") + Feet(say, M)
                                             + QStringLiteral(".  Please correct."));
}
Message F17(const units::Formatter& say, double limit)
{
    return Error(" Core Position Error", QStringLiteral("The core width position must be less than") + Feet(say, limit)
                                             + QStringLiteral(".  Please correct."));
}

} // namespace

QString EntryWords(int k, int16_t shape)
{
    const bool core = shape == store::ShapeCore;
    switch (k) {
    case 1: return QStringLiteral("room length");
    case 2: return QStringLiteral("room width");
    case 3: return core ? QStringLiteral("length of core area") : QStringLiteral("length of exclusion area");
    case 4: return core ? QStringLiteral("width of core area") : QStringLiteral("width of exclusion area");
    case 5: return QStringLiteral("length position of core area");
    case 6: return QStringLiteral("width position of core area");
    default: return {};
    }
}

QString FeetEntryPrompt(int k, int16_t shape, const units::Formatter& say)
{
    return QStringLiteral("Enter the ") + EntryWords(k, shape) + QLatin1Char(' ') + say.typedIn();
}

EntryResult CheckFeetEntry(ProjectRecord& wk, int z, int k, const QString& text, DesignState& s)
{
    return CheckFeetValue(wk, z, k, platform::Val(text), s);
}

namespace {

// The room's length (k 1) or width (k 2) of n feet; a width longer than the
// length swaps them.
EntryResult RoomSideEntry(ProjectRecord& wk, int z, int k, int32_t n)
{
    EntryResult r;
    const int32_t L = wk.RoomLeng[z];
    if (k == 1) {
        if (n == 0) {
            r.emptyBox = true;
            r.message = Info(QStringLiteral(" Enter the room length dimension before other data."));
            r.focusEntry = 1;  // the length is needed before anything else: the box keeps the focus
            return r;
        }
        wk.RoomLeng[z] = n;
        r.stored = true;
        return r;
    }
    if (n == 0) {
        r.emptyBox = true;
        r.message = Info(QStringLiteral(" Enter the room width dimension."));
        r.focusEntry = 2;
        return r;
    }
    if (n > L) {
        wk.RoomWidth[z] = L;
        wk.RoomLeng[z] = n;
        r.widthBox = platform::Format(L, QStringLiteral("###"));
        r.lengthBox = platform::Format(n, QStringLiteral("###"));
        r.message = Info(QStringLiteral(" The length and width dimensions have been switched."));
        r.stored = true;
        return r;
    }
    wk.RoomWidth[z] = n;
    r.stored = true;
    return r;
}

// The core's or notch's length (k 3) or width (k 4) of n feet, leaving the
// open space the design keeps.
EntryResult CutOutSizeEntry(ProjectRecord& wk, int z, int k, int32_t n, DesignState& s, const units::Formatter& say)
{
    EntryResult r;
    const int32_t L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    const int M = s.MinOpenFeet;
    const bool core = wk.RoomShape[z] == store::ShapeCore;
    const int r2 = core ? 2 * M : M;
    if (k == 3) {
        if (L <= 0)
            return Cleared(wk, z, s, k,
                           core ? Error(" Core Length Error",
                                        QStringLiteral("Enter the room length before the core length. Please correct."))
                                : Error(" Notch Length Error",
                                        QStringLiteral("Enter the room length before the exclusion length. Please correct.")));
        if (L - n >= r2) {
            SetEntry(wk, z, s, k, float(n));
            r.stored = true;
            return r;
        }
        return Cleared(wk, z, s, k, core ? F6(say, M, L) : F7(say, M, L));
    }
    if (W <= 0)
        return Cleared(wk, z, s, k,
                       core ? Error(" Core Width Error",
                                    QStringLiteral("Enter the room width before the core width. Please correct."))
                            : Error(" Notch Width Error",
                                    QStringLiteral("Enter the room width before the exclusion width. Please correct.")));
    if (W - n >= r2) {
        SetEntry(wk, z, s, k, float(n));
        r.stored = true;
        return r;
    }
    return Cleared(wk, z, s, k, core ? F10(say, M, W) : F11(say, M, W));
}

// The core's position along the length (k 5) or the width (k 6), n feet
// from the wall, the open space kept on both sides.
EntryResult CorePositionEntry(ProjectRecord& wk, int z, int k, int32_t n, DesignState& s, const units::Formatter& say)
{
    EntryResult r;
    const int32_t L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    const int M = s.MinOpenFeet;
    if (k == 5) {
        const float cl = wk.ExclLeng[z];
        if (cl <= 0 || L <= 0)
            return Cleared(wk, z, s, k, Error(" Core Length Error", QStringLiteral("Enter the core length before the core length position. Please correct.")));
        if (n < M) return Cleared(wk, z, s, k, F13(say, M));
        if (double(n) <= double(L) - double(cl) - M) {
            SetEntry(wk, z, s, k, float(n));
            r.stored = true;
            return r;
        }
        return Cleared(wk, z, s, k, F14(say, double(L) - double(cl) - M + 1));
    }
    const float cw = wk.ExclWidth[z];
    if (cw <= 0 || W <= 0) {
        EntryResult c = Cleared(wk, z, s, k, Error(" Core Width Error", QStringLiteral("Enter the core width before the core width position. Please correct.")));
        c.focusEntry = 3;
        return c;
    }
    if (n < M) return Cleared(wk, z, s, k, F16(say, M));
    if (double(n) <= double(W) - double(cw) - M) {
        SetEntry(wk, z, s, k, float(n));
        r.stored = true;
        return r;
    }
    return Cleared(wk, z, s, k, F17(say, double(W) - double(cw) - M + 1));
}

} // namespace

EntryResult CheckFeetValue(ProjectRecord& wk, int z, int k, double v, DesignState& s, const units::Formatter& say)
{
    EntryResult r;
    if (s.DimMethod != store::DimInFeet || k < 1 || k > 6) return r;
    const bool large = !(v < MaxDimensionFeet + 0.5);
    const bool negative = !large && platform::RoundHalfEven(v) < 0;
    if (large || negative) {
        if (k <= 2) {  // the stored length or width is kept, as for an empty box
            r.emptyBox = true;
            r.message = large ? TooLarge(say) : BelowZero(say);
            return r;
        }
        return Cleared(wk, z, s, k, large ? TooLarge(say) : BelowZero(say));
    }
    const int32_t n = int32_t(platform::RoundHalfEven(v));
    if (k <= 2) return RoomSideEntry(wk, z, k, n);
    if (k <= 4) return CutOutSizeEntry(wk, z, k, n, s, say);
    return CorePositionEntry(wk, z, k, n, s, say);
}

int PlanPictureHeight(int widthTwips, float L, float W)
{
    if (!(L > 0) || !(W > 0)) return 0;
    return int(platform::RoundHalfEven(double(widthTwips) * double(W) / double(L)));
}

int FeetFrameWidth(int16_t shape)
{
    switch (shape) {
    case store::ShapeRect:
    case store::ShapeLeftTriangle:
    case store::ShapeRightTriangle:
    case store::ShapePolygon: return 2175;  // its bounding length and width
    case store::ShapeCore: return 6555;
    default: return 4275;
    }
}

QString UpperEntryCaption(int16_t method)
{
    return method == store::DimFromDrawing ? QStringLiteral("Inch + Fraction") : QString();
}

QString LowerEntryCaption(int16_t method, const units::Formatter& say)
{
    return method == store::DimFromDrawing ? QStringLiteral("Inches = ") + say.UnitWord() : say.UnitWord();
}

QStringList AddSpkrItems()
{
    QStringList items;
    for (int n = 0; n <= 10; ++n) items << NumText(n);
    return items;
}

CloseResult CloseDimensions(ProjectRecord& wk, int z, DesignState& s)
{
    CloseResult r;
    const units::Formatter say = units::Formatter::Of(wk);
    bool complete = true;
    auto need = [&](double v, float& plan) {
        if (v <= 0) complete = false;
        else plan = float(v);
    };
    need(double(wk.RoomLeng[z]), s.Plan.RoomLeng);
    need(double(wk.RoomWidth[z]), s.Plan.RoomWidth);
    const int16_t shape = wk.RoomShape[z];
    const bool notch = shape >= store::ShapeUpperLeftNotch && shape <= store::ShapeLowerRightNotch;
    const bool core = shape == store::ShapeCore;
    if (notch || core) {
        need(wk.ExclLeng[z], s.Plan.ExclLeng);
        need(wk.ExclWidth[z], s.Plan.ExclWidth);
    }
    if (core) {
        need(wk.CoreLengPos[z], s.Plan.CoreLengPos);
        need(wk.CoreWidthPos[z], s.Plan.CoreWidthPos);
    }
    if (s.Plan.RoomLeng > 0 && s.Plan.RoomWidth > 0)
        r.pictureHeight = PlanPictureHeight(PlanPictureWidthTwips, s.Plan.RoomLeng, s.Plan.RoomWidth);
    if (!complete) {
        r.message = Error("Data Error", QStringLiteral("One or more of the required dimensions are missing. Please correct."));
        return r;
    }
    // A length or width changed after the notch or core was entered can leave
    // it outside the room: every value is tested again against the final size.
    const int32_t L = wk.RoomLeng[z], W = wk.RoomWidth[z];
    const int M = s.MinOpenFeet;
    auto fail = [&](int k, Message m) {
        SetEntry(wk, z, s, k, 0);
        r.clearedEntry = k;
        r.message = std::move(m);
        return r;
    };
    if (notch) {
        if (double(L) - wk.ExclLeng[z] < M) return fail(3, F7(say, M, L));
        if (double(W) - wk.ExclWidth[z] < M) return fail(4, F11(say, M, W));
    }
    if (core) {
        const double cl = wk.ExclLeng[z], cw = wk.ExclWidth[z];
        if (double(L) - cl < 2.0 * M) return fail(3, F6(say, M, L));
        if (double(W) - cw < 2.0 * M) return fail(4, F10(say, M, W));
        if (wk.CoreLengPos[z] < M) return fail(5, F13(say, M));
        if (wk.CoreLengPos[z] > double(L) - cl - M) return fail(5, F14(say, double(L) - cl - M + 1));
        if (wk.CoreWidthPos[z] < M) return fail(6, F16(say, M));
        if (wk.CoreWidthPos[z] > double(W) - cw - M) return fail(6, F17(say, double(W) - cw - M + 1));
    }
    r.complete = true;
    return r;
}

// ---- dimensions from a scaled drawing ------------------------------------

QString FractionName(int j)
{
    static const char* names[16] = {"0",   "1/16", "1/8",  "3/16", "1/4",  "5/16", "3/8",   "7/16",
                                    "1/2", "9/16", "5/8",  "11/16", "3/4", "13/16", "7/8", "15/16"};
    if (j < 1 || j > 16) return {};
    return QString::fromLatin1(names[j - 1]);
}

float FractionValue(int j)
{
    if (j < 1 || j > 16) return 0;
    return float(j - 1) / 16.0f;
}

QString NearestFraction(float inches)
{
    const double w = std::floor(double(inches));
    const float f = float(double(inches) - w);
    for (int j = 1; j <= 15; ++j) {
        const float mid = (FractionValue(j) + FractionValue(j + 1)) / 2.0f;
        if (mid >= f) return FractionName(j);
    }
    return FractionName(16);
}

QString InchesToText(float inches)
{
    double w = std::floor(double(inches));
    if (!std::isfinite(w)) w = 0;
    return NumText(w).trimmed() + QStringLiteral(" ") + NearestFraction(inches);
}

void UpdateReferenceTotal(const ProjectRecord& wk, DesignState& s) { s.RefTotalInches = wk.RefFraction + wk.RefInches; }

bool ApplyDrawingScale(const ProjectRecord& wk, DesignState& s)
{
    if (!(wk.RefFeet > 0) || !(s.RefTotalInches > 0)) return false;
    s.FeetPerInch = float(platform::RoundHalfEven(double(wk.RefFeet) / double(s.RefTotalInches), 6));
    s.InchesPerFoot = float(platform::RoundHalfEven(double(s.RefTotalInches) / double(wk.RefFeet), 6));
    return true;
}

ReferenceFeetResult SetReferenceFeet(ProjectRecord& wk, const QString& text)
{
    ReferenceFeetResult r;
    const double v = platform::Val(text);
    if (!(v < MaxDimensionFeet + 0.5)) {
        r.message = Error("Data Error", QStringLiteral("The reference length cannot be more than 9999 feet. Please correct."));
        return r;
    }
    const double n = platform::RoundHalfEven(v);
    if (n <= 0) return r;
    wk.RefFeet = float(n);
    r.stored = true;
    return r;
}

QString ReferenceInchesText(const DesignState& s) { return platform::Format(s.RefTotalInches, QStringLiteral("#0.0000")); }

void ClearFractions(DesignState& s)
{
    for (int k = 1; k <= 6; ++k) s.EntryFraction[k] = 0;
}

void ResetInchEntry(DesignState& s, int k)
{
    s.EntryInches[k] = 0;
    s.EntryWhole[k] = 0;
    s.EntryFraction[k] = 0;
}

QString TypeEntryInches(DesignState& s, int k, const QString& text)
{
    double v = platform::RoundHalfEven(platform::Val(text));
    if (!std::isfinite(v) || std::fabs(v) > 1e9) v = 1e9;  // far beyond any room; the check refuses it
    s.EntryWhole[k] = float(v);
    s.EntryInches[k] = s.EntryFraction[k] + s.EntryWhole[k];
    return platform::Format(s.EntryInches[k], QStringLiteral("##0.0000"));
}

QString ChooseEntryFraction(DesignState& s, int k, int item)
{
    s.EntryFraction[k] = FractionValue(item + 1);
    s.EntryInches[k] = s.EntryWhole[k] + s.EntryFraction[k];
    return platform::Format(s.EntryInches[k], QStringLiteral("#0.0000"));
}

namespace {

QString InchWords(int k, int16_t shape, bool fraction)
{
    const bool core = shape == store::ShapeCore;
    switch (k) {
    case 1: return QStringLiteral("overall room length");
    case 2: return QStringLiteral("overall room width");
    case 3: return core ? QStringLiteral("length of core area") : QStringLiteral("length of excluded area");
    case 4: return core ? QStringLiteral("width of core area") : QStringLiteral("width of excluded area");
    case 5: return QStringLiteral("length position of core area");
    case 6: return fraction ? QStringLiteral("width postion of core area") : QStringLiteral("width position of core area");
    default: return {};
    }
}

} // namespace

QString InchEntryPrompt(int k, int16_t shape)
{
    return QStringLiteral("Enter the ") + InchWords(k, shape, false)
           + QStringLiteral(" in whole inches.  Add fractions in adjacent box.");
}

QString FractionEntryPrompt(int k, int16_t shape)
{
    return QStringLiteral("Choose the fractional inches for the ") + InchWords(k, shape, true)
           + QStringLiteral(" from the list. ");
}

EntryResult CheckInchEntry(ProjectRecord& wk, int z, int k, InchRoute route, DesignState& s)
{
    EntryResult r;
    if (k < 1 || k > 6) return r;
    const bool whole = route == InchRoute::WholeInches;
    const float ftSingle = s.EntryInches[k] * s.FeetPerInch;
    auto reject = [&](std::optional<Message> m) {
        SetEntry(wk, z, s, k, 0);
        ResetInchEntry(s, k);
        r.cleared = true;
        r.message = std::move(m);
        return r;
    };
    if (!(double(ftSingle) < MaxDimensionFeet + 0.5))
        return reject(Error("Data Error", QStringLiteral("A dimension cannot be more than 9999 feet (")
                                              + InchesToText(float(MaxDimensionFeet) * s.InchesPerFoot)
                                              + QStringLiteral(" inches). Please correct.")));
    const double ftRounded = platform::RoundHalfEven(ftSingle);
    if (ftRounded < 0) return reject(BelowZero(units::Formatter::Of(wk)));
    const int16_t ft = int16_t(ftRounded);
    r.feet = ft;
    const float I = s.InchesPerFoot;
    const int M = s.MinOpenFeet;
    const bool core = wk.RoomShape[z] == store::ShapeCore;
    const float rr = float(core ? 2 * M : M);
    auto T = [&](int j) { return s.EntryInches[j]; };
    auto store = [&]() {
        SetEntry(wk, z, s, k, float(ft));
        r.stored = true;
        return r;
    };
    const QString mStr = NumText(core ? 2 * M : M);
    switch (k) {
    case 1: return store();
    case 2:
        if (T(2) > T(1))
            return reject(Error("Data Error", whole ? QStringLiteral("The room width is greater than the length. It must be smaller. Please switch the inputs.")
                                                    : QStringLiteral("The room width is greater than the length. It must be smaller. Please switch inputs.")));
        return store();
    case 3: {
        const float room = T(1) - T(3);
        if (rr * I > room) {
            const QString limit = InchesToText(T(1) - rr * I);
            if (whole)
                return reject(Error(" Notch Error", QStringLiteral("There must to be at least") + mStr
                                                        + (core ? QStringLiteral(" feet open area. The core length must be less than or equal to ")
                                                                : QStringLiteral(" feet open area. The exclusion length must be less than or equal to "))
                                                        + limit + QStringLiteral(" inches. Please correct.")));
            return reject(Error(core ? " Core Length Error" : " Notch Length Error",
                                QStringLiteral(" There must be at least") + mStr
                                    + (core ? QStringLiteral(" feet open area.  The core length must be less than or equal to ")
                                            : QStringLiteral(" feet open area.  The exclusion length must be less than or equal to "))
                                    + limit + QStringLiteral(" inches. Correct.")));
        }
        return store();
    }
    case 4: {
        const float room = T(2) - T(4);
        if (rr * I > room) {
            if (!whole) return reject(std::nullopt);
            const QString limit = InchesToText(T(2) - rr * I);
            return reject(Error(" Notch Error", QStringLiteral("There must to be at least") + mStr
                                                    + (core ? QStringLiteral(" feet open area.  The core width must be less than or equal to ")
                                                            : QStringLiteral(" feet open area.  The exclusion width must be less ttan or equal to "))
                                                    + limit + QStringLiteral(" inches. Please correct.")));
        }
        store();
        if (whole && !core) r.note = QStringLiteral("Press CLOSE when done.");
        return r;
    }
    case 5:
        if (float(M) * I > T(5))
            return reject(Error(" Core Position Error", QStringLiteral("The length position must be at least") + NumText(M)
                                                            + QStringLiteral(" feet. Please correct.")));
        if (I * float(double(wk.RoomLeng[z]) - M) > T(5) + T(3)) return store();
        return reject(Error(" Core Position Error", QStringLiteral("The length position must be less than ")
                                                        + NumText(double(wk.RoomLeng[z]) - double(wk.ExclLeng[z]) - M)
                                                        + QStringLiteral(" feet. Please correct.")));
    default:
        if (float(M) * I > T(6))
            return reject(Error(" Core Postion Error", QStringLiteral("The width position must be at least") + NumText(M)
                                                           + QStringLiteral(" feet. Please correct.")));
        if (I * float(double(wk.RoomWidth[z]) - M) > T(6) + T(4)) return store();
        return reject(Error(" Core Position Error", QStringLiteral("The width position must be less than ")
                                                        + NumText(double(wk.RoomWidth[z]) - double(wk.ExclWidth[z]) - M)
                                                        + QStringLiteral(" feet. Pleae correct.")));
    }
}

} // namespace arrays
