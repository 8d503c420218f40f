#pragma once
// Checks of a PDF file written by the printer: the header, and where the
// poppler tools are installed, the page count, the page size and the text.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testsupport {

inline bool HasPdfHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(5) == "%PDF-";
}

// Output of a poppler tool ("pdfinfo", "pdftotext") on `path`, or a null
// string when the tool is not installed.
inline QString PopplerOutput(const QString& tool, const QString& path)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) return QString();
    QProcess p;
    QStringList args{path};
    if (tool == QLatin1String("pdftotext")) args << QStringLiteral("-");
    p.start(exe, args);
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
