// The Commissioning window's readings measured in the program: the
// level-time view of a recording (measure/ui/level_time_window.h) and the
// live window (measure/ui/live_window.h) hand their readings to the round in
// view.
#include "commissioning/ui/commissioning_window.h"

#include "commissioning/cell_edits.h"
#include "measure/ui/level_time_window.h"
#include "measure/ui/live_window.h"
#include "platform/ui/form.h"

#include <QPointer>

namespace commissioning {

QString CommissioningWindow::RoundCaption() const
{
    return QStringLiteral("%1, round %2").arg(CboZone->currentText()).arg(Round());
}

QStringList CommissioningWindow::ZoneLocationNames() const
{
    QStringList names;
    for (int i : zoneRows()) names << data_.locations[size_t(i)].name;
    return names;
}

QString CommissioningWindow::TakeReadings(const std::vector<acoustics::MeasuredLocation>& readings)
{
    const EditOutcome o = ImportMeasurements(data_, Zone(), Round(), acoustics::MeasurementRead(readings));
    apply(o);
    // "Zone 1 Open office, round 2: 1 location(s) added, 0 updated."
    if (!o.status) return {};
    QString status = *o.status;
    if (!status.isEmpty()) status[0] = status[0].toLower();
    return CboZone->currentText() + QStringLiteral(", ") + status;
}

void CommissioningWindow::openRecording()
{
    QPointer<CommissioningWindow> self(this);
    measure::OpenLevelTimeWindow(RoundCaption(), ZoneLocationNames(),
                                 [self](const std::vector<acoustics::MeasuredLocation>& readings) {
                                     return self ? self->TakeReadings(readings) : QString();
                                 });
}

void CommissioningWindow::openLive()
{
    QPointer<CommissioningWindow> self(this);
    measure::OpenLiveWindow(RoundCaption(), ZoneLocationNames(),
                            [self](const std::vector<acoustics::MeasuredLocation>& readings) {
                                return self ? self->TakeReadings(readings) : QString();
                            });
}

void CommissioningWindow::updateMeasuringWindows()
{
    QPointer<CommissioningWindow> self(this);
    const auto take = [self](const std::vector<acoustics::MeasuredLocation>& readings) {
        return self ? self->TakeReadings(readings) : QString();
    };
    for (platform::Form* f : platform::LoadedForms()) {
        if (auto* w = qobject_cast<measure::LevelTimeWindow*>(f)) w->SetTarget(RoundCaption(), ZoneLocationNames(), take);
        if (auto* w = qobject_cast<measure::LiveWindow*>(f)) w->SetTarget(RoundCaption(), ZoneLocationNames(), take);
    }
}

void CommissioningWindow::closeMeasuringWindows()
{
    for (platform::Form* f : platform::LoadedForms())
        if (qobject_cast<measure::LevelTimeWindow*>(f) || qobject_cast<measure::LiveWindow*>(f)) f->Unload();
}

} // namespace commissioning
