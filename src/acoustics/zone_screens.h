#pragma once
// The screens of a zone's workstations, as the speech privacy prediction
// takes them (privacy_prediction.h): the height of a screen's top edge above
// the floor and its distance from a talker, in feet, kept in the project
// file's extension block, one line a zone that has screens:
//
//   SCREEN zone=4 height=5 distance=3
//
// A project without screens writes no line, so it is saved byte for byte as
// before. A zone without a line has no screens.
#include "acoustics/privacy_prediction.h"
#include "store/project_extension.h"
#include "store/store.h"
#include "units/quantities.h"

#include <QString>

#include <utility>
#include <vector>

namespace acoustics {

inline const QByteArray ScreensTag = QByteArrayLiteral("SCREEN");

// Limits of what is kept (feet).
constexpr double MinScreenHeightFt = 1.0, MaxScreenHeightFt = 12.0;
constexpr double MinScreenDistanceFt = 0.5, MaxScreenDistanceFt = 50.0;

struct ZoneScreen {
    int zone = 1;             // 1 .. store::MaxZones
    double heightFt = 5.0;    // of the top edge above the floor
    double distanceFt = 3.0;  // from the talker
    bool operator==(const ZoneScreen&) const = default;
    // The screen in metres.
    privacy::Screen inMetres() const;
};

struct ZoneScreens {
    std::vector<ZoneScreen> zones;  // in zone order, each zone at most once
    bool isEmpty() const { return zones.empty(); }
    const ZoneScreen* find(int zone) const;
    void put(const ZoneScreen& s);  // adds or replaces, kept in zone order
    void erase(int zone);
    bool operator==(const ZoneScreens&) const = default;
};

// Why a screen cannot be kept, or "", in the formatter's units.
QString ZoneScreenError(const ZoneScreen& s, const units::Formatter& say = units::Formatter(units::System::Imperial));

// Registers the section; before any project file is read. Twice does no harm.
void RegisterScreensSection();
std::vector<store::ext::Item> WriteScreenItems(const ZoneScreens& s);
// Throws store::ext::ItemError for a second line of a zone, a zone out of
// range or a height or distance outside its limits.
ZoneScreens ReadScreenItems(const std::vector<store::ext::Item>& items);

// The zone's screen as the Predicted Level window takes it: its height and
// its distance from the talker as typed in the project's units; both empty
// removes the zone's screen. "" when taken, else why not (the screens stay
// as they were), in the project's units.
QString SetZoneScreen(ZoneScreens& s, int zone, const QString& height, const QString& distance, units::System sys);
// A screen's length as shown: "4.5 ft", "5 ft", "1,37 m".
QString ScreenLengthText(double feet, units::System sys);
// The boxes' texts of the zone's screen ("" and "" without one).
std::pair<QString, QString> ZoneScreenTexts(const ZoneScreens& s, int zone, units::System sys);

ZoneScreens ProjectScreens(const store::ProjectRecord& project);
// None removes the section.
void StoreScreens(store::ProjectRecord& project, const ZoneScreens& s);

} // namespace acoustics
