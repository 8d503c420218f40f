// The proposal's project summary and the divider of its installer's appendix.
#include "documents/proposal_summary.h"

#include "acoustics/masking_zones.h"
#include "acoustics/zone_targets.h"
#include "documents/change_order.h"
#include "paper/page_frame.h"
#include "platform/text_fit.h"
#include "units/quantities.h"

namespace documents {

namespace {

using platform::Printer;

constexpr double SumLeft = 700;
constexpr double SumRight = 10700;
constexpr double SumRowH = 280;
// the table's columns: zone, name, speakers (right edge), tuned to
constexpr double SumNameX = 1500, SumSpeakersRight = 7600, SumTunedX = 8000;

void SumText(Printer& p, const QRectF& box, const QString& t, double size, bool bold,
          platform::FitAlign align = platform::FitAlign::Left)
{
    if (t.isEmpty()) return;
    p.SetFontSize(size);
    p.SetFontBold(bold);
    platform::PrintFitted(p, box, t, align, 7);
    p.SetFontBold(false);
}

void SumRightText(Printer& p, double right, double y, const QString& t, double size, bool bold)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(right - p.TextWidth(t), y, t);
    p.SetFontBold(false);
}

void SumRow(Printer& p, double y, const QStringList& c, bool bold)
{
    SumText(p, QRectF(SumLeft, y, SumNameX - SumLeft - 100, SumRowH), c[0], 10, bold);
    SumText(p, QRectF(SumNameX, y, SumSpeakersRight - 1300 - SumNameX, SumRowH), c[1], 10, bold);
    p.SetFontSize(10);
    p.SetFontBold(bold);
    const QString speakers = platform::ElideToWidth(p, c[2], 1200);
    SumRightText(p, SumSpeakersRight, y, speakers, 10, bold);
    SumText(p, QRectF(SumTunedX, y, SumRight - SumTunedX, SumRowH), c[3], 10, bold);
}

// A piece of one line of text across the page.
FlowPiece SumLine(const QString& text, double size = 10, bool bold = false, double height = SumRowH)
{
    return {height, [text, size, bold](Printer& p, double y) { SumText(p, QRectF(SumLeft, y, SumRight - SumLeft, SumRowH), text, size, bold); }, QString(), 0};
}

} // namespace

ProjectSummary ProjectSummaryOf(const store::ProjectRecord& wk, int64_t baseCents)
{
    ProjectSummary s;
    s.baseCents = baseCents;
    s.contractCents = baseCents;
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(wk);
    for (int z = 1; z <= store::MaxZones; ++z) {
        const int speakers = wk.ZoneSpkrCount[z];
        if (speakers <= 0) continue;
        SummaryZone r;
        r.zone = z;
        r.name = wk.ZoneDescriptor[z].simplified();
        r.speakers = speakers;
        if (!acoustics::CarriesMasking(wk, z)) r.tunedTo = QStringLiteral("paging");
        else if (const acoustics::ZoneTargetSpec* t = targets.find(z))
            r.tunedTo = units::Formatter::Levels().level(units::Level::Decibels(t->dba), 1, QStringLiteral(" dBA"));
        else r.tunedTo = QStringLiteral("set on site");
        ++s.zones;
        s.speakers += speakers;
        s.rows.push_back(r);
    }
    return s;
}

QStringList ProjectSummaryLines(const ProjectSummary& s)
{
    QStringList out;
    out << QStringLiteral("Sound masking for %1 zone%2 with %3 speaker%4.")
               .arg(s.zones)
               .arg(s.zones == 1 ? QString() : QStringLiteral("s"))
               .arg(s.speakers)
               .arg(s.speakers == 1 ? QString() : QStringLiteral("s"));
    out << QStringLiteral("Total price: ") + MoneyOfCents(s.baseCents);
    if (s.contractCents != s.baseCents)
        out << QStringLiteral("Contract total with the accepted alternates: ") + MoneyOfCents(s.contractCents);
    bool targets = false;
    for (const SummaryZone& r : s.rows) targets = targets || r.tunedTo.endsWith(QLatin1String("dBA"));
    out << (targets ? QStringLiteral("Each masking zone is tuned on site, by measurement, to the level shown: its "
                                     "target at listener height.")
                    : QStringLiteral("Each masking zone's level is set on site, by measurement, when the system is "
                                     "tuned."));
    return out;
}

DocumentSection ProjectSummarySection(const ProjectSummary& s, const paper::PageFrameSource& frame)
{
    std::vector<FlowPiece> pieces;
    pieces.push_back({SumRowH * 2, [](Printer& p, double y) {
                          SumText(p, QRectF(SumLeft, y, SumRight - SumLeft, SumRowH * 1.5), QStringLiteral("PROJECT SUMMARY"), 14,
                               true, platform::FitAlign::Centre);
                      }, QString(), 0, true});
    for (const QString& line : ProjectSummaryLines(s)) pieces.push_back(SumLine(line));
    if (!s.rows.empty()) {
        const QStringList head{QStringLiteral("Zone"), QStringLiteral("Name"), QStringLiteral("Speakers"),
                               QStringLiteral("Tuned to")};
        pieces.push_back({SumRowH * 2, [head](Printer& p, double y) {
                              SumRow(p, y + SumRowH * 0.6, head, true);
                              p.Line(SumLeft, y + SumRowH * 1.6, SumRight, y + SumRowH * 1.6);
                          }, QString(), 0, true});
        for (const SummaryZone& r : s.rows) {
            const QStringList c{QString::number(r.zone), r.name, QString::number(r.speakers), r.tunedTo};
            pieces.push_back({SumRowH, [c](Printer& p, double y) { SumRow(p, y, c, false); }, QString(), 0});
        }
        const int speakers = s.speakers;
        pieces.push_back({SumRowH * 2, [speakers](Printer& p, double y) {
                              p.Line(SumSpeakersRight - 1200, y + SumRowH * 0.2, SumSpeakersRight, y + SumRowH * 0.2);
                              SumRow(p, y + SumRowH * 0.4, {QString(), QStringLiteral("Total"), QString::number(speakers), QString()},
                                  true);
                          }, QString(), 0});
    }
    return FlowSection(QStringLiteral("Project Summary"), std::move(pieces), FlowPage{frame});
}

QString AppendixTitle() { return QStringLiteral("Appendix: Installer Detail"); }

DocumentSection AppendixDividerSection(const QStringList& holds, const paper::PageFrameSource& frame)
{
    std::vector<FlowPiece> pieces;
    pieces.push_back({SumRowH * 3, [](Printer& p, double y) {
                          SumText(p, QRectF(SumLeft, y + SumRowH, SumRight - SumLeft, SumRowH * 1.5),
                               QStringLiteral("APPENDIX: INSTALLER DETAIL"), 14, true, platform::FitAlign::Centre);
                      }, QString(), 0});
    pieces.push_back(SumLine(QStringLiteral("The pages that follow are for the installing contractor:"), 10, false,
                          SumRowH * 1.5));
    for (const QString& h : holds) pieces.push_back(SumLine(QStringLiteral("    \u2022 ") + h));
    return FlowSection(QString(), std::move(pieces), FlowPage{frame});
}

} // namespace documents
