#pragma once
// A room found by a click inside it on a rendered plan: the walls around
// the click on the page drawn at a resolution fit for its scale.
//
//   RoomRaster raster(image, wordBoxes, pixelsPerMetre, doorGapM);  // once a page
//   const std::optional<RasterRoom> room = raster.RoomAt(click);     // each click
//
// The page is read as ink (darker than mid-grey) and paper:
// - the words' boxes are cleared, so a room's label does not count as wall;
// - hatching is ignored: a stroke thinner than HatchWidthM that is shorter
//   than HatchLengthM (a hatch line, a dimension tick) is taken out, while
//   thin long lines (walls drawn as single lines) stay;
// - doors are closed: every opening in the walls up to doorGapM wide is
//   bridged (a morphological closing of the ink by a square of that side),
//   so the room ends at its doorways and a part of it narrower than the
//   gap is not taken;
// then the paper reached from the click (4-connected) is the room. Its
// outline runs along the pixels' edges (its area is the pixel count) and is
// simplified (Douglas-Peucker) to within a pixel; the outlines of islands
// inside it at least MinHoleM2 large are its holes (cores, shafts).
//
// A click on ink, or whose paper reaches the picture's edge (the outside of
// the building, a room cut off by the rendered window), gives no room; so
// does one whose room is smaller than MinRoomM2.
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace floorplan {

constexpr double HatchWidthM = 0.06;
constexpr double HatchLengthM = 2.0;
constexpr double MinHoleM2 = 0.25;
constexpr double MinRoomM2 = 0.5;

// A room on the raster: rings in pixel units (x right, y down, on the
// pixels' corners), the area in square metres.
struct RasterRoom {
    std::vector<QPointF> corners;
    std::vector<std::vector<QPointF>> holes;
    double areaM2 = 0;
    bool touchesEdge = false;  // (never set in a room returned; for the caller's retry)
};

class RoomRaster {
public:
    // image: the page (or part of it) as drawn; words: the boxes of its
    // words in the image's pixels; pixelsPerMetre: the image's resolution
    // in metres of the building; doorGapM: the widest doorway closed.
    RoomRaster(const QImage& image, const std::vector<QRectF>& words, double pixelsPerMetre, double doorGapM);
    // The same from the picture's ink already read (InkOf: one byte a
    // pixel, row by row, `size` pixels; a page drawn in bands is read band
    // by band without the whole picture ever held).
    RoomRaster(std::vector<std::uint8_t> ink, QSize size, const std::vector<QRectF>& words, double pixelsPerMetre,
               double doorGapM);
    // The ink of a picture (darker than mid-grey on white paper, whatever
    // its transparency) appended to `ink`, row by row.
    static void InkOf(const QImage& image, std::vector<std::uint8_t>& ink);

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Whether a pixel is wall after the preparation (for tests and views).
    bool Wall(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && wall_[idx(x, y)] != 0; }

    // The room around `click` (pixels); nullopt with the reason in *why
    // (when given) when there is none.
    std::optional<RasterRoom> RoomAt(QPoint click, QString* why = nullptr) const;

private:
    void prepare(std::vector<std::uint8_t> ink, const std::vector<QRectF>& words, double doorGapM);
    std::size_t idx(int x, int y) const { return std::size_t(y) * std::size_t(w_) + std::size_t(x); }
    int w_ = 0, h_ = 0;
    double ppm_ = 1;
    std::vector<std::uint8_t> wall_;
};

// A ring simplified to within `tolerance` (Douglas-Peucker on a closed ring).
std::vector<QPointF> SimplifyRing(const std::vector<QPointF>& ring, double tolerance);

} // namespace floorplan
