#include "arrays/low_impedance_rules.h"

#include <cmath>

#include "platform/numbers.h"

namespace arrays::lowimp {

namespace {
platform::Message plain(const QString& text) { return {text, QString(), platform::Buttons::Ok, platform::Icon::None}; }
} // namespace

int32_t WholeValue(const QString& text)
{
    const double v = platform::RoundHalfEven(platform::Val(text));
    if (std::isnan(v) || v <= 0) return 0;  // the boxes take no sign
    if (v > 1e9) return 1000000000;         // far above every limit, still in range
    return static_cast<int32_t>(v);
}

QString Spaced(double v) { return platform::NumText(static_cast<float>(v)); }

QString SpeakerTotalText(int32_t cols, int32_t rows)
{
    if (cols <= 0 || rows <= 0 || cols > MaxLines || rows > MaxLines) return QString();
    return Spaced(static_cast<double>(cols) * rows);
}

platform::Message NoSpeakerOhms() { return plain(QStringLiteral("Add the impedance for the speakers")); }
platform::Message NoAmpMinimum() { return plain(QStringLiteral("Add the minimum acceptable impedance for the amplifier.")); }
platform::Message NoColumns() { return plain(QStringLiteral("Add number of speakeer columns")); }
platform::Message NoRows() { return plain(QStringLiteral("Add the number of speaker rows")); }
platform::Message TooManyColumns()
{
    return plain(QStringLiteral("The array can have at most 50 columns. Use average numbers for a larger area."));
}
platform::Message TooManyRows()
{
    return plain(QStringLiteral("The array can have at most 50 rows. Use average numbers for a larger area."));
}
platform::Message TooManyOhms() { return plain(QStringLiteral("Enter an impedance of at most 99999 ohms.")); }

bool ReadyToCalculate(const Inputs& in)
{
    return in.SpkrOhms > 0 && in.SpkrOhms <= MaxOhms && in.AmpMinOhms > 0 && in.AmpMinOhms <= MaxOhms &&
           in.ColCount >= 1 && in.ColCount <= MaxLines && in.RowCount >= 1 && in.RowCount <= MaxLines;
}

std::variant<Wiring, platform::Message> Calculate(const Inputs& in)
{
    if (in.ColCount < 1) return NoColumns();
    if (in.RowCount < 1) return NoRows();
    if (in.ColCount > MaxLines) return TooManyColumns();
    if (in.RowCount > MaxLines) return TooManyRows();
    if (!(in.SpkrOhms > 0)) return NoSpeakerOhms();
    if (!(in.AmpMinOhms > 0)) return NoAmpMinimum();
    if (in.SpkrOhms > MaxOhms || in.AmpMinOhms > MaxOhms) return TooManyOhms();

    const float z = in.SpkrOhms;
    const auto c = static_cast<float>(in.ColCount);
    const auto r = static_cast<float>(in.RowCount);
    Wiring w;
    // Equal branches in parallel: the branch impedance divided by their
    // number. Closed form, so a result equal to the minimum stays equal.
    const float branchPar = r * z;
    w.ParallelOhms = branchPar / c;
    const float branchSer = c * z;
    w.SeriesOhms = branchSer / r;

    w.LabC = QStringLiteral("Impedance:") + Spaced(platform::RoundHalfEven(w.ParallelOhms, 1)) +
             QStringLiteral(" ohms. Columns in Parallel, Rows in Series.");
    w.LabR = QStringLiteral("Impedance:") + Spaced(platform::RoundHalfEven(w.SeriesOhms, 1)) +
             QStringLiteral(" ohms. Columns in Series,Rows in Parallel.");

    const bool parOk = w.ParallelOhms >= in.AmpMinOhms;
    const bool serOk = w.SeriesOhms >= in.AmpMinOhms;
    if (parOk && serOk) w.Verdict = QStringLiteral("Either wiring array is acceptable.");
    else if (parOk) w.Verdict = QStringLiteral("The columns in parallel array is acceptable.");
    else if (serOk) w.Verdict = QStringLiteral("The columns in series array is acceptable.");
    else
        w.Verdict = QStringLiteral("Neither wiring method has sufficient impedance.  The wiring array and the "
                                   "geometric arry must be differeent.");
    return w;
}

HelpTopic Help(int topic)
{
    if (topic == 2)
        return {QStringLiteral("Speaker Array"),
                QStringLiteral("Masking speakers are arrayed in columns along the length (horizontal), or longest "
                               "dimension, while the rows") +
                    QStringLiteral(" (vertical) are arrayed in the smaller, or width,  dimension.  The total number of "
                                   "speakers in the array") +
                    QStringLiteral(" will be shown as a check."),
                3};
    return {QStringLiteral("Impedance"),
            QStringLiteral("Enter the speaker impedance.  The default value is 8 ohms.  Enter the minimum desired "
                           "impedance") +
                QStringLiteral(" for the amplifier. The latter value will determine which way the array is wired. If "
                               "the array is not") +
                QStringLiteral(" rectangular, use average numbers to create a rectangular array."),
            3};
}

} // namespace arrays::lowimp

#include <initializer_list>
#include <utility>

#include "platform/drawing.h"

namespace arrays::lowimp {

namespace {
// The coordinates of the pictures.
constexpr int WireX[5] = {10, 15, 60, 65, 84};  // the leads end at the amplifier
constexpr int WireY[8] = {10, 15, 22, 26, 73, 76, 85, 90};
constexpr int SpkrXY[4] = {20, 30, 70, 80};

void speakers(platform::Drawing& d)
{
    d.Cls();
    d.SetDrawWidth(1);
    for (int j = 0; j < 4; j += 2)      // top row first, left to right
        for (int i = 0; i < 4; i += 2)
            d.FilledBox(SpkrXY[i], SpkrXY[j], SpkrXY[i + 1], SpkrXY[j + 1], QColor(Qt::black));
}

void vline(platform::Drawing& d, int x, int y1, int y2) { d.Line(x, y1, x, y2, QColor(Qt::black)); }
void hline(platform::Drawing& d, int y, int x1, int x2) { d.Line(x1, y, x2, y, QColor(Qt::black)); }

// The amplifier the two leads (y 10 and y 15) run to: a box at the right
// of the picture, inside it, labelled when the label fits.
constexpr int AmpLeft = 84, AmpTop = 4, AmpRight = 97, AmpBottom = 21;

void amplifier(platform::Drawing& d)
{
    d.Box(AmpLeft, AmpTop, AmpRight, AmpBottom, QColor(Qt::black));
    const QString label = QStringLiteral("AMP");
    const double w = d.TextWidth(label), h = d.TextHeight(label);
    if (w < AmpRight - AmpLeft - 1 && h < AmpBottom - AmpTop - 1) {
        d.SetForeColor(QColor(Qt::black));
        d.PrintAt(AmpLeft + (AmpRight - AmpLeft - w) / 2, AmpTop + (AmpBottom - AmpTop - h) / 2, label);
    }
}

void junctions(platform::Drawing& d, std::initializer_list<std::pair<int, int>> at, int radius)
{
    d.SetFillStyle(platform::FillStyle::Solid);
    d.SetFillColor(QColor(Qt::black));
    for (const auto& [x, y] : at) d.Circle(x, y, radius, QColor(Qt::black));
    d.SetFillStyle(platform::FillStyle::Transparent);
}
} // namespace

void DrawParallelWiring(platform::Drawing& d)
{
    speakers(d);
    const int x10 = WireX[0], x15 = WireX[1], x60 = WireX[2], x65 = WireX[3], x95 = WireX[4];
    const int y10 = WireY[0], y15 = WireY[1], y22 = WireY[2], y26 = WireY[3], y73 = WireY[4], y76 = WireY[5];
    vline(d, x10, y10, y76);
    vline(d, x15, y15, y22);
    vline(d, x15, y26, y73);
    vline(d, x60, y10, y76);
    vline(d, x65, y15, y22);
    vline(d, x65, y26, y73);
    for (int y : {y22, y26, y73}) hline(d, y, x15, SpkrXY[0]);
    hline(d, y76, x10, SpkrXY[0]);
    for (int y : {y22, y26, y73}) hline(d, y, x65, SpkrXY[2]);
    hline(d, y76, x60, SpkrXY[2]);
    hline(d, y10, x10, x95);
    hline(d, y15, x15, x95);
    junctions(d, {{x60, y10}, {x65, y15}}, 2);
    amplifier(d);
}

void DrawSeriesWiring(platform::Drawing& d)
{
    speakers(d);
    const int x10 = WireX[0], x15 = WireX[1], x60 = WireX[2], x65 = WireX[3], x95 = WireX[4];
    const int y10 = WireY[0], y15 = WireY[1], y22 = WireY[2], y26 = WireY[3], y73 = WireY[4], y76 = WireY[5],
              y85 = WireY[6], y90 = WireY[7];
    vline(d, x10, y26, y85);
    vline(d, x15, y22, y90);
    vline(d, x60, y10, y85);
    vline(d, x65, y15, y90);
    for (int y : {y22, y73}) hline(d, y, x15, SpkrXY[0]);
    for (int y : {y26, y76}) hline(d, y, x10, SpkrXY[0]);
    junctions(d, {{x15, y22}, {x10, y26}, {x15, y73}, {x10, y76}}, 1);
    for (int y : {y22, y73}) hline(d, y, x65, SpkrXY[2]);
    for (int y : {y26, y76}) hline(d, y, x60, SpkrXY[2]);
    junctions(d, {{x60, y26}, {x60, y76}, {x65, y22}, {x65, y73}}, 1);
    hline(d, y85, x10, x60);
    hline(d, y90, x15, x65);
    hline(d, y10, x60, x95);
    hline(d, y15, x65, x95);
    amplifier(d);
}

} // namespace arrays::lowimp
