#pragma once
// The speaker array designer: one zone handed over by System Size, the
// zoning window or the single-array window (designer_link.h). The user
// enters the room's shape and dimensions (in feet or from a scaled drawing),
// the speaker location and conditions, creates the array, deletes and adds
// speakers, and Done hands the count back to the caller.
//
// The window holds the controls and handlers; every computation is a rule of
// this subsystem (dimension_rules, create_array, deletion_rules,
// design_summary, spacing_rules, designer_help).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "arrays/design_history.h"
#include "arrays/design_state.h"
#include "arrays/location_rules.h"
#include "arrays/plan_drawing.h"
#include "arrays/plan_geometry.h"
#include "arrays/ui/designer_panel.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

namespace floorplan {
struct TakenRoom;
struct ZonesFromPlanChoice;
}

namespace arrays {

enum class HelpAnchor;

class SpkrArrayWindow : public platform::Form {
    Q_OBJECT
public:
    explicit SpkrArrayWindow(QWidget* parent = nullptr);

    static constexpr int DesignWidthTw = 10875;
    static constexpr int DesignHeightTw = 9000;

    // Window variables.
    int16_t FormReady = 0;
    DesignState S;
    PlanGeometry Plan;   // the plan the picture shows (symbols for the deletion hits)

    // Controls, by the names the handlers use.
    platform::Frame* FramDimension;
    platform::ControlArray<platform::OptionButton, 1, 2> OptDimension;
    platform::Frame* FramRmShape;
    platform::ControlArray<platform::OptionButton, 1, 8> OptRM;
    platform::Frame* FramAdd;
    platform::Label* LabAdd;
    platform::ComboBox* ComboAdd;
    platform::Frame* FramConvert;
    platform::TextBox* TxtInch;
    platform::ComboBox* ComboInch;
    platform::Label* LabRefInch;
    platform::TextBox* TxtFeet;
    platform::Frame* FramFeet;
    platform::ControlArray<platform::Frame, 1, 6> FramItoF;
    platform::ControlArray<platform::TextBox, 1, 6> DatFeet;
    platform::ControlArray<platform::TextBox, 1, 6> TxtItoF;
    platform::ControlArray<platform::ComboBox, 1, 6> ComboItoF;
    platform::ControlArray<platform::Label, 1, 6> LabInchtoFt;
    platform::ControlArray<platform::Label, 3, 14> LabID;
    platform::CommandButton* CmdData;
    // The panels (designer_panel.h), which the window knows through the
    // panel contract: the location and conditions (conditions_panel.h),
    // undo and redo of the design steps with Edit Zone and Duplicate Zone
    // (history_panel.h), the Predicted Level view (level_panel.h) and the
    // architect's plan under the zone (floor_plan_panel.h). Their controls
    // are their own.
    class ConditionsPanel* Conditions = nullptr;
    class HistoryPanel* History = nullptr;
    class LevelPanel* LevelView = nullptr;
    class FloorPlanPanel* FloorPlan = nullptr;
    platform::Frame* FramRmPic;
    platform::PictureBox* PicShape;
    platform::Frame* FramResults;
    platform::Frame* Fram1;
    platform::Frame* Fram2;
    platform::ControlArray<platform::Label, 1, 7> LabList;
    platform::HelpPanel* FramInfo;
    platform::PictureBox* PicRoom;
    platform::Label* LabXPos;
    platform::Label* LabX;
    platform::Label* LabYPos;
    platform::Label* LabY;
    platform::Label* LabDelete;
    platform::Label* LabWatt;
    platform::Label* LabNote1;
    platform::NoteLabel* LabNote;
    platform::CommandButton* CmdCancel;
    platform::CommandButton* CmdDone;
    platform::CommandButton* CmdCalculate;
    platform::CommandButton* CmdNew;
    platform::CommandButton* CmdAdd;
    platform::CommandButton* CmdUndelete;
    platform::CommandButton* CmdPlus;
    platform::CommandButton* CmdMinus;
    class PlanKeys* PlanKeyboard = nullptr;  // the plan from the keyboard (plan_keys.h)
    bool LevelsShown() const;

    int Zone() const;
    // A room taken from the plan: the shape chosen and the boxes filled and
    // checked one after the other as typed ones; false when one is refused.
    bool EnterRoom(int16_t shape, const QStringList& boxTexts);
    // A room found by a click inside it on the plan: the zone's room of any
    // outline, shown read-only; false (its message shown) when refused.
    bool EnterOutline(const floorplan::TakenRoom& room);
    // Zones from Plan: the floor's rooms taken made the zoning's zones (this
    // zone the first when it was empty), then back to the zoning as Done
    // goes; false (its message shown) when refused.
    bool ZonesFromPlan(const floorplan::ZonesFromPlanChoice& choice);

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void buildDimensionControls();
    void buildConditionControls();
    void buildResultControls();
    void buildHistoryControls();
    void buildLevelControls();
    void wireHandlers();

    // Activation; showZone shows the zone the edit buffer holds.
    void showZone();
    void activateNewZone();
    // locationOffered: after Edit Zone, the location may be chosen again.
    void activateStoredZone(int16_t function, bool locationOffered = false);
    // The zone shown, at a stage of its design, as the panels are given it.
    ShownZone shown(ShownZone::Stage stage) const;
    void resetLocationChoice();
    void resetZoneDesign();
    void fillLists();
    void fillFractionList(platform::ComboBox* c);
    void clearDimEntry(int k);
    void showDimensionFrames(int16_t method);
    void clearResultLines();
    void showConditions();
    void showShapePicture(int16_t shape);
    void highlightShapeButton(int16_t shape);
    void showPosLabels(bool on);
    // A room of any outline: its bounding size in the dimension boxes, read-only.
    void showOutlineRoom();

    // Dimension entry.
    void methodClick(int i);
    void shapeClick(int i);
    void feetLostFocus(int k);
    int repeatBox_ = 0;     // the feet box whose message was shown as it kept the focus
    QString repeatText_;    // and what it held then
    void inchEntry(int k, bool wholeInches);
    void applyEntryResult(int k, const struct EntryResult& r, bool inchRoute);
    void applyScale();
    void closeDimensions();
    void sizePlanPicture();

    // Conditions: what the conditions panel asks of the window.
    void afterChange();
    void conditionsComplete(const QString& note);
    void showResultsOf(const LocationView& v);

    // Array.
    bool createArray();  // false when the layout was refused
    void densityClick(int delta);
    void newDesign();
    void addClick();
    void addChoice();
    void undeleteClick();
    // The plan symbol under the pixel whose corner is (x, y); -1 for none.
    int symbolUnder(double x, double y) const;
    void plotDown(double x, double y);
    void plotMove(double x, double y);
    void drawPlan();

    // Edit Zone and Create Array keeping the deletions (designer_window_edit.cpp).
    void keepAddedSpeakers(int16_t added);
    void createArrayClick();
    void editClick();
    void finishEdit();
    void layOutAgainKeepingDeletions(int before);

    // The floor plan panel.
    void buildPlanControls();

    // Leaving.
    void doneClick();
    void cancelClick();
    void showCaller();

    void helpFor(platform::Frame* anchor, HelpAnchor a);

    bool handingBack_ = false;  // Done is unloading the window itself

};

// Installs the designer as the program's DesignerWindow() (start-up).
void InstallDesignerWindow();

} // namespace arrays
