#pragma once
// The low-impedance wiring calculator window: speaker impedance, amplifier
// minimum, columns and rows give the load of the two series/parallel
// wirings and which one the amplifier accepts; two fixed pictures show the
// wirings. Uses no project data.
#include <cstdint>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace platform {
class PictureBox;
}

namespace arrays {

class LowImpedanceWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 9210;
    static constexpr int HeightTw = 3995;

    LowImpedanceWindow();

    platform::Frame* Frame1 = nullptr;
    platform::TextBox* TxtResist = nullptr;
    platform::TextBox* TxtAccept = nullptr;
    platform::Frame* FramArray = nullptr;
    platform::TextBox* TextCol = nullptr;
    platform::TextBox* TextRow = nullptr;
    platform::Label* DatSpkr = nullptr;
    platform::Label* LabC = nullptr;
    platform::Label* LabR = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::CommandButton* CmdCalc = nullptr;
    platform::CommandButton* CmdPS = nullptr;
    platform::CommandButton* CmdSP = nullptr;
    platform::Label* LabPic = nullptr;
    platform::PictureBox* PicArray1 = nullptr;
    platform::HelpPanel* FramInfo = nullptr;
    platform::Label* LabInfo = nullptr;

    // The window's values (for tests).
    float SpkrOhms() const { return spkrOhms_; }
    float AmpMinOhms() const { return ampMinOhms_; }
    int32_t ColCount() const { return colCount_; }
    int32_t RowCount() const { return rowCount_; }

protected:
    void onActivate() override;

private:
    void buildControls();
    void wireBoxes();    // the boxes' keys, focus and checks on leaving
    void wireButtons();
    void setNote(const QString& text);
    void checkCalcReady();
    void calcWiring();
    void showSpkrTotal();
    void showHelp(int topic, int left, int top);
    void filterKeys(platform::TextBox* box);
    void clearResults();

    bool FormReady = false;  // the keystroke filters work from the first activation on
    float spkrOhms_ = 0;
    float ampMinOhms_ = 0;
    int32_t colCount_ = 0;   // 32 bits: a count typed past the limit stays above it
    int32_t rowCount_ = 0;
    float spkrOhmsPrev_ = 0;
    float ampMinOhmsPrev_ = 0;
    int32_t colCountPrev_ = 0;
    int32_t rowCountPrev_ = 0;
};

// "Speaker Arrays"/"Low Impedance Wiring": the calculator at 9210 x 3995 twips.
void OpenLowImpedance();

} // namespace arrays
