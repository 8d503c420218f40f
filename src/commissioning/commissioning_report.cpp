/*
 * Builds the Commissioning Report as a list of flow pieces for the document engine and prints it.
 * Layout evaluates the round once and then adds, in order, the summary, the correction rows, each
 * zone's heading followed by a piece per location, and the sign-off. The pieces' drawing lambdas
 * copy the figures they show, because the RoundResult is local to Layout and is gone when the
 * engine draws. CommissioningDocument wraps the pieces in one flow section framed by the page
 * frame. PrintCommissioningReport builds that document before printing anything. ReportPdfName and
 * ReportPdfTarget give the names used for a saved PDF.
 */
#include "commissioning/commissioning_report.h"

#include "platform/pdf_target.h"
#include "commissioning/commissioning_chart.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_rules.h"
#include "paper/page_frame.h"
#include "reports/report_page.h"
#include "store/proposal_texts.h"
#include "store/store.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <exception>
#include <map>

namespace commissioning {

namespace {

using platform::Printer;

// In twips. ContentTop and ContentBottom bound the flow on each page; RowH is the height of one
// text or band row.
constexpr double Left = 700;
constexpr double ContentTop = 1400, ContentBottom = 14500;
constexpr double RowH = 230;
constexpr double ChartH = 2700;

// The report laid out top to bottom: each piece knows its height and draws
// itself at y; the document engine sets them on pages (a piece that does
// not fit below starts a new page).
using Piece = documents::FlowPiece;

// Bold is switched off after each print so the next call starts from a plain font.
void text(Printer& p, double x, double y, const QString& t, double size = 8, bool bold = false)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(x, y, t);
    p.SetFontBold(false);
}

// Right-aligned: the text starts its own width to the left of `right`.
void rightText(Printer& p, double right, double y, const QString& t, double size = 7)
{
    p.SetFontSize(size);
    p.PrintAt(right - p.TextWidth(t), y, t);
}

// The band columns of the tables: a label column, then twenty bands.
constexpr double BandLabelW = 1700;
// The tables end 100 twips inside the texts' right end of the paper in use
// (10800 on Letter), so the 8 kHz column stays inside the frame on A4 too.
double tableRight(const Printer& p) { return paper::FrameTextRight(p) - 100; }
// The width to the right of the label column is split into BandCount equal columns, and this gives
// band b's right edge, 40 twips inside. On Letter, tableRight is 10700, so the width is 10700 -
// 700 - 1700 = 8300 and each column is 415. Band 0 then ends at 2775 and band 19 at 10660.
double bandRight(const Printer& p, int band)
{
    return Left + BandLabelW + (tableRight(p) - Left - BandLabelW) * (band + 1) / acoustics::BandCount - 40;
}

void bandRow(Printer& p, double y, const QString& label, const std::function<QString(int)>& value)
{
    text(p, Left, y, label, 7);
    for (int b = 0; b < acoustics::BandCount; ++b) rightText(p, bandRight(p, b), y, value(b));
}

// A level of a band the meter marked not valid: "(28.4)".
QString bracketed(const QString& level, bool notValid)
{
    return notValid ? QStringLiteral("(") + level + QStringLiteral(")") : level;
}

void bandHeader(Printer& p, double y, const QString& label)
{
    bandRow(p, y, label, [](int b) {
        const int hz = acoustics::NominalCentres[b];
        // Frequencies from 1000 Hz up are written in kHz: 1000 gives "1k" and 1250 gives "1.25k".
        return hz >= 1000 ? QStringLiteral("%1k").arg(hz / 1000.0) : QString::number(hz);
    });
    // The rule is drawn 20 twips above the next row, under the header's labels.
    p.Line(Left, y + RowH - 20, tableRight(p), y + RowH - 20);
}

// The title, the project and the round's outcome.
Piece SummaryPiece(const Commissioning& c, const store::ProjectRecord& prj, int round, const RoundResult& r)
{
    // With no client text, the second line begins directly with "Round n of measurement".
    const QString client = prj.ClientData[1].trimmed();
    return {900, [=](Printer& p, double y) {
                       text(p, Left, y, ReportTitle, 14, true);
                       text(p, Left, y + 380, (client.isEmpty() ? QString() : client + QStringLiteral("  -  ")) +
                                                  QStringLiteral("Round %1 of measurement").arg(round), 10);
                       text(p, Left, y + 640,
                            QStringLiteral("Tolerance \u00b1%1 dB per band, \u00b1%2 dBA overall; equaliser step %3 dB. "
                                           "%4 location(s) pass, %5 fail.")
                                .arg(c.tolerance.bandDb)
                                .arg(c.tolerance.dba)
                                .arg(c.tolerance.eqStepDb)
                                .arg(r.passed)
                                .arg(r.failed),
                            8);
                   },
                   QStringLiteral("Summary"), 0};
}

// The corrections per zone and channel.
void AddCorrectionPieces(std::vector<Piece>& out, const RoundResult& r)
{
    // A title and a band header in one piece, so the header is never separated from its title
    // across a page break.
    out.push_back({RowH * 2, [](Printer& p, double y) {
                       text(p, Left, y, QStringLiteral("Corrections (dB) to apply: the level, then the equaliser"), 10, true);
                       bandHeader(p, y + RowH, QStringLiteral("Zone / channel   level"));
                   },
                   QString(), 0});
    int leftOut = 0;
    // leftOut keeps the largest count of uncalibrated readings over all rows; it only decides
    // whether the closing note is added. A row with no locations has no band values, so its
    // correction is written as a sentence instead.
    const auto correctionRow = [&](const QString& label, const Correction& k) {
        leftOut = std::max(leftOut, k.leftOut);
        if (k.locations == 0) {
            out.push_back({RowH, [=](Printer& p, double y) { text(p, Left, y, label + QStringLiteral(": ") + CorrectionText(k), 7); },
                           QString(), 0});
            return;
        }
        out.push_back({RowH, [=](Printer& p, double y) {
                           // The inner [&] capture refers to the outer lambda's own copy of k, and
                           // it is called at once inside bandRow.
                           bandRow(p, y, label, [&](int b) { return SignedDb(k.eqDb[b]); });
                           // The level change is right-aligned at the end of the label column,
                           // under the header's "level".
                           rightText(p, Left + BandLabelW - 60, y, SignedDb(k.levelDb));
                       },
                       QString(), 0});
    };
    // The channel is named only when the zone has one above 0.
    for (const ZoneCorrection& z : r.zones)
        correctionRow(z.channel > 0 ? QStringLiteral("Zone %1, ch %2").arg(z.zone).arg(z.channel)
                                    : QStringLiteral("Zone %1").arg(z.zone),
                      z.correction);
    // Only a channel that feeds more than one zone gets a row of its own.
    for (const ChannelCorrection& ch : r.channels)
        if (ch.zones.size() > 1) correctionRow(QStringLiteral("Channel %1").arg(ch.channel), ch.correction);
    if (r.zones.empty())
        out.push_back({RowH, [](Printer& p, double y) { text(p, Left, y, QStringLiteral("No location has a target."), 8); },
                       QString(), 0});
    if (leftOut > 0)
        out.push_back({RowH, [](Printer& p, double y) {
                           text(p, Left, y,
                                QStringLiteral("Readings not calibrated are left out of the corrections."), 7);
                       },
                       QString(), 0});
}

// A zone's heading and its target.
Piece ZoneHeadPiece(const QString& caption, const Target* target)
{
    // The caption sits 100 twips down, and the target or "No target" sits one and a half rows
    // down, inside a height of two and a half rows.
    return {RowH * 2.5, [=](Printer& p, double y) {
                       text(p, Left, y + 100, caption, 11, true);
                       if (target)
                           bandRow(p, y + RowH * 1.5, QStringLiteral("Target"),
                                   [=](int b) { return QString::number(target->bands[b], 'f', 1); });
                       else
                           text(p, Left, y + RowH * 1.5, QStringLiteral("No target"), 7);
                   },
                   caption, 0, true};
}

// A location: what was measured there, how it compares with the target,
// its privacy and its chart.
Piece LocationPiece(const Commissioning& c, const LocationResult& lr, int round)
{
    // Everything the lambda needs is copied now, since lr points into the RoundResult that Layout
    // discards.
    const Location l = *lr.location;
    const std::optional<Check> check = lr.check;
    const std::optional<acoustics::PrivacyFigures> privacy = lr.privacy;
    const bool measured = lr.reading != nullptr;
    const Spectrum bands = measured ? lr.reading->bands : Spectrum{};
    const std::array<bool, BandCount> notValid = measured ? lr.reading->notValid : std::array<bool, BandCount>{};
    const bool anyNotValid = measured && lr.reading->anyNotValid();
    const QString calibration = measured ? lr.reading->calibrationNote : QString();
    const ChartInput chart = ChartOf(c, l, round);
    // Four rows plus 150 twips are reserved, plus the chart's height when the location was
    // measured. An unmeasured location draws only its heading but keeps the four rows.
    return {RowH * 4 + (measured ? ChartH : 0) + 150, [=](Printer& p, double y) {
                       QString head = l.name;
                       if (!measured) head += QStringLiteral(" - not measured in round %1").arg(round);
                       if (!calibration.isEmpty()) head += QStringLiteral(" - measured %1").arg(calibration);
                       if (anyNotValid) head += QStringLiteral(" - levels in brackets not valid (the meter's own noise)");
                       text(p, Left, y, head, 9, true);
                       if (!measured) return;
                       // Without privacy figures, the level shown is that of 0.
                       QString line = QStringLiteral("%1 dBA").arg(acoustics::LevelText(privacy ? privacy->la : 0));
                       if (check)
                           line += QStringLiteral(" (%1 dBA to the target)  %2")
                                       .arg(SignedDb(check->laDeviation))
                                       .arg(check->pass ? QStringLiteral("PASS")
                                                        : QStringLiteral("FAIL: %1 band(s)%2")
                                                              .arg(check->bandsFailed)
                                                              .arg(check->laPass ? QString() : QStringLiteral(", overall level")));
                       else
                           line += QStringLiteral("  (no target)");
                       if (privacy)
                           line += QStringLiteral("    SII %1   AI %2   PI %3 (%4)   talker %5 m, loss %6 dB")
                                       .arg(acoustics::IndexText(privacy->sii), acoustics::IndexText(privacy->ai),
                                            acoustics::PrivacyIndexText(privacy->pi),
                                            acoustics::ClassName(privacy->privacyClass))
                                       .arg(l.talker.distanceM)
                                       .arg(l.talker.speechLossDb);
                       text(p, Left + 200, y + RowH, line, 8);
                       bandRow(p, y + RowH * 2, QStringLiteral("Measured"),
                               [=](int b) { return bracketed(QString::number(bands[b], 'f', 1), notValid[b]); });
                       if (check)
                           bandRow(p, y + RowH * 3, QStringLiteral("Deviation"), [=](int b) {
                               // A band not judged shows its deviation in brackets with no mark.
                               // Otherwise a failing band gets "*" after its value: -2.3 that
                               // fails prints as "-2.3*".
                               if (check->unjudged[b]) return bracketed(SignedDb(check->deviation[b]), true);
                               return SignedDb(check->deviation[b]) + (check->bandPass[b] ? "" : "*");
                           });
                       // The chart starts 1000 twips in, 7000 twips wide, 50 twips below the
                       // fourth row.
                       DrawChart(p, Left + 1000, y + RowH * 4 + 50, 7000, ChartH, chart);
                   },
                   l.name, 1};
}

// The sign-off block.
Piece SignOffPiece(const RoundResult& r)
{
    // The brackets are explained only when some reading of the round has a band marked not valid.
    bool anyNotValid = false;
    for (const LocationResult& lr : r.locations) anyNotValid = anyNotValid || (lr.reading && lr.reading->anyNotValid());
    return {2600, [=](Printer& p, double y) {
                       text(p, Left, y, QStringLiteral("Sign-off"), 11, true);
                       text(p, Left, y + 330,
                            QStringLiteral("The system was tuned and measured as this report shows. * marks a band outside the tolerance."),
                            8);
                       // the sign-off's blocks one line lower when the brackets are explained
                       double below = 0;
                       if (anyNotValid) {
                           text(p, Left, y + 520,
                                QStringLiteral("A level in brackets is not valid: within 6 dB of the meter's own noise, it "
                                               "shows more of the microphone than of the room."),
                                8);
                           text(p, Left, y + 710,
                                QStringLiteral("Such a band fails only when it reads below the target; otherwise it is not "
                                               "judged and asks for no correction."),
                                8);
                           // 190 twips moves the signature blocks from 700 to 890, below the
                           // second added line at 710. The last line, at 1250 + 190 + 900 = 2340,
                           // stays inside the 2600 reserved.
                           below = 190;
                       }
                       const double cols[2] = {Left, Left + 5200};
                       const QString who[2] = {QStringLiteral("Commissioned by"), QStringLiteral("Accepted for the client")};
                       for (int i = 0; i < 2; ++i) {
                           text(p, cols[i], y + 700 + below, who[i], 9, true);
                           for (int k = 0; k < 3; ++k) {
                               const double ly = y + 1250 + below + k * 450;
                               text(p, cols[i], ly - 180,
                                    k == 0 ? QStringLiteral("Name") : k == 1 ? QStringLiteral("Signature") : QStringLiteral("Date"), 8);
                               p.Line(cols[i] + 900, ly, cols[i] + 4700, ly);
                           }
                       }
                   },
                   QStringLiteral("Sign-off"), 0};
}

std::vector<Piece> Layout(const Commissioning& c, const store::ProjectRecord& prj, int round)
{
    // The round is evaluated once, with each zone's generator channel from the project.
    const RoundResult r = EvaluateRound(c, round, ChannelsOfZones(prj));
    std::vector<Piece> out;
    out.push_back(SummaryPiece(c, prj, round, r));
    AddCorrectionPieces(out, r);

    // Per zone, its locations.
    std::map<int, std::vector<const LocationResult*>> byZone;
    // std::map orders the zones ascending, while locations keep their order from r.locations
    // within a zone. The pointers are used only inside Layout.
    for (const LocationResult& lr : r.locations) byZone[lr.location->zone].push_back(&lr);
    for (const auto& [zone, list] : byZone) {
        out.push_back(ZoneHeadPiece(ZoneCaption(prj, zone), ZoneTarget(c, zone)));
        for (const LocationResult* lr : list) out.push_back(LocationPiece(c, *lr, round));
    }
    out.push_back(SignOffPiece(r));
    return out;
}

} // namespace

documents::Document CommissioningDocument(const Commissioning& c, const store::ProjectRecord& project,
                                         const QString& fileName, int round, const QDate& today)
{
    documents::Document doc;
    doc.title = ReportTitle;
    // The engine's failure messages are made by the same function that wraps a failed evaluation
    // below.
    doc.failure = reports::PrintErrorMessage;
    doc.sections.push_back(documents::FlowSection(
        QString(), Layout(c, project, round),
        documents::FlowPage{paper::PageFrameSource{project, fileName, today}, ContentTop, ContentBottom}));
    return doc;
}

QString ReportPdfName(const store::ProjectRecord& project, int round)
{
    // A client field reading "UNK" or "UNKNOWN" after collapsing spaces counts as empty; the match
    // is case-sensitive.
    const auto known = [](const QString& s) {
        const QString t = s.simplified();
        return t == QLatin1String("UNK") || t == QLatin1String("UNKNOWN") ? QString() : t;
    };
    const QString what = QStringLiteral("Commissioning Round %1").arg(round);
    // With an empty name the title part is just "Commissioning Round 2"; otherwise it is the name,
    // " – ", then that text.
    const QString name = known(project.ClientData[8]);
    return store::ProposalPdfName(known(project.ClientData[1]), name.isEmpty() ? what : name + QStringLiteral(" – ") + what,
                                  QString());
}

QString ReportPdfTarget(const QString& chosen, const QString& folder)
{
    return platform::PdfTargetPath(chosen, folder);
}

std::vector<platform::Message> PrintCommissioningReport(Printer& prn, const Commissioning& c,
                                                        const store::ProjectRecord& project, const QString& fileName,
                                                        int round, const QDate& today)
{
    documents::Document doc;
    try {
        doc = CommissioningDocument(c, project, fileName, round, today);
    } catch (const std::exception& e) {
        // a round or location the record cannot hold: nothing drawn
        return {reports::PrintErrorMessage(QString::fromUtf8(e.what()))};
    }
    // Reached only when the document was built, so a failed evaluation never opens a print job.
    return documents::PrintDocument(prn, doc);
}

} // namespace commissioning
