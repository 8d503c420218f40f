#pragma once
// The drawing-scale converter window: a reference distance on a drawing
// against its real length gives the scale; the window then converts drawing
// inches to feet and feet to drawing inches. Uses no project data.
#include <cstdint>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace arrays {

class ScaleConverterWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 7050;
    static constexpr int HeightTw = 4300;

    ScaleConverterWindow();

    platform::Frame* FramFeet = nullptr;
    platform::Frame* Frame1 = nullptr;
    platform::Frame* FramItoF = nullptr;
    platform::Frame* FramFtoI = nullptr;
    platform::ControlArray<platform::Label, 0, 8> LabID;
    platform::TextBox* TxtInch = nullptr;
    platform::ComboBox* ComboInch = nullptr;
    platform::Label* LabRefInch = nullptr;
    platform::TextBox* TxtFeet = nullptr;
    platform::TextBox* TxtItoF = nullptr;
    platform::ComboBox* ComboItoF = nullptr;
    platform::Label* LabInchtoFt = nullptr;
    platform::Label* LabItoF = nullptr;
    platform::TextBox* TxtFtoI = nullptr;
    platform::Label* LabFtoI = nullptr;
    platform::Label* LabFtoI1 = nullptr;
    platform::Label* LabFtperInch = nullptr;
    platform::Label* DatFtperInch = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::HelpPanel* FramInfo = nullptr;
    platform::Label* LabInfo = nullptr;

    // A metric project's converter (scale_converter_window_metric.cpp): in
    // place of the English frame, millimetres on a 1:50, 1:100 or 1:200
    // drawing against metres in the room.
    platform::Frame* FramMetric = nullptr;
    platform::ComboBox* ComboScale = nullptr;
    platform::TextBox* TxtDrawMm = nullptr;
    platform::Label* LabDrawToM = nullptr;
    platform::TextBox* TxtActualM = nullptr;
    platform::Label* LabActualToMm = nullptr;

    // The window's values (for tests).
    float ScaleInches() const { return scaleInches_; }
    float ScaleFeet() const { return scaleFeet_; }
    float FeetPerInch() const { return feetPerInch_; }
    float InchesPerFoot() const { return inchesPerFoot_; }
    int32_t ActualFeet() const { return actualFeet_; }

protected:
    void onActivate() override;

private:
    void setNote(const QString& text);
    void buildReferenceFrame();
    void buildConversionFrames();
    void wireHandlers();
    void buildMetricFrame();
    void showUnits();       // the frame of the project's units
    void convertMetric();   // both metric conversions at the scale chosen
    void fillFractionLists();
    void updateScale();
    void showInchToFeet();
    void showFeetToInch();
    void clearInchToFeet();
    void clearFeetToInch();
    void showConvertHelp(int topic);
    void refInchChanged();
    void refFeetChanged();
    void drawInchChanged();
    void actualFeetChanged();

    bool FormReady = false;  // the handlers of the boxes and lists work only from the first activation on
    bool scaleOn_ = false;   // the conversion frames are enabled

    float scaleWholeInches_ = 0;
    float scaleFraction_ = 0;
    float scaleInches_ = 0;
    float scaleFeet_ = 0;
    float feetPerInch_ = 0;
    float inchesPerFoot_ = 0;
    float drawWholeInches_ = 0;
    float drawFraction_ = 0;
    float drawInches_ = 0;
    int32_t actualFeet_ = 0;
};

// "Speaker Arrays"/"Scale Conversions": the converter at 7050 x 4300 twips.
void OpenScaleConverter();

} // namespace arrays
