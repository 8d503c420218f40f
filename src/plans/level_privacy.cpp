#include "plans/level_privacy.h"

#include <algorithm>

#include "acoustics/zone_privacy.h"
#include "platform/text_fit.h"

namespace plans {

namespace {

constexpr double PrivacyLineStep = 300;

} // namespace

void DrawLevelPrivacy(platform::Printer& p, const PlanData& d, int16_t z, const acoustics::LevelMapView& view,
                      const QRectF& band)
{
    if (!view.shown) return;
    const acoustics::ZonePrivacy privacy = acoustics::PredictZonePrivacy(d.wk, z, view.masking);
    double y = band.top();
    bool first = true;
    for (const QString& line : acoustics::PrivacyLines(privacy, units::ProjectSystem(d.prj))) {
        p.SetFontBold(first);
        first = false;
        const platform::FittedText f = platform::PrintFitted(
            p, QRectF(band.left(), y, band.width(), 2 * p.TextHeight(line)), line, platform::FitAlign::Left, 7);
        y += PrivacyLineStep * std::max<int>(1, int(f.lines.size()));
    }
    p.SetFontBold(false);
}

} // namespace plans
