#pragma once
// A plan drawn from lines rather than a picture: a CAD drawing's model space
// (DXF: its lines, polylines, arcs, circles and texts, blocks inserted) or a
// building model's storeys (IFC: each storey's spaces as outlines with their
// names), shown on the Floor Plan window and under the printed plans like a
// PDF page.
//
//   platform::Outcome<VectorPlan> v = VectorPlan::FromDxf(drawing);
//   QImage img = v->Render(0, 0.5, QRect(0, 0, 800, 600), {"A-FURN"});  // layer A-FURN off
//   const FoundRoom* r = v->RoomAt(0, planPoint, {"A-AREA"});
//
// Pages: a drawing has one (its model space), a model one a storey, lowest
// first. Plan units: every page shares one frame, the source's extent (a
// model's over all its storeys) with a margin, y down, scaled so its long
// side is FrameUnits units; the source's units (drawing units or metres, y
// up) map to it by ToPlan and back by ToSource. A drawing that does not say
// its units has no known scale (SourceMetres 0): the user names them.
//
// Drawing is in the calling process with QPainter (any thread): strokes off
// the asked-for region are passed over by their boxes, texts smaller than
// MinTextPixels on the picture are not drawn.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "planfile/reader/dxf_entities.h"
#include "planfile/found_room.h"
#include "platform/outcome.h"

namespace floorplan {

class VectorPlan {
public:
    enum class Source { Dxf, Model };
    static constexpr double FrameUnits = 2592;  // the long side (36 in at 72 a inch)
    static constexpr double MinTextPixels = 3;
    // The most lines a drawing shown may hold (chords of its arcs counted):
    // 160 MB of points, ten times a drawing of 100,000 entities.
    static constexpr std::size_t MaxPoints = std::size_t(10) * 1000 * 1000;

    // The drawing's model space; refused when it has nothing to draw.
    static platform::Outcome<VectorPlan> FromDxf(DxfDrawing drawing);
    // A model's storeys and spaces; refused when it has no space.
    static platform::Outcome<VectorPlan> FromModel(RoomsRead model);

    Source Kind() const { return source_; }
    int PageCount() const { return int(pages_.size()); }
    // A page's name: "Model space"; a storey's name with its elevation.
    QString PageName(int page) const;
    QSizeF PageUnits() const { return frame_; }
    // Metres per source unit: the drawing's $INSUNITS (0: not said), 1 for a model.
    double SourceMetres() const { return sourceMetres_; }
    // Plan units per source unit.
    double UnitsPerSource() const { return scale_; }
    QPointF ToPlan(QPointF source) const;
    QPointF ToSource(QPointF plan) const;
    // The drawing's layers, in the order first met (none for a model).
    const QStringList& Layers() const { return layers_; }
    // The model's storeys, lowest first (none for a drawing).
    const std::vector<FoundStorey>& Storeys() const { return storeys_; }

    // The part `region` (pixels, 0,0 the page's corner) of a page drawn at
    // `zoom` pixels a plan unit on white, the layers `hidden` left out.
    QImage Render(int page, double zoom, const QRect& region, const QStringList& hidden) const;

    // The rooms of a page, in source metres (y up; a drawing's at
    // `metresPerUnit` when it does not say its units): a drawing's closed
    // polylines on `roomLayers` (every layer when empty), a storey's spaces.
    // Kept once found for the layers and units asked.
    platform::Outcome<std::vector<FoundRoom>> Rooms(int page, const QStringList& roomLayers, double metresPerUnit) const;
    // The smallest room of a page holding plan point p; refused with the
    // reason (no room there, no units).
    platform::Outcome<FoundRoom> RoomAt(int page, QPointF p, const QStringList& roomLayers, double metresPerUnit) const;
    // A room in source metres as the plan's page has it: metres from the
    // page's corner, y down, at `metresPerPlanUnit` (the scale in use).
    FoundRoom OnPage(const FoundRoom& room, double sourceMetres, double metresPerPlanUnit) const;

    struct Stroke {
        int layer = 0;
        int page = 0;
        bool closed = false;
        QRectF box;                  // plan units
        std::size_t first = 0, count = 0;  // its points in points_
    };
    struct Label {
        int layer = 0;
        int page = 0;
        QPointF at;             // plan units: the text's start on its base line, or its centre
        double height = 0;      // plan units; 0: drawn at LabelPixels whatever the zoom
        double roomWidth = 0;   // a space's name, centred: drawn only where it fits this width (plan units)
        QString text;
    };
    static constexpr double LabelPixels = 11;

    // What the reading left out of a building model (a space without a shape
    // that can be read, one larger than any building), a sentence each
    // naming the space and its line; none for a drawing.
    const QStringList& Notes() const { return notes_; }

private:
    VectorPlan() = default;
    void frameTo(const QRectF& extent);
    void addRing(int layer, int page, const std::vector<QPointF>& sourcePoints, bool closed);

    Source source_ = Source::Dxf;
    std::vector<QString> pages_;
    QSizeF frame_;
    QPointF origin_;  // the source point at the frame's top left corner
    double scale_ = 1;
    double sourceMetres_ = 0;
    QStringList layers_;
    QStringList notes_;
    std::vector<FoundStorey> storeys_;
    std::vector<QPointF> points_;
    std::vector<Stroke> strokes_;
    std::vector<Label> labels_;
    // a drawing's entities (its rooms are found from them) or a model's rooms
    std::shared_ptr<const DxfDrawing> drawing_;
    std::vector<FoundRoom> modelRooms_;
    std::vector<int> modelRoomPage_;
    struct Found {
        std::mutex mutex;
        std::map<std::pair<QStringList, double>, platform::Outcome<std::vector<FoundRoom>>> rooms;
    };
    std::shared_ptr<Found> found_ = std::make_shared<Found>();
};

// Chord points of a polyline with bulges (source units): the arcs in chords
// straying at most `tolerance` from them, at most MaxChords each; the
// closing segment's arc too when closed. The last point of an open line is
// its last vertex.
std::vector<QPointF> PolylinePoints(const std::vector<DxfVertex>& vertices, bool closed, double tolerance);

}  // namespace floorplan
