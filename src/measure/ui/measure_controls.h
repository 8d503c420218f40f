#pragma once
// What the commissioning, level-time and live windows share: their buttons
// (never the default button: Enter in a cell or a box does not press them)
// and the microphone box, "(none: not calibrated)" first and then the
// microphones of the program's settings.
#include <QComboBox>
#include <QPushButton>
#include <QString>

#include <vector>

#include "measure/calibration.h"

namespace measure {

QPushButton* MeasureButton(const char* name, const QString& caption, const QString& tip, QWidget* parent);

// Fills the box with the microphones, `select` (an index into mics, -1 for
// none) chosen; the box's signals are the caller's to hold back.
void FillMicrophoneBox(QComboBox* box, const std::vector<Microphone>& mics, int select);
// The microphone chosen in the box, nullptr for none.
const Microphone* ChosenMicrophone(const QComboBox* box, const std::vector<Microphone>& mics);

}  // namespace measure
