// The Commissioning window's display: everything shown is filled from the
// data being edited and the rules' evaluation of the round in view.
#include "commissioning/ui/commissioning_window.h"

#include <cmath>
#include "commissioning/round_setting.h"

#include "commissioning/calibration.h"
#include "commissioning/commissioning_chart.h"
#include "commissioning/commissioning_edit.h"
#include "store/store.h"

namespace commissioning {

namespace {

// Builds one table item; a read-only cell has ItemIsEditable cleared. The caller hands it to the
// table with setItem.
QTableWidgetItem* cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Up to six significant digits: 2.5 gives "2.5", 1234567 gives "1.23457e+06".
QString number(double v) { return QString::number(v, 'g', 6); }

} // namespace

void CommissioningWindow::refresh()
{
    // filling_ stays true while the controls and tables are being set, and is cleared before the
    // chart, plan and measuring windows are updated.
    filling_ = true;
    TxtTolBand->setText(number(data_.tolerance.bandDb));
    TxtTolDba->setText(number(data_.tolerance.dba));
    // An equalisation step of exactly 1.0 dB selects entry 1; any other value selects entry 0.
    CboEqStep->setCurrentIndex(data_.tolerance.eqStepDb == 1.0 ? 1 : 0);
    ChkUncalibrated->setChecked(data_.includeUncalibrated);
    // The location in view is dropped if its index is out of range or it belongs to another zone,
    // then falls back to the zone's first location; it stays -1 when the zone has none.
    if (current_ >= int(data_.locations.size()) || (current_ >= 0 && data_.locations[size_t(current_)].zone != Zone()))
        current_ = -1;
    if (current_ < 0 && !zoneRows().empty()) current_ = zoneRows().front();
    LabSetting->setText(RoundSettingNote(data_, Round()));
    // The result's locations are indexed like data_.locations, which is why rows[] and current_
    // index it directly below.
    const RoundResult r = EvaluateRound(data_, Round(), ChannelsOfZones(store::Wk()));
    fillLocations(r);
    fillBands(r);
    fillCorrections(r);
    // Remove acts on the location in view, so it is enabled only when there is one.
    CmdRemove->setEnabled(current_ >= 0);
    filling_ = false;
    drawChart();
    drawPlan();
    updateMeasuringWindows();
}

void CommissioningWindow::fillLocations(const RoundResult& r)
{
    const std::vector<int> rows = zoneRows();
    // Grid rows follow zoneRows order; the headers of columns 10 and 11 are renamed on each fill
    // in case the project's units changed.
    GrdLocations->setRowCount(int(rows.size()));
    // the plan positions in the project's units
    const units::System system = units::ProjectSystem(store::Wk());
    for (int c : {10, 11})
        if (QTableWidgetItem* head = GrdLocations->horizontalHeaderItem(c))
            head->setText(PositionHeader(c == 10 ? QStringLiteral("x") : QStringLiteral("y"), system));
    // Only locations that have a check count towards pass or fail.
    int passed = 0, failed = 0;
    // One prediction per grid row, at the round's setting and with the offsets being edited.
    const std::vector<std::optional<double>> predicted = PredictedAtLocations(data_, rows, store::Wk(), offsets_, data_.setting(Round()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const LocationResult& lr = r.locations[size_t(rows[size_t(row)])];
        const Location& l = *lr.location;
        GrdLocations->setItem(row, 0, cell(l.name, true));
        GrdLocations->setItem(row, 1, cell(number(l.talker.distanceM), true));
        GrdLocations->setItem(row, 2, cell(number(l.talker.speechLossDb), true));
        QString la, dla, result, sii, ai, pi, cls;
        if (lr.privacy) {
            la = acoustics::LevelText(lr.privacy->la);
            sii = acoustics::IndexText(lr.privacy->sii);
            ai = acoustics::IndexText(lr.privacy->ai);
            pi = acoustics::PrivacyIndexText(lr.privacy->pi);
            cls = acoustics::ClassName(lr.privacy->privacyClass);
        }
        // Three cases: no reading, a reading without a target, or a check; a check failing on dBA
        // and two bands reads "FAIL (dBA, 2 bands)".
        if (!lr.reading) result = QStringLiteral("not measured");
        else if (!lr.check) result = QStringLiteral("no target");
        else {
            dla = SignedDb(lr.check->laDeviation);
            QStringList why;
            if (!lr.check->laPass) why << QStringLiteral("dBA");
            if (lr.check->bandsFailed > 0)
                why << QStringLiteral("%1 band%2").arg(lr.check->bandsFailed).arg(lr.check->bandsFailed == 1 ? "" : "s");
            result = lr.check->pass ? QStringLiteral("pass")
                                    : QStringLiteral("FAIL (%1)").arg(why.join(QStringLiteral(", ")));
            ++(lr.check->pass ? passed : failed);
        }
        if (lr.reading && !lr.reading->calibrationNote.isEmpty())
            result += QStringLiteral(", %1").arg(lr.reading->calibrationNote);
        if (lr.check && NotCalibrated(*lr.reading) && !data_.includeUncalibrated)
            result += QStringLiteral(" (left out of the corrections)");
        // These seven figures fill the read-only columns 3 to 9; the result column (c == 2) is
        // green on pass and red on fail.
        const QStringList figures{la, dla, result, sii, ai, pi, cls};
        for (int c = 0; c < figures.size(); ++c) {
            QTableWidgetItem* item = cell(figures[c], false);
            if (c == 2 && lr.check) item->setForeground(lr.check->pass ? QColor(0, 120, 0) : QColor(200, 0, 0));
            GrdLocations->setItem(row, 3 + c, item);
        }
        // Positions are editable and left blank for a location not yet placed.
        GrdLocations->setItem(row, 10, cell(l.located ? PositionBoxText(l.xFt, system) : QString(), true));
        GrdLocations->setItem(row, 11, cell(l.located ? PositionBoxText(l.yFt, system) : QString(), true));
        const std::optional<double>& p = predicted[size_t(row)];
        GrdLocations->setItem(row, 12, cell(p ? acoustics::LevelText(*p) : QString(), false));
        // Measured A-weighted level minus the prediction: measured 45.0 and predicted 43.5 give a
        // difference of 1.5 dB.
        GrdLocations->setItem(row, 13, cell(p && lr.reading ? SignedDb(acoustics::AWeightedLevel(lr.reading->bands) - *p) : QString(), false));
        // Keeps the grid's current column when the selected row is re-selected, or column 0 when
        // none is current.
        if (rows[size_t(row)] == current_) GrdLocations->setCurrentCell(row, GrdLocations->currentColumn() < 0 ? 0 : GrdLocations->currentColumn());
    }
    LabStatus->setText(QStringLiteral("%1, round %2: %3 location(s), %4 pass, %5 fail.")
                           .arg(CboZone->currentText())
                           .arg(Round())
                           .arg(rows.size())
                           .arg(passed)
                           .arg(failed));
}

void CommissioningWindow::fillBands(const RoundResult& r)
{
    const Target* target = ZoneTarget(data_, Zone());
    // The reading of the location in view for this round, null when it is not measured or nothing
    // is in view.
    const Reading* reading = current_ >= 0 ? data_.locations[size_t(current_)].reading(Round()) : nullptr;
    const std::optional<Check>& check = current_ >= 0 ? r.locations[size_t(current_)].check : std::nullopt;
    for (int b = 0; b < acoustics::BandCount; ++b) {
        // a target to a tenth of a dB: the cell shows it whole at any scale
        GrdBands->setItem(0, b, cell(target ? QString::number(std::round(target->bands[b] * 10) / 10) : QString(), true));
        const bool notValid = reading && reading->notValid[b];
        QTableWidgetItem* measured =
            cell(reading ? MeasuredLevelText(reading->bands[b], notValid) : QString(), current_ >= 0);
        QTableWidgetItem* dev = cell(check ? SignedDb(check->deviation[b]) : QString(), false);
        // A failed band's deviation is shown in red.
        if (check && !check->bandPass[b]) dev->setForeground(QColor(200, 0, 0));
        if (notValid) {
            // the meter's own noise: the level and its deviation are shown greyed
            for (QTableWidgetItem* item : {measured, dev}) {
                // The tooltip adds the not-judged note only when the check marks this band as
                // unjudged.
                item->setToolTip(check && check->unjudged[b]
                                     ? NotValidText() + QStringLiteral(" Not judged: it reads within or above the target.")
                                     : NotValidText());
                item->setBackground(QColor(232, 232, 232));
            }
            measured->setForeground(QColor(110, 110, 110));
        }
        GrdBands->setItem(1, b, measured);
        GrdBands->setItem(2, b, dev);
    }
    // The middle row is named after the location in view.
    GrdBands->setVerticalHeaderLabels(
        {QStringLiteral("Target"),
         current_ >= 0 ? data_.locations[size_t(current_)].name : QStringLiteral("Measured"),
         QStringLiteral("Deviation")});
}

void CommissioningWindow::fillCorrections(const RoundResult& r)
{
    QStringList lines;
    for (const ZoneCorrection& z : r.zones) {
        QString head = ZoneCaption(store::Wk(), z.zone);
        // The channel is named only when it is positive.
        if (z.channel > 0) head += QStringLiteral(" (channel %1)").arg(z.channel);
        lines << head + QStringLiteral(" - ") + CorrectionText(z.correction);
    }
    for (const ChannelCorrection& c : r.channels) {
        // A channel that serves a single zone is skipped, since the zone's line already gives its
        // correction.
        if (c.zones.size() < 2) continue;  // the same as its one zone's
        QStringList zones;
        for (int z : c.zones) zones << QString::number(z);
        lines << QStringLiteral("Channel %1 (zones %2) - ").arg(c.channel).arg(zones.join(QStringLiteral(", "))) +
                     CorrectionText(c.correction);
    }
    // When there are no correction lines, this message is shown instead of leaving the box empty.
    if (lines.isEmpty()) lines << QStringLiteral("No location of round %1 has a target to be held to.").arg(Round());
    TxtCorrections->setPlainText(lines.join(QLatin1Char('\n')));
}

void CommissioningWindow::drawChart()
{
    if (!PicChart) return;
    PicChart->Cls();
    // The chart is always cleared but drawn only for a valid location in view, over the whole box
    // in twips.
    if (current_ < 0 || current_ >= int(data_.locations.size())) return;
    PicChart->ScaleTwips();
    DrawChart(*PicChart, 0, 0, PicChart->ScaleWidth(), PicChart->ScaleHeight(),
              ChartOf(data_, data_.locations[size_t(current_)], Round()));
}

} // namespace commissioning
