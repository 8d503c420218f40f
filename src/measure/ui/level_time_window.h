#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The level-time view of a recording (Commissioning / Recording...): a
// recording opened (one channel), its A-weighted level against time, cut
// into parts by clicks on the chart or at its pauses, a test location named
// for each part; a clipped or too short part is refused with its reason.
// The microphone the levels are measured with is chosen from those kept,
// and a calibrator recording sets its sensitivity. Take Readings hands the
// named parts' readings to the window that opened the view (the round in
// view of the Commissioning window). The rules are in measure/level_time.h.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "acoustics/measurement_csv.h"
#include "measure/calibration.h"
#include "measure/level_time.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

#include <functional>
#include <optional>

namespace measure {

class LevelTimeWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 13500;
    static constexpr int HeightTw = 10200;
    using Take = std::function<QString(const std::vector<acoustics::MeasuredLocation>&)>;

    LevelTimeWindow();

    QPushButton* CmdOpen = nullptr;
    QSpinBox* SpnChannel = nullptr;
    QLabel* LabFile = nullptr;
    QComboBox* CboMic = nullptr;
    QComboBox* CboCalibrator = nullptr;  // 94 dB, 114 dB
    QPushButton* CmdCalibrate = nullptr;
    QPushButton* CmdNoise = nullptr;  // the microphone's own noise
    QLabel* LabSetup = nullptr;
    platform::PictureBox* PicLevel = nullptr;
    QPushButton* CmdPauses = nullptr;
    QPushButton* CmdRemoveCut = nullptr;
    QPushButton* CmdClearCuts = nullptr;
    QTableWidget* GrdParts = nullptr;  // part, from, to, LAeq, location, state
    QLabel* LabTarget = nullptr;
    QLabel* LabStatus = nullptr;
    QPushButton* CmdTake = nullptr;
    QPushButton* CmdClose = nullptr;

    // Where the readings go: the caption ("Zone 1 Open office, round 2"),
    // the zone's test locations (the names parts are given first) and the
    // function that takes them (its answer is the status line).
    void SetTarget(const QString& caption, const QStringList& locations, Take take);
    // Opens a recording as Open Recording... does once its file is chosen.
    void OpenRecording(const QString& path);
    // A calibrator recording for the microphone chosen (a new one when none is).
    void CalibrateWith(const QString& path);
    // The microphone's own noise from a quiet-box recording or its data
    // sheet's values, as Own Noise... takes it once the file is chosen.
    void OwnNoiseFrom(const QString& path);
    // A cut at t seconds, as a click on the chart at that time places it.
    void CutAt(double t);
    const std::vector<double>& Cuts() const { return cuts_; }
    std::vector<RecordingPart> Parts() const;
    bool HasRecording() const { return rec_.has_value(); }
    const std::vector<Microphone>& Microphones() const { return mics_; }

protected:
    void onActivate() override;
    void resizeEvent(QResizeEvent* e) override;
    // The chart drawn again once its box has its new size.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void connectAll();
    void refresh();
    void drawChart();
    void fillMicrophones(int select);
    void chartClicked(int button, double x);
    void openClicked();
    void calibrateClicked();
    void removeCut();
    void take();
    platform::Outcome<ReadingSetup> setup() const;
    const Microphone* microphone() const;

    std::optional<AnalysedRecording> rec_;
    QString path_;
    std::vector<TracePoint> trace_;
    std::vector<double> cuts_;
    QStringList names_;      // one a part
    QStringList locations_;  // the zone's test locations
    std::vector<Microphone> mics_;
    Take take_;
    int selected_ = -1;
    bool filling_ = false;
};

// Opens the view for the round `caption` names.
LevelTimeWindow* OpenLevelTimeWindow(const QString& caption, const QStringList& locations, LevelTimeWindow::Take take);

}  // namespace measure
