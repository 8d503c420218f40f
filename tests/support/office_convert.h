#pragma once
// LibreOffice run headless on the files a test wrote: the check that a real
// spreadsheet reads our workbooks and CSV files as we mean them.
#include <QString>
#include <QStringList>

namespace testsupport {

// LibreOffice's soffice, "" where it is not installed.
QString OfficeProgram();

// The filter that writes every sheet to a CSV file of its own
// (<stem>-<sheet>.csv) in UTF-8, texts quoted: `separator` a character code
// (44 comma, 9 tab); `asShown` the cells as the spreadsheet shows them, else
// their values.
QString OfficeCsvFilter(int separator = 44, bool asShown = true);

// Converts `files` by `filter` ("xlsx", or OfficeCsvFilter()) into `outDir`,
// with a profile of its own in `profileFolder` and in the C locale, waiting
// at most `timeoutMs`. "" when LibreOffice finished without an error, else
// what went wrong with what it printed.
QString OfficeConvert(const QStringList& files, const QString& filter, const QString& outDir,
                      const QString& profileFolder, int timeoutMs = 240000);

} // namespace testsupport
