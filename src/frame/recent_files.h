#pragma once
// The File menu's recent projects: the last eight project files opened or
// saved under a new name, newest first, kept in the program's settings
// ("recent.files", store::Settings()).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace frame {

inline constexpr int RecentFilesLimit = 8;
inline const QString RecentFilesKey = QStringLiteral("recent.files");

// The list after `path` was opened or saved: the path first (its absolute,
// cleaned form), any earlier entry for the same file taken out, empty
// entries dropped, at most RecentFilesLimit entries.
QStringList RecentFilesAfter(const QStringList& list, const QString& path);

// One menu item of the list.
struct RecentItem {
    QString path;     // the full path (the item's tooltip)
    QString caption;  // "&1 NAME.RCK"; a missing file "&1 NAME.RCK (not found)"
    QString tip;      // the full path; a missing file adds " - the file is not there any more"
    bool missing = false;  // shown greyed, not chosen
};
// The items of a stored list (at most RecentFilesLimit, empty entries
// skipped); `exists` says whether a file is there (QFileInfo::isFile by
// default).
std::vector<RecentItem> RecentFileItems(const QStringList& list,
                                        const std::function<bool(const QString&)>& exists = {});

// The stored list, and the list with `path` put first and written back to
// the settings file (a failed write is not the user's concern: the list
// only stays as it was).
QStringList StoredRecentFiles();
void RememberRecentFile(const QString& path);

} // namespace frame
