#include "frame/recent_files.h"

#include <QDir>
#include <QFileInfo>

#include "store/program_settings.h"

namespace frame {

namespace {

QString cleaned(const QString& path) { return QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath()); }

bool sameRecentFile(const QString& a, const QString& b)
{
    if (cleaned(a) == cleaned(b)) return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

QStringList RecentFilesAfter(const QStringList& list, const QString& path)
{
    QStringList out;
    if (!path.trimmed().isEmpty()) out << cleaned(path);
    for (const QString& p : list) {
        if (out.size() >= RecentFilesLimit) break;
        if (p.trimmed().isEmpty()) continue;
        bool seen = false;
        for (const QString& q : out) seen = seen || sameRecentFile(p, q);
        if (!seen) out << p;
    }
    return out;
}

std::vector<RecentItem> RecentFileItems(const QStringList& list, const std::function<bool(const QString&)>& exists)
{
    std::vector<RecentItem> out;
    for (const QString& p : list) {
        if (int(out.size()) >= RecentFilesLimit) break;
        if (p.trimmed().isEmpty()) continue;
        RecentItem item;
        item.path = p;
        item.missing = !(exists ? exists(p) : QFileInfo(p).isFile());
        // "&&" keeps an ampersand of the name from becoming a mnemonic.
        QString name = QFileInfo(p).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        item.caption = QStringLiteral("&%1 %2").arg(out.size() + 1).arg(name);
        item.tip = QDir::toNativeSeparators(p);
        if (item.missing) {
            item.caption += QStringLiteral(" (not found)");
            item.tip += QStringLiteral(" - the file is not there any more");
        }
        out.push_back(item);
    }
    return out;
}

QStringList StoredRecentFiles() { return store::Settings().List(RecentFilesKey); }

void RememberRecentFile(const QString& path)
{
    store::ProgramSettings& s = store::Settings();
    const QStringList list = RecentFilesAfter(s.List(RecentFilesKey), path);
    if (list == s.List(RecentFilesKey)) return;
    s.SetList(RecentFilesKey, list);
    (void)s.Save();
}

} // namespace frame
