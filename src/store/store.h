#pragma once
// The one shared store of the program: the project data (the committed design
// of the open project, with the user's defaults and the owner data), the edit
// buffer (a twin of the same record that an editing window works on), the
// array designer hand-off, the run state, the name tables and the product
// catalogue.
//
//   store::Prj()  the project data         store::Wk()  the edit buffer
//   store::St()   the whole store (members without a twin live here)
//
// Windows copy the project data into the buffer when they activate
// (CopyToEditBuffer) and write it back on Done (CommitEditBuffer).
//
// -------- The store --------
// `store::St()` is the single instance every window reaches (`ResetStore()` gives a
// fresh one in tests).
//
// Beside it, `store::Ses()` is the session (`session.h`): the run-time state of the
// open project outside its record. Its parts are the cost table (`costing::Costs()`),
// the service window's working state (`RunServiceState()`), the list last shown
// (`RunListKind()`), the designer's module values (`arrays::ArrayModule()`) and the
// page numbering of a print job (`reports::PageNumbering`). The session knows no
// subsystem: each subsystem keeps its part's type and reaches it through its own
// accessor, which asks `Ses().Part<T>()` (made fresh on first use, one part per
// type), so the store stays below every rule that uses it and no folder include
// cycle arises. `ResetSession()` gives every part its fresh value in place (a
// reference taken earlier stays valid); File/New runs it, and the test runner runs
// it before every test. `Session::Differences` names the parts that differ between
// two sessions (a part never made counts as fresh). Rules keep taking their state
// as parameters; windows and the store-form entries reach the session. A new piece
// of run-time state is a part of the session, never a function-local static.
//
// - `Prj()` is the project data, `Wk()` the edit buffer: two `ProjectRecord`s of one
//   type, so every twinned member exists in both with the same bounds. The program's
//   "Wk" names read as `Wk().GenRow`, `Wk().DelSpkrX[z][k]`.
// - Members without a twin live on `Store`: `ProjectStage`, `ServCostsDone`,
//   `ExportAllowed`, `NoDateWarning`, the designer hand-off (`Handoff`: `CurZone`,
//   `ArrayCaller`, `ArrayReturn`), the run state (`Run()`: program folder `AppPath`,
//   writable-files folder `DataPath`, open file, closing flag, currency, price-list
//   term date), the name tables and the product
//   catalogue (`Cat()`).
// - The field table (`layout::Fields()`, `project_layout_fields.cpp`) lists every
//   member of the record once (and the store's `ProjectStage`, `ServCostsDone`,
//   `ExportAllowed`, `NoDateWarning`), each with its New policy (`OnNew`: Cleared,
//   Kept, Defaults — cleared, then set by the defaults read or copied from its seed
//   setting —, Setting) and its edit-buffer policy (`InBuffer`: Copied, Kept,
//   NoTwin). `ClearProject`, the edit buffer's copy and the tests' filler
//   (`tests/store/project_fill.h`) walk it; a new stored member is one row there
//   (a test reads `ProjectRecord`'s declaration and finds every member in it).
// - `CopyToEditBuffer` / `CommitEditBuffer` copy the whole record, keeping the few
//   entries the field table marks `InBuffer::Kept` (`ChanFunction` 0 and 10,
//   `SpkrModelTotals` 10) as they are on each side.
// - Every fixed array is a `platform::VArr<T, Lo, Hi>` indexed as the program indexes
//   it (from 0 or 1, inclusive upper bound). A bad index throws
//   `platform::SubscriptError` ("Subscript out of range"); it can never touch memory
//   outside the array.
// - `project_layout` describes the 3837-line project file once, line by line (report
//   number, items); `project_file` writes and reads it by walking that one table
//   (`Lines()`, the 3837 lines worked out once), so the writer and the reader cannot
//   disagree. The reader checks every value that is
//   later used as an index, code or count against its range (a catalogue row also
//   against the rows the loaded catalogue holds), and every number against its
//   16/32-bit range, and fails with the report number and running index of the item;
//   what was read before the failing item stays in the project data.
// - The extension block (`project_extension.h`, `ProjectRecord::Extensions`) carries
//   data beyond the fixed lines: after line 3837, only when the project stores
//   something there, so a project without it is written byte for byte as before.
//   `[EXTENSIONS 1]`, then one item a line `TAG key=value ...` (texts in double
//   quotes with `\"` `\\` `\n` `\r` `\t` `\uXXXX` escapes, written as plain ASCII;
//   numbers in C notation whatever the locale, lists with commas), then `[END]`. A
//   capability registers a section (`ext::RegisterSection<T>(tag, read, write)`) at
//   start-up and keeps its typed data with `Extensions.put/find<T>(tag)`; a section
//   owns its tag and the tags below it (`PLAN`, `PLAN.ZONE`). Lines of tags nobody
//   registered are kept and written back after the known ones, and keys of a known
//   line its section's reader never asked for go back on that line. A damaged block is
//   refused as a whole with its line (`ProjectFileNotes::warning`, shown by File/Open):
//   the fixed part stays loaded and the block's text is written back as it was while
//   nothing new is stored. A program from before the block reads the fixed lines and
//   ignores the block (its outputs are the same); saving from it drops the block.
// - `project_file_guard`: the SHA-256 of the project file as this copy last read or
//   wrote it (`RunState::ProjectFileSeenPath`/`Hash`, set by `LoadProjectFile` and
//   every successful save). `SaveProjectFile` refuses (`changedOnDisk`,
//   `ProjectChangedRefusal`) to replace that file when it holds other bytes now, unless
//   called with `replaceChanged`; File/Save asks `ProjectChangedQuestion` (Save as a
//   New File / Replace / Cancel), Save As passes `replaceChanged` once the user
//   confirmed the overwrite. A project has no cell-wise merge: its items depend on one
//   another, so it is kept whole, one file or the other.
// - `defaults_files` (GORVAIN.DAT, DNAME.DAT), `clear_project`, and the small shared
//   routines by topic (`shared.h` includes them all): `name_tables` (`InitNameTables`),
//   `price_list` (`PriceListExpired`, `CostPriceColumn`), `zone_limits`
//   (`MaxZoneSpkrs`, `MaxSmallZoneSpkrs`, `EffectiveTap`, `CeilDiv`).
// - `catalogue_loader` reads `HalvexdB.db` (SQLite, read-only, fixed statements, columns
//   matched by name) into a copy of the catalogue and hands it over only when all of it
//   was read; any failure gives the "Database Error" message and start-up ends the
//   program. SQLite needs no password, so none is built in.
#include <QColor>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/vbarray.h"
#include "store/catalogue.h"
#include "store/codes.h"
#include "store/project_extension.h"

namespace store {

using platform::VArr;
using platform::VArr2;

constexpr int MaxZones = 30;        // zones 1 to 30; zone 0 is the single array
constexpr int MaxGenChans = 8;      // generator channels 1 to 8
constexpr int MaxAmpChans = 10;     // amplifier channels 1 to 10
constexpr int MaxDelSpkrs = 120;    // deleted speaker positions per zone

// Per-zone array, zones 0 to 30.
template <class T>
using ZoneArr = VArr<T, 0, MaxZones>;

// Everything of the project data that has a twin in the edit buffer.
struct ProjectRecord {
    // ClientRecord: 1 company, 2 street, 3 city, 4 state, 5 zip, 6 phone,
    // 7 contact, 8 project description, 9 design date "m/d/yyyy".
    VArr<QString, 1, 9> ClientData;

    // OwnerRecord: 0 company, 1 address, 2 city, 3 state, 4 zip, 5 phone, 6 fax.
    VArr<QString, 0, 6> OwnerData;

    // DefaultSettings (NoDateWarning has no twin and lives in Store).
    int16_t WiringStyle = 0;
    float DefZoneWireLeng = 0;
    float DefLaborRate = 0;
    float DefHrsPerSpkr = 0;
    float DefLaborPerSpkr = 0;
    int16_t LaborMethod = 0;       // 1 per speaker, 2 per hour; also saved with the project
    float PrintSize = 0;
    float ZoneWireCost = 0;
    float HomeRunWireCost = 0;
    float DefEquipMarkup = 0;
    float DefServMarkup = 0;
    int16_t DefTap = 0;
    float PriceFactor = 0;
    float DefHomeRunLeng = 0;

    // ProjectProgress (the twinned spares).
    bool ProjectSpareFlag = false;
    int16_t ProjectSpareInt = 0;

    // SystemConfig
    int16_t SystemType = 0;
    int16_t SmallGenOption = 0;
    int16_t MountClass = 0;        // 0 not decided, 1 rack cabinet, 2 no rack cabinet
    bool SmallAmps = false;
    int16_t LaborSource = 0;
    int16_t ZoneCount = 0;
    int16_t TotalSpkrs = 0;
    int16_t ProjectTap = 0;
    VArr<int16_t, 1, 10> SpkrModelTotals;  // 1 to 9 copied and saved, 10 by nothing
    int16_t ZoneCtrlCount = 0;
    int16_t ZoneCtrlUsed = 0;
    int16_t ZonePanelQty = 0;
    int16_t RackAccessoryQty = 0;
    VArr<int16_t, 1, 4> ZoneCtrlQty;

    // EquipmentChoice
    int16_t GenOption = 0;
    int16_t GenChanCt = 0;
    int16_t GenRow = 0;
    int16_t GenQty = 0;
    int16_t SchedulerQty = 0;
    int16_t MaskerRow = 0;
    int16_t MaskerQty = 0;
    int16_t MonitorRow = 0;
    int16_t MonitorQty = 0;
    int16_t AmpRow = 0;
    int16_t AmpQty = 0;
    int16_t Amp2Row = 0;
    int16_t Amp2Qty = 0;
    int16_t GenAmpQty = 0;
    int16_t AmpMountQty = 0;
    int16_t RearSupportQty = 0;
    int16_t SmallAmpMountQty = 0;
    int16_t EqualizerQty = 0;
    int16_t MountingOption = 0;
    int16_t ShelfQty = 0;
    int16_t ShelfKind = 0;
    int16_t PowerSupplyQty = 0;
    int16_t SpareChanCt = 0;

    // RackChoice
    QString RackModel;
    QString RackName;
    int16_t RackUnits = 0;
    float RackWeight = 0;
    VArr<float, 1, 4> RackPrice;
    int16_t RackRow = 0;
    int16_t RackQty = 0;
    float RackLoadWeight = 0;
    bool DoorAdded = false;
    QString DoorModel;
    QString DoorName;
    VArr<float, 1, 4> DoorPrice;
    float DoorWeight = 0;
    int16_t DoorQty = 0;
    int16_t DoorRow = 0;
    VArr<int16_t, 1, 4> BlankPanelQty;
    VArr<int16_t, 1, 4> BlankPanelQtyL;
    int16_t BlankPanelUnits = 0;

    // ServicePricing
    VArr<float, 1, 6> LaborCost;
    VArr<float, 1, 6> LaborPrice;
    VArr<float, 1, 9> LaborMarkup;
    VArr<float, 1, 9> OtherCost;
    VArr<float, 1, 9> OtherPrice;
    VArr<float, 1, 9> OtherMarkup;
    VArr<float, 0, 1> OverallMarkup;  // 0 labour, 1 other costs
    float EquipmentMarkup = 0;
    int16_t PriceLevel = 0;
    float ZoneWireLeng = 0;
    float HomeRunLeng = 0;

    // InstallRates
    float InstRatePerHr = 0;
    float InstHrsPerSpkr = 0;
    float InstRatePerSpkr = 0;
    float InstPriceHrMethod = 0;
    float InstHrsCust = 0;
    float InstPriceSpkrMethod = 0;

    // DrawingScale
    float RefInches = 0;
    float RefFraction = 0;
    float RefFeet = 0;

    // ChannelData, indexed by channel number
    VArr<int16_t, 0, 10> ChanFunction;  // generator channels 1 to 8; 1 to 9 copied and saved
    ZoneArr<int16_t> ChanSpkrCount;
    ZoneArr<int16_t> AmpChanGenChan;
    ZoneArr<int16_t> AmpChanSpkrCount;

    // ZoneDesign
    ZoneArr<int16_t> RoomShape;
    ZoneArr<int32_t> RoomLeng;
    ZoneArr<int32_t> RoomWidth;
    ZoneArr<float> ExclLeng;
    ZoneArr<float> ExclWidth;
    ZoneArr<float> CoreLengPos;
    ZoneArr<float> CoreWidthPos;
    ZoneArr<int32_t> ZoneArea;
    ZoneArr<int16_t> ZoneSpkrCount;
    ZoneArr<int16_t> ZoneArraySpkrs;
    ZoneArr<int16_t> ZoneSpkrModel;
    ZoneArr<bool> ZoneLowProfile;
    ZoneArr<int16_t> ZoneTap;
    ZoneArr<int16_t> ZoneChan;
    ZoneArr<int16_t> ZoneAmpChan;
    ZoneArr<QString> ZoneFunctionName;
    ZoneArr<QString> ZoneDescriptor;
    ZoneArr<int16_t> ZoneHangHeight;
    ZoneArr<int16_t> ZoneSpkrLocation;
    ZoneArr<bool> ZoneSpareFlag;

    // SubArrayLayout, sub-arrays A to D
    ZoneArr<int32_t> SubALengCount, SubALengSpacing, SubAWidthCount, SubAWidthSpacing;
    ZoneArr<float> SubALengEnd, SubAWidthEnd;
    ZoneArr<int32_t> SubBLengCount, SubBLengSpacing, SubBWidthCount, SubBWidthSpacing;
    ZoneArr<float> SubBLengEnd, SubBWidthEnd;
    ZoneArr<int32_t> SubCLengCount, SubCLengSpacing, SubCWidthCount, SubCWidthSpacing;
    ZoneArr<float> SubCLengEnd, SubCWidthEnd;
    ZoneArr<int32_t> SubDLengCount, SubDLengSpacing, SubDWidthCount, SubDWidthSpacing;
    ZoneArr<float> SubDLengEnd, SubDWidthEnd;

    // ZoneConditions
    ZoneArr<int16_t> ZonePlenumDepth;
    ZoneArr<int16_t> ZoneCeilMaterial;
    ZoneArr<int16_t> ZoneCeilHeight;
    ZoneArr<int16_t> ZoneBatts;
    ZoneArr<int16_t> ZoneStructHeight;
    ZoneArr<int16_t> ZoneStructHtIndex;
    ZoneArr<int16_t> ZoneCavity;
    ZoneArr<int16_t> ZoneAddedSpkrs;

    // DeletedSpkrs
    ZoneArr<int16_t> DelSpkrCount;
    VArr2<float, 0, MaxZones, 1, MaxDelSpkrs> DelSpkrX;
    VArr2<float, 0, MaxZones, 1, MaxDelSpkrs> DelSpkrY;

    // The project file's extension block: the data of the later capabilities
    // and the lines of tags this program does not know (project_extension.h).
    ext::Block Extensions;

    bool operator==(const ProjectRecord&) const = default;
};

// Designer hand-off.
struct ArrayHandoff {
    int16_t CurZone = 0;
    int16_t ArrayCaller = 0;
    int16_t ArrayReturn = 0;  // -1 while the designer works for a caller
};

struct RunState {
    QString AppPath;          // the program folder
    QString DataPath;         // the folder of the writable files (data_folder.h)
    QString TodayText;
    QDate PriceTermDate;      // null until the catalogue is loaded
    QString ProjectPath;      // "" none
    QString ProjectFileName;  // upper-case name of the open project file, "" none
    // The project file as this copy last read or wrote it (project_file_guard.h).
    QString ProjectFileSeenPath;
    QByteArray ProjectFileSeenHash;
    int16_t FileGetMode = 0;  // 0 open, -1 delete
    int16_t AppClosing = 0;   // -1 while the main window unloads
    QString CurrencySymbol;
};

struct NameTables {
    VArr<QString, 1, 10> AudioFunctionNames;
    VArr<QString, 1, 5> SpkrLocationNames;
    QColor ExclFillColor;
    QColor ArrayLineColor;
};

// A number that changes whenever another project takes the project data (a
// fresh store, ClearProject, LoadProjectFile). What a window keeps of one
// project for later is tied to it and forgotten when it changes.
uint64_t NewProjectGeneration();

struct Store {
    ProjectRecord Prj;   // project data
    ProjectRecord Wk;    // edit buffer

    // Members without a twin.
    bool NoDateWarning = false;
    int16_t ProjectStage = 0;
    bool ServCostsDone = false;
    bool ExportAllowed = false;
    uint64_t ProjectGeneration = NewProjectGeneration();
    // The generation of a project read from a file refused part-way (0:
    // none): its design may be incomplete anywhere after the failing item.
    uint64_t RefusedGeneration = 0;
    // The project data hold changes that no project file holds: set by a
    // commit that changes them (or the stage), cleared when the project is
    // saved, read from its file or cleared.
    bool ProjectChanged = false;

    ArrayHandoff Handoff;
    RunState Run;
    NameTables Names;
    ProductCatalogue Cat;
};

// The single instance every window reaches.
Store& St();
inline ProjectRecord& Prj() { return St().Prj; }
inline ProjectRecord& Wk() { return St().Wk; }
inline ProductCatalogue& Cat() { return St().Cat; }
inline RunState& Run() { return St().Run; }

// Back to the empty store of a fresh start (tests use it between cases).
void ResetStore();

// Project data -> edit buffer, and back. Entries outside the copied ranges
// (ChanFunction 0 and 10, SpkrModelTotals 10) are left alone on both sides.
// A commit that changes the project data sets ProjectChanged.
void CopyToEditBuffer();
void CommitEditBuffer();
// Runs after every CopyToEditBuffer (the automatic recovery takes the
// buffer an editing window starts from); one listener, an empty function
// removes it.
void SetEditBufferListener(std::function<void()> listener);

} // namespace store
