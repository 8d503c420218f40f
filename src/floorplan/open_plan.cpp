#include "floorplan/open_plan.h"

#include <QDateTime>
#include <QFileInfo>

#include "store/session.h"

namespace floorplan {

namespace {

// The session's part: the plan file open for the project and what it was on
// disk when it was opened.
struct OpenPlan {
    std::shared_ptr<const PlanFile> file;
    QString path;  // absolute
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const OpenPlan& o) const
    {
        return file == o.file && path == o.path && size == o.size && modified == o.modified;
    }
};

OpenPlan& part() { return store::Ses().Part<OpenPlan>(); }

QString absolute(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath(); }

// The file as it is on disk now: its size (-1 when there is none) and time of change.
std::pair<qint64, QDateTime> onDisk(const QString& path)
{
    const QFileInfo info(path);
    return {info.exists() ? info.size() : -1, info.lastModified()};
}

std::shared_ptr<const PlanFile> open(const QString& path, QString* reason)
{
    OpenPlan& o = part();
    o = OpenPlan{};
    const auto [size, modified] = onDisk(path);
    std::unique_ptr<PlanFile> f = PlanFile::Open(path, reason);
    if (!f) return nullptr;
    o.file = std::shared_ptr<const PlanFile>(std::move(f));
    o.path = path;
    o.size = size;
    o.modified = modified;
    return o.file;
}

}  // namespace

std::shared_ptr<const PlanFile> OpenPlanFile(const QString& path, QString* reason)
{
    return open(absolute(path), reason);
}

std::shared_ptr<const PlanFile> OpenedPlan(const PlanRecord& plan, QString* reason)
{
    auto refused = [&](const QString& why) {
        if (!reason) return nullptr;
        if (plan.path.isEmpty() && plan.storedFile.isEmpty()) {
            *reason = QStringLiteral("The project has no floor plan file.");
            return nullptr;
        }
        const PlanLinkState link = CheckPlanLink(plan);
        *reason = link.link == PlanLink::Found ? why : link.note;
        return nullptr;
    };
    const QString path = absolute(plan.path);
    if (path.isEmpty()) return refused(QString());
    OpenPlan& o = part();
    const auto [size, modified] = onDisk(path);
    if (!(o.file && o.path == path && o.size == size && o.modified == modified)) {
        QString why;
        if (!open(path, &why)) return refused(why);
    }
    if (!plan.sha256Hex.isEmpty() && HexOf(o.file->Sha256()) != plan.sha256Hex) {
        if (reason) *reason = PlanChangedNote(plan);
        return nullptr;
    }
    // A drawing shows the layers the record keeps on.
    if (o.file->Vector()) o.file->SetHiddenLayers(plan.hiddenLayers);
    return o.file;
}

}  // namespace floorplan
