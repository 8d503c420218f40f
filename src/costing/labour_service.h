#pragma once
// What the Service Costs window shows and takes of labour from units
// (labour_choice.h): the method chosen ("Default data method" or "From
// labor units"), the project's per cents of project management and
// engineering, and the installation row as the method has it. Under labour
// from units the installation row shows the build-up's total as its cost and
// takes its markup as before; the rate box and the hours row of today's
// methods are hidden and their values kept for a return to them.
#include <QString>

#include <optional>

#include "costing/labour_choice.h"
#include "costing/service_activation.h"
#include "platform/message.h"
#include "store/store.h"

namespace costing {

enum class LabourPercent { Management = 1, Engineering = 2 };

struct LabourMethodView {
    bool fromUnits = false;
    QString managementText, engineeringText;  // the per cents in force ("5", "7.5")
    bool percentsEnabled = false;             // only under labour from units
    bool rateShown = true;                    // the installation rate box
    bool hoursShown = false;                  // the hours row
    std::optional<QString> installCaption;    // under labour from units
    QString note;                             // under labour from units: what the total holds
};

LabourMethodView LabourMethodViewOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                    const LaborRows& rows);

// Chooses the method; the project's per cents stay as they are.
void ChooseLabourFromUnits(store::ProjectRecord& wk, bool fromUnits);

// A per cent as typed: a number from 0 to 100 is taken into the project
// (the catalogue's value typed again is taken too), anything else refused
// with a message; the value stays as it was.
std::optional<platform::Message> EnterLabourPercent(store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                                    LabourPercent which, const QString& text);

QString PercentText(double v);  // "5", "7.5", "12.25"

} // namespace costing
