#pragma once
// The codes of stored values, named once. Every item of the project data
// that holds a code keeps it as a 16-bit integer; these names say what the
// numbers mean, so no rule or window writes a bare 3 or 6 for them.
//
// Each subsystem adds the codes it introduces in its own section below.
//
// -------- Codes of stored values --------
// Every code a stored item holds has one name there, in the section of the subsystem
// that introduced it: system types, stages, caller codes with their decoding and the
// hand-off states, small-system generator options, mounting options and mount
// classes, amplifier rows, audio functions, speaker model rows, labour codes, room
// shapes and the other array codes, rack, costing and export codes. Limits of the
// record (`MaxZones`, `MaxGenChans`, `MaxAmpChans`) are in `store.h` only. The key
// codes of the text boxes' key handlers are `platform::KeyCode` (`platform/key_codes.h`).
// Rules and windows write the names, never the numbers.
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
    CallerTwoZoneFirst = 3,     // zone 1 of the two-zone small system
    CallerRaveVezudu2 = 4,
    CallerMultiZoneFirst = 5,   // zones 1 to 6 of the six-zone small system: 5 to 10
    CallerMultiZoneLast = 10,
    CallerTwoZoneSecond = 11,   // zone 2 of the two-zone small system
};
// No caller code: the chosen size hands no zone over.
constexpr int16_t CallerNone = -1;

// State of the hand-off (ArrayReturn): the designer works for a caller, or not.
enum ArrayReturnCode : int16_t { ReturnIdle = 0, ReturnPending = -1 };

// The caller code of count box i (1 to 6) of small system sysType, or
// CallerNone for the sizes whose zones are not handed over.
constexpr int16_t CallerCodeForZone(int16_t sysType, int i)
{
    switch (sysType) {
    case SysOneZone: return CallerSystemSize;
    case SysTwoZone: return i == 1 ? CallerTwoZoneFirst : CallerTwoZoneSecond;
    case SysMultiZone: return static_cast<int16_t>(CallerMultiZoneFirst - 1 + i);
    default: return CallerNone;
    }
}

// What a caller code stands for: whether the System Size window made the
// hand-off, which small-system zone (1 to 6; 0 for none) and whether it
// is the masker count of the second rave-vezudu.
struct CallerInfo {
    bool SystemSize = false;
    int Zone = 0;
    bool MultiZone = false;
    bool Maskers = false;
};
constexpr CallerInfo DecodeCaller(int16_t code)
{
    CallerInfo c;
    if (code == CallerSystemSize || code == CallerTwoZoneFirst) {
        c.SystemSize = true;
        c.Zone = 1;
    } else if (code == CallerTwoZoneSecond) {
        c.SystemSize = true;
        c.Zone = 2;
    } else if (code == CallerRaveVezudu2) {
        c.SystemSize = true;
        c.Maskers = true;
    } else if (code >= CallerMultiZoneFirst && code <= CallerMultiZoneLast) {
        c.SystemSize = true;
        c.Zone = code - CallerMultiZoneFirst + 1;
        c.MultiZone = true;
    }
    return c;
}

// ---- system configuration ------------------------------------------------

// Generator options of a small system (SmallGenOption).
enum SmallGenCode : int16_t {
    GenOptNone = 0,
    GenOptHrt = 1,            // one-channel generator
    GenOptHrtEq = 2,          // the same with an external equalizer
    GenOptAmp = 3,            // generator built into the 120 W amplifier
    GenOptAmpEq = 4,          // the same with an external equalizer
    GenOptFourChan = 5,       // four-channel generator without level scheduler
    GenOptFourChanSched = 6,  // the same with an uninstalled scheduler
    GenOptFourChanBuiltIn = 7 // the same with a built-in scheduler
};

// Mounting of a small system (MountingOption).
enum MountingOptionCode : int16_t { MountNone = 0, MountClosedShelf = 1, MountOpenShelf = 2, MountRack = 3 };
// MountClass: 1 a rack cabinet is used, 2 shelf or none, 0 not decided.
enum MountClassCode : int16_t { MountClassUndecided = 0, MountClassRack = 1, MountClassNoRack = 2 };

// Amplifier rows of the catalogue with a role of their own (AmpRow, ZoneAmpRow).
enum AmpRowCode : int16_t {
    AmpRowUpTo35 = 1,
    AmpRowUpTo120 = 2,
    AmpRowUpTo240 = 3,
    AmpRowWithGen = 4,  // 120 W amplifier with the built-in generator
    AmpRowLarge = 6,    // amplifier of the large system; its Power sizes a channel
    AmpRowUpTo60 = 7,
};

// Audio function of a generator channel of the large system (ChanFunction).
enum AudioFunction : int16_t {
    FuncNone = 0,
    FuncMaskingOnly = 1,
    FuncMaskingPage = 2,
    FuncPlenumPage = 3,
    FuncCeilingPage = 4,
    FuncHornPage = 5,
    FuncNotUsed = 6,
};

// Speaker model rows (ZoneSpkrModel) with a role of their own.
enum SpkrModelRow : int16_t {
    ModelOnTiles = 1,
    ModelHorn = 2,
    ModelHorn2 = 3,
    ModelMasking = 5,      // the standard masking speaker
    ModelLowProfile = 6,
    ModelCeiling = 7,
    ModelWhiteMasking = 9,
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

// Plenum depth above a suspended ceiling (ZonePlenumDepth); 0 not chosen.
enum PlenumDepthCode : int16_t {
    PlenumNone = 0, PlenumHalfToOne = 1, PlenumOneToThree = 2, PlenumThreeToSix = 3, PlenumOverSix = 4,
};

// Suspended ceiling material (ZoneCeilMaterial); 0 not chosen.
enum CeilMaterialCode : int16_t {
    MaterialNone = 0, MaterialFiberglass = 1, MaterialFiberglassFoil = 2, MaterialMineralTile = 3,
    MaterialSpline = 4, MaterialGypsum = 5,
};

// Suspended ceiling height (ZoneCeilHeight); 0 not chosen.
enum CeilHeightCode : int16_t { CeilHeightNone = 0, CeilBelow12 = 1, Ceil12OrHigher = 2 };

// Floor cavity depth under an access floor (ZoneCavity); 0 not chosen.
enum CavityCode : int16_t { CavityNone = 0, Cavity6To12 = 1, Cavity12OrMore = 2 };

// Sound absorption (ZoneBatts): any value above 0 counts as present.
enum BattsCode : int16_t { BattsNone = 0, BattsInPlenum = 1, InsulationOnStructure = 2 };

// Positions of the structural height list (ZoneStructHtIndex); the last one,
// ">20", stores the height 0.
constexpr int16_t StructHtItemCount = 7;
constexpr int16_t StructHtOver20 = 7;

// How the rows of a rectangular group of speakers are joined (WiringStyle):
// 1 one line along the first column, any other value a serpentine.
enum WiringStyleCode : int16_t { WiringFirstColumn = 1 };

// The designer's density offset in feet (SpacingOffset).
enum SpacingOffsetValue : int16_t { OffsetMore = -1, OffsetRecommended = 0, OffsetFewer = 1 };

// Dimensioning method of the designer (DimMethod).
enum DimMethodCode : int16_t { DimInFeet = 1, DimFromDrawing = 2 };

// The strip of a notched room a sub-array covers: along the top or the bottom.
enum StripCode : int16_t { StripTop = 1, StripBottom = 2 };

// The speaker model rows the array conditions choose are SpkrModelRow above.

// ---- rack and schematic --------------------------------------------------

// How a unit sits across the rack (HalfBoxMode): a full-width unit, one
// half-width unit centred, or two half-width units side by side.
enum HalfBoxMode : int16_t { BoxFullWidth = 0, BoxHalfOne = 1, BoxHalfTwo = 2 };

// What a unit of the rack elevation is.
enum RackUnitKind : int16_t {
    UnitGenerator = 1, UnitEqualizer = 2, UnitBlankPanel = 3, UnitMonitor = 4,
    UnitZonePanel = 5, UnitAmplifier = 6,
};

// Fill of a node circle of the schematic's zone panels.
enum NodeFillCode : int16_t { NodeSolid = 0, NodeHollow = 1 };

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

// The lines of the cost table: one value each in the unit cost, unit price,
// extended cost and extended price blocks (Speaker and BlankPanel hold one
// value per catalogue row instead, in their own arrays).
enum class CostLine : int16_t {
    Generator, Masker, PowerSupply, Monitor, AmplifierA, AmplifierB, ZonePanel, ZoneControl,
    Shelf, AmpMount, RearSupport, SmallAmpMount, Equalizer, GenAmp, Scheduler, Speaker,
    RackAccessory, BlankPanel, RackCabinet, RackDoor, HomeRunWire, ZoneWire, InstallLabor,
};
constexpr int CostLineCount = 23;

// The one order of the rows of every cost list, printout and sheet: the
// twenty equipment rows, the two wiring rows, installation labour and the
// fifteen service rows.
enum class EquipRow : int16_t {
    Generator = 1, Scheduler, Masker, Monitor, AmplifierA, AmplifierB, GenAmp, AmpMount,
    RearSupport, SmallAmpMount, Equalizer, ZonePanel, ZoneControl, Shelf, Speaker,
    RackAccessory, BlankPanel, RackCabinet, RackDoor, PowerSupply,
    ZoneWire, HomeRun, InstallLabor, Service,
};

// The fifteen service rows in list order: nine in the labour group (the six
// labour lines and the cleanup, consultant and shop-drawing costs), then six
// in the other-cost group.
enum class ServiceLine : int16_t {
    Design = 1, Removal, Subcontract, Equalization, Travel, PerDiem, Cleanup, Consultant,
    ShopDrawing, Freight, Permit, Taxes, Rental, ServiceContract, Misc,
};
constexpr int ServiceLineCount = 15;

// ---- spreadsheet export --------------------------------------------------

// The sheets of the exported workbook, by position.
enum ListSheetCode : int16_t {
    SheetCustomerDetail = 1, SheetCustomerShort = 2, SheetResellerDetail = 3,
    SheetResellerShort = 4, SheetCustomerEquip = 5, SheetResellerEquip = 6,
};

// Which form of a price or cost list a sheet writer writes (its Kind).
enum ListKindCode : int16_t { ListDetail = 1, ListShort = 2 };

} // namespace store
