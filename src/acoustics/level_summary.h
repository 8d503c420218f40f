#pragma once
// The predicted level of every zone of a project, as the proposal's summary
// page, the printed list and the workbook's "Predicted Levels" sheet show
// it: one row per zone with an array, in zone order, each with its figures
// (leakage from neighbouring zones included) or the reason it has none.
#include "acoustics/sound_field.h"
#include "store/store.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace acoustics {

struct ZoneLevelRow {
    int zone = 0;
    QString name;
    bool ok = false;
    field::MapStats stats;  // dBA; valid when ok
    QString note;           // why there are no figures
};

std::vector<ZoneLevelRow> ZoneLevelRows(const store::ProjectRecord& wk);

// The columns' headings, and a row's cells as texts (one decimal; the
// share as a whole percent; figures empty and the note set without a
// prediction).
QStringList ZoneLevelHeadings();
QStringList ZoneLevelCells(const ZoneLevelRow& r);

} // namespace acoustics
