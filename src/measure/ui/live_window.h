#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The live window (Commissioning / Live...): a measurement microphone chosen
// from the audio input devices, its A-weighted level and running
// third-octave bars, and Take Reading, which averages the next N seconds
// into a reading of the location named and hands it to the window that
// opened it (the round in view of the Commissioning window). The microphone
// (sensitivity, calibration, own noise) is one of those the program keeps.
// Without any audio input the window says so and takes no reading. The
// measuring is measure/live.h; the devices come through platform/audio_input.h,
// and a test gives the window sources of its own (UseInputs).
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "acoustics/measurement_csv.h"
#include "measure/calibration.h"
#include "measure/live.h"
#include "platform/audio_input.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

#include <functional>
#include <memory>

namespace measure {

// How the window reaches the microphones.
struct AudioInputs {
    std::function<platform::Outcome<std::vector<platform::AudioDevice>>()> devices;
    std::function<platform::Outcome<std::unique_ptr<platform::AudioSource>>(const QString& id, double rate)> open;
};
// The program's: through the audio module.
AudioInputs SystemAudioInputs();

class LiveWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 11000;
    static constexpr int HeightTw = 7800;
    static constexpr int RefreshMs = 100;
    using Take = std::function<QString(const std::vector<acoustics::MeasuredLocation>&)>;

    LiveWindow();
    ~LiveWindow() override;

    QComboBox* CboDevice = nullptr;
    QComboBox* CboMic = nullptr;
    QLabel* LabSetup = nullptr;
    platform::PictureBox* PicMeter = nullptr;
    QComboBox* CboLocation = nullptr;  // editable: the zone's locations or a new name
    QSpinBox* SpnSeconds = nullptr;
    QPushButton* CmdTake = nullptr;
    QLabel* LabTarget = nullptr;
    QLabel* LabStatus = nullptr;
    QPushButton* CmdClose = nullptr;

    void SetTarget(const QString& caption, const QStringList& locations, Take take);
    // The devices and sources used (the program's until a test gives others);
    // the device list is read again.
    void UseInputs(AudioInputs inputs);
    // One refresh as the timer runs it: the source's samples taken, the meter
    // drawn, a finished reading handed on.
    void Tick();
    const LiveMeter* Meter() const { return meter_.get(); }

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;
    // The chart drawn again once its box has its new size.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void connectAll();
    void listDevices();
    void openDevice();
    void draw();
    void takeClicked();
    void finishReading();
    const Microphone* microphone() const;

    AudioInputs inputs_;
    std::vector<platform::AudioDevice> devices_;
    std::unique_ptr<platform::AudioSource> source_;
    std::unique_ptr<LiveMeter> meter_;
    std::vector<Microphone> mics_;
    QTimer timer_;
    Take take_;
    QString readingOf_;  // the location of the reading under way
    bool filling_ = false;
    bool activated_ = false;
};

LiveWindow* OpenLiveWindow(const QString& caption, const QStringList& locations, LiveWindow::Take take);

}  // namespace measure
