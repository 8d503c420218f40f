#include "frame/ui/file_menu.h"

#include "store/project_file.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

namespace {
QString fileOrNone(const QString& fileName) { return fileName.isEmpty() ? QStringLiteral("NONE") : fileName; }
} // namespace

QString MainCaption(const QString& owner, const QString& fileName)
{
    return QStringLiteral("VUDUDUV EVAVIZ OZIVER BY ") + owner + QStringLiteral("  Current File: ") +
           fileOrNone(fileName);
}

QString SavedAsCaption(const QString& owner, const QString& fileName)
{
    return MainCaption(owner, fileName);
}

QString ShownFileName(const QString& path, const QString& upperName)
{
    return store::ShownFileName(path, upperName);
}

QString SaveAsTarget(const QString& chosen, const QString& startFolder)
{
    const QString c = chosen.trimmed();
    if (c.size() <= 4) return {};
    QString path = QDir::isAbsolutePath(c) ? c : QDir(startFolder).absoluteFilePath(c);
    path = QDir::cleanPath(path);
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) return {};
    if (name.endsWith(QLatin1Char('.'))) path += QStringLiteral("RCK");
    else if (!name.contains(QLatin1Char('.'))) path += QStringLiteral(".RCK");
    return path;
}

bool SamePath(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath())) return true;
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace frame
