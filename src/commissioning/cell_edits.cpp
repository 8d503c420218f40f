/*
 * Turns each edit made in the Commissioning window into a change of the Commissioning data and an
 * EditOutcome that tells the window what to show. Each rule reads the typed text, with
 * ReadTypedNumber or the band readers of commissioning_edit, checks it against the data's limits,
 * and writes to the data only when it passes. A refused edit still asks for a refresh, so the
 * boxes go back to the values kept. Indexes into c.locations are checked with ValidIndex before
 * use, and AddLocation and RemoveLocation move the caller's current index through its reference.
 */
#include "commissioning/cell_edits.h"

#include <QLocale>
#include <cmath>

#include "acoustics/speech_privacy.h"
#include "commissioning/commissioning_edit.h"

namespace commissioning {

namespace {
const QString Title = QStringLiteral("Commissioning");

platform::Message Note(const QString& text, const QString& title = Title)
{
    return platform::Message{text, title};
}

// Unlike Note, it carries an Ok button and the exclamation icon; it is used where a whole paste or
// import fails, and for the merge's notes.
platform::Message Warning(const QString& text, const QString& title)
{
    return platform::Message{text, title, platform::Buttons::Ok, platform::Icon::Exclamation};
}

// Every accepted edit and most refused ones end here: the refresh shows the data again, so a
// refused value typed in a box is replaced by the one kept.
EditOutcome Refreshed(std::optional<platform::Message> before = std::nullopt)
{
    EditOutcome o;
    o.before = std::move(before);
    o.refresh = true;
    return o;
}

bool ValidIndex(const Commissioning& c, int i) { return i >= 0 && i < int(c.locations.size()); }
} // namespace

// The user's locale is tried first, then C notation, so "12,5" in a comma-decimal locale and
// "12.5" anywhere both read as 12.5; range checks are left to the callers.
std::optional<double> ReadTypedNumber(const QString& text)
{
    bool ok = false;
    double v = QLocale().toDouble(text, &ok);
    if (!ok) v = QLocale::c().toDouble(text, &ok);
    if (!ok) return std::nullopt;
    return v;
}

// Works on a copy, so a refused pair leaves c.tolerance exactly as it was.
EditOutcome EditTolerance(Commissioning& c, const QString& bandText, const QString& dbaText)
{
    Tolerance t = c.tolerance;
    const std::optional<double> band = ReadTypedNumber(bandText), dba = ReadTypedNumber(dbaText);
    if (band) t.bandDb = *band;
    if (dba) t.dba = *dba;
    // ToleranceError judges the pair only when both boxes read as numbers; for example a band box
    // of "0" reads, but is refused because the band tolerance must be above 0.
    const QString why = band && dba ? ToleranceError(t) : QStringLiteral("The tolerance must be a number of dB.");
    if (!why.isEmpty()) return Refreshed(Note(why));  // back to the values kept
    c.tolerance = t;
    return Refreshed();
}

EditOutcome EditLocationCell(Commissioning& c, int index, int column, const QString& text, const QString& other,
                             units::System system)
{
    // An unknown index gives an empty outcome: no message and no refresh. Columns other than 0, 1,
    // 2, 10 and 11 change nothing but still refresh.
    if (!ValidIndex(c, index)) return {};
    Location& l = c.locations[size_t(index)];
    if (column == 0) {
        if (text.isEmpty()) return Refreshed(Note(QStringLiteral("A test location needs a name.")));
        l.name = text;
    } else if (column == 1 || column == 2) {
        // value_or(0) only fills the copy; unreadable text gets the not-a-number note, and a
        // number goes through acoustics::TalkerError before the talker is stored.
        const std::optional<double> v = ReadTypedNumber(text);
        acoustics::Talker t = l.talker;
        (column == 1 ? t.distanceM : t.speechLossDb) = v.value_or(0);
        const QString why = v ? acoustics::TalkerError(t) : QStringLiteral("\"%1\" is not a number.").arg(text);
        if (!why.isEmpty()) return Refreshed(Note(why));
        l.talker = t;
    } else if (column == 10 || column == 11) {
        // The position on the zone's plan: both boxes empty, not located.
        if (text.isEmpty() && other.isEmpty()) {
            l.located = false;
            // A location that is not placed keeps both coordinates at 0.
            l.xFt = l.yFt = 0;
        } else {
            // an emptied box beside a filled one is the plan's 0
            const std::optional<double> v = text.isEmpty() ? std::optional<double>(0) : ReadTypedNumber(text);
            // The 1e6 bound is in the units typed. PositionTypedInFeet then turns metres into
            // feet, so in metric a typed 3 is stored as about 9.84 ft.
            if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e6)
                return Refreshed(Note(QStringLiteral("The position is a number of %1 on the zone's plan.")
                                          .arg(units::LengthUnitWord(system))));
            l.located = true;
            (column == 10 ? l.xFt : l.yFt) = PositionTypedInFeet(*v, system);
        }
    }
    return Refreshed();
}

EditOutcome EditBandCell(Commissioning& c, int zone, int round, int current, int row, int column, const QString& text)
{
    // Row and column out of range return an empty outcome; the column bound is the number of bands
    // in a Spectrum.
    if (row < 0 || row > 1 || column < 0 || column >= int(Spectrum{}.size())) return {};
    double v = 0;
    bool notValid = false;  // a measured level typed with the meter's "*"
    // Row 0 uses ReadBandLevel, so a target typed with "*" is refused as not a number; only row 1
    // accepts the mark.
    const QString why = row == 0 ? ReadBandLevel(text, v) : ReadMeasuredLevel(text, v, notValid);
    if (!why.isEmpty())
        return Refreshed(Note(QStringLiteral("%1 Hz: ").arg(acoustics::NominalCentres[size_t(column)]) + why));
    if (row == 0) {
        // The loop keeps the last match, which is the only one because targets hold each zone at
        // most once.
        Target* t = nullptr;
        for (Target& x : c.targets)
            if (x.zone == zone) t = &x;
        if (!t) {
            Target fresh;
            fresh.zone = zone;
            // For example, typing 45 at 1 kHz in a zone with no target gives a target of 45 dB in
            // all bands.
            fresh.bands.fill(v);  // a new target starts flat at the first level typed
            c.targets.push_back(fresh);
            t = &c.targets.back();
        }
        t->bands[size_t(column)] = v;
    } else if (ValidIndex(c, current)) {
        Reading& r = c.locations[size_t(current)].readingFor(round);
        r.bands[size_t(column)] = v;
        r.notValid[size_t(column)] = notValid;
    }
    return Refreshed();
}

EditOutcome AddLocation(Commissioning& c, int zone, int& current)
{
    // The limit is checked before anything is added, so a refused add leaves the data and current
    // unchanged and shows no refresh.
    if (int(c.locations.size()) >= MaxLocations) {
        EditOutcome o;
        o.before = Note(QStringLiteral("A project keeps at most %1 test locations.").arg(MaxLocations));
        return o;
    }
    int inZone = 0;
    for (const Location& x : c.locations) inZone += x.zone == zone ? 1 : 0;
    Location l;
    l.zone = zone;
    // The number counts the zone's existing locations, so a zone holding two gets "Location 3".
    l.name = QStringLiteral("Location %1").arg(inZone + 1);
    c.locations.push_back(l);
    current = int(c.locations.size()) - 1;
    return Refreshed();
}

std::optional<platform::Message> RemoveLocationQuestion(const Commissioning& c, int current)
{
    if (!ValidIndex(c, current)) return std::nullopt;
    return platform::Message{
        QStringLiteral("Remove the test location \"%1\" and all its readings?").arg(c.locations[size_t(current)].name),
        Title, platform::Buttons::YesNo};
}

EditOutcome RemoveLocation(Commissioning& c, int& current)
{
    if (!ValidIndex(c, current)) return {};
    // Erasing shifts every later index down by one, so current is set to -1 rather than kept.
    c.locations.erase(c.locations.begin() + current);
    current = -1;
    return Refreshed();
}

EditOutcome PasteLevels(Commissioning& c, int zone, int round, int current, const QString& text)
{
    const QString title = QStringLiteral("Paste");
    EditOutcome o;
    const platform::Outcome<Paste> read = ParsePaste(text);
    // A paste that does not parse changes nothing and is not followed by a refresh.
    if (!read) {
        o.before = Warning(QStringLiteral("Nothing was pasted.\n\n") + read.Why(), title);
        return o;
    }
    const Paste& p = *read;
    if (p.unnamed) {
        // Unnamed levels need a selected location; without one the paste stops before the named
        // rows are merged.
        if (!ValidIndex(c, current)) {
            o.before = Note(QStringLiteral("Select the test location the levels are for, or paste rows that begin "
                                           "with the location's name."),
                            title);
            return o;
        }
        Reading& r = c.locations[size_t(current)].readingFor(round);
        r.bands = *p.unnamed;
        r.notValid = p.unnamedNotValid;
    }
    // Unnamed levels are already written when the merge runs, so a merge refused for the location
    // limit still leaves them in place and the refresh shows them.
    const MergeResult r = MergeMeasurements(c, zone, round, p.named);
    if (!r) o.before = Note(r.Why(), title);
    o.refresh = true;
    if (r && !r->note.isEmpty()) o.after = Warning(r->note, title);
    return o;
}

EditOutcome ImportMeasurements(Commissioning& c, int zone, int round, const acoustics::MeasurementRead& read)
{
    const QString title = QStringLiteral("Import Measurements");
    EditOutcome o;
    // A file that could not be read, or a merge refused for the location limit, stops here with no
    // refresh and no change.
    if (!read) {
        o.before = Warning(QStringLiteral("The measurement file was not imported.\n\n") + read.Why(), title);
        return o;
    }
    const MergeResult r = MergeMeasurements(c, zone, round, *read);
    if (!r) {
        o.before = Warning(r.Why(), title);
        return o;
    }
    o.refresh = true;  // before the status, which the refresh fills with the zone's counts
    o.status = QStringLiteral("Round %1: %2 location(s) added, %3 updated.").arg(round).arg(r->added).arg(r->updated);
    if (!r->note.isEmpty()) o.after = Warning(r->note, title);
    return o;
}

} // namespace commissioning
