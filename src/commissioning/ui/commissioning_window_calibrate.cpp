// The Commissioning window's plan of the zone (the placed locations, a
// click placing the selected one) and the calibration of the prediction.
#include "commissioning/ui/commissioning_window.h"
#include "units/quantities.h"

#include "commissioning/calibration.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_plan.h"
#include "commissioning/round_setting.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"

#include <algorithm>

namespace commissioning {

namespace {

// Readings listed in the question; the table shows them all once stored.
constexpr int ListedReadings = 24;

// Formats a figure in decibels to one decimal place; used for the measured and predicted columns
// of the calibration listing.
QString Dba(double v) { return units::Formatter::Levels().level(units::Level::Decibels(v), 1, QString()); }

} // namespace

void CommissioningWindow::drawPlan()
{
    // Without a plan box there is nothing to draw; current_ is passed so the plan can mark the
    // selected location among the zone's placed ones.
    if (!PicPlan) return;
    DrawLocationsPlan(*PicPlan, store::Wk(), data_, Zone(), current_);
}

void CommissioningWindow::planClicked(int button, double xFt, double yFt)
{
    // Only the left button places a location; other buttons do nothing.
    if (button != platform::MouseLeft) return;
    // With no location selected nothing is moved; the status line explains what to do instead.
    if (current_ < 0) {
        LabStatus->setText(QStringLiteral("Select the test location to place, then click on the plan."));
        return;
    }
    // The event gives the top left corner of the pixel under the pointer:
    // the location goes to the pixel's centre.
    const double halfX = 0.5 * (PicPlan->UserXOfPixel(1) - PicPlan->UserXOfPixel(0));
    const double halfY = 0.5 * (PicPlan->UserYOfPixel(1) - PicPlan->UserYOfPixel(0));
    // PositionOfClick decides whether the point is acceptable for the zone; on refusal the
    // location keeps its old position and the refusal's message is shown.
    const PlanClick click = PositionOfClick(store::Wk(), Zone(), xFt + halfX, yFt + halfY);
    if (!click.ok) {
        LabStatus->setText(click.message);
        return;
    }
    // current_ indexes data_.locations across all zones, not a row of the grid.
    Location& l = data_.locations[size_t(current_)];
    l.located = true;
    l.xFt = click.xFt;
    l.yFt = click.yFt;
    // refresh comes before the status text because fillLocations overwrites LabStatus with the
    // zone summary; set afterwards, the placement message is the one left showing.
    refresh();
    LabStatus->setText(QStringLiteral("%1 placed at %2.")
                           .arg(l.name, PositionText(l.xFt, l.yFt, units::ProjectSystem(store::Wk()))));
}

void CommissioningWindow::calibrate()
{
    const QString title = QStringLiteral("Calibrate Prediction");
    // The fit starts from offsets_, the offsets being edited, not the project's; a result and a
    // fault both carry the list of readings left out.
    const CalibrationResult fitted = CalibrateFromRound(data_, store::Wk(), Round(), offsets_);
    const QStringList& left = fitted ? fitted->leftOut : fitted.fault().leftOut;
    QString leftOut;
    // At most ListedReadings names are listed: with 30 left out, 24 names are shown and then "...
    // and 6 more".
    if (!left.isEmpty())
        leftOut = QStringLiteral("\n\nLeft out:\n") + left.mid(0, ListedReadings).join(QLatin1Char('\n')) +
                  (left.size() > ListedReadings ? QStringLiteral("\n... and %1 more").arg(left.size() - ListedReadings)
                                                : QString());
    // A failed fit shows its reason with the left-out list and changes nothing.
    if (!fitted) {
        platform::Show(fitted.Why() + leftOut, title, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const Calibration& cal = *fitted;
    QStringList lines;
    lines << QStringLiteral("The offsets fitted to round %1:").arg(cal.round) << CalibrationSummary(cal) << QString()
          << RoundSettingNote(data_, cal.round) << QString()
          << QStringLiteral("Each reading: measured dBA, predicted dBA at the round's setting without an offset, "
                            "residual after the fit");
    // The per-reading listing is capped the same way as the left-out names.
    for (int i = 0; i < int(cal.rows.size()) && i < ListedReadings; ++i) {
        const CalibrationRow& r = cal.rows[size_t(i)];
        lines << QStringLiteral("%1 (Zone %2, %3): %4, %5, %6 dB")
                     .arg(r.name)
                     .arg(r.zone)
                     .arg(acoustics::CeilingTypeName(r.ceiling).toLower())
                     .arg(Dba(r.measuredDba))
                     .arg(Dba(r.predictedDba))
                     .arg(SignedDb(r.residualDb));
    }
    if (int(cal.rows.size()) > ListedReadings)
        lines << QStringLiteral("... and %1 more (the table shows each residual once stored)")
                     .arg(int(cal.rows.size()) - ListedReadings);
    QString text = lines.join(QLatin1Char('\n')) + leftOut;
    // A fit that cannot be stored is shown with its refusal and no question is asked; offsets_
    // stays as it was.
    if (!cal.storable()) {
        platform::Show(text + QStringLiteral("\n\n") + cal.refused, title, platform::Buttons::Ok,
                       platform::Icon::Exclamation);
        return;
    }
    text += QStringLiteral("\n\nKeep these offsets in the project? Every predicted level of the project "
                           "then includes them.");
    // Only Yes adopts the fitted offsets; they reach the project only when Done is pressed.
    if (platform::Show(text, title, platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
        return;
    offsets_ = cal.after;
    // refresh recomputes the predicted and difference columns with the new offsets_; the status is
    // set afterwards so refresh does not overwrite it.
    refresh();
    LabStatus->setText(QStringLiteral("Prediction calibrated: ") + CalibrationSummary(cal).join(QStringLiteral("; ")) +
                       QStringLiteral("."));
}

void CommissioningWindow::askSetting()
{
    const int round = Round();
    // Two candidate settings for the round are offered, the tuned one and the reference one.
    const RoundSetting tuned = TunedRoundSetting(store::Wk(), store::Cat(), round);
    const RoundSetting reference = ReferenceRoundSetting(store::Wk(), round);
    const platform::Answer a = platform::Show(RoundSettingQuestion(tuned, reference, round));
    // An answer that maps to a setting stores it for the round; any other answer removes every
    // stored setting of this round, so the round then has none.
    if (const std::optional<RoundSetting> s = SettingOfAnswer(a, tuned, reference)) data_.putSetting(*s);
    else data_.settings.erase(std::remove_if(data_.settings.begin(), data_.settings.end(),
                                             [&](const RoundSetting& x) { return x.round == round; }),
                              data_.settings.end());
    // refresh updates LabSetting and the predictions, which are taken at data_.setting(Round()).
    refresh();
}

} // namespace commissioning
