#include "arrays/designer_help.h"

#include <algorithm>

#include "platform/numbers.h"
#include "store/codes.h"

namespace arrays {

namespace {
bool NarrowShape(int16_t shape)
{
    return shape == store::ShapeRect || shape == store::ShapeLeftTriangle || shape == store::ShapeRightTriangle;
}
} // namespace

HelpTopic DesignerHelp(HelpAnchor anchor, int16_t location, int16_t dimMethod, int16_t shape)
{
    switch (anchor) {
    case HelpAnchor::Add:
        return {"Adding or Deleting Speakers",
                QStringLiteral("If areas next to the zone need to be included in that zone, but are not in the array,")
                    + " then add them here.  Examples are QuietVeiling in corridors, small or irregular corners."
                    + " Choose 0 if none. "
                    + "If the array includes more speakers than needed, they can be deleted. Place the cursor"
                    + " over the selected speaker. If a yellow window shows, the speaker was found. Left click"
                    + " the cursor and an X will cover the speaker to be deleted.  Examples are irregular rooms,"
                    + " bathrooms, closed offices, or conference rooms. To correct deletions, press CLEAR DELETIONS.",
                9};
    case HelpAnchor::Cavity:
        return {"Floor Cavity Speakers",
                QStringLiteral("If the floor cavity is 6 inches or less, call ") + "your equipment supplier"
                    + " for suggestions.  If the floor"
                    + " cavity is less than 12 inches, a low profile speaker will be chosen automatically ",
                3};
    case HelpAnchor::CeilHt:
        return {"Open Ceiling Plenum Speakers",
                QStringLiteral("Choose the height of the structural ceiling, and indicate if there is acoustical or "
                               "thermal insulation on it.")
                    + "  The recommended hanging height for the speaker bottom will be indicated.",
                3};
    case HelpAnchor::Ceiling:
        if (location == store::LocAboveCeiling)
            return {"Ceiling Plenum Speakers",
                    QStringLiteral("Choose the plenum depth, the suspended ceiling height and the ceiling material.")
                        + "  Click on Ceiling Batts if there are sound attenuating batts in the plenum."
                        + " If the plenum height is less than 12 inches, a low profile speaker will be chosen.",
                    4};
        return {"Paging Speakers", QStringLiteral("Choose the ceiling height."), 1};
    case HelpAnchor::Convert:
        return {"Scaling the Masked Area",
                QStringLiteral("Enter the whole inches and fraction for the dimension for which you have a dimension "
                               "in feet.")
                    + " Then add the known dimension in feet.  This will give you an automatic scale conversion.",
                3};
    case HelpAnchor::Dimension:
        return {"Choosing the Method of Scaling",
                QStringLiteral("If the dimensions for the area to be masked in feet are known, choose In Feet, "
                               "otherwise")
                    + " choose the second item. In the latter case, you will have to create conversion factors.",
                3};
    case HelpAnchor::Feet:
        if (dimMethod != store::DimFromDrawing) {
            if (NarrowShape(shape))
                return {"Adding Room Dimensions",
                        QStringLiteral("Enter the longest dimension in feet as the length dimension first")
                            + " and then the shortest dimension in feet as the width.",
                        3};
            return {"Adding Room Dimensions",
                    QStringLiteral("Enter the longest dimension in feet as the length dimension first")
                        + " and then the shortest dimension in feet as the width.  Then add the"
                        + " length of exclusion area (NOT the length of the masked area)."
                        + "  Then add the width of the exclusion area (NOT the width of the masked area).",
                    5};
        }
        if (NarrowShape(shape))
            return {"Adding Room Dimensions",
                    QStringLiteral("Enter the longest dimension in whole inches and fractions as the length dimension "
                                   "first")
                        + " and then the shortest dimension in whole inches and fractions as the width."
                        + "  The dimensions in feet will be shown.",
                    3};
        return {"Adding Room Dimensions",
                QStringLiteral("Enter the longest dimension in whole inches and fractions as the length dimension first")
                    + " and then the shortest dimension in whole inches and fractions.  Next add the length and the width of the"
                    + " exclusion area in whole inches and fractions.  NOTE: do NOT enter the length and width of the masked"
                    + " area for the notch.",
                4};
    case HelpAnchor::Masking:
        return {"Vertical Locations of Speakers",
                QStringLiteral("Listed are the three most common locations for masking speakers. The program cannot "
                               "create")
                    + " speakers arrays for other positions, such as face down speakers in suspended ceilings,"
                    + " or panel/wall mounted speakers.  For discontinuous suspended ceilings, you may"
                    + " create an array, but should zone or vary speaker taps as recommended in the Sound"
                    + " Masking Manual.",
                6};
    case HelpAnchor::RmShape:
        return {"Choosing the Shape of the Masked Area",
                QStringLiteral("If the area to be masked fits any of the available shapes, click on it. If the shape "
                               "is unusual")
                    + " choose a rectangular shape whose dimensions exceed the longest dimesnions of the unusual"
                    + " area.   You will then have to delete speakers once the array is constructed.  Move the cursor"
                    + " over the array, using the coordinates shown, until the speaker to be deleted is found.  When"
                    + " found, an indicator will show. Click to mark it for deletion. The speaker count will be"
                    + " be reduced.",
                7};
    }
    return {};
}

int HelpPanelHeight(int lines, int lineHeightTw) { return lines * lineHeightTw + 400; }

QString ShapePictureFile(int16_t shape)
{
    switch (shape) {
    case store::ShapeRect: return "Rectangle.jpg";
    case store::ShapeUpperLeftNotch: return "UpperLeft.jpg";
    case store::ShapeUpperRightNotch: return "UpperRight.jpg";
    case store::ShapeLowerLeftNotch: return "LowerLeft.jpg";
    case store::ShapeLowerRightNotch: return "LowerRight.jpg";
    case store::ShapeLeftTriangle: return "Triangle.jpg";
    case store::ShapeCore: return "Core.jpg";
    default: return QString();
    }
}

QString ShapePictureCaption(int16_t shape)
{
    switch (shape) {
    case store::ShapeRect: return "Rectangular Room";
    case store::ShapeUpperLeftNotch: return "Room with Upper Left Notch";
    case store::ShapeUpperRightNotch: return "Room with Upper Right Notch";
    case store::ShapeLowerLeftNotch: return "Room with Lower Left Notch";
    case store::ShapeLowerRightNotch: return "Room with Lower Right Notch";
    case store::ShapeLeftTriangle: return "Left Triangular Room";
    case store::ShapeCore: return "Room with Central Core.";
    default: return QString();
    }
}

QString DesignerTitle(int z, bool paging)
{
    const QString kind = paging ? QStringLiteral("Paging Speaker Array") : QStringLiteral("Masking or Paging Speaker Array");
    return z >= 1 ? kind + QStringLiteral(" for Zone ") + platform::NumText(z) : kind;
}

QString ShapeNote(int16_t shape)
{
    switch (shape) {
    case store::ShapeRect: return "Enter room length and width.";
    case store::ShapeLeftTriangle: return "Enter the room length and width.";
    case store::ShapeCore: return "Enter the room length and width and core dimensions.";
    default: return "Enter the room length and width and the dimensions of the excluded area.";
    }
}

PictureSize PlanPictureSize(float L, float W)
{
    if (!(L > 0) || !(W > 0)) return {PlanAreaWidthTw, 0};
    const double h = double(PlanAreaWidthTw) * double(W) / double(L);
    if (h <= PlanAreaHeightTw) return {PlanAreaWidthTw, int(platform::RoundHalfEven(h))};
    const double w = double(PlanAreaHeightTw) * double(L) / double(W);
    return {std::max(1, int(platform::RoundHalfEven(w))), PlanAreaHeightTw};
}

} // namespace arrays
