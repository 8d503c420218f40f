#include "acoustics/zone_screens.h"

#include "units/quantities.h"

#include <algorithm>
#include <cmath>

namespace acoustics {

using store::ext::Item;
using store::ext::ItemError;

privacy::Screen ZoneScreen::inMetres() const
{
    return {units::FeetToMetres(heightFt), units::FeetToMetres(distanceFt)};
}

const ZoneScreen* ZoneScreens::find(int zone) const
{
    for (const ZoneScreen& s : zones)
        if (s.zone == zone) return &s;
    return nullptr;
}

void ZoneScreens::put(const ZoneScreen& s)
{
    erase(s.zone);
    const auto at = std::find_if(zones.begin(), zones.end(), [&](const ZoneScreen& x) { return x.zone > s.zone; });
    zones.insert(at, s);
}

void ZoneScreens::erase(int zone)
{
    zones.erase(std::remove_if(zones.begin(), zones.end(), [&](const ZoneScreen& x) { return x.zone == zone; }),
                zones.end());
}

QString ZoneScreenError(const ZoneScreen& s, const units::Formatter& say)
{
    using units::Length;
    const units::FeetForm ft = units::form::ShortFt;
    if (s.zone < 1 || s.zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(s.zone);
    if (!(s.heightFt >= MinScreenHeightFt && s.heightFt <= MaxScreenHeightFt))
        return QStringLiteral("the screen's height of ") + say.length(Length::Feet(s.heightFt), ft)
               + QStringLiteral(" is outside ")
               + say.range(Length::Feet(MinScreenHeightFt), Length::Feet(MaxScreenHeightFt), QStringLiteral(" to "), ft);
    if (!(s.distanceFt >= MinScreenDistanceFt && s.distanceFt <= MaxScreenDistanceFt))
        return QStringLiteral("the screen's distance of ") + say.length(Length::Feet(s.distanceFt), ft)
               + QStringLiteral(" from the talker is outside ")
               + say.range(Length::Feet(MinScreenDistanceFt), Length::Feet(MaxScreenDistanceFt), QStringLiteral(" to "),
                           ft);
    return {};
}

void RegisterScreensSection() { store::ext::RegisterSection<ZoneScreens>(ScreensTag, ReadScreenItems, WriteScreenItems); }

std::vector<Item> WriteScreenItems(const ZoneScreens& s)
{
    std::vector<Item> items;
    for (const ZoneScreen& z : s.zones)
        items.push_back(Item(ScreensTag).set("zone", z.zone).set("height", z.heightFt).set("distance", z.distanceFt));
    return items;
}

ZoneScreens ReadScreenItems(const std::vector<Item>& items)
{
    ZoneScreens out;
    for (const Item& it : items) {
        if (it.tag() != ScreensTag)
            throw ItemError(QStringLiteral("unknown line %1").arg(QString::fromLatin1(it.tag())), it.line());
        ZoneScreen s;
        s.zone = it.integer("zone", 1, store::MaxZones);
        if (out.find(s.zone)) throw ItemError(QStringLiteral("a second screen line for zone %1").arg(s.zone), it.line());
        s.heightFt = it.number("height");
        s.distanceFt = it.number("distance");
        if (const QString why = ZoneScreenError(s); !why.isEmpty())
            throw ItemError(QStringLiteral("zone %1: %2").arg(s.zone).arg(why), it.line());
        out.put(s);
    }
    return out;
}

QString SetZoneScreen(ZoneScreens& s, int zone, const QString& height, const QString& distance, units::System sys)
{
    if (zone < 1 || zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(zone);
    if (height.trimmed().isEmpty() && distance.trimmed().isEmpty()) {
        s.erase(zone);
        return {};
    }
    const units::LengthEntry h = units::ReadLength(height, sys), d = units::ReadLength(distance, sys);
    if (!h.ok || h.empty) return QStringLiteral("the screen's height is a length in %1").arg(units::LengthUnitWord(sys));
    if (!d.ok || d.empty)
        return QStringLiteral("the screen's distance from the talker is a length in %1").arg(units::LengthUnitWord(sys));
    const ZoneScreen next{zone, h.feet, d.feet};
    if (const QString why = ZoneScreenError(next, units::Formatter(sys)); !why.isEmpty()) return why;
    s.put(next);
    return {};
}

namespace {

// Feet to 0.1 ft (whole feet without decimals), or metres with centimetres.
QString ScreenNumber(double feet, units::System sys)
{
    if (sys == units::System::Metric) return units::LengthBoxText(feet, sys);
    const double tenths = std::round(feet * 10.0) / 10.0;
    return units::NumberText(tenths, tenths == std::round(tenths) ? 0 : 1);
}

} // namespace

QString ScreenLengthText(double feet, units::System sys)
{
    return ScreenNumber(feet, sys) + QLatin1Char(' ') + units::LengthUnit(sys);
}

std::pair<QString, QString> ZoneScreenTexts(const ZoneScreens& s, int zone, units::System sys)
{
    const ZoneScreen* z = s.find(zone);
    if (!z) return {};
    return {ScreenNumber(z->heightFt, sys), ScreenNumber(z->distanceFt, sys)};
}

ZoneScreens ProjectScreens(const store::ProjectRecord& project)
{
    if (const ZoneScreens* s = project.Extensions.find<ZoneScreens>(ScreensTag)) return *s;
    return {};
}

void StoreScreens(store::ProjectRecord& project, const ZoneScreens& s)
{
    if (s.isEmpty()) {
        project.Extensions.erase(ScreensTag);
        return;
    }
    project.Extensions.put(ScreensTag, s);
}

} // namespace acoustics
