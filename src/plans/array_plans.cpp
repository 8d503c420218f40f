#include "plans/array_plans.h"

#include "plans/plan_printouts.h"
#include "platform/print_job.h"
#include "store/room_outline.h"
#include "store/store.h"

namespace plans {

using platform::Printer;

namespace {

void Append(Messages& out, const Messages& more) { out.insert(out.end(), more.begin(), more.end()); }

// One button: its loop, then the document ended once, also after a failure.
// A printer that cannot start a job says so once and the loop does not run
// (RunPrintJob); should it fail between two zones, the loop stops there.
// A failure of that last end is reported only when nothing was reported
// before: a printer that is out of paper says so once per page, not once
// more for the button.
Messages RunButton(Printer& prn, const std::function<void(Printer&, Messages&)>& loop)
{
    Messages out;
    const Messages failure = platform::RunPrintJob(
        prn, [&](Printer& p) { loop(p, out); }, PlanPrintFailure);
    if (out.empty()) Append(out, failure);
    return out;
}

// After a zone's job: a printer that could not take the job (its folder
// unusable, the disk full, the device gone) fails every zone after it the
// same way, so the loop stops at the first such failure, said once.
bool PrinterGaveUp(Printer& p) { return p.CannotStart() || p.LastEndDocFailed(); }

} // namespace

Messages PrintZoneArrayPlan(Printer& prn, const PlanData& data, int16_t zone, int16_t shape)
{
    switch (shape) {
    case store::ShapeRect: return PrintRectArray(prn, data, zone);
    case store::ShapeUpperLeftNotch: return PrintUpperLeftNotchArray(prn, data, zone);
    case store::ShapeUpperRightNotch: return PrintUpperRightNotchArray(prn, data, zone);
    case store::ShapeLowerLeftNotch: return PrintLowerLeftNotchArray(prn, data, zone);
    case store::ShapeLowerRightNotch: return PrintLowerRightNotchArray(prn, data, zone);
    case store::ShapeLeftTriangle: return PrintLeftTriangleArray(prn, data, zone);
    case store::ShapeCore: return PrintCoreArray(prn, data, zone);
    case store::ShapeRightTriangle: return PrintRightTriangleArray(prn, data, zone);
    case store::ShapePolygon: return PrintPolygonArray(prn, data, zone);
    default: return {};
    }
}

Messages PrintZoneArrayPlan(Printer& prn, int16_t zone)
{
    if (!store::ZoneArr<int16_t>::inRange(zone)) {
        // no zone to read a shape from: reported as the page would report it
        return platform::RunPrintJob(prn, [](Printer&) { throw platform::SubscriptError(); }, PlanPrintFailure);
    }
    return PrintZoneArrayPlan(prn, StorePlanData(), zone, store::Wk().RoomShape[zone]);
}

ZonePlanPrinter StoreZonePlanPrinter()
{
    return [](Printer& prn, int16_t zone, int16_t shape) {
        return PrintZoneArrayPlan(prn, StorePlanData(), zone, shape);
    };
}

Messages PrintSystemSizeArrays(Printer& prn, const ZonePlanPrinter& printZone)
{
    return RunButton(prn, [&](Printer& p, Messages& out) {
        const store::ProjectRecord& wk = store::Wk();
        for (int i = 1; i <= wk.ZoneCount; ++i) {
            if (wk.ZoneArraySpkrs[i] > 0) Append(out, printZone(p, int16_t(i), store::Prj().RoomShape[i]));
            if (PrinterGaveUp(p)) return;  // said once; the next zones would say it again
            p.EndDoc();
            if (PrinterGaveUp(p)) return;
        }
    });
}

Messages PrintSystemSizeArray2(Printer& prn, const ZonePlanPrinter& printZone)
{
    return RunButton(prn, [&](Printer& p, Messages& out) {
        if (store::Prj().ZoneSpkrCount[1] > 0) Append(out, printZone(p, 1, store::Prj().RoomShape[1]));
    });
}

Messages PrintZoningArrays(Printer& prn, const ZonePlanPrinter& printZone)
{
    return RunButton(prn, [&](Printer& p, Messages& out) {
        for (int16_t z = 1; z <= store::MaxZones; ++z) {
            if (store::Prj().ZoneSpkrCount[z] <= 0) continue;
            Append(out, printZone(p, z, store::Prj().RoomShape[z]));
            if (PrinterGaveUp(p)) return;  // said once; the next zones would say it again
        }
    });
}

Messages PrintSingleArray(Printer& prn)
{
    return RunButton(prn, [&](Printer& p, Messages& out) {
        const int16_t zone = store::St().Handoff.CurZone;
        Append(out, PrintZoneArrayPlan(p, StorePlanData(int16_t(1)), zone, store::Wk().RoomShape[zone]));
    });
}

} // namespace plans
