#include "documents/revision_clouds.h"

#include <QColor>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "store/project_versions.h"
#include "store/session.h"
#include "store/store.h"

namespace documents {

namespace {

// The sold design's zones, read once for each sold design (a part of the
// session).
struct SoldZones {
    QString label;
    QByteArray record;   // the sold version's text the zones were read from
    bool readable = false;
    std::map<int, ZoneFacts> zones;
    int zoneCount = 0;
    bool singleArray = false;
    // the zones follow from the text they were read from
    bool operator==(const SoldZones& o) const
    {
        return label == o.label && record == o.record && readable == o.readable;
    }
};

QColor CloudColour() { return QColor(200, 0, 0); }

// The last version sold other than the current one (-1 none); none when
// the current one is sold.
int SoldOther(const store::ProjectVersions& vs)
{
    const int cur = vs.current();
    if (cur < 0 || vs.list[std::size_t(cur)].sold) return -1;
    for (int i = int(vs.list.size()) - 1; i >= 0; --i)
        if (i != cur && vs.list[std::size_t(i)].sold) return i;
    return -1;
}

SoldZones& SoldOf(const store::ProjectRecord& wk, const store::ProjectVersion& sold)
{
    SoldZones& s = store::Ses().Part<SoldZones>();
    if (s.label == sold.label && s.record == sold.record) return s;
    s = SoldZones{};
    s.label = sold.label;
    s.record = sold.record;
    const platform::Outcome<store::ProjectRecord> rec = store::VersionRecord(wk, sold.label);
    if (!rec) return s;
    s.readable = true;
    s.zoneCount = std::clamp(int(rec->ZoneCount), 0, store::MaxZones);
    s.singleArray = rec->ZoneSpkrCount[0] > 0;
    for (int z = s.singleArray ? 0 : 1; z <= s.zoneCount; ++z) s.zones[z] = ZoneFactsOf(*rec, z);
    return s;
}

void Segment(platform::Drawing& d, const arrays::PlanTransform& t, QPointF a, QPointF b, const QColor& c)
{
    const QPointF p = t.At(a.x(), a.y()), q = t.At(b.x(), b.y());
    d.Line(p.x(), p.y(), q.x(), q.y(), c);
}

// A ring of scallops around `centre`, each bulging outwards, drawn in plan
// feet so a turned plan turns it too.
void Cloud(platform::Drawing& d, const arrays::PlanTransform& t, QPointF centre, double r, const QColor& c)
{
    constexpr int Scallops = 9;
    constexpr int Steps = 6;
    const double pi = std::numbers::pi;
    for (int k = 0; k < Scallops; ++k) {
        const double a0 = 2 * pi * k / Scallops, a1 = 2 * pi * (k + 1) / Scallops;
        const QPointF p0 = centre + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF p1 = centre + QPointF(r * std::cos(a1), r * std::sin(a1));
        const QPointF mid = (p0 + p1) / 2.0;
        const double half = std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) / 2.0;
        // the half circle over the chord, on the side away from the centre
        const double base = std::atan2(p0.y() - mid.y(), p0.x() - mid.x());
        const double am = (a0 + a1) / 2.0;
        const QPointF out(std::cos(am), std::sin(am));
        const double turn = (std::cos(base - pi / 2) * out.x() + std::sin(base - pi / 2) * out.y()) > 0 ? -1.0 : 1.0;
        QPointF last = p0;
        for (int s = 1; s <= Steps; ++s) {
            const double a = base + turn * pi * s / Steps;
            const QPointF next = mid + QPointF(half * std::cos(a), half * std::sin(a));
            Segment(d, t, last, next, c);
            last = next;
        }
    }
}

// The revision triangle with its letter, above and right of the cloud.
void Tag(platform::Drawing& d, const arrays::PlanTransform& t, QPointF centre, double r, const QString& letter,
         const QColor& c)
{
    const QPointF at = t.At(centre.x() + r * 0.9, centre.y() - r * 0.9);
    const double h = d.TextHeight(letter) * 1.5;
    const double w = h * 1.15;
    const QPointF top(at.x(), at.y() - h * 0.6), left(at.x() - w / 2, at.y() + h * 0.4), right(at.x() + w / 2, at.y() + h * 0.4);
    d.Line(top.x(), top.y(), left.x(), left.y(), c);
    d.Line(left.x(), left.y(), right.x(), right.y(), c);
    d.Line(right.x(), right.y(), top.x(), top.y(), c);
    const QColor fore = d.ForeColor();
    d.SetForeColor(c);
    d.PrintAt(at.x() - d.TextWidth(letter) / 2, at.y() - d.TextHeight(letter) * 0.45, letter, false);
    d.SetForeColor(fore);
}

} // namespace

ZoneClouds ZoneRevisionClouds(const store::ProjectRecord& wk, int zone)
{
    ZoneClouds out;
    if (zone < 0 || zone > store::MaxZones) return out;
    const store::ProjectVersions vs = store::VersionsOf(wk);
    const int sold = SoldOther(vs);
    if (sold < 0) return out;
    const SoldZones& s = SoldOf(wk, vs.list[std::size_t(sold)]);
    if (!s.readable) return out;
    out.letter = vs.list[std::size_t(vs.current())].label;
    const ZoneFacts now = ZoneFactsOf(wk, zone);
    ZoneFacts before;
    if (const auto it = s.zones.find(zone); it != s.zones.end()) {
        before = it->second;
    } else {
        // a zone the sold version did not have: every speaker is added
        before.zone = zone;
        before.hasArray = now.hasArray;
    }
    for (const Change& c : ZoneSpeakerChanges(before, now)) {
        RevisionCloud r;
        r.kind = c.kind;
        if (c.kind == ChangeKind::SpeakerAdded && c.item == QLatin1String("speaker")) {
            r.at = c.toAt;
        } else if (c.kind == ChangeKind::SpeakerRemoved && c.item == QLatin1String("speaker")) {
            r.at = c.fromAt;
        } else if (c.kind == ChangeKind::SpeakerMoved) {
            r.at = c.toAt;
            r.from = c.fromAt;
        } else {
            continue;  // a count without places (no array on one side)
        }
        out.clouds.push_back(r);
    }
    return out;
}

void DrawRevisionClouds(platform::Drawing& d, const ZoneClouds& c, const arrays::PlanTransform& t)
{
    if (c.clouds.empty()) return;
    const int16_t width = d.DrawWidth();
    const platform::DrawStyle style = d.DrawStyle();
    const double size = d.FontSize();
    const bool bold = d.FontBold();
    const QColor colour = CloudColour();
    d.SetDrawStyle(platform::DrawStyle::Solid);
    d.SetFontSize(7);
    d.SetFontBold(true);
    for (const RevisionCloud& r : c.clouds) {
        if (!std::isfinite(r.at.x()) || !std::isfinite(r.at.y())) continue;
        if (r.kind == ChangeKind::SpeakerMoved) {
            d.SetDrawWidth(1);
            d.SetDrawStyle(platform::DrawStyle::Dash);
            Segment(d, t, r.from, r.at, colour);
            d.SetDrawStyle(platform::DrawStyle::Solid);
        }
        d.SetDrawWidth(2);
        Cloud(d, t, r.at, CloudRadiusFt, colour);
        d.SetDrawWidth(1);
        Tag(d, t, r.at, CloudRadiusFt, c.letter, colour);
    }
    d.SetDrawWidth(width);
    d.SetDrawStyle(style);
    d.SetFontSize(size);
    d.SetFontBold(bold);
}

arrays::PlanLayers RevisionCloudLayers(const store::ProjectRecord& wk, int zone, const arrays::PlanLayerRequest& request)
{
    if (request.surface == arrays::PlanLayerRequest::Surface::Unnamed) return {};
    auto clouds = std::make_shared<const ZoneClouds>(ZoneRevisionClouds(wk, zone));
    if (clouds->clouds.empty()) return {};
    arrays::PlanLayers layers;
    layers.over.push_back(
        [clouds](platform::Drawing& d, const arrays::PlanTransform& t) { DrawRevisionClouds(d, *clouds, t); });
    return layers;
}

} // namespace documents
