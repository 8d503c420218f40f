#pragma once
// Plain rules behind the main window's File menu and the captions it writes.
#include <QString>

namespace frame {

// The main window's caption at start-up, after File/New and after a file is
// opened or deleted: "VUDUDUV EVAVIZ OZIVER BY <owner>  Current File: <name>"
// ("NONE" when no file is named).
QString MainCaption(const QString& owner, const QString& fileName);
// The caption after Save As: the same as MainCaption (the program keeps its name).
QString SavedAsCaption(const QString& owner, const QString& fileName);
// The project's file name as the captions show it: as it is spelled on disk
// (the last part of `path`), `upperName` (the name the program keeps upper-case)
// when there is no path; "" when upperName is "" (no file named).
QString ShownFileName(const QString& path, const QString& upperName);

// The file that Save As writes, from the name the dialog returned: the text
// trimmed; "" (stop, nothing changes) when it has 4 characters or fewer (a
// cancelled dialog gives ""); a relative name is taken in `startFolder`;
// ".RCK" is added when the file name has no extension. The case of the path
// is kept as the user chose it.
QString SaveAsTarget(const QString& chosen, const QString& startFolder);

// True when both texts name the same file: compared by their absolute,
// cleaned form (and by their canonical form when both exist).
bool SamePath(const QString& a, const QString& b);

} // namespace frame
