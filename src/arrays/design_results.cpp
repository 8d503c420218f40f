#include "arrays/design_results.h"

#include <cmath>

#include "units/quantities.h"
#include "units/units.h"

#include "arrays/array_layout.h"
#include "arrays/sub_arrays.h"
#include "config/zoning_rules.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/shared.h"
#include "store/room_outline.h"

namespace arrays {

using platform::NumText;
using store::ProjectRecord;

CountWords WordsFor(int count)
{
    // Only exactly 1 is singular; a count of 0 takes the plural words.
    if (count == 1)
        return {QStringLiteral(" is "), QStringLiteral(" it "), QStringLiteral(" row "), QStringLiteral(" speaker "),
                QStringLiteral(" column ")};
    return {QStringLiteral(" are "), QStringLiteral(" them "), QStringLiteral(" rows "), QStringLiteral(" speakers "),
            QStringLiteral(" columns ")};
}

QString KindWord(int16_t function)
{
    using namespace config::zoning;
    switch (function) {
    case store::FuncMaskingOnly: return QStringLiteral(" masking");
    case store::FuncMaskingPage: return QStringLiteral(" masking + paging");
    // Both paging functions share one word, and any function not listed adds nothing.
    case store::FuncPlenumPage:
    case store::FuncCeilingPage: return QStringLiteral(" paging");
    default: return {};
    }
}

// NumText leaves a leading blank, and trimmed removes it, so 7 reads "7".
QString PlainNum(double v) { return NumText(v).trimmed(); }

QString ModelSentence(const ProjectRecord& wk, const store::ProductCatalogue& cat, int z)
{
    // For this system type the model is fixed and the catalogue is not read.
    if (wk.SystemType == store::SysRaveVezudu2) return QStringLiteral("The RZ3465-28FW has been chosen.");
    const int row = wk.ZoneSpkrModel[z];
    // A zone without a model row names none rather than a wrong one.
    if (!decltype(cat.SpkrTable)::inRange(row)) return QStringLiteral("The speaker has been chosen.");
    return QStringLiteral("The ") + cat.SpkrTable[row].model + QStringLiteral(" has been chosen.");
}

namespace {

// A line's words follow its own count: a single column or row has no
// spacing to give ("There is 1 row. Edges are ..."), more read as always.
QString Ft(const units::Formatter& say, double feet) { return say.length(units::Length::Feet(feet), units::form::SpacedFt); }

QString LengthLine(const CountWords& w, const SubArray& a, const units::Formatter& say)
{
    if (a.LengCount == 1)
        return QStringLiteral("Length: There is 1 column. Edges are") + Ft(say, a.LengEnd) +
               QStringLiteral(". from walls.");
    // With 3 columns the line gives the plural words, the count, the spacing and the edge
    // distance, both lengths in the project's units through the Formatter.
    return QStringLiteral("Length: There") + w.verb + NumText(a.LengCount) + w.column + Ft(say, a.LengSpacing)
           + QStringLiteral(".") + QStringLiteral(" apart. Edges are") + Ft(say, a.LengEnd) + QStringLiteral(".")
           + QStringLiteral(" from walls.");
}

QString WidthLine(const CountWords& w, const SubArray& a, const units::Formatter& say)
{
    if (a.WidthCount == 1)
        return QStringLiteral(" Width: There is 1 row. Edges are") + Ft(say, a.WidthEnd) +
               QStringLiteral(". from walls.");
    return QStringLiteral(" Width: There") + w.verb + NumText(a.WidthCount) + w.row + Ft(say, a.WidthSpacing)
           + QStringLiteral(".") + QStringLiteral(" apart. Edges are") + Ft(say, a.WidthEnd) + QStringLiteral(".")
           + QStringLiteral(" from walls.");
}

QString PlacementSentence(const ProjectRecord& wk, int z, const CountWords& w, int count, int16_t function,
                          const units::Formatter& say)
{
    QString arrayWord, placement;
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling:
        if (function >= store::FuncCeilingPage) return {};
        // PlenumHalfToOne, or PlenumOverSix with ModelOnTiles, attaches the speakers to the
        // ceiling frame; any other depth places them 6 to 8 in above it.
        if (wk.ZonePlenumDepth[z] == store::PlenumHalfToOne
            || (wk.ZonePlenumDepth[z] == store::PlenumOverSix && wk.ZoneSpkrModel[z] == store::ModelOnTiles)) {
            arrayWord = QStringLiteral(" array");
            placement = QStringLiteral(" facing up, attached to the suspended ceiling frame. ");
        } else {
            arrayWord = QStringLiteral(" array ");
            placement = QStringLiteral(" facing up, ")
                        + say.range(units::Length::Inches(6), units::Length::Inches(8), QStringLiteral(" to "),
                                    units::form::ShortInches)
                        + QStringLiteral(" above the suspended ceiling  ");
        }
        break;
    case store::LocOpenCeiling:
        arrayWord = QStringLiteral(" array");
        // The open ceiling height is the zone's hang height, held in feet.
        placement = QStringLiteral("facing up, about") + say.length(units::Length::Feet(wk.ZoneHangHeight[z]))
                    + QStringLiteral(" high and painted to match the ceiling. ");
        break;
    case store::LocUnderFloor:
        arrayWord = QStringLiteral(" array");
        placement = QStringLiteral("on the structural floor facing up. ");
        break;
    case store::LocInCeiling:
        arrayWord = QStringLiteral(" array");
        placement = QStringLiteral("face down in the suspended ceiling.");
        break;
    default:
        return {};
    }
    return QStringLiteral("There") + w.verb + NumText(count) + arrayWord + KindWord(function) + w.speaker
           + QStringLiteral(". Place ") + w.pronoun + placement;
}

} // namespace

std::optional<int16_t> ZoneMaximum(ProjectRecord& wk, int z)
{
    // One-, two- and multi-zone systems take their maximum from the small-system table, and a
    // large system takes it from the project tap. No other system type has a maximum, so no check
    // applies to it.
    switch (wk.SystemType) {
    case store::SysOneZone:
    case store::SysTwoZone:
    case store::SysMultiZone: {
        // A copy: the zone's own tap stays as it is. A tap of 0 is the
        // default tap, and 1 when there is none either.
        int16_t tap = store::EffectiveTap(wk.ZoneTap[z]);
        return store::MaxSmallZoneSpkrs(wk.SystemType, wk.SmallGenOption, tap, int16_t(z));
    }
    case store::SysLarge:
        return store::MaxZoneSpkrs(wk.ProjectTap);
    default:
        return std::nullopt;
    }
}

platform::Message MaximumMessage(const ProjectRecord& wk, int16_t count, int16_t maximum, int16_t caller)
{
    QString phrase;
    // The zone phrase follows the system and the caller. A large system or an unlisted caller says
    // "this zone". Multi-zone callers are numbered from CallerMultiZoneFirst, so
    // CallerMultiZoneFirst + 2 reads Zone 3.
    if (wk.SystemType == store::SysLarge) phrase = QStringLiteral(" for this zone.");
    else if (caller == store::CallerSystemSize || caller == store::CallerTwoZoneFirst)
        phrase = QStringLiteral(" for Zone 1 of the small system.");
    else if (caller == store::CallerTwoZoneSecond) phrase = QStringLiteral(" for Zone 2 of the small system.");
    else if (caller >= store::CallerMultiZoneFirst && caller <= store::CallerMultiZoneLast)
        phrase = QStringLiteral(" for Zone") + NumText(caller - store::CallerMultiZoneFirst + 1)
                 + QStringLiteral(" of the small system.");
    else phrase = QStringLiteral(" for this zone.");
    // PlainNum drops the blank before the count that opens the text, while NumText keeps the blank
    // after "maximum of".
    QString text = PlainNum(count) + QStringLiteral(" speakers are more than the maximum of") + NumText(maximum) + phrase;
    // A project tap of 2 adds the advice to drop to the 1 watt tap.
    if (wk.ProjectTap == 2)
        text += QStringLiteral("\nReduce the speaker tap setting to 1 Watt. It will double the number of speakers for the zone.");
    text += QStringLiteral("\n Press Yes to allow overage, or press No and then CANCEL.");
    return {text, QStringLiteral(" Speaker Maximum Exceeded"), platform::Buttons::YesNo, platform::Icon::None};
}

static units::Length WireLength(const store::ProjectRecord& wk)
{
    const double ft = double(wk.ZoneWireLeng);
    // A metric project hands the unrounded feet to the Formatter; in feet, 10.126 ft becomes 10.13
    // ft.
    if (units::ProjectSystem(wk) == units::System::Metric) return units::Length::Feet(ft);
    return units::Length::Feet(std::round(ft * 100.0) / 100.0);
}

DesignResults ShowDesignResults(ProjectRecord& wk, const store::ProductCatalogue& cat, int z,
                                const store::ArrayHandoff& handoff, DesignState& s)
{
    DesignResults r;
    const units::Formatter say = units::Formatter::Of(wk);
    r.density = DensityButtonsFor(wk, z, s.module->SpacingOffset);
    // The designer's count is taken from ZoneArraySpkrs here, and every sentence below uses it.
    s.ArraySpkrCount = wk.ZoneArraySpkrs[z];
    const int count = s.ArraySpkrCount;
    const int16_t function = ZoneFunction(wk, z);
    const CountWords w = WordsFor(count);
    r.panelCaption = QStringLiteral("Design Results");

    const SubArray A = GetSub(wk, z, SubId::A);
    const SubArray B = GetSub(wk, z, SubId::B);
    const int16_t shape = wk.RoomShape[z];
    auto notch = [&](const char* f1, const char* f2) {
        r.fram1Caption = QString::fromLatin1(f1);
        r.fram2Visible = true;
        r.fram2Caption = QString::fromLatin1(f2);
        r.lines[1] = LengthLine(w, A, say);
        r.lines[2] = WidthLine(w, A, say);
        r.lines[3] = LengthLine(w, B, say);
        r.lines[4] = WidthLine(w, B, say);
    };
    switch (shape) {
    case store::ShapeRect:
        r.fram1Caption = QStringLiteral("Rectangular Room Array");
        r.lines[1] = LengthLine(w, A, say);
        r.lines[2] = WidthLine(w, A, say);
        break;
    case store::ShapeUpperLeftNotch: notch("Lower Section Array", "Upper Right Section Array"); break;
    case store::ShapeUpperRightNotch: notch("Lower Section Array", "Upper Left Section Array"); break;
    case store::ShapeLowerLeftNotch: notch("Upper Section Array", "Lower Right Section Array"); break;
    case store::ShapeLowerRightNotch: notch("Upper Section Array", "Lower Left Section Array"); break;
    case store::ShapeLeftTriangle:
        r.fram1Caption = QStringLiteral("Triangular Room Array");
        r.lines[1] = QStringLiteral("Length: Speakers are ") + Ft(say, A.LengSpacing) + QStringLiteral(".")
                     + QStringLiteral(" apart. Edges are") + Ft(say, A.LengEnd) + QStringLiteral(".")
                     + QStringLiteral(" from walls.");
        r.lines[2] = QStringLiteral(" Width: Speakers are ") + Ft(say, A.WidthSpacing) + QStringLiteral(".")
                     + QStringLiteral(" apart. Edges are") + Ft(say, A.WidthEnd) + QStringLiteral(".")
                     + QStringLiteral(" from walls.");
        break;
    case store::ShapePolygon:
        // the grid over the outline's bounding box, clipped to its walls
        r.fram1Caption = QStringLiteral("Room Outline Array");
        r.lines[1] = LengthLine(w, A, say);
        r.lines[2] = WidthLine(w, A, say);
        break;
    case store::ShapeCore:
        r.fram1Caption = QStringLiteral("Rectangular Room with Core Array");
        // Core rooms give fixed text and use neither sub-array.
        r.lines[1] = QStringLiteral("Length: There are four sub-arrays with variable length spacings.");
        r.lines[2] = QStringLiteral(" Width: There are four sub-arrays with variable width spacings.");
        break;
    default:
        break;
    }

    // The model's sentence and the placement's, a blank between them.
    const QString placement = PlacementSentence(wk, z, w, count, function, say);
    r.lines[5] = ModelSentence(wk, cat, z) + (placement.isEmpty() ? QString() : QStringLiteral(" ") + placement);
    if (count >= 1)
        // a length typed in metres is held in feet: in feet it is shown to the hundredth
        r.lines[6] = QStringLiteral("Estimated length of zone wiring at") + say.length(WireLength(wk))
                     + QStringLiteral(" per speaker is ")
                     + say.length(units::Length::Feet(s.WireEstimate), units::form::PlainFeet);
    wk.ZoneArea[z] = RoomArea(wk, z);
    r.lines[7] = RoomAreaLine(wk.ZoneArea[z], say);

    // The check runs only for locations below LocInCeiling and only when a window handed the zone
    // over; otherwise neither the box nor the note is set.
    if (wk.ZoneSpkrLocation[z] < store::LocInCeiling && handoff.ArrayReturn != store::ReturnIdle) {
        const std::optional<int16_t> max = ZoneMaximum(wk, z);
        // A count equal to the maximum passes. The note is set only when no box is shown, which
        // includes a system with no maximum.
        if (max && count > *max) r.maximum = MaximumMessage(wk, int16_t(count), *max, handoff.ArrayCaller);
        else r.note = QStringLiteral("Press DONE to save and exit , or CANCEL to exit without saving data.");
    }
    return r;
}

} // namespace arrays
