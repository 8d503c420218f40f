#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The Commissioning window: per zone the test locations, their band levels
// per round of measurement (typed, pasted from a spreadsheet or imported
// from a measurement file), held to the zone's target; pass or fail, the
// corrections per zone and channel, the speech privacy figures and a chart
// of the location in view. A small plan of the zone shows the placed
// locations; a click on it places the selected one. New Round (and Round
// Setting for the round in view) asks the setting the round's readings are
// taken at; Calibrate Prediction fits the prediction's offset per ceiling
// type to the located readings against the prediction at that setting.
// Done keeps the data (and the offsets) in the project; the Commissioning
// Report prints them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "acoustics/ceiling_offsets.h"
#include "commissioning/commissioning_rules.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

class QHBoxLayout;

namespace commissioning {

class CommissioningWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 15000;
    static constexpr int HeightTw = 11700;

    CommissioningWindow();

    QComboBox* CboZone = nullptr;
    QSpinBox* SpnRound = nullptr;
    QPushButton* CmdNewRound = nullptr;
    QPushButton* CmdSetting = nullptr;  // the setting the round in view is measured at
    QLabel* LabSetting = nullptr;
    QLineEdit* TxtTolBand = nullptr;
    QLineEdit* TxtTolDba = nullptr;
    QComboBox* CboEqStep = nullptr;
    QTableWidget* GrdLocations = nullptr;  // name, distance, loss | figures
    QTableWidget* GrdBands = nullptr;      // rows: target, measured, deviation
    platform::PictureBox* PicChart = nullptr;
    platform::PictureBox* PicPlan = nullptr;  // the zone's plan, in feet
    QPlainTextEdit* TxtCorrections = nullptr;
    QCheckBox* ChkUncalibrated = nullptr;  // readings not calibrated go into the corrections
    QLabel* LabStatus = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* CmdRemove = nullptr;
    QPushButton* CmdImport = nullptr;
    QPushButton* CmdPaste = nullptr;
    QPushButton* CmdRecording = nullptr;  // the level-time view of a recording
    QPushButton* CmdLive = nullptr;       // a live reading from a measurement microphone
    QPushButton* CmdCalibrate = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdDone = nullptr;
    QPushButton* CmdCancel = nullptr;

    // The data being edited (the project's once Done is pressed).
    const Commissioning& Data() const { return data_; }
    // The prediction's offsets being edited (the project's once Done is pressed).
    const acoustics::CeilingOffsets& Offsets() const { return offsets_; }
    int Zone() const;
    int Round() const { return SpnRound->value(); }
    // The location in view (an index into Data().locations, -1 none).
    int Current() const { return current_; }

    // Pastes text as the Paste button pastes the clipboard's.
    void PasteText(const QString& text);
    // Imports a measurement file into the round in view.
    void ImportFile(const QString& path);
    // Readings measured in the program (a recording's parts, a live
    // reading) put into the round in view; the status line says what changed.
    QString TakeReadings(const std::vector<acoustics::MeasuredLocation>& readings);
    // The caption of the round in view ("Zone 1 Open office, round 2") and
    // the names of the zone's test locations.
    QString RoundCaption() const;
    QStringList ZoneLocationNames() const;

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    QHBoxLayout* buildTopRow();
    QHBoxLayout* buildLocations();
    void buildResults();
    void connectAll();
    void refresh();           // everything shown, from data_
    void fillLocations(const RoundResult& r);
    void fillBands(const RoundResult& r);
    void fillCorrections(const RoundResult& r);
    void drawChart();
    void drawPlan();
    void planClicked(int button, double xFt, double yFt);
    void calibrate();
    void askSetting();  // the round in view's setting (New Round asks it too)
    std::vector<int> zoneRows() const;  // data_ indexes of the zone's locations
    void locationEdited(int row, int column);
    void bandEdited(int row, int column);
    void toleranceEdited();
    // What an edit's rule returns (cell_edits.h), shown in its order.
    void apply(const struct EditOutcome& o);
    void addLocation();
    void removeLocation();
    void importMeasurements();
    void openRecording();
    void openLive();
    void closeMeasuringWindows();
    void updateMeasuringWindows();  // their caption and locations, after the zone or round changed
    void printReport();

    Commissioning data_;
    Commissioning original_;
    acoustics::CeilingOffsets offsets_;
    acoustics::CeilingOffsets originalOffsets_;
    int current_ = -1;
    bool filling_ = false;
    bool cancelPressed_ = true;
    bool activated_ = false;
};

// Opens the window (Project Costing / Commissioning).
void OpenCommissioningWindow();

} // namespace commissioning
