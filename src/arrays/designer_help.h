#pragma once
// The help topics of the designer's section frames: caption, text and the
// number of lines that size the panel.
#include <QString>
#include <cstdint>

namespace arrays {

enum class HelpAnchor { Add, Cavity, CeilHt, Ceiling, Convert, Dimension, Feet, Masking, RmShape };

struct HelpTopic {
    QString caption;
    QString text;
    int lines = 1;
};

// The topic of a frame; the ceiling topic follows the zone's location, the
// dimension topic the method and the room shape.
HelpTopic DesignerHelp(HelpAnchor anchor, int16_t location, int16_t dimMethod, int16_t shape);

// The designer's title for zone z: "Masking or Paging Speaker Array for
// Zone  3" (the number as NumText writes it), or "Paging Speaker Array for
// Zone  3" on a Ceiling Page channel;
// the single array (zone 0) belongs to no project's zoning, so its title
// names no zone.
QString DesignerTitle(int z, bool paging);

// The panel's height in twips: lines x the height of one text line + 400.
int HelpPanelHeight(int lines, int lineHeightTw);

// The pictures of the room shapes and their frame captions.
QString ShapePictureFile(int16_t shape);     // "Rectangle.jpg" .. "Core.jpg"; "" outside 1 to 7
QString ShapePictureCaption(int16_t shape);
QString ShapeNote(int16_t shape);

// Size of the plan picture for a room L x W: the plan area's width, and the
// height by the room's proportion; a room wider than long (or too high for
// the area) is fitted inside the area at one scale for both axes.
struct PictureSize {
    int width = 0;
    int height = 0;
};
constexpr int PlanAreaWidthTw = 5200;
constexpr int PlanAreaHeightTw = 4700;
PictureSize PlanPictureSize(float L, float W);

} // namespace arrays
