#pragma once
// Architect's sheets for the tests and benchmarks: ARCH D pages (36 x 24 in,
// no margins) written as a PDF in points (72 to the inch), each page drawn
// by the caller's routine on one painter kept across the pages.
//
//   testsupport::WriteArchDSheet(path, 12, [](QPainter& p, int page) { drawPlan(p, page); }, "Ceiling Plans");
//   const QString sheet = testsupport::ArchDSheetFile("arch-d.pdf", drawOffices);   // written once a run
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace testsupport {

inline constexpr double ArchDPointsPerInch = 72;

using SheetPage = std::function<void(QPainter& p, int page)>;

// `pages` pages drawn by draw(p, 0..pages-1) (none: one blank page); the PDF's title
// when one is given. False when the file cannot be written.
inline bool WriteArchDSheet(const QString& path, int pages, const SheetPage& draw, const QString& title = QString())
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(36, 24), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(int(ArchDPointsPerInch));
    if (!title.isEmpty()) w.setTitle(title);
    QPainter p(&w);
    for (int k = 0; k < pages; ++k) {
        if (k > 0) w.newPage();
        draw(p, k);
    }
    return p.end();
}

// A one-page sheet written the first time its name is asked for, in a
// folder that lasts the run; the same path after that.
inline QString ArchDSheetFile(const QString& name, const SheetPage& draw)
{
    static QTemporaryDir dir;
    static std::map<QString, QString> written;
    const auto found = written.find(name);
    if (found != written.end()) return found->second;
    const QString path = dir.filePath(name);
    if (!WriteArchDSheet(path, 1, draw)) return path;  // the reader then says why it cannot open it
    written.emplace(name, path);
    return path;
}

}  // namespace testsupport
