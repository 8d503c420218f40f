// The rooms command of the batch (batch.h).
#include "frame/batch.h"

#include <QDir>
#include <QFileInfo>

#include "floorplan/room_sources.h"
#include "platform/new_files.h"

namespace frame {

std::optional<BatchFailure> RunListRooms(const QString& output, const QString& drawing, int page,
                                         const QStringList& layers, double sheetFeetPerInch,
                                         std::vector<BatchFailure>* notes)
{
    if (const QString problem = platform::TargetProblem(output); !problem.isEmpty()) return BatchFailure{output, problem};
    const QFileInfo out(output), in(drawing);
    if (in.exists() && out.exists() ? out.canonicalFilePath() == in.canonicalFilePath()
                                    : QDir::cleanPath(out.absoluteFilePath()) == QDir::cleanPath(in.absoluteFilePath()))
        return BatchFailure{output, QStringLiteral("is the drawing itself")};
    floorplan::RoomSourceOptions options;
    options.page = page;
    options.layers = layers;
    options.sheetFeetPerInch = sheetFeetPerInch;
    const platform::Outcome<floorplan::RoomsRead> read = floorplan::ReadRoomSource(drawing, options);
    if (!read) return BatchFailure{drawing, read.Why()};
    if (read->rooms.empty()) {
        QString why = QStringLiteral("holds no room that can be read");
        if (!read->notes.isEmpty()) why += QStringLiteral(" (") + read->notes.first() + QStringLiteral(")");
        return BatchFailure{drawing, why};
    }
    if (notes)
        for (const QString& n : read->notes) notes->push_back({drawing, n});
    const QByteArray text = floorplan::RoomsCsv(read->rooms);
    return WriteBatchFile(output, [&](const QString& folder, QString* why) -> QString {
        const QString path = QDir(folder).filePath(QStringLiteral("rooms.csv"));
        if (const int err = platform::WriteNewFile(path, text)) {
            *why = QStringLiteral("cannot be written (") + platform::SystemErrorText(err) + QStringLiteral(")");
            return QString();
        }
        return path;
    });
}

} // namespace frame
