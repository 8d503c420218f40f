/*
 * Builds and wires the recording view's widgets once, then keeps its state (the analysed
 * recording, the cut times, one name a part, the selected row) and, after almost every change,
 * calls refresh(), which works out the level trace and the part checks from the chosen
 * microphone's setup, fills the parts table again and redraws the chart. While the code sets
 * controls itself it raises filling_, so their change signals are ignored rather than reopening
 * the file or refreshing again. n cuts make n + 1 parts, and CutAt, removeCut and Clear Cuts each
 * move names_ along with cuts_ so a part keeps its name. The microphones are read from the
 * settings when the window is first activated, and a calibration or own noise is written back at
 * once. Take Readings hands the named parts' readings to the function SetTarget gave.
 */
#include "measure/ui/level_time_window.h"

#include <QFileInfo>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "measure/level_time_chart.h"
#include "measure/reading_csv.h"
#include "measure/ui/measure_controls.h"
#include "platform/ui/control_builder.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "store/program_settings.h"
#include "units/quantities.h"

namespace measure {

namespace {

// A table item; when not editable, the edit flag is cleared, so the test location column, the only
// one built editable, is the only one whose edits reach the cellChanged handler.
QTableWidgetItem* cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

const QString Title = QStringLiteral("Recording");

}  // namespace

// build() must come before connectAll(): the connections name the widgets build() creates, and
// before it they are null.
LevelTimeWindow::LevelTimeWindow()
{
    setWindowTitle(QStringLiteral("Recording"));
    // With CustomizeWindowHint only the hints listed show: a title, close and maximize, with no
    // minimize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::CustomizeWindowHint);
    build();
    connectAll();
}

void LevelTimeWindow::build()
{
    CmdOpen = MeasureButton("CmdOpen", QStringLiteral("Open Recording..."),
                     QStringLiteral("Open a recording (WAV, FLAC, AIFF, Ogg, ...) of the readings"), this);
    SpnChannel = platform::NewControl<QSpinBox>(this, platform::ByLayout, "SpnChannel");
    // One channel until a recording is open; OpenRecording widens the range to the recording's
    // channel count.
    SpnChannel->setRange(1, 1);
    SpnChannel->setToolTip(QStringLiteral("The recording's channel the microphone is on"));
    LabFile = platform::NewCaptioned<QLabel>(this, QStringLiteral("No recording open."), platform::ByLayout, "LabFile");
    CboMic = platform::NewControl<QComboBox>(this, platform::ByLayout, "CboMic");
    CboMic->setToolTip(QStringLiteral("The measurement microphone the recording was made with"));
    CboCalibrator = platform::NewControl<QComboBox>(this, platform::ByLayout, "CboCalibrator");
    CboCalibrator->addItems({QStringLiteral("94 dB"), QStringLiteral("114 dB")});
    CboCalibrator->setToolTip(QStringLiteral("The sound calibrator's level at 1 kHz"));
    CmdCalibrate = MeasureButton("CmdCalibrate", QStringLiteral("Calibrate..."),
                          QStringLiteral("Set the microphone's sensitivity from a recording of the sound calibrator"),
                          this);
    CmdNoise = MeasureButton("CmdNoise", QStringLiteral("Own Noise..."),
                      QStringLiteral("Keep the microphone's own noise: a recording of it in a quiet box, or its data "
                                     "sheet's values (frequency and dB a line)"),
                      this);
    LabSetup = platform::NewControl<QLabel>(this, platform::ByLayout, "LabSetup");
    LabSetup->setWordWrap(true);

    PicLevel = platform::NewControl<platform::PictureBox>(this, platform::ByLayout, "PicLevel");
    PicLevel->setMinimumSize(600, 220);
    // The filter sees the box's resize events, so the chart is drawn again at its new size
    // (eventFilter).
    PicLevel->installEventFilter(this);
    PicLevel->SetMousePointer(platform::MousePointer::Crosshair);
    PicLevel->setToolTip(QStringLiteral("The A-weighted level against time: click to cut the recording there"));

    CmdPauses = MeasureButton("CmdPauses", QStringLiteral("Split at Pauses"),
                       QStringLiteral("Cut the recording at its quiet stretches, a test location a part"), this);
    CmdRemoveCut = MeasureButton("CmdRemoveCut", QStringLiteral("Remove Cut"),
                          QStringLiteral("Join the selected part to the part after it"), this);
    CmdClearCuts = MeasureButton("CmdClearCuts", QStringLiteral("Clear Cuts"), QStringLiteral("One part: the whole recording"),
                          this);

    GrdParts = platform::NewControl<QTableWidget>(this, platform::ByLayout, "GrdParts");
    // Column 4 (test location) and column 5 (state) are the indices the cellChanged handler and
    // refresh() use.
    GrdParts->setColumnCount(6);
    GrdParts->setHorizontalHeaderLabels({QStringLiteral("Part"), QStringLiteral("From"), QStringLiteral("To"),
                                         QStringLiteral("dBA"), QStringLiteral("Test location"),
                                         QStringLiteral("State")});
    GrdParts->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdParts->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdParts->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GrdParts->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Interactive);
    GrdParts->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    GrdParts->setColumnWidth(4, 220);
    GrdParts->verticalHeader()->hide();
    GrdParts->setToolTip(QStringLiteral("Name the test location of each part to take; a part without one is left out"));

    LabTarget = platform::NewControl<QLabel>(this, platform::ByLayout, "LabTarget");
    LabStatus = platform::NewControl<QLabel>(this, platform::ByLayout, "LabStatus");
    LabStatus->setWordWrap(true);
    CmdTake = MeasureButton("CmdTake", QStringLiteral("Take Readings"),
                     QStringLiteral("Put the named parts' readings into the round"), this);
    CmdClose = MeasureButton("CmdClose", QStringLiteral("Close"), QStringLiteral("Close the recording"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(CmdOpen);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Channel"), platform::ByLayout));
    top->addWidget(SpnChannel);
    top->addWidget(LabFile, 1);
    auto* mic = new QHBoxLayout;
    mic->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Microphone"), platform::ByLayout));
    mic->addWidget(CboMic, 1);
    mic->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Calibrator"), platform::ByLayout));
    mic->addWidget(CboCalibrator);
    mic->addWidget(CmdCalibrate);
    mic->addWidget(CmdNoise);
    auto* cuts = new QHBoxLayout;
    cuts->addWidget(CmdPauses);
    cuts->addWidget(CmdRemoveCut);
    cuts->addWidget(CmdClearCuts);
    cuts->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabStatus, 1);
    bottom->addWidget(CmdTake);
    bottom->addWidget(CmdClose);
    // on a small screen the window scrolls rather than cut its controls
    auto* all = new QVBoxLayout(platform::ScrollBody(*this));
    all->addLayout(top);
    all->addLayout(mic);
    all->addWidget(LabSetup);
    all->addWidget(PicLevel, 3);
    all->addLayout(cuts);
    all->addWidget(GrdParts, 2);
    all->addWidget(LabTarget);
    all->addLayout(bottom);
}

void LevelTimeWindow::connectAll()
{
    connect(CmdOpen, &QPushButton::clicked, this, [this] { openClicked(); });
    // A new channel analyses the same file again; because the path is unchanged, OpenRecording
    // keeps the cuts and names. filling_ keeps the range changes in openClicked and OpenRecording
    // from starting this.
    connect(SpnChannel, &QSpinBox::valueChanged, this, [this] {
        if (!filling_ && !path_.isEmpty()) OpenRecording(path_);
    });
    connect(CboMic, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) refresh();
    });
    connect(CmdCalibrate, &QPushButton::clicked, this, [this] { calibrateClicked(); });
    connect(CmdNoise, &QPushButton::clicked, this, [this] {
        platform::FileDialogRequest req;
        req.title = QStringLiteral("Microphone's Own Noise");
        req.filter = QStringLiteral("Recordings and Band Levels |*.wav;*.flac;*.txt;*.csv|All Files |*.*");
        const QString path = platform::Dlg().openFile(req);
        if (!path.isEmpty()) OwnNoiseFrom(path);
    });
    // Only the button and x are passed on; the y coordinate is not used.
    PicLevel->MouseDown = [this](int b, int, double x, double) { chartClicked(b, x); };
    connect(CmdPauses, &QPushButton::clicked, this, [this] {
        if (!rec_) return;
        // Split at Pauses replaces every cut and suggests names for all the new parts from the
        // trace, so names typed before are lost; with 3 cuts the status reads "4 parts.".
        cuts_ = CutsAtPauses(trace_);
        names_ = SuggestedNames(PartsOf(cuts_, rec_->seconds, {}), trace_, locations_);
        selected_ = -1;
        refresh();
        LabStatus->setText(cuts_.empty() ? QStringLiteral("The recording has no pause of a second or more.")
                                         : QStringLiteral("%1 parts.").arg(cuts_.size() + 1));
    });
    connect(CmdRemoveCut, &QPushButton::clicked, this, [this] { removeCut(); });
    connect(CmdClearCuts, &QPushButton::clicked, this, [this] {
        cuts_.clear();
        // Only the first part's name is kept for the single part left (an empty list stays empty).
        names_ = names_.mid(0, 1);
        selected_ = -1;
        refresh();
    });
    connect(GrdParts, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // refresh() sets every cell itself, which emits cellChanged; filling_ and the column check
        // let only a typed location through, trimmed of spaces.
        if (filling_ || column != 4 || row < 0 || row >= names_.size()) return;
        names_[row] = GrdParts->item(row, column)->text().trimmed();
        refresh();
    });
    // Selecting a row only redraws the chart to show the part; the table is not refilled.
    connect(GrdParts, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_) return;
        selected_ = row;
        drawChart();
    });
    connect(CmdTake, &QPushButton::clicked, this, [this] { take(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void LevelTimeWindow::onActivate()
{
    // The microphones are read once: a second activation leaves the list, and the user's choice in
    // it, as they are.
    if (!mics_.empty() || CboMic->count() > 0) return;
    mics_ = ReadMicrophones(store::Settings());
    // The combo box opens on the microphone LatestCalibrated picks.
    fillMicrophones(LatestCalibrated(mics_));
    refresh();
}

void LevelTimeWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    drawChart();
}

bool LevelTimeWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == PicLevel && e->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { drawChart(); }, Qt::QueuedConnection);
    return platform::Form::eventFilter(watched, e);
}

void LevelTimeWindow::SetTarget(const QString& caption, const QStringList& locations, Take take)
{
    LabTarget->setText(QStringLiteral("The readings go to %1.").arg(caption));
    // The Take button follows take_ only at the next refresh().
    locations_ = locations;
    take_ = std::move(take);
}

void LevelTimeWindow::fillMicrophones(int select)
{
    // Filling the box changes its index; filling_ keeps that from calling refresh() part way, and
    // callers refresh afterwards.
    filling_ = true;
    FillMicrophoneBox(CboMic, mics_, select);
    filling_ = false;
}

const Microphone* LevelTimeWindow::microphone() const { return ChosenMicrophone(CboMic, mics_); }

platform::Outcome<ReadingSetup> LevelTimeWindow::setup() const { return SetupOf(microphone()); }

std::vector<RecordingPart> LevelTimeWindow::Parts() const
{
    // No recording: no parts, so the table and the chart stay empty.
    return rec_ ? PartsOf(cuts_, rec_->seconds, names_) : std::vector<RecordingPart>{};
}

void LevelTimeWindow::openClicked()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open Recording");
    req.filter = QStringLiteral("Recordings |*.wav;*.flac;*.aif;*.aiff;*.ogg;*.caf;*.w64|All Files |*.*");
    const QString path = platform::Dlg().openFile(req);
    if (path.isEmpty()) return;
    // The range goes back to 1..1, so a new file opens on channel 1; filling_ keeps the change
    // from analysing the old file again.
    filling_ = true;
    SpnChannel->setRange(1, 1);
    filling_ = false;
    OpenRecording(path);
}

void LevelTimeWindow::OpenRecording(const QString& path)
{
    // The busy state is shown only during the analysis; on failure the message is shown and the
    // recording already open stays as it was.
    platform::Dlg().setBusy(true);
    const platform::Outcome<AnalysedRecording> r = AnalyseRecordingFile(path, SpnChannel->value());
    platform::Dlg().setBusy(false);
    if (!r) {
        platform::Show(r.FailureMessage(QStringLiteral("Open Recording")));
        return;
    }
    // Only a different file resets the cuts and names; the same path (a new channel) keeps them.
    const bool same = path == path_;
    rec_ = *r;
    path_ = path;
    filling_ = true;
    // If the old channel is above the new count, the spin box clamps it quietly; filling_ keeps
    // that from reopening.
    SpnChannel->setRange(1, rec_->channels);
    filling_ = false;
    if (!same) {
        // one part, the whole recording, named as the zone's first location
        cuts_.clear();
        const platform::Outcome<ReadingSetup> s = setup();
        // The names are suggested from the level trace at the setup's full scale, or at the
        // nominal one when no setup is valid.
        names_ = SuggestedNames(PartsOf({}, rec_->seconds, {}), LevelTrace(*rec_, s ? s->fullScaleDb : NominalFullScaleDb),
                                locations_);
        selected_ = -1;
    }
    refresh();
    LabStatus->setText(QStringLiteral("Click on the chart to cut the recording, or split it at its pauses; name the "
                                      "test location of each part."));
}

void LevelTimeWindow::CalibrateWith(const QString& path)
{
    // The calibrator recording is always read from its first channel.
    const platform::Outcome<AnalysedRecording> cal = AnalyseRecordingFile(path, 1);
    if (!cal) {
        platform::Show(cal.FailureMessage(QStringLiteral("Calibrate")));
        return;
    }
    // Combo entry 1 is 114 dB; anything else is taken as 94 dB.
    const double db = CboCalibrator->currentIndex() == 1 ? 114.0 : 94.0;
    // The box's index less one is the microphone's index in mics_; the result is the index of the
    // microphone calibrated, which the box is then filled to show.
    const platform::Outcome<int> at = CalibrateMicrophone(mics_, CboMic->currentIndex() - 1, *cal, db, QDate::currentDate());
    if (!at) {
        platform::Show(at.FailureMessage(QStringLiteral("Calibrate")));
        return;
    }
    fillMicrophones(*at);
    WriteMicrophones(store::Settings(), mics_);
    QString reason;
    // A failed save only warns: the new sensitivity is already in mics_ and is used until the
    // program closes.
    if (!store::Settings().Save(&reason))
        platform::Show(platform::Message{QStringLiteral("The calibration is used now but could not be kept for the next "
                                                        "time: ") +
                                             reason,
                                         QStringLiteral("Calibrate"), platform::Buttons::Ok, platform::Icon::Exclamation});
    refresh();
    LabStatus->setText(QStringLiteral("%1 calibrated with %2.").arg(mics_[size_t(*at)].name, QFileInfo(path).fileName()));
}

void LevelTimeWindow::OwnNoiseFrom(const QString& path)
{
    const QString title = QStringLiteral("Own Noise");
    ReadingSetup plain;
    // With no valid setup, a default ReadingSetup is used to read the noise.
    if (const platform::Outcome<ReadingSetup> s = setup()) plain = *s;
    const platform::Outcome<BandValues> noise = SelfNoiseFromFile(path, plain, QDate::currentDate());
    if (!noise) {
        platform::Show(platform::Message{QFileInfo(path).fileName() + QStringLiteral(": ") + noise.Why(), title,
                                         platform::Buttons::Ok, platform::Icon::Exclamation});
        return;
    }
    // As in CalibrateWith, the box's index less one selects the microphone; the index returned is
    // shown in the box.
    const int at = KeepOwnNoise(mics_, CboMic->currentIndex() - 1, *noise);
    fillMicrophones(at);
    WriteMicrophones(store::Settings(), mics_);
    QString reason;
    if (!store::Settings().Save(&reason))
        platform::Show(platform::Message{QStringLiteral("The own noise is used now but could not be kept for the next "
                                                        "time: ") +
                                             reason,
                                         title, platform::Buttons::Ok, platform::Icon::Exclamation});
    refresh();
    LabStatus->setText(QStringLiteral("%1's own noise taken from %2.").arg(mics_[size_t(at)].name, QFileInfo(path).fileName()));
}

void LevelTimeWindow::calibrateClicked()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Calibrator Recording");
    req.filter = QStringLiteral("Recordings |*.wav;*.flac;*.aif;*.aiff;*.ogg;*.caf;*.w64|All Files |*.*");
    const QString path = platform::Dlg().openFile(req);
    if (!path.isEmpty()) CalibrateWith(path);
}

void LevelTimeWindow::CutAt(double t)
{
    if (!rec_) return;
    // AddCut checks the time against the recording and the cuts; when refused, its reason is shown
    // and nothing changes.
    const platform::Outcome<std::vector<double>> cuts = AddCut(cuts_, t, rec_->seconds);
    if (!cuts) {
        LabStatus->setText(cuts.Why());
        return;
    }
    // the part cut in two: its name stays with the first half
    const double at = OnTenths(t);
    // part counts the old cuts before the new time, giving the index of the part being split: cuts
    // {10, 20} and a click at 15 give part 1.
    int part = 0;
    while (part < int(cuts_.size()) && cuts_[size_t(part)] < at) ++part;
    while (names_.size() <= part) names_ << QString();
    names_.insert(part + 1, QString());
    cuts_ = *cuts;
    // The new second half is selected, ready for its location to be typed.
    selected_ = part + 1;
    refresh();
    LabStatus->setText(QStringLiteral("Cut at %1.").arg(SecondsText(at)));
}

void LevelTimeWindow::chartClicked(int button, double x)
{
    if (button != platform::MouseLeft || !rec_) return;
    // The plot box is worked out with the same geometry the chart is drawn with, so x maps to the
    // time drawn under the pointer; clicks outside its horizontal range are ignored.
    const PlotBox plot = LevelTimePlot(*PicLevel, 0, 0, PicLevel->ScaleWidth(), PicLevel->ScaleHeight());
    if (x < plot.left || x > plot.right) return;
    CutAt(TimeAt(plot, rec_->seconds, x));
}

void LevelTimeWindow::removeCut()
{
    if (cuts_.empty()) return;
    // the cut after the selected part (before the last part: the one before it)
    int cut = selected_ < 0 ? int(cuts_.size()) - 1 : std::min(selected_, int(cuts_.size()) - 1);
    cuts_.erase(cuts_.begin() + cut);
    // The joined part keeps the first part's name, or the second's if the first had none.
    if (cut + 1 < names_.size()) {
        if (names_[cut].isEmpty()) names_[cut] = names_[cut + 1];
        names_.removeAt(cut + 1);
    }
    // The joined part is selected.
    selected_ = cut;
    refresh();
}

void LevelTimeWindow::refresh()
{
    const Microphone* mic = microphone();
    // The microphone's setup text; a reason why no setup can be made is appended below.
    LabSetup->setText(SetupText(mic, QDate::currentDate()));
    LabFile->setText(rec_ ? QStringLiteral("%1: %2, channel %3 of %4")
                                .arg(rec_->name, SecondsText(rec_->seconds))
                                .arg(rec_->channel)
                                .arg(rec_->channels)
                          : QStringLiteral("No recording open."));
    const platform::Outcome<ReadingSetup> s = setup();
    if (!s) LabSetup->setText(LabSetup->text() + QLatin1Char(' ') + s.Why());
    // The trace is worked out before the checks, which are given it.
    trace_ = rec_ ? LevelTrace(*rec_, s ? s->fullScaleDb : NominalFullScaleDb) : std::vector<TracePoint>{};
    const std::vector<RecordingPart> parts = Parts();
    while (names_.size() < int(parts.size())) names_ << QString();
    const std::vector<PartCheck> checks =
        rec_ ? CheckParts(*rec_, parts, s ? *s : ReadingSetup{}, QDate::currentDate(), &trace_) : std::vector<PartCheck>{};
    // The table is filled under filling_, so its own cellChanged and currentCellChanged signals do
    // not edit names_ or selection.
    filling_ = true;
    GrdParts->setRowCount(int(parts.size()));
    const units::Formatter say = units::Formatter::Levels();
    for (int k = 0; k < int(parts.size()); ++k) {
        const RecordingPart& p = parts[size_t(k)];
        const PartCheck& c = checks[size_t(k)];
        GrdParts->setItem(k, 0, cell(QString::number(k + 1), false));
        GrdParts->setItem(k, 1, cell(SecondsText(p.start), false));
        GrdParts->setItem(k, 2, cell(SecondsText(p.end), false));
        // The level is shown only when the check worked one out above zero; otherwise the cell is
        // left blank.
        GrdParts->setItem(k, 3, cell(c.laeq > 0 ? say.level(units::Level::Decibels(c.laeq), 1, QString()) : QString(), false));
        GrdParts->setItem(k, 4, cell(p.location, true));
        const bool unsteady = c.ok && !c.unsteady.isEmpty();
        // State text, first match wins: left out when the part is not used, the unsteady note when
        // the part is accepted but unsteady, taken when accepted, else the reason it is refused.
        QTableWidgetItem* state = cell(!c.used   ? QStringLiteral("left out")
                                       : unsteady ? c.unsteady
                                       : c.ok     ? QStringLiteral("taken")
                                                  : c.why,
                                       false);
        state->setToolTip(state->text());
        // Orange for unsteady, green for taken, red for refused; left-out parts keep the default
        // colour.
        if (c.used) state->setForeground(unsteady ? QColor(176, 96, 0) : c.ok ? QColor(0, 120, 0) : QColor(200, 0, 0));
        GrdParts->setItem(k, 5, state);
    }
    // A selection past the last part (after cuts are cleared or merged) is dropped.
    if (selected_ >= int(parts.size())) selected_ = -1;
    if (selected_ >= 0) GrdParts->setCurrentCell(selected_, 4);
    filling_ = false;
    const bool any = std::any_of(checks.begin(), checks.end(), [](const PartCheck& c) { return c.used; });
    // Take needs a recording, at least one used part and a function to take the readings.
    CmdTake->setEnabled(rec_.has_value() && any && bool(take_));
    CmdPauses->setEnabled(rec_.has_value());
    CmdRemoveCut->setEnabled(!cuts_.empty());
    CmdClearCuts->setEnabled(!cuts_.empty());
    drawChart();
}

void LevelTimeWindow::drawChart()
{
    // Resize events can come before build() has made the box.
    if (!PicLevel) return;
    PicLevel->Cls();
    PicLevel->ScaleTwips();
    // Without a recording the chart stays cleared.
    if (!rec_) return;
    LevelTimeChart in;
    in.trace = trace_;
    in.seconds = rec_->seconds;
    in.parts = Parts();
    const platform::Outcome<ReadingSetup> s = setup();
    // The checks are made here again, so the chart colours parts as the table does.
    in.checks = CheckParts(*rec_, in.parts, s ? *s : ReadingSetup{}, QDate::currentDate(), &trace_);
    in.selected = selected_;
    DrawLevelTime(*PicLevel, 0, 0, PicLevel->ScaleWidth(), PicLevel->ScaleHeight(), in);
}

void LevelTimeWindow::take()
{
    if (!rec_ || !take_) return;
    const platform::Outcome<ReadingSetup> s = setup();
    // Readings need a valid setup; otherwise its reason is shown and nothing is taken.
    if (!s) {
        platform::Show(s.FailureMessage(QStringLiteral("Take Readings")));
        return;
    }
    const platform::Outcome<std::vector<acoustics::MeasuredLocation>> readings =
        PartsForRound(*rec_, Parts(), *s, QDate::currentDate());
    if (!readings) {
        platform::Show(readings.FailureMessage(QStringLiteral("Take Readings")));
        return;
    }
    const std::optional<platform::Message> unsteady =
        UnsteadyQuestion(Parts(), CheckParts(*rec_, Parts(), *s, QDate::currentDate()));
    // If a part is unsteady, the readings are taken only when the question is answered Yes.
    if (unsteady && platform::Show(*unsteady) != platform::Answer::Yes) {
        LabStatus->setText(QStringLiteral("Nothing was taken: a part is not steady."));
        return;
    }
    QString status = take_(*readings);
    // When the calibration note is not empty, it is added to the status line the take function
    // returned.
    const QString note = CalibrationNote(s->calibrated, QDate::currentDate());
    if (!note.isEmpty()) status += QStringLiteral(" The readings are %1.").arg(note);
    LabStatus->setText(status);
}

LevelTimeWindow* OpenLevelTimeWindow(const QString& caption, const QStringList& locations, LevelTimeWindow::Take take)
{
    LevelTimeWindow* w = platform::FormInstance<LevelTimeWindow>();
    // The target is set again each time the view is opened, so the readings go to the round that
    // opened it last.
    w->SetTarget(caption, locations, std::move(take));
    platform::ShowFormResizable(*w, LevelTimeWindow::WidthTw, LevelTimeWindow::HeightTw, LevelTimeWindow::WidthTw,
                                LevelTimeWindow::HeightTw);
    return w;
}

}  // namespace measure
