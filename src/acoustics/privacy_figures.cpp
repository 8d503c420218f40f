/*
 * Works out the figures shown for one measured location and writes them as the speech privacy
 * file. FiguresOf runs both index computations and rounds each figure to the step it is shown at.
 * SpeechPrivacyCsv checks the talker once, then calls FiguresOf for each location, so each line
 * carries the same rounded numbers the window shows.
 */
#include "acoustics/privacy_figures.h"

#include "platform/csv_cell.h"
#include "units/quantities.h"

#include <algorithm>
#include <cmath>

namespace acoustics {

namespace {

// Rounds to the nearest multiple of step, as a double: roundTo(45.26, 0.1) gives 45.3.
double roundTo(double v, double step) { return std::round(v / step) * step; }

// The file's numbers are written with a point whatever the locale.
QByteArray FileNumber(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

} // namespace

std::optional<PrivacyFigures> FiguresOf(const Spectrum& bands, const Talker& talker)
{
    const std::optional<sii::Result> s = sii::Compute(bands, talker);
    const std::optional<double> a = ai::Compute(bands, talker);
    if (!s || !a) return std::nullopt;
    PrivacyFigures f;
    f.la = roundTo(AWeightedLevel(bands), 0.1);
    f.sii = roundTo(s->index, 0.01);
    f.ai = roundTo(*a, 0.01);
    // PrivacyIndex takes the unrounded AI, so pi can differ from what the rounded ai would give.
    f.pi = roundTo(PrivacyIndex(*a), 0.1);
    f.privacyClass = ClassOf(f.pi);
    return f;
}

QString LevelText(double dba) { return units::Formatter::Levels().level(units::Level::Decibels(dba), 1, QString()); }
QString IndexText(double index) { return QString::number(index, 'f', 2); }
QString PrivacyIndexText(double pi) { return QString::number(pi, 'f', 1); }

QByteArray SpeechPrivacyCsv(const std::vector<MeasuredLocation>& locations, const Talker& talker)
{
    if (!TalkerError(talker).isEmpty()) return {};
    // The note column appears only when at least one location has a note, and then every line gets
    // one, empty notes included.
    const bool notes =
        std::any_of(locations.begin(), locations.end(), [](const MeasuredLocation& l) { return !l.note.isEmpty(); });
    QByteArray out = notes ? "location,LA,SII,AI,PI,class,note\n" : "location,LA,SII,AI,PI,class\n";
    for (const MeasuredLocation& loc : locations) {
        const PrivacyFigures f = *FiguresOf(loc.bands, talker);
        // LA goes through FileNumber rather than LevelText so the file does not follow the locale;
        // the other texts come from QString::number, which also writes a point.
        out += platform::CsvTextCell(loc.name) + ',' + FileNumber(f.la, 1) + ',' + IndexText(f.sii).toLatin1() + ',' +
               IndexText(f.ai).toLatin1() + ',' + PrivacyIndexText(f.pi).toLatin1() + ',' +
               ClassName(f.privacyClass).toLatin1();
        if (notes) out += ',' + platform::CsvTextCell(loc.note);
        out += '\n';
    }
    return out;
}

} // namespace acoustics
