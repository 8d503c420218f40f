#include "acoustics/ui/level_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>

#include "plans/level_pages.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "store/store.h"

namespace acoustics {

using platform::PlaceTw;

namespace {

const QColor WindowGrey(192, 192, 192);
const QColor LightYellow(255, 255, 128);

platform::Label* Line(QWidget* parent, int l, int t, int w, int h)
{
    auto* lab = platform::NewLabel(parent, QString(), {l, t, w, h});
    platform::SetForeColour(lab, Qt::black);
    return lab;
}

constexpr double LegendSwatch = 300;
constexpr double LegendRow = 255;

} // namespace

LevelWindow::LevelWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Predicted Level"));
    platform::SetBackColour(this, WindowGrey);
    platform::ResizeTw(this, WidthTw, HeightTw);
    setFont(platform::WindowFont(8.25));

    LabTitle = Line(this, 120, 90, 6360, 300);
    LabTitle->setFont(platform::WindowFont(9.75, true));
    LabHere = Line(this, 120, 450, 6360, 315);
    platform::SetBackColour(LabHere, LightYellow);
    LabHere->setAutoFillBackground(true);
    LabHere->setFrameShape(QFrame::Box);
    for (int i = 1; i <= 5; ++i) LabFig.set(i, Line(this, 120, 840 + 270 * (i - 1), 6360, 270));
    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 2250, 6360, 900});
    LabNote->setWordWrap(true);
    LabNote->hide();
    PicLegend = platform::NewControl<platform::PictureBox>(this, {120, 2250, 3000, 3420});
    // room for the most steps a legend has (MaxLegendSteps) below its title

    FramWhatIf = platform::NewCaptioned<platform::Frame>(this, QStringLiteral("What If"), {60, 5700, 6480, 2580});
    ComboWhatIf = platform::NewControl<platform::ComboBox>(FramWhatIf, {120, 270, 6240, 330});
    ComboWhatIf->setToolTip(QStringLiteral("The same zone with another speaker location or ceiling"));
    LabDesign = Line(FramWhatIf, 120, 690, 3060, 1560);
    LabOther = Line(FramWhatIf, 3300, 690, 3060, 1560);
    for (platform::Label* l : {LabDesign, LabOther}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    LabDiff = Line(FramWhatIf, 120, 2250, 6240, 270);

    CmdPrint = platform::NewButton(this, QStringLiteral("Print Summary"), {120, 8400, 2400, 375},
                                   QStringLiteral("Print the predicted levels of every zone"));
    CmdClose = platform::NewButton(this, QStringLiteral("Close"), {4080, 8400, 2400, 375});
    LabPrinted = Line(this, 120, 8850, 6360, 540);
    LabPrinted->setWordWrap(true);
    LabPrinted->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    makePrivacy();  // after the others: its boxes come last in the Tab order
    // on a small screen its controls scroll in a window that fits
    resize(platform::ScrollWhenLarger(*this, size()));

    ComboWhatIf->Click = [this] { whatIfChoice(); };
    CmdPrint->Click = [this] { printClick(); };
    CmdClose->Click = [this] {
        hide();
        if (Closed) Closed();
    };
}

void LevelWindow::closeEvent(QCloseEvent* e)
{
    // the close box hides the window; the designer keeps it for next time
    e->ignore();
    hide();
    if (Closed) Closed();
}

void LevelWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        CmdClose->Click();
        return;
    }
    if (e->matches(QKeySequence::Print)) {
        CmdPrint->Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LevelWindow::ShowView(LevelMapView v, const store::ProjectRecord& wk, int z)
{
    if (z != zone_) here_.reset();  // another zone: the point was on the other plan
    view_ = std::move(v);
    const LevelMapView& view = view_;
    const QString name = view.name.simplified();
    LabTitle->setText(QStringLiteral("Zone %1").arg(z) + (name.isEmpty() ? QString() : QStringLiteral(" \u2013 ") + name));
    for (int i = 1; i <= 5; ++i) LabFig[i].setText(view.shown ? view.figures.value(i - 1) : QString());
    LabNote->setText(view.note);
    LabNote->setVisible(!view.shown);
    PicLegend->setVisible(view.shown);
    if (here_) ShowLevelAt(here_->x(), here_->y());
    else LabHere->setText(QStringLiteral("Point at the plan for the level there."));
    if (view.shown) drawLegend();
    showPrivacy(wk, z);

    // the what-if list of this zone, keeping the choice when it is still offered
    const QString before = ComboWhatIf->ListIndex() >= 0 ? ComboWhatIf->List(ComboWhatIf->ListIndex()) : QString();
    zone_ = z;
    choices_ = WhatIfChoices(wk, z);
    ComboWhatIf->Clear();
    int keep = choices_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        ComboWhatIf->AddItem(choices_[i].text, int32_t(i));
        if (choices_[i].text == before) keep = int(i);
    }
    FramWhatIf->setEnabled(!choices_.empty());
    if (keep >= 0) {
        {
            // compared once, below, not also by the list's own Click
            const QSignalBlocker quiet(ComboWhatIf);
            ComboWhatIf->SetListIndex(keep);
        }
        whatIfChoice();
    } else {
        LabDesign->clear();
        LabOther->clear();
        LabDiff->clear();
    }
}

void LevelWindow::ShowLevelAt(double xFt, double yFt)
{
    here_ = QPointF(xFt, yFt);
    const QString text = LevelHereText(view_, xFt, yFt);
    LabHere->setText(text.isEmpty() ? QStringLiteral("Point at the plan for the level there.") : text);
}

void LevelWindow::drawLegend()
{
    PicLegend->Cls();
    PicLegend->SetFontBold(true);
    PicLegend->PrintAt(0, 0, QStringLiteral("Predicted level, 1 dB steps"));
    PicLegend->SetFontBold(false);
    DrawLevelLegend(*PicLegend, view_.legend, 30, 330, LegendSwatch, LegendRow);
}

void LevelWindow::whatIfChoice()
{
    const int i = ComboWhatIf->ListIndex();
    if (i < 0 || std::size_t(i) >= choices_.size()) return;
    // the design's side is the map's own prediction
    const WhatIfView v = CompareWhatIf(store::Wk(), zone_, choices_[std::size_t(i)], view_.levels);
    LabDesign->setText(v.designTitle + QStringLiteral("\n") + v.designFigures.join(QStringLiteral("\n")));
    LabOther->setText(v.otherTitle + QStringLiteral("\n") + v.otherFigures.join(QStringLiteral("\n")));
    LabDiff->setText(v.difference.isEmpty() ? QString() : QStringLiteral("What if against this design: ") + v.difference);
}

void LevelWindow::printClick()
{
    LabPrinted->clear();
    const int mark = platform::PdfFilesWritten();
    for (const platform::Message& m : plans::PrintLevelSummary(platform::Prn(), plans::StorePlanData()))
        platform::Show(m);
    LabPrinted->setText(platform::PdfWrittenNote(mark));
}

} // namespace acoustics
