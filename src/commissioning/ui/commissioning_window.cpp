#include "commissioning/ui/commissioning_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QFileInfo>

#include <cmath>

#include "acoustics/measurement_csv.h"
#include "commissioning/cell_edits.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_report.h"
#include "commissioning/commissioning_section.h"
#include "platform/print_job.h"
#include "platform/ui/control_builder.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "measure/ui/measure_controls.h"
#include "platform/ui/pdf_file_question.h"
#include "platform/new_files.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace commissioning {

using measure::MeasureButton;

CommissioningWindow::CommissioningWindow()
{
    setWindowTitle(QStringLiteral("Commissioning"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::CustomizeWindowHint);
    build();
    connectAll();
}

void CommissioningWindow::build()
{
    // made in the order Tab follows
    QHBoxLayout* top = buildTopRow();
    QHBoxLayout* middle = buildLocations();
    buildResults();

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(PicChart, 1);
    pictures->addWidget(PicPlan, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabStatus, 1);
    bottom->addWidget(CmdPrint);
    bottom->addWidget(CmdDone);
    bottom->addWidget(CmdCancel);

    // on a small screen the window scrolls rather than cut its controls
    auto* all = new QVBoxLayout(platform::ScrollBody(*this));
    all->addLayout(top);
    all->addWidget(LabSetting);
    all->addLayout(middle, 2);
    all->addLayout(pictures, 2);
    all->addWidget(GrdBands);
    auto* correctionsHead = new QHBoxLayout;
    correctionsHead->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Corrections"), platform::ByLayout));
    correctionsHead->addStretch(1);
    correctionsHead->addWidget(ChkUncalibrated);
    all->addLayout(correctionsHead);
    all->addWidget(TxtCorrections, 1);
    all->addLayout(bottom);
}

// The zone, the round and its setting, the tolerances and the EQ step.
QHBoxLayout* CommissioningWindow::buildTopRow()
{
    using platform::ByLayout;
    auto* top = new QHBoxLayout;
    CboZone = platform::NewControl<QComboBox>(this, ByLayout, "CboZone");
    CboZone->setToolTip(QStringLiteral("The zone whose test locations are shown"));
    SpnRound = platform::NewControl<QSpinBox>(this, ByLayout, "SpnRound");
    SpnRound->setRange(1, MaxRounds);
    SpnRound->setToolTip(QStringLiteral("The round of measurement shown (1: before tuning)"));
    CmdNewRound = MeasureButton("CmdNewRound", QStringLiteral("New Round"),
                         QStringLiteral("Start the next round of measurement, after tuning"), this);
    CmdSetting = MeasureButton("CmdSetting", QStringLiteral("Round Setting"),
                        QStringLiteral("The generator and amplifier setting this round's readings are taken at"), this);
    LabSetting = platform::NewControl<QLabel>(this, ByLayout, "LabSetting");
    LabSetting->setWordWrap(true);
    TxtTolBand = platform::NewControl<QLineEdit>(this, ByLayout, "TxtTolBand");
    TxtTolBand->setToolTip(QStringLiteral("Each band within the target plus or minus this many dB"));
    TxtTolDba = platform::NewControl<QLineEdit>(this, ByLayout, "TxtTolDba");
    TxtTolDba->setToolTip(QStringLiteral("The A-weighted level within the target's plus or minus this many dBA"));
    for (QLineEdit* e : {TxtTolBand, TxtTolDba}) e->setMaximumWidth(60);
    CboEqStep = platform::NewControl<QComboBox>(this, ByLayout, "CboEqStep");
    CboEqStep->addItems({QStringLiteral("0.5 dB"), QStringLiteral("1 dB")});
    CboEqStep->setToolTip(QStringLiteral("The equaliser's step the corrections are rounded to"));
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Zone"), ByLayout));
    top->addWidget(CboZone, 1);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Round"), ByLayout));
    top->addWidget(SpnRound);
    top->addWidget(CmdNewRound);
    top->addWidget(CmdSetting);
    top->addSpacing(20);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("Tolerance \u00b1 dB per band"), ByLayout));
    top->addWidget(TxtTolBand);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("\u00b1 dBA"), ByLayout));
    top->addWidget(TxtTolDba);
    top->addWidget(platform::NewCaptioned<QLabel>(this, QStringLiteral("EQ step"), ByLayout));
    top->addWidget(CboEqStep);

    return top;
}

// The test locations and their buttons.
QHBoxLayout* CommissioningWindow::buildLocations()
{
    using platform::ByLayout;
    GrdLocations = platform::NewControl<QTableWidget>(this, ByLayout, "GrdLocations");
    GrdLocations->setColumnCount(14);
    GrdLocations->setHorizontalHeaderLabels({QStringLiteral("Location"), QStringLiteral("Talker m"),
                                             QStringLiteral("Loss dB"), QStringLiteral("dBA"), QStringLiteral("\u0394 dBA"),
                                             QStringLiteral("Result"), QStringLiteral("SII"), QStringLiteral("AI"),
                                             QStringLiteral("PI"), QStringLiteral("Class"),
                                             PositionHeader(QStringLiteral("x"), units::ProjectSystem(store::Wk())),
                                             PositionHeader(QStringLiteral("y"), units::ProjectSystem(store::Wk())),
                                             QStringLiteral("Pred. dBA"),
                                             QStringLiteral("Resid. dB")});
    GrdLocations->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdLocations->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdLocations->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GrdLocations->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GrdLocations->verticalHeader()->hide();

    auto* locButtons = new QVBoxLayout;
    CmdAdd = MeasureButton("CmdAdd", QStringLiteral("Add"), QStringLiteral("Add a test location to the zone"), this);
    CmdRemove = MeasureButton("CmdRemove", QStringLiteral("Remove"), QStringLiteral("Remove the selected test location"), this);
    CmdImport = MeasureButton("CmdImport", QStringLiteral("Import..."),
                       QStringLiteral("Read a measurement file (CSV) into this zone and round"), this);
    CmdPaste = MeasureButton("CmdPaste", QStringLiteral("Paste"),
                      QStringLiteral("Paste band levels copied from a spreadsheet (tab-separated)"), this);
    CmdCalibrate = MeasureButton("CmdCalibrate", QStringLiteral("Calibrate\nPrediction"),
                          QStringLiteral("Fit the predicted level's offset per ceiling type to the placed locations "
                                         "measured in this round"),
                          this);
    CmdRecording = MeasureButton("CmdRecording", QStringLiteral("Recording..."),
                          QStringLiteral("Measure the readings from a recording, split a test location a part"), this);
    CmdLive = MeasureButton("CmdLive", QStringLiteral("Live..."),
                     QStringLiteral("Take readings from a measurement microphone connected to this computer"), this);
    for (QPushButton* b : {CmdAdd, CmdRemove, CmdImport, CmdPaste, CmdRecording, CmdLive}) locButtons->addWidget(b);
    locButtons->addSpacing(12);
    locButtons->addWidget(CmdCalibrate);
    locButtons->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(GrdLocations, 3);
    middle->addLayout(locButtons);
    return middle;
}

// The bands, the chart, the plan, the corrections, the status and the
// window's buttons.
void CommissioningWindow::buildResults()
{
    using platform::ByLayout;
    GrdBands = platform::NewControl<QTableWidget>(this, ByLayout, "GrdBands");
    GrdBands->setRowCount(3);
    GrdBands->setColumnCount(acoustics::BandCount);
    QStringList hz;
    for (int f : acoustics::NominalCentres) hz << QString::number(f);
    GrdBands->setHorizontalHeaderLabels(hz);
    GrdBands->setVerticalHeaderLabels({QStringLiteral("Target"), QStringLiteral("Measured"), QStringLiteral("Deviation")});
    GrdBands->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GrdBands->setFixedHeight(GrdBands->horizontalHeader()->sizeHint().height() + 3 * GrdBands->verticalHeader()->defaultSectionSize() + 6);

    PicChart = platform::NewControl<platform::PictureBox>(this, ByLayout, "PicChart");
    PicChart->setMinimumSize(360, 200);
    PicChart->setToolTip(QStringLiteral("The target with its tolerance, the round before and the round shown"));

    PicPlan = platform::NewControl<platform::PictureBox>(this, ByLayout, "PicPlan");
    PicPlan->setMinimumSize(300, 200);
    PicPlan->SetMousePointer(platform::MousePointer::Crosshair);
    PicPlan->SetKeyboardPointer(true);
    PicPlan->setToolTip(QStringLiteral("The zone's plan: click to place the selected test location"));

    TxtCorrections = platform::NewControl<QPlainTextEdit>(this, ByLayout, "TxtCorrections");
    TxtCorrections->setReadOnly(true);
    TxtCorrections->setMaximumHeight(TxtCorrections->fontMetrics().lineSpacing() * 6);
    TxtCorrections->setToolTip(QStringLiteral("The corrections to apply, per zone and per channel"));

    ChkUncalibrated =
        platform::NewCheckBox(this, QStringLiteral("Include readings not calibrated"), ByLayout, "ChkUncalibrated");
    ChkUncalibrated->setToolTip(QStringLiteral("Readings taken without a calibrated microphone are left out of the "
                                               "corrections unless this is ticked"));

    LabStatus = platform::NewControl<QLabel>(this, ByLayout, "LabStatus");
    LabStatus->setWordWrap(true);

    CmdPrint = MeasureButton("CmdPrint", QStringLiteral("Print Report"), QStringLiteral("Print the Commissioning Report"), this);
    CmdDone = MeasureButton("CmdDone", QStringLiteral("Done"), QStringLiteral("Keep the changes in the project"), this);
    CmdCancel =
        MeasureButton("CmdCancel", QStringLiteral("Cancel"), QStringLiteral("Exit without keeping changes"), this);
}

void CommissioningWindow::connectAll()
{
    connect(CboZone, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        current_ = -1;
        refresh();
    });
    connect(SpnRound, &QSpinBox::valueChanged, this, [this] {
        if (!filling_) refresh();
    });
    connect(CmdNewRound, &QPushButton::clicked, this, [this] {
        const int next = std::min(MaxRounds, std::max(LastRound(data_), Round()) + 1);
        SpnRound->setValue(next);
        askSetting();
    });
    connect(CmdSetting, &QPushButton::clicked, this, [this] { askSetting(); });
    connect(TxtTolBand, &QLineEdit::editingFinished, this, [this] { toleranceEdited(); });
    connect(TxtTolDba, &QLineEdit::editingFinished, this, [this] { toleranceEdited(); });
    connect(CboEqStep, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        data_.tolerance.eqStepDb = CboEqStep->currentIndex() == 0 ? 0.5 : 1.0;
        refresh();
    });
    connect(ChkUncalibrated, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        data_.includeUncalibrated = on;
        refresh();
    });
    connect(GrdLocations, &QTableWidget::cellChanged, this, [this](int r, int c) { locationEdited(r, c); });
    connect(GrdLocations, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_) return;
        const std::vector<int> rows = zoneRows();
        current_ = row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : -1;
        refresh();
    });
    connect(GrdBands, &QTableWidget::cellChanged, this, [this](int r, int c) { bandEdited(r, c); });
    connect(CmdAdd, &QPushButton::clicked, this, [this] { addLocation(); });
    connect(CmdRemove, &QPushButton::clicked, this, [this] { removeLocation(); });
    connect(CmdImport, &QPushButton::clicked, this, [this] { importMeasurements(); });
    connect(CmdPaste, &QPushButton::clicked, this, [this] { PasteText(QApplication::clipboard()->text()); });
    connect(CmdRecording, &QPushButton::clicked, this, [this] { openRecording(); });
    connect(CmdLive, &QPushButton::clicked, this, [this] { openLive(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { printReport(); });
    connect(CmdCalibrate, &QPushButton::clicked, this, [this] { calibrate(); });
    PicPlan->MouseDown = [this](int button, int, double x, double y) { planClicked(button, x, y); };
    connect(CmdDone, &QPushButton::clicked, this, [this] {
        cancelPressed_ = false;
        Unload();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        cancelPressed_ = true;
        Unload();
    });
}

int CommissioningWindow::Zone() const { return std::max(1, CboZone->currentIndex() + 1); }

void CommissioningWindow::onActivate()
{
    if (activated_) return;
    activated_ = true;
    DisableMainWindow();
    store::CopyToEditBuffer();
    data_ = original_ = ProjectCommissioning(store::Wk());
    offsets_ = originalOffsets_ = acoustics::ProjectCeilingOffsets(store::Wk());
    filling_ = true;
    CboZone->clear();
    const int zones = ZoneCountOf(store::Wk());
    for (int z = 1; z <= zones; ++z) CboZone->addItem(ZoneCaption(store::Wk(), z));
    SpnRound->setValue(std::max(1, LastRound(data_)));
    CboEqStep->setCurrentIndex(data_.tolerance.eqStepDb == 1.0 ? 1 : 0);
    filling_ = false;
    refresh();
}

void CommissioningWindow::onUnload(bool& cancel)
{
    if (cancelPressed_ && (!(data_ == original_) || !(offsets_ == originalOffsets_)) &&
        platform::Show(QStringLiteral("Ok to exit without keeping the changes?"), QStringLiteral("Commissioning"),
                       platform::Buttons::OkCancel) == platform::Answer::Cancel) {
        cancel = true;
        return;
    }
    closeMeasuringWindows();
    if (!cancelPressed_) {
        StoreCommissioning(store::Wk(), data_);
        acoustics::StoreCeilingOffsets(store::Wk(), offsets_);
        store::CommitEditBuffer();
        if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
    }
    ReleaseMainWindow();
}

void CommissioningWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    drawChart();
    drawPlan();
}

std::vector<int> CommissioningWindow::zoneRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < int(data_.locations.size()); ++i)
        if (data_.locations[size_t(i)].zone == Zone()) rows.push_back(i);
    return rows;
}

void CommissioningWindow::apply(const EditOutcome& o)
{
    if (o.before) platform::Show(*o.before);
    if (o.refresh) refresh();
    if (o.status) LabStatus->setText(*o.status);
    if (o.after) platform::Show(*o.after);
}

void CommissioningWindow::toleranceEdited()
{
    if (filling_) return;
    apply(EditTolerance(data_, TxtTolBand->text(), TxtTolDba->text()));
}

void CommissioningWindow::locationEdited(int row, int column)
{
    if (filling_) return;
    const std::vector<int> rows = zoneRows();
    if (row < 0 || row >= int(rows.size())) return;
    const QString text = GrdLocations->item(row, column)->text().trimmed();
    QString other;
    if (column == 10 || column == 11) other = GrdLocations->item(row, column == 10 ? 11 : 10)->text().trimmed();
    apply(EditLocationCell(data_, rows[size_t(row)], column, text, other, units::ProjectSystem(store::Wk())));
}

void CommissioningWindow::bandEdited(int row, int column)
{
    if (filling_ || row > 1) return;
    QTableWidgetItem* item = GrdBands->item(row, column);
    apply(EditBandCell(data_, Zone(), Round(), current_, row, column, item ? item->text() : QString()));
}

void CommissioningWindow::addLocation() { apply(AddLocation(data_, Zone(), current_)); }

void CommissioningWindow::removeLocation()
{
    const std::optional<platform::Message> question = RemoveLocationQuestion(data_, current_);
    if (!question || platform::Show(*question) != platform::Answer::Yes) return;
    apply(RemoveLocation(data_, current_));
}

void CommissioningWindow::ImportFile(const QString& path)
{
    apply(ImportMeasurements(data_, Zone(), Round(), acoustics::ReadMeasurementFile(path)));
}

void CommissioningWindow::importMeasurements()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Import Measurements");
    req.filter = QStringLiteral("Measurement Files |*.csv");
    req.defaultExt = QStringLiteral("csv");
    const QString path = platform::Dlg().openFile(req);
    if (!path.isEmpty()) ImportFile(path);
}

void CommissioningWindow::PasteText(const QString& text) { apply(PasteLevels(data_, Zone(), Round(), current_, text)); }

void CommissioningWindow::printReport()
{
    // On the PDF printer the report is a document of its own: its name and
    // folder are asked for, as the proposal's are.
    if (!platform::AskPdfFile(QStringLiteral("Save Commissioning Report As"), ReportPdfName(store::Wk(), Round())))
        return;
    const std::vector<platform::Message> msgs = PrintCommissioningReport(platform::Prn(), data_, store::Wk(),
                                                                         store::Run().ProjectFileName, Round());
    platform::SetNextPdfFile(QString());
    for (const platform::Message& m : msgs) platform::Show(m);
}

void OpenCommissioningWindow()
{
    // its layout takes any size from its own up: the user may enlarge or maximise it
    platform::ShowFormResizable(*platform::FormInstance<CommissioningWindow>(), CommissioningWindow::WidthTw,
                                CommissioningWindow::HeightTw, CommissioningWindow::WidthTw,
                                CommissioningWindow::HeightTw);
}

} // namespace commissioning
