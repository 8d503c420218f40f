#pragma once
// Checks of a PDF file written by the printer: the header, and where the
// poppler tools are installed, the page count, the page size and the text.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <functional>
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

// "level title page" of every outline entry (bookmark) of a PDF file, in
// order, as qpdf reads them.
inline QStringList PdfOutline(const QString& file)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("qpdf")),
            {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), file});
    if (!p.waitForFinished(30000)) return {QStringLiteral("qpdf did not finish")};
    const QJsonArray top =
        QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(QStringLiteral("outlines")).toArray();
    QStringList out;
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int level) {
        for (const QJsonValue& v : items) {
            const QJsonObject o = v.toObject();
            out << QStringLiteral("%1 %2 p%3")
                       .arg(level)
                       .arg(o.value(QStringLiteral("title")).toString())
                       .arg(o.value(QStringLiteral("destpageposfrom1")).toInt());
            walk(o.value(QStringLiteral("kids")).toArray(), level + 1);
        }
    };
    walk(top, 0);
    return out;
}

} // namespace testsupport
