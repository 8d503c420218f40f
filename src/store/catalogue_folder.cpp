#include "store/catalogue_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "store/catalogue_loader.h"
#include "store/data_folder.h"
#include "store/store.h"

namespace store {

namespace {

// A folder we may write the catalogue into: the folder is writable, and so
// is the file in it when there is one.
// (The system's own answer, which also knows read-only mounts and
// immutable folders.)
bool canWriteCatalogue(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) return false;
    const QString file = QDir(folder).filePath(ProductDatabaseName());
    return !QFileInfo::exists(file) || ::access(QFile::encodeName(file).constData(), W_OK) == 0;
}

bool sameFolder(const QString& a, const QString& b)
{
    return QDir(a).absolutePath() == QDir(b).absolutePath();
}

} // namespace

QString WritableDataFolder()
{
    const RunState& run = Run();
    if (!run.DataPath.isEmpty()) return run.DataPath;
    return ResolveDataFolder(run.AppPath, false);
}

QString CatalogueReadFolder()
{
    const QString app = Run().AppPath;
    const QString data = WritableDataFolder();
    if (!data.isEmpty() && !sameFolder(data, app) && QFileInfo(QDir(data).filePath(ProductDatabaseName())).isFile())
        return data;
    return app;
}

QString CatalogueSaveFolder()
{
    const QString read = CatalogueReadFolder();
    if (canWriteCatalogue(read)) return read;
    return WritableDataFolder();
}

} // namespace store
