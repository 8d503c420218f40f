#include "measure/ui/measure_controls.h"

#include "platform/ui/control_builder.h"

namespace measure {

QPushButton* MeasureButton(const char* name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* b = platform::NewCaptioned<QPushButton>(parent, caption, platform::ByLayout, name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

void FillMicrophoneBox(QComboBox* box, const std::vector<Microphone>& mics, int select)
{
    box->clear();
    box->addItem(QStringLiteral("(none: not calibrated)"));
    for (const Microphone& m : mics) box->addItem(m.name);
    box->setCurrentIndex(select + 1);
}

const Microphone* ChosenMicrophone(const QComboBox* box, const std::vector<Microphone>& mics)
{
    const int i = box->currentIndex() - 1;
    return i >= 0 && i < int(mics.size()) ? &mics[size_t(i)] : nullptr;
}

}  // namespace measure
