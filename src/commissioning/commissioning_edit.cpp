/*
 * Reads and writes the text forms of commissioning levels, parses pasted spreadsheet rows, merges
 * measured locations into a round, and formats captions, positions and corrections. A band level's
 * text may end in "*", the meter's not-valid mark; the readers strip it and MeasuredLevelText
 * writes it back. ParsePaste yields named and unnamed rows, and the named ones go to
 * MergeMeasurements. It finds or creates locations by name within the zone and writes each round's
 * reading through Location::readingFor. It checks the location limit before any change.
 */
#include "commissioning/commissioning_edit.h"

#include "units/quantities.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace commissioning {

namespace {

// Unlike ReadTypedNumber, this trims the text, tries C notation before the user's locale, and
// refuses infinite and NaN results.
bool readNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok) v = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool isHeader(const QStringList& fields)
{
    // Only the last BandCount cells are compared with the nominal centres, so a header row with or
    // without a name column before them is recognised.
    const int first = int(fields.size()) - BandCount;
    if (first < 0) return false;
    for (int i = 0; i < BandCount; ++i)
        if (fields[first + i].trimmed() != QString::number(acoustics::NominalCentres[i])) return false;
    return true;
}

} // namespace

QString ReadBandLevel(const QString& text, double& out)
{
    double v = 0;
    if (!readNumber(text, v)) return QStringLiteral("\"%1\" is not a number of dB.").arg(text.trimmed());
    if (v < acoustics::MinBandDb || v > acoustics::MaxBandDb)
        return QStringLiteral("%1 dB is outside 0 to 140 dB.").arg(text.trimmed());
    out = v;
    return {};
}

// The mark is stripped before the number is read, and notValid is only written on success: "28.4*"
// gives 28.4 and true, "28.4" gives 28.4 and false.
QString ReadMeasuredLevel(const QString& text, double& out, bool& notValid)
{
    QString t = text.trimmed();
    const bool marked = t.endsWith(QLatin1Char('*'));
    if (marked) t.chop(1);
    const QString why = ReadBandLevel(t, out);
    if (why.isEmpty()) notValid = marked;
    return why;
}

QString MeasuredLevelText(double db, bool notValid)
{
    // Six significant digits, the "*" appended when the band is marked.
    return QString::number(db, 'g', 6) + (notValid ? QStringLiteral("*") : QString());
}

QString NotValidText()
{
    return QStringLiteral("Not valid: within 6 dB of the meter's own noise.");
}

platform::Outcome<Paste> ParsePaste(const QString& text)
{
    using Read = platform::Outcome<Paste>;
    Paste p;
    QStringList lines = text.split(QLatin1Char('\n'));
    bool first = true;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Lines may end in CRLF; blank lines are skipped and do not count as the first line.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // first is cleared by the first non-blank line whether or not it is a header, so a header
        // further down is read as levels and fails.
        const bool header = first && isHeader(fields);
        first = false;
        if (header) continue;
        const auto fail = [&](int column, const QString& why) {
            return Read::Failed(QStringLiteral("Line %1, column %2: %3").arg(n + 1).arg(column).arg(why));
        };
        // BandCount cells are an unnamed row of levels; BandCount + 1 are a name followed by the
        // levels.
        if (fields.size() != BandCount && fields.size() != BandCount + 1)
            return fail(1, QStringLiteral("%1 cells where the twenty band levels (with or without the location's "
                                          "name before them) were expected.")
                               .arg(fields.size()));
        const int offset = int(fields.size()) - BandCount;
        acoustics::MeasuredLocation loc;
        if (offset == 1) {
            loc.name = fields[0].trimmed();
            // The line number is kept so MergeMeasurements can name the rows when a location is
            // given twice.
            loc.row = n + 1;
            if (loc.name.isEmpty()) return fail(1, QStringLiteral("the location has no name."));
        }
        for (int i = 0; i < BandCount; ++i) {
            const QString why = ReadMeasuredLevel(fields[offset + i], loc.bands[i], loc.notValid[i]);
            if (!why.isEmpty())
                return fail(offset + i + 1,
                            QStringLiteral("(%1 Hz) ").arg(acoustics::NominalCentres[i]) + why);
        }
        if (offset == 1) {
            p.named.push_back(loc);
        } else {
            // Only one unnamed line is accepted, since it all goes to the one selected location.
            if (p.unnamed) return fail(1, QStringLiteral("a second line of levels without a location's name."));
            p.unnamed = loc.bands;
            p.unnamedNotValid = loc.notValid;
        }
    }
    if (p.named.empty() && !p.unnamed) return Read::Failed(QStringLiteral("There are no band levels to paste."));
    return p;
}

MergeResult MergeMeasurements(Commissioning& c, int zone, int round,
                              const std::vector<acoustics::MeasuredLocation>& measured)
{
    Merged r;
    // A location given twice: the last reading is taken, and said so.
    QHash<QString, const acoustics::MeasuredLocation*> given;
    for (const auto& m : measured) {
        const auto seen = given.constFind(m.name);
        if (seen == given.constEnd()) {
            given.insert(m.name, &m);
            continue;
        }
        if (!r.note.isEmpty()) r.note += u'\n';
        r.note += (*seen)->row > 0 && m.row > 0
                      ? QStringLiteral("The location \"%1\" is given twice (rows %2 and %3): the reading of row %3 was "
                                       "taken.")
                            .arg(m.name)
                            .arg((*seen)->row)
                            .arg(m.row)
                      : QStringLiteral("The location \"%1\" is given twice: its last reading was taken.").arg(m.name);
        given[m.name] = &m;
    }
    // The zone's locations by name (the first of a name, as a search would find it).
    QHash<QString, size_t> byName;
    for (size_t i = 0; i < c.locations.size(); ++i)
        if (c.locations[i].zone == zone && !byName.contains(c.locations[i].name)) byName.insert(c.locations[i].name, i);
    // A set, so a new name given twice counts once against the limit; the check comes before any
    // change, so a refused merge leaves c as it was.
    QSet<QString> fresh;
    for (const auto& m : measured)
        if (!byName.contains(m.name)) fresh.insert(m.name);
    if (c.locations.size() + size_t(fresh.size()) > size_t(MaxLocations)) {
        return MergeResult::Failed(QStringLiteral("A project keeps at most %1 test locations.").arg(MaxLocations));
    }
    for (const auto& m : measured) {
        auto at = byName.constFind(m.name);
        if (at == byName.constEnd()) {
            Location l;
            l.name = m.name;
            l.zone = zone;
            c.locations.push_back(l);
            // The new location is added to byName, so a repeat of a new name updates it: a new "A"
            // given twice counts one added and one updated.
            at = byName.insert(m.name, c.locations.size() - 1);
            ++r.added;
        } else {
            ++r.updated;
        }
        // An index, not a pointer, is kept in byName because push_back may move the locations.
        Reading& reading = c.locations[*at].readingFor(round);
        reading.bands = m.bands;
        reading.notValid = m.notValid;
        reading.calibrationNote = m.note;
    }
    return r;
}

std::vector<int> ChannelsOfZones(const store::ProjectRecord& project)
{
    // Index 0 is left at 0 so zone numbers index the vector directly.
    std::vector<int> out(store::MaxZones + 1, 0);
    for (int z = 1; z <= store::MaxZones; ++z) out[size_t(z)] = project.ZoneChan[z];
    return out;
}

int ZoneCountOf(const store::ProjectRecord& project)
{
    // Clamped to 1 .. MaxZones, so even a project recording no zones shows one.
    return std::clamp(int(project.ZoneCount), 1, store::MaxZones);
}

QString ZoneCaption(const store::ProjectRecord& project, int zone)
{
    QString caption = QStringLiteral("Zone %1").arg(zone);
    // The zone's descriptor is used when it is not blank, else the zone's function name; a zone
    // out of range gets only "Zone n".
    if (zone >= 1 && zone <= store::MaxZones) {
        // the room's name the zone rows give it, else its function
        QString name = project.ZoneDescriptor[zone].simplified();
        if (name.isEmpty()) name = project.ZoneFunctionName[zone].trimmed();
        if (!name.isEmpty()) caption += QLatin1Char(' ') + name;
    }
    return caption;
}

QString PositionHeader(const QString& axis, units::System s) { return axis + QLatin1Char(' ') + units::Formatter(s).unit(); }

QString PositionBoxText(double feet, units::System s) { return units::Formatter(s).number(units::Length::Feet(feet)); }

double PositionTypedInFeet(double typed, units::System s)
{
    // Imperial positions are typed in feet and kept as they are; any other system is read as
    // metres.
    return s == units::System::Imperial ? typed : units::MetresToFeet(typed);
}

QString PositionText(double xFt, double yFt, units::System s)
{
    const units::Formatter say(s);
    return say.number(units::Length::Feet(xFt)) + QStringLiteral(", ") + say.number(units::Length::Feet(yFt))
           + QLatin1Char(' ') + say.unit();
}

QString SignedDb(double v) { return units::Formatter::Levels().signedLevel(units::Level::Decibels(v)); }

QString CorrectionText(const Correction& c)
{
    const QString leftOut = c.leftOut > 0 ? QStringLiteral("%1 reading%2 not calibrated left out")
                                                .arg(c.leftOut)
                                                .arg(c.leftOut == 1 ? "" : "s")
                                          : QString();
    // With no locations the text is only "no reading", or "no correction: " followed by the count
    // of uncalibrated readings left out.
    if (c.locations == 0) return leftOut.isEmpty() ? QStringLiteral("no reading") : QStringLiteral("no correction: ") + leftOut;
    QString text = QStringLiteral("%1 location%2: ").arg(c.locations).arg(c.locations == 1 ? "" : "s");
    QStringList bands;
    for (int i = 0; i < BandCount; ++i)
        if (c.eqDb[i] != 0.0) bands << QStringLiteral("%1 Hz %2").arg(acoustics::NominalCentres[i]).arg(SignedDb(c.eqDb[i]));
    // Only bands whose equaliser change is not 0 are listed, after the overall level change; with
    // both zero the text says "no change".
    if (c.levelDb == 0.0 && bands.isEmpty()) text += QStringLiteral("no change");
    else {
        text += QStringLiteral("level %1 dB").arg(SignedDb(c.levelDb));
        if (!bands.isEmpty()) text += QStringLiteral("; then EQ ") + bands.join(QStringLiteral(", "));
    }
    if (!leftOut.isEmpty()) text += QStringLiteral(" (") + leftOut + QLatin1Char(')');
    return text;
}

} // namespace commissioning
