// The zoning window's "Zone Targets" panel: each zone's target level and
// spectrum, its predicted mean and spread, the generator level each channel
// needs and the zones that cannot meet +-1 dBA (acoustics/target_levels.h).
#include "acoustics/zone_targets.h"
#include "config/ui/zoning_window.h"
#include "platform/ui/control_grid.h"
#include "platform/ui/dialogs.h"
#include "acoustics/sound_field.h"
#include "store/store.h"

#include <QScrollArea>

#include <algorithm>

namespace config {

void ZoningWindow::buildTargetsPanel()
{
    using namespace platform;
    // down while the panel is open (a longer caption has no room here)
    CmdTargets = platform::NewButton(this, QStringLiteral("&Targets"), {1680, 5760, 975, 375});
    CmdTargets->setCheckable(true);
    CmdTargets->setToolTip(QStringLiteral("The target level and spectrum of each zone, and the predicted levels"));
    CmdTargets->Click = [this] { targetsClick(); };

    // In the zone grid's place, the buttons left of it in sight (this one
    // closes the panel); the grid it stands for is hidden meanwhile, so that
    // neither the mouse nor Tab reaches a control under it.
    FramTargets = platform::NewCaptioned<Frame>(
        this, QStringLiteral("Zone Targets"),
        {LeftTw(FramZone), TopTw(FramZone), platform::WidthTw(FramZone), platform::HeightTw(FramZone)});
    FramTargets->setAutoFillBackground(true);
    const int inner = platform::WidthTw(FramTargets) - 240;
    GrdTargets = platform::NewControl<Grid>(FramTargets, {120, 300, inner, 3780}, "GrdTargets");
    QStringList headers = {QStringLiteral("Zone"), QStringLiteral("Name"), QStringLiteral("Target dBA"),
                           QStringLiteral("Spectrum"), QStringLiteral("Predicted dBA"), QStringLiteral("Spread dB")};
    for (int b = 0; b < acoustics::BandCount; ++b) headers << QStringLiteral("%1 Hz").arg(acoustics::NominalCentres[b]);
    GrdTargets->setColumnCount(int(headers.size()));
    GrdTargets->setHorizontalHeaderLabels(headers);
    GrdTargets->CellEdited = [this](int row, int col, const QString& text) { targetCellEdited(row, col, text); };
    // the note of the drive and the zones: as long as the project needs, so it scrolls
    auto* scroll = platform::NewControl<QScrollArea>(
        FramTargets, {120, 4140, inner, platform::HeightTw(FramTargets) - 4140 - 120}, "ScrTargets");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    LabTargets = platform::NewControl<NoteLabel>(nullptr, platform::ByLayout, "LabTargets");
    scroll->setWidget(LabTargets);
    FramTargets->hide();
}

void ZoningWindow::targetsClick()
{
    if (TargetsOpen) {
        closeTargets();
        setNote(QString());
        return;
    }
    if (NamesOpen) nameZonesClick();  // one panel over the grid at a time
    TargetsOpen = true;
    CmdTargets->setChecked(true);
    SetCancelButton(CmdTargets);  // Esc closes the panel, not the window
    const store::ProjectRecord& wk = store::Wk();
    acoustics::field::TableCache cache;
    targetFigures_ = acoustics::ZoneFigures(wk, acoustics::ProjectTargets(wk), &cache);
    fillTargets();
    FramZone->hide();
    FramTargets->show();
    FramTargets->raise();
    // the keyboard starts at the first zone's target level
    if (GrdTargets->rowCount() > 0) GrdTargets->setCurrentCell(0, TcLevel);
    GrdTargets->setFocus(Qt::OtherFocusReason);
    setNote(QStringLiteral("Type a target level in dBA, a spectrum (Open office, Closed office, Corridor, Custom) or "
                           "a band's level; an empty target removes the zone's target."));
}

void ZoningWindow::closeTargets()
{
    const bool wasOpen = TargetsOpen;
    TargetsOpen = false;
    SetCancelButton(nullptr);
    if (FramTargets) FramTargets->hide();
    if (FramZone) FramZone->show();
    if (CmdTargets) {
        CmdTargets->setChecked(false);
        if (wasOpen && isActiveWindow()) CmdTargets->setFocus(Qt::OtherFocusReason);
    }
}

void ZoningWindow::fillTargets()
{
    const store::ProjectRecord& wk = store::Wk();
    const acoustics::ZoneTargets targets = acoustics::ProjectTargets(wk);
    const int count = std::clamp<int>(wk.ZoneCount, 0, store::MaxZones);
    const bool was = FormReady;
    FormReady = false;
    GrdTargets->setRowCount(count);
    for (int z = 1; z <= count; ++z) {
        const acoustics::ZoneFigure* figure = nullptr;
        for (const acoustics::ZoneFigure& f : targetFigures_)
            if (f.zone == z) figure = &f;
        const QString name = wk.ZoneDescriptor[z].trimmed().isEmpty() ? wk.ZoneFunctionName[z] : wk.ZoneDescriptor[z];
        const acoustics::TargetRowView v = acoustics::TargetRow(z, name, targets, figure);
        const int r = z - 1;
        GrdTargets->SetCell(r, TcZone, v.zone, false, true);
        GrdTargets->SetCell(r, TcName, v.name, false);
        GrdTargets->SetCell(r, TcLevel, v.level, true, true);
        GrdTargets->SetCell(r, TcSpectrum, v.spectrum, true);
        GrdTargets->SetCell(r, TcMean, v.mean, false, true);
        GrdTargets->SetCell(r, TcSpread, v.spread, false, true);
        for (int b = 0; b < acoustics::BandCount; ++b)
            GrdTargets->SetCell(r, TcFirstBand + b, v.bands[std::size_t(b)], true, true);
    }
    GrdTargets->FitColumns();
    FormReady = was;
    showTargetSummary();
}

void ZoningWindow::showTargetSummary()
{
    acoustics::PutTargets(targetFigures_, acoustics::ProjectTargets(store::Wk()));
    const QStringList lines =
        acoustics::TargetSummaryLines(targetFigures_, acoustics::EquipmentOf(store::Wk(), store::Cat()));
    LabTargets->setText(lines.isEmpty() ? QStringLiteral("No zone has a designed array to predict.") : lines.join(u'\n'));
}

void ZoningWindow::targetCellEdited(int row, int col, const QString& text)
{
    if (!FormReady) return;
    const int zone = row + 1;
    store::ProjectRecord& wk = store::Wk();
    acoustics::ZoneTargets targets = acoustics::ProjectTargets(wk);
    QString why;
    if (col == TcLevel) why = acoustics::SetTargetLevel(targets, zone, text);
    else if (col == TcSpectrum) why = acoustics::SetTargetPreset(targets, zone, text);
    else if (col >= TcFirstBand) why = acoustics::SetTargetBand(targets, zone, col - TcFirstBand, text);
    else return;
    if (!why.isEmpty())
        platform::Show(QStringLiteral("Zone %1: %2. The target stays as it was.").arg(zone).arg(why),
                       QStringLiteral("Zone Targets"), platform::Buttons::Ok, platform::Icon::Exclamation);
    else
        acoustics::StoreTargets(wk, targets);
    fillTargets();
    // the box took the keyboard away (and the cell's editor is gone): it
    // comes back to the cell just typed in
    if (TargetsOpen && GrdTargets->isVisible()) {
        GrdTargets->setCurrentCell(row, col);
        GrdTargets->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace config
