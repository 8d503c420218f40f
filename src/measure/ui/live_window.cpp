#include "measure/ui/live_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "measure/level_time.h"
#include "measure/live_chart.h"
#include "measure/ui/measure_controls.h"
#include "platform/ui/control_builder.h"
#include "platform/ui/dialogs.h"
#include "store/program_settings.h"

namespace measure {

namespace {

constexpr double WantedRate = 48000;

}  // namespace

AudioInputs SystemAudioInputs()
{
    return {&platform::AudioInputDevices, &platform::OpenAudioInput};
}

LiveWindow::LiveWindow()
{
    setWindowTitle(QStringLiteral("Live Reading"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::CustomizeWindowHint);
    build();
    connectAll();
    timer_.setInterval(RefreshMs);
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::build()
{
    CboDevice = platform::NewControl<QComboBox>(this, platform::ByLayout, "CboDevice");
    CboDevice->setToolTip(QStringLiteral("The audio input the measurement microphone is connected to"));
    CboMic = platform::NewControl<QComboBox>(this, platform::ByLayout, "CboMic");
    CboMic->setToolTip(QStringLiteral("The measurement microphone: its sensitivity, calibration and own noise"));
    LabSetup = platform::NewControl<QLabel>(this, platform::ByLayout, "LabSetup");
    LabSetup->setWordWrap(true);
    PicMeter = platform::NewControl<platform::PictureBox>(this, platform::ByLayout, "PicMeter");
    PicMeter->setMinimumSize(560, 240);
    PicMeter->installEventFilter(this);
    PicMeter->setToolTip(QStringLiteral("The A-weighted level (Fast) and each band's level (Fast)"));
    CboLocation = platform::NewControl<QComboBox>(this, platform::ByLayout, "CboLocation");
    CboLocation->setEditable(true);
    CboLocation->setToolTip(QStringLiteral("The test location the reading is of: one of the zone's, or a new name"));
    SpnSeconds = platform::NewControl<QSpinBox>(this, platform::ByLayout, "SpnSeconds");
    SpnSeconds->setRange(int(MinLiveSeconds), int(MaxLiveSeconds));
    SpnSeconds->setValue(int(DefaultLiveSeconds));
    SpnSeconds->setSuffix(QStringLiteral(" s"));
    SpnSeconds->setToolTip(QStringLiteral("How long the reading averages"));
    CmdTake = MeasureButton("CmdTake", QStringLiteral("Take Reading"),
                     QStringLiteral("Average the next seconds into a reading of the location"), this);
    LabTarget = platform::NewControl<QLabel>(this, platform::ByLayout, "LabTarget");
    LabStatus = platform::NewControl<QLabel>(this, platform::ByLayout, "LabStatus");
    LabStatus->setWordWrap(true);
    CmdClose = MeasureButton("CmdClose", QStringLiteral("Close"), QStringLiteral("Stop listening and close"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Audio input"), platform::ByLayout));
    top->addWidget(CboDevice, 1);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Microphone"), platform::ByLayout));
    top->addWidget(CboMic, 1);
    auto* reading = new QHBoxLayout;
    reading->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Test location"), platform::ByLayout));
    reading->addWidget(CboLocation, 1);
    reading->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Average"), platform::ByLayout));
    reading->addWidget(SpnSeconds);
    reading->addWidget(CmdTake);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabStatus, 1);
    bottom->addWidget(CmdClose);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(LabSetup);
    all->addWidget(PicMeter, 1);
    all->addLayout(reading);
    all->addWidget(LabTarget);
    all->addLayout(bottom);
}

void LiveWindow::connectAll()
{
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    connect(CboDevice, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) openDevice();
    });
    connect(CboMic, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        const platform::Outcome<ReadingSetup> s = SetupOf(microphone());
        LabSetup->setText(SetupText(microphone(), QDate::currentDate()) + (s ? QString() : QLatin1Char(' ') + s.Why()));
        draw();
    });
    connect(CmdTake, &QPushButton::clicked, this, [this] { takeClicked(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void LiveWindow::SetTarget(const QString& caption, const QStringList& locations, Take take)
{
    LabTarget->setText(QStringLiteral("The reading goes to %1.").arg(caption));
    filling_ = true;
    const QString typed = CboLocation->currentText();
    CboLocation->clear();
    CboLocation->addItems(locations);
    CboLocation->setCurrentText(typed.isEmpty() && !locations.isEmpty() ? locations.front() : typed);
    filling_ = false;
    take_ = std::move(take);
}

void LiveWindow::onActivate()
{
    if (activated_) return;
    activated_ = true;
    mics_ = ReadMicrophones(store::Settings());
    filling_ = true;
    FillMicrophoneBox(CboMic, mics_, LatestCalibrated(mics_));
    filling_ = false;
    LabSetup->setText(SetupText(microphone(), QDate::currentDate()));
    if (!inputs_.devices) UseInputs(SystemAudioInputs());
}

void LiveWindow::onUnload(bool&)
{
    timer_.stop();
    source_.reset();
    meter_.reset();
}

void LiveWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    draw();
}

bool LiveWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == PicMeter && e->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { draw(); }, Qt::QueuedConnection);
    return platform::Form::eventFilter(watched, e);
}

const Microphone* LiveWindow::microphone() const { return ChosenMicrophone(CboMic, mics_); }

void LiveWindow::UseInputs(AudioInputs inputs)
{
    inputs_ = std::move(inputs);
    listDevices();
}

void LiveWindow::listDevices()
{
    timer_.stop();
    source_.reset();
    meter_.reset();
    devices_.clear();
    const platform::Outcome<std::vector<platform::AudioDevice>> list = inputs_.devices();
    if (list) devices_ = *list;
    filling_ = true;
    CboDevice->clear();
    for (const platform::AudioDevice& d : devices_) CboDevice->addItem(d.name);
    if (devices_.empty()) CboDevice->addItem(QStringLiteral("(no audio input device)"));
    CboDevice->setEnabled(!devices_.empty());
    filling_ = false;
    if (devices_.empty()) {
        LabStatus->setText((list ? QStringLiteral("No audio input device is connected") : list.Why()) +
                           QStringLiteral(": a live reading needs a measurement microphone. A recording can be "
                                          "measured with Recording... in the Commissioning window."));
        CmdTake->setEnabled(false);
        draw();
        return;
    }
    openDevice();
}

void LiveWindow::openDevice()
{
    timer_.stop();
    source_.reset();
    meter_.reset();
    CmdTake->setEnabled(false);
    const int i = CboDevice->currentIndex();
    if (i < 0 || i >= int(devices_.size())) return;
    platform::Outcome<std::unique_ptr<platform::AudioSource>> opened = inputs_.open(devices_[size_t(i)].id, WantedRate);
    if (!opened) {
        LabStatus->setText(opened.Why());
        draw();
        return;
    }
    const QString rateProblem = SampleRateProblem((*opened)->Rate());
    if (!rateProblem.isEmpty()) {
        LabStatus->setText(QStringLiteral("%1: %2").arg(devices_[size_t(i)].name, rateProblem));
        draw();
        return;
    }
    source_ = std::move(*opened);
    meter_ = std::make_unique<LiveMeter>(source_->Rate());
    readingOf_.clear();
    CmdTake->setEnabled(true);
    LabStatus->setText(QStringLiteral("Listening to %1 at %2 Hz.").arg(devices_[size_t(i)].name).arg(source_->Rate(), 0, 'f', 0));
    timer_.start();
    draw();
}

void LiveWindow::Tick()
{
    if (!source_ || !meter_) return;
    if (!meter_->Pump(*source_)) {
        const QString why = source_->Problem();
        timer_.stop();
        source_.reset();
        meter_.reset();
        readingOf_.clear();
        CmdTake->setEnabled(false);
        LabStatus->setText(QStringLiteral("The microphone stopped: %1").arg(why));
        draw();
        return;
    }
    if (meter_->Reading()) {
        if (meter_->ReadingDone()) finishReading();
        else
            LabStatus->setText(QStringLiteral("Reading %1: %2 of %3 s.")
                                   .arg(readingOf_)
                                   .arg(int(meter_->Progress() * SpnSeconds->value()))
                                   .arg(SpnSeconds->value()));
    }
    draw();
}

void LiveWindow::draw()
{
    if (!PicMeter) return;
    PicMeter->Cls();
    PicMeter->ScaleTwips();
    LiveView v;
    const platform::Outcome<ReadingSetup> s = SetupOf(microphone());
    const double fs = s ? s->fullScaleDb : NominalFullScaleDb;
    if (meter_) {
        v.levelDb = meter_->LevelNow(fs);
        v.bands = meter_->BandsNow(fs);
        v.clipped = meter_->ClippedNow();
    } else {
        v.levelDb = -std::numeric_limits<double>::infinity();
        v.bands.fill(-std::numeric_limits<double>::infinity());
    }
    DrawLiveMeter(*PicMeter, 0, 0, PicMeter->ScaleWidth(), PicMeter->ScaleHeight(), v);
}

void LiveWindow::takeClicked()
{
    if (!meter_ || meter_->Reading()) return;
    const QString name = CboLocation->currentText().trimmed();
    if (name.isEmpty()) {
        LabStatus->setText(QStringLiteral("Name the test location the reading is of."));
        return;
    }
    const platform::Outcome<ReadingSetup> s = SetupOf(microphone());
    if (!s) {
        platform::Show(s.FailureMessage(QStringLiteral("Take Reading")));
        return;
    }
    readingOf_ = name;
    meter_->StartReading(SpnSeconds->value());
    CmdTake->setEnabled(false);
    LabStatus->setText(QStringLiteral("Reading %1: 0 of %2 s.").arg(name).arg(SpnSeconds->value()));
}

void LiveWindow::finishReading()
{
    const platform::Outcome<BandLeq> leq = meter_->ReadingLeq();
    const AnalysedRecording tenths = meter_->ReadingTenths();
    meter_->CancelReading();
    CmdTake->setEnabled(true);
    const QString name = readingOf_;
    readingOf_.clear();
    if (!leq) {
        LabStatus->setText(QStringLiteral("The reading of %1 was not taken.").arg(name));
        platform::Show(leq.FailureMessage(QStringLiteral("Take Reading")));
        return;
    }
    const platform::Outcome<ReadingSetup> s = SetupOf(microphone());
    const ReadingSetup setup = s ? *s : ReadingSetup{};
    const QDate today = QDate::currentDate();
    const Reading r = MakeReading(name, 0, leq->seconds, *leq, setup, today);
    // a reading that is not steady (a door, a voice) is taken only when the user says so
    const Steadiness steady = SteadinessOf(LevelTrace(tenths, setup.fullScaleDb), 0, tenths.seconds);
    if (!steady.steady) {
        platform::Message m;
        m.text = QStringLiteral("The reading of %1: %2\n\nA reading of masking should hold the steady sound alone. "
                                "Take it all the same?")
                     .arg(name, steady.why);
        m.title = QStringLiteral("Take Reading");
        m.buttons = platform::Buttons::YesNo;
        m.icon = platform::Icon::Exclamation;
        m.noIsDefault = true;
        if (platform::Show(m) != platform::Answer::Yes) {
            LabStatus->setText(QStringLiteral("The reading of %1 was not taken: it is not steady. Take it again.").arg(name));
            return;
        }
    }
    QString status = take_ ? take_({MeasuredOf(r)}) : QString();
    status = QStringLiteral("%1: %2.").arg(name, LiveLevelText(r.laeq)) + (status.isEmpty() ? QString() : QLatin1Char(' ') + status);
    const QString note = CalibrationNote(setup.calibrated, today);
    if (!note.isEmpty()) status += QStringLiteral(" The reading is %1.").arg(note);
    LabStatus->setText(status);
}

LiveWindow* OpenLiveWindow(const QString& caption, const QStringList& locations, LiveWindow::Take take)
{
    LiveWindow* w = platform::FormInstance<LiveWindow>();
    w->SetTarget(caption, locations, std::move(take));
    platform::ShowFormResizable(*w, LiveWindow::WidthTw, LiveWindow::HeightTw, LiveWindow::WidthTw, LiveWindow::HeightTw);
    return w;
}

}  // namespace measure
