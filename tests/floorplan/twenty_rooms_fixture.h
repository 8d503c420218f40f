#pragma once
// A floor of 20 rooms taken from a 1:100 sheet (in points), as Take Rooms
// keeps them: 12 offices, 4 meeting rooms, 2 L-shaped kitchens and 2 open
// plans round a core.
#include <gtest/gtest.h>

#include <vector>

#include "planfile/found_room.h"
#include "floorplan/room_taking.h"

namespace twenty_rooms {

constexpr double FeetPerPoint = 100 * 0.0254 / 72 / 0.3048;  // 1:100

// A floor of 20 rooms in two rows along a corridor, on a 1:100 sheet: 12
// offices 3 x 4 m, 4 meeting rooms 6 x 5 m, 2 kitchens 8 x 4 m (an L of
// 8 x 4 less 2 x 2), 2 open plans 16 x 10 m with a 2 x 2 m core.
inline std::vector<floorplan::TakenRoom> Floor()
{
    using namespace floorplan;
    const double fpu = FeetPerPoint;
    std::vector<TakenRoom> out;
    auto add = [&](const QString& name, std::vector<QPointF> ring, std::vector<std::vector<QPointF>> holes = {}) {
        FoundRoom f;
        f.name = name;
        f.corners = std::move(ring);
        f.holes = std::move(holes);
        f.areaM2 = OutlineArea(f.corners, f.holes);
        const platform::Outcome<TakenRoom> t = TakeFoundRoom(f, fpu, 0);
        EXPECT_TRUE(t.ok()) << name.toStdString() << ": " << t.Why().toStdString();
        if (t) out.push_back(*t);
    };
    auto rect = [](double x, double y, double w, double h) {
        return std::vector<QPointF>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    double x = 2;
    for (int k = 1; k <= 12; ++k, x += 3.2) add(QStringLiteral("1%1 OFFICE").arg(k, 2, 10, QChar('0')), rect(x, 2, 3, 4));
    x = 2;
    for (int k = 1; k <= 4; ++k, x += 6.2) add(QStringLiteral("MEETING %1").arg(k), rect(x, 8, 6, 5));
    for (int k = 1; k <= 2; ++k) {
        const double x0 = 27 + 8.2 * (k - 1), y0 = 8;
        add(QStringLiteral("KITCHEN %1").arg(k),
            {{x0, y0}, {x0 + 8, y0}, {x0 + 8, y0 + 2}, {x0 + 6, y0 + 2}, {x0 + 6, y0 + 4}, {x0, y0 + 4}});
    }
    for (int k = 1; k <= 2; ++k) {
        const double x0 = 2 + 16.2 * (k - 1), y0 = 15;
        add(QStringLiteral("OPEN PLAN %1").arg(k), rect(x0, y0, 16, 10), {rect(x0 + 7, y0 + 4, 2, 2)});
    }
    return out;
}

}  // namespace twenty_rooms
