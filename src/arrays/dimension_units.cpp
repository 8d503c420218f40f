#include "arrays/dimension_units.h"

#include "store/store.h"

namespace arrays {

double StoredEntryFeet(const store::ProjectRecord& wk, int z, int k)
{
    switch (k) {
    case 1: return wk.RoomLeng[z];
    case 2: return wk.RoomWidth[z];
    case 3: return wk.ExclLeng[z];
    case 4: return wk.ExclWidth[z];
    case 5: return wk.CoreLengPos[z];
    case 6: return wk.CoreWidthPos[z];
    default: return 0;
    }
}

QString DimensionBoxText(const store::ProjectRecord& wk, int z, int k, units::System sys, const units::Notation& n)
{
    const double feet = StoredEntryFeet(wk, z, k);
    return feet == 0 ? QString() : units::LengthBoxText(feet, sys, n);
}

EntryResult CheckLengthEntry(store::ProjectRecord& wk, int z, int k, const QString& text, DesignState& s,
                             units::System sys, const units::Notation& n)
{
    if (sys == units::System::Imperial) return CheckFeetEntry(wk, z, k, text, s);
    if (s.DimMethod != store::DimInFeet || k < 1 || k > 6) return {};
    const units::LengthEntry e = units::ReadMetres(text, n);
    if (!e.ok) {
        // Nothing is stored; the box is emptied as for a length out of range.
        EntryResult r;
        r.emptyBox = true;
        r.message = platform::Message{e.message, QStringLiteral("Data Error"), platform::Buttons::Ok,
                                      platform::Icon::Critical};
        if (k <= 2) r.focusEntry = k;  // the room's length and width are needed: the box keeps the focus
        return r;
    }
    EntryResult r = CheckFeetValue(wk, z, k, e.feet, s, units::Formatter(sys, n));
    if (r.lengthBox) r.lengthBox = DimensionBoxText(wk, z, 1, sys, n);
    if (r.widthBox) r.widthBox = DimensionBoxText(wk, z, 2, sys, n);
    // The box shows the length as designed (whole feet), which may differ
    // from what was typed by up to half a foot.
    if (r.stored && !r.lengthBox) r.entryBox = DimensionBoxText(wk, z, k, sys, n);
    return r;
}

QString LengthEntryPrompt(int k, int16_t shape, units::System sys)
{
    return FeetEntryPrompt(k, shape, units::Formatter(sys));
}

QString LengthBoxKeys(units::System sys)
{
    return sys == units::System::Metric ? QStringLiteral("0123456789.,") : QStringLiteral("0123456789");
}

QString LengthBoxCaption(units::System sys)
{
    return units::Formatter(sys).UnitWord();
}

QString DimensionsNote(units::System sys)
{
    return QStringLiteral("Enter room length and width in ") + units::Formatter(sys).unitWord() + QStringLiteral(".");
}

QString TypedMethodCaption(units::System sys) { return QStringLiteral("In ") + units::Formatter(sys).UnitWord(); }

} // namespace arrays
