// CAD drawings and building models opened as the floor plan.
//
// A DXF drawing of 100,000 entities in millimetres (a grid of 10,000 rooms,
// each of three wall LINEs, a closed room LWPOLYLINE, a desk LWPOLYLINE, a
// door ARC, a column CIRCLE, two TEXTs and an INSERT of a two-line block)
// drawn whole, fitted in a 1600 x 1000 view. Goal: under 300 ms. Anchor,
// same run: reading the same file's entities (the plan reader's parse,
// libdime in its process, the entities sent back).
//
// A building model of about 50 MB made by repeating the storeys of a small
// model (tests/floorplan/ifc_fixtures.h: two storeys, four spaces), each
// copy renumbered and carrying 100 kB of a wall's faceted geometry, opened
// as the plan: its storeys and spaces read and drawn ready. Goals: under
// 3 s and under 500 MB (VmHWM_MB: the process's peak resident memory after
// the run; run it alone for that figure). Anchor, same run: reading the
// file's bytes from disk.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "planfile/dxf_rooms.h"
#include "floorplan/ifc_fixtures.h"
#include "planfile/plan_file.h"
#include "planfile/vector_plan.h"

namespace {

double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

QByteArray n(double v) { return QByteArray::number(v, 'g', 12); }

const QByteArray& mixedDrawing()
{
    static QByteArray dxf;
    if (!dxf.isEmpty()) return dxf;
    dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
          "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nCHAIR\n70\n0\n10\n0\n20\n0\n30\n0\n3\nCHAIR\n"
          "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n450\n21\n0\n31\n0\n"
          "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0\n21\n450\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
          "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 10000; ++i) {
        const double x = (i % 100) * 6000.0, y = (i / 100) * 5000.0;
        auto line = [&](double x0, double y0, double x1, double y1) {
            dxf += "0\nLINE\n8\nA-WALL\n10\n" + n(x + x0) + "\n20\n" + n(y + y0) + "\n30\n0\n11\n" + n(x + x1) +
                   "\n21\n" + n(y + y1) + "\n31\n0\n";
        };
        line(0, 0, 6000, 0);
        line(6000, 0, 6000, 5000);
        line(0, 0, 0, 3800);
        auto poly = [&](const char* layer, double x0, double y0, double w, double h) {
            dxf += QByteArray("0\nLWPOLYLINE\n8\n") + layer + "\n90\n4\n70\n1\n";
            const double c[4][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
            for (const auto& k : c) dxf += "10\n" + n(x + k[0]) + "\n20\n" + n(y + k[1]) + "\n";
        };
        poly("A-AREA", 100, 100, 5800, 4800);
        poly("A-FURN", 1000, 1000, 1600, 800);
        dxf += "0\nARC\n8\nA-DOOR\n10\n" + n(x) + "\n20\n" + n(y + 3800) + "\n30\n0\n40\n900\n50\n0\n51\n90\n";
        dxf += "0\nCIRCLE\n8\nS-COLS\n10\n" + n(x + 5800) + "\n20\n" + n(y + 4800) + "\n30\n0\n40\n200\n";
        dxf += "0\nTEXT\n8\nA-AREA-IDEN\n10\n" + n(x + 500) + "\n20\n" + n(y + 2500) + "\n30\n0\n40\n300\n1\n" +
               QByteArray::number(100 + i) + "\n";
        dxf += "0\nTEXT\n8\nA-AREA-IDEN\n10\n" + n(x + 500) + "\n20\n" + n(y + 2000) + "\n30\n0\n40\n300\n1\nOFFICE\n";
        dxf += "0\nINSERT\n8\nA-FURN\n2\nCHAIR\n10\n" + n(x + 1500) + "\n20\n" + n(y + 2000) + "\n30\n0\n";
    }
    dxf += "0\nENDSEC\n0\nEOF\n";
    return dxf;
}

void BM_DxfDrawnFitted100kEntities(benchmark::State& state)
{
    QString why;
    const std::unique_ptr<floorplan::PlanFile> plan =
        floorplan::PlanFile::FromBytes(mixedDrawing(), QStringLiteral("big.dxf"), &why);
    if (!plan) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    const QSizeF units = plan->PageUnits(0);
    const double zoom = std::min(1600 / units.width(), 1000 / units.height());
    const QRect whole(QPoint(0, 0), plan->PixelSize(0, zoom));
    for (auto _ : state) {
        const QImage img = plan->Render(0, zoom, whole);
        if (img.isNull()) {
            state.SkipWithError("the drawing was not drawn");
            break;
        }
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["width_px"] = whole.width();
    state.counters["height_px"] = whole.height();
}
BENCHMARK(BM_DxfDrawnFitted100kEntities)->Unit(benchmark::kMillisecond);

void BM_DxfEntitiesReadAnchor(benchmark::State& state)
{
    std::size_t polylines = 0;
    for (auto _ : state) {
        const platform::Outcome<floorplan::DxfDrawing> d = floorplan::ReadDxfDrawing(mixedDrawing());
        if (!d) {
            state.SkipWithError(d.Why().toStdString().c_str());
            break;
        }
        polylines = d->polylines.size() + d->texts.size();
    }
    state.counters["shapes"] = double(polylines);
}
BENCHMARK(BM_DxfEntitiesReadAnchor)->Unit(benchmark::kMillisecond);

// The small model's DATA lines renumbered by `offset`, its storeys named for the copy.
QByteArray copyOfModel(const QByteArray& data, qint64 offset, int copy)
{
    static const QRegularExpression ref(QStringLiteral("#(\\d+)"));
    const QString text = QString::fromLatin1(data);
    QString out;
    out.reserve(text.size() + 1024);
    qsizetype at = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += QLatin1Char('#') + QString::number(m.captured(1).toLongLong() + offset);
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    out.replace(QStringLiteral("'Ground Floor'"), QStringLiteral("'Ground Floor %1'").arg(copy));
    out.replace(QStringLiteral("'First Floor'"), QStringLiteral("'First Floor %1'").arg(copy));
    return out.toLatin1();
}

const QString& bigModelFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty()) return path;
    const QByteArray small = ifc_test::MillimetreModel();
    const qsizetype begin = small.indexOf("DATA;") + 5, end = small.lastIndexOf("ENDSEC;");
    const QByteArray head = small.left(begin), data = small.mid(begin, end - begin);
    QByteArray model = head;
    qint64 offset = 0;
    for (int copy = 0; model.size() < 50 * 1000 * 1000; ++copy) {
        model += copyOfModel(data, offset, copy);
        // a wall's faceted geometry beside the spaces
        qint64 id = offset + 1000;
        for (int k = 0; k < 1800; ++k, ++id)
            model += "#" + QByteArray::number(id) + "=IFCCARTESIANPOINT((" + n(k * 10.5) + "," + n(copy * 3.25) +
                     ",2750.));\n";
        offset += 100000;
    }
    model += "ENDSEC;\nEND-ISO-10303-21;\n";
    path = dir.filePath(QStringLiteral("repeated.ifc"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(model);
    return path;
}

void BM_IfcPlanOpened50MB(benchmark::State& state)
{
    const QString& path = bigModelFile();
    int storeys = 0;
    for (auto _ : state) {
        QString why;
        const std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(path, &why);
        if (!plan) {
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        storeys = plan->PageCount();
    }
    state.counters["storeys"] = storeys;
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
    state.counters["VmHWM_MB"] = peakMegabytes();
}
BENCHMARK(BM_IfcPlanOpened50MB)->Unit(benchmark::kMillisecond);

void BM_IfcBytesReadAnchor(benchmark::State& state)
{
    const QString& path = bigModelFile();
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the model cannot be read");
            break;
        }
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(BM_IfcBytesReadAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
