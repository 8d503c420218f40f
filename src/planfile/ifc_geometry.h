#pragma once
// The geometry a building model's rooms need (ifc_rooms.h): placements
// (IfcLocalPlacement over IfcAxis2Placement3D/2D) and a space's footprint
// (an extruded profile) as rings in metres of the world frame. Every
// reference is looked up, every chain followed a bounded number of steps;
// a failure leaves the reason in LastWhy().
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "planfile/step_file.h"

namespace floorplan::ifcgeo {

// x' = m * (x, y, z, 1): columns the axes and the origin.
struct Affine {
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    Affine operator*(const Affine& b) const;
    void Apply(double x, double y, double z, double* ox, double* oy, double* oz) const;
};

struct Outline {
    std::vector<QPointF> outer;
    std::vector<std::vector<QPointF>> holes;
    double height = 0;  // the extruded solid's height, metres (0: not an extrusion)
};

class Geometry {
public:
    Geometry(const step::File& f, QStringList* notes) : f_(f), notes_(notes) {}
    void SetLengthScale(double metresPerUnit) { scale_ = metresPerUnit; }

    // The world transform of an IfcLocalPlacement (model units).
    bool Placement(std::int64_t id, Affine* out);
    // The footprint of an IfcProductDefinitionShape placed by `place`, in metres.
    bool Footprint(std::int64_t shape, const Affine& place, Outline* out);
    const QString& LastWhy() const { return why_; }

private:
    bool placementAt(std::int64_t id, Affine* out, int depth);
    bool axisPlacement(std::int64_t id, Affine* out);
    bool point(std::int64_t id, double xyz[3]);
    bool direction(std::int64_t id, double xyz[3]);
    bool solidFootprint(std::int64_t item, Affine* position, std::vector<std::vector<QPointF>>* rings, int depth);
    bool profile(std::int64_t id, std::vector<std::vector<QPointF>>* rings);
    bool curve(std::int64_t id, std::vector<QPointF>* pts, int depth);
    bool args(std::int64_t id, step::Values* a, const step::Entity** e);
    bool fail(const QString& why)
    {
        why_ = why;
        return false;
    }
    void arc(QPointF a, QPointF b, QPointF c, std::vector<QPointF>* pts) const;
    bool sideways(const std::vector<QPointF>& ring, const Affine& world, Outline* out);

    const step::File& f_;
    QStringList* notes_;
    double scale_ = 1;
    double depth_ = 0;  // the height of the extrusion last followed (model units)
    double sweep_[3] = {0, 0, 0};  // its extrusion in the solid's own frame (model units)
    QString why_;
    std::unordered_map<std::int64_t, Affine> placements_;
};

} // namespace floorplan::ifcgeo
