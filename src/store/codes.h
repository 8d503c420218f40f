#pragma once
// The codes of stored values, named once. Every item of the project data
// that holds a code keeps it as a 16-bit integer; these names say what the
// numbers mean, so no rule or window writes a bare 3 or 6 for them.
//
// Each subsystem adds the codes it introduces in its own section below.
#include <cstdint>

namespace store {

// ---- project ------------------------------------------------------------

// System sizes.
enum SystemTypeCode : int16_t {
    SysNone = 0,
    SysRaveVezudu1 = 1,  // one self-contained masker
    SysRaveVezudu2 = 2,  // any number of self-contained maskers
    SysOneZone = 3,
    SysTwoZone = 4,
    SysMultiZone = 5,
    SysLarge = 6,
};

enum ProjectStageCode : int16_t {
    StageNew = 0, StageClient = 1, StageSize = 2, StageZoning = 3,
    StageSchematic = 4, StageRack = 5, StageService = 6, StageCosts = 7,
};

// Who opened the array designer.
enum ArrayCallerCode : int16_t {
    CallerSingleArray = 0, CallerSystemSize = 1, CallerZoning = 2,
};

// How installation labour is priced (LaborMethod).
enum LaborMethodCode : int16_t { LaborPerSpkr = 1, LaborPerHour = 2 };

// Who does the labour (LaborSource); 0 is taken as 1.
enum LaborSourceCode : int16_t {
    LaborSourceNone = 0, LaborInternalOnly = 1, LaborSubOnly = 2, LaborBoth = 3,
};

// The roles of the rows of tblMisc (MiscRow) are in catalogue.h.

// ---- speaker arrays ------------------------------------------------------

// Room shape of a zone (RoomShape); 0 none.
enum RoomShapeCode : int16_t {
    ShapeNone = 0, ShapeRect = 1, ShapeUpperLeftNotch = 2, ShapeUpperRightNotch = 3,
    ShapeLowerLeftNotch = 4, ShapeLowerRightNotch = 5, ShapeLeftTriangle = 6,
    ShapeCore = 7, ShapeRightTriangle = 8,
};

// Where a zone's speakers are (ZoneSpkrLocation); 0 zone not started.
enum SpkrLocationCode : int16_t {
    LocNone = 0, LocAboveCeiling = 1, LocOpenCeiling = 2, LocUnderFloor = 3, LocInCeiling = 4,
};

// ---- rack and schematic --------------------------------------------------

// ---- costing -------------------------------------------------------------

// Labour lines of the service costs (LaborCost, LaborPrice 1 to 6 and
// LaborMarkup 1 to 7; line 7 is the installation labour, priced per speaker).
enum LaborLine : int16_t {
    LaborDesign = 1, LaborRemoval = 2, LaborSubcontract = 3, LaborEqualization = 4,
    LaborTravel = 5, LaborPerDiem = 6, LaborInstall = 7,
};
constexpr int16_t LaborCostLines = 6;    // lines with a cost and a price of their own
constexpr int16_t LaborMarkupLines = 7;  // lines with a markup (the installation too)

// Other service cost lines (OtherCost, OtherMarkup, OtherPrice 1 to 9).
enum OtherLine : int16_t {
    OtherFreight = 1, OtherCleanup = 2, OtherPermit = 3, OtherTaxes = 4, OtherRental = 5,
    OtherConsultant = 6, OtherServiceContract = 7, OtherShopDrawing = 8, OtherMisc = 9,
};
constexpr int16_t OtherLines = 9;

// The two overall service markups (OverallMarkup is stored from 0).
enum OverallMarkupCode : int16_t { OverallLabor = 0, OverallOther = 1 };

} // namespace store
