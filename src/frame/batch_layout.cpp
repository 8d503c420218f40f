// The layout commands of the batch (batch.h): the DXF drawing; the sheet
// print is the window layer's (qt_batch.cpp), on the PDF printer.
#include "frame/batch.h"

#include <QDir>

#include "plans/layout_dxf.h"
#include "floorplan/plan_record.h"
#include "platform/new_files.h"
#include "store/store.h"

namespace frame {

int BatchPlanPage(int given)
{
    if (given > 0) return given - 1;
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(store::Prj());
    return plan ? plan->page : 0;
}

QString MakeLayoutDxfIn(const QString& folder, int page, QString* why)
{
    const platform::Outcome<QByteArray> dxf = plans::LayoutDxf(store::Prj(), BatchPlanPage(page));
    if (!dxf) {
        *why = dxf.Why();
        if (why->endsWith(QLatin1Char('.'))) why->chop(1);
        return QString();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("layout.dxf"));
    if (const int err = platform::WriteNewFile(path, *dxf)) {
        *why = QStringLiteral("cannot be written (") + platform::SystemErrorText(err) + QStringLiteral(")");
        return QString();
    }
    return path;
}

} // namespace frame
