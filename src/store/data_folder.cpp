#include "store/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace store {

QString ChooseDataFolder(const QString& appFolder, bool appFolderWritable, const QString& userFolder)
{
    if (appFolderWritable || userFolder.isEmpty()) return appFolder;
    return userFolder;
}

bool FolderWritable(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // The folder's mode bits do not tell: a read-only file system, or a
    // root-owned folder seen by another user, refuse the file itself.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();  // removed when probe goes
}

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString ResolveDataFolder(const QString& appFolder, bool create)
{
    const QString chosen = ChooseDataFolder(appFolder, FolderWritable(appFolder), UserDataFolder());
    if (create && chosen != appFolder) QDir().mkpath(chosen);
    return chosen;
}

} // namespace store
