// The layout as a DXF drawing: its layers, units and frame, read back as
// group pairs and by the program's own DXF reader (libdime in the plan
// reader); the room read back as a room within a tenth of a percent; names
// that would break the file; a save that fails leaves no file and an
// existing one whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

#include "floor_view_fixture.h"
#include "planfile/dxf_rooms.h"
#include "plans/layout_dxf.h"
#include "units/units.h"

using namespace floor_test;

namespace {

struct Entity {
    QString type, layer;
    std::multimap<int, QString> values;
    std::vector<QPointF> vertices;  // a polyline's
    bool closed = false;
    double x() const { return values.find(10)->second.toDouble(); }
    double y() const { return values.find(20)->second.toDouble(); }
};

// The file as group code / value pairs: the header's variables and the entities.
struct Parsed {
    std::map<QString, QString> header;  // variable -> its first value
    QStringList layers;
    std::vector<Entity> entities;
    bool wellFormed = false;
};

Parsed parse(const QByteArray& bytes)
{
    Parsed p;
    const QList<QByteArray> lines = bytes.split('\n');
    std::vector<std::pair<int, QString>> pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        bool ok = false;
        const int code = lines[i].trimmed().toInt(&ok);
        if (!ok) return p;
        pairs.emplace_back(code, QString::fromLatin1(lines[i + 1]).remove('\r'));
    }
    if (pairs.empty() || pairs.back() != std::make_pair(0, QStringLiteral("EOF"))) return p;
    QString section, var;
    Entity* current = nullptr;
    Entity* polyline = nullptr;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto& [code, value] = pairs[k];
        if (code == 0 && value == "SECTION") {
            section = pairs[k + 1].second;
            continue;
        }
        if (section == "HEADER" && code == 9) var = value;
        else if (section == "HEADER" && !var.isEmpty() && !p.header.count(var)) p.header[var] = value;
        if (section == "TABLES" && code == 0 && value == "LAYER") p.layers << pairs[k + 1].second;
        if (section != "ENTITIES") continue;
        if (code == 0) {
            if (value == "VERTEX" && polyline) {
                polyline->vertices.emplace_back(pairs[k + 2].second.toDouble(), pairs[k + 3].second.toDouble());
                current = nullptr;
            } else if (value == "SEQEND") {
                polyline = nullptr;
                current = nullptr;
            } else if (value != "ENDSEC" && value != "EOF") {
                p.entities.push_back(Entity{value, {}, {}, {}, false});
                current = &p.entities.back();
                if (value == "POLYLINE") polyline = current;
            }
            continue;
        }
        if (!current) continue;
        if (code == 8) current->layer = value;
        else current->values.emplace(code, value);
        if (code == 70 && current->type == "POLYLINE") current->closed = value.trimmed().toInt() & 1;
    }
    p.wellFormed = true;
    return p;
}

int count(const Parsed& p, const QString& type, const QString& layer)
{
    return int(std::count_if(p.entities.begin(), p.entities.end(),
                             [&](const Entity& e) { return e.type == type && e.layer == layer; }));
}

class LayoutDxfTest : public FloorFixture {};

}  // namespace

// In inches at the building's scale: the 192 x 144 ft sheet from 0,0 up,
// the 100 x 60 ft room 16 ft from the sheet's left and top, 60 speakers,
// the label; in millimetres in a metric project.
TEST_F(LayoutDxfTest, TheLayoutOnItsLayersAtTheBuildingsScale)
{
    for (const units::System sys : {units::System::Imperial, units::System::Metric}) {
        SCOPED_TRACE(units::SystemName(sys).toStdString());
        units::SetProjectSystem(store::Prj(), sys);
        const double k = sys == units::System::Metric ? 304.8 : 12;  // drawing units a foot
        const platform::Outcome<QByteArray> dxf = plans::LayoutDxf(store::Prj(), 0);
        ASSERT_TRUE(dxf.ok()) << dxf.Why().toStdString();
        const Parsed p = parse(*dxf);
        ASSERT_TRUE(p.wellFormed);
        EXPECT_EQ(p.header.at("$ACADVER"), "AC1009");
        EXPECT_EQ(p.header.at("$INSUNITS").trimmed(), sys == units::System::Metric ? "4" : "1");
        EXPECT_EQ(p.layers, plans::LayoutDxfLayers());
        EXPECT_EQ(count(p, "CIRCLE", "SM-SPEAKERS"), 60);
        EXPECT_GT(count(p, "LINE", "SM-WIRING"), 0);
        EXPECT_EQ(count(p, "LINE", "SM-RUNS"), 0) << "no rack placed: no runs";
        std::vector<const Entity*> rooms, sheets, labels;
        for (const Entity& e : p.entities) {
            if (e.type == "POLYLINE" && e.layer == "SM-ROOMS") rooms.push_back(&e);
            if (e.type == "POLYLINE" && e.layer == "SM-SHEET") sheets.push_back(&e);
            if (e.type == "TEXT" && e.layer == "SM-LABELS") labels.push_back(&e);
        }
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_TRUE(sheets[0]->closed);
        ASSERT_EQ(sheets[0]->vertices.size(), 4u);
        EXPECT_NEAR(sheets[0]->vertices[1].x(), 192 * k, 1e-6);  // the sheet's top right corner
        EXPECT_NEAR(sheets[0]->vertices[1].y(), 144 * k, 1e-6);
        EXPECT_EQ(sheets[0]->vertices[3], QPointF(0, 0));
        ASSERT_EQ(rooms.size(), 1u);
        ASSERT_EQ(rooms[0]->vertices.size(), 4u);
        EXPECT_TRUE(rooms[0]->closed);
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const QPointF& v : rooms[0]->vertices)
            x0 = std::min(x0, v.x()), y0 = std::min(y0, v.y()), x1 = std::max(x1, v.x()), y1 = std::max(y1, v.y());
        const QRectF box(QPointF(x0, y0), QPointF(x1, y1));
        EXPECT_NEAR(box.left(), 16 * k, 1e-6);
        EXPECT_NEAR(box.top(), (144 - 16 - 60) * k, 1e-6);  // y up: the room's bottom wall
        EXPECT_NEAR(box.width(), 100 * k, 1e-6);
        EXPECT_NEAR(box.height(), 60 * k, 1e-6);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->values.find(1)->second, "3 OPEN OFFICE");
        EXPECT_NEAR(labels[0]->x(), (16 + 50) * k, 1e-6);
        EXPECT_NEAR(labels[0]->y(), (144 - 16 - 30) * k, 1e-6);

        // the program's own reader (libdime): the units, the room and its name
        const platform::Outcome<floorplan::DxfDrawing> read = floorplan::ReadDxfDrawing(*dxf);
        ASSERT_TRUE(read.ok()) << read.Why().toStdString();
        EXPECT_EQ(read->units, sys == units::System::Metric ? 4 : 1);
        const platform::Outcome<floorplan::RoomsRead> found = floorplan::RoomsFromDxf(*read, {"SM-ROOMS"});
        ASSERT_TRUE(found.ok()) << found.Why().toStdString();
        ASSERT_EQ(found->rooms.size(), 1u);
        const double area = 100 * 60 * 0.3048 * 0.3048;
        EXPECT_LT(std::abs(found->rooms[0].areaM2 - area) / area, 0.001) << found->rooms[0].areaM2;
        EXPECT_EQ(found->rooms[0].name, "3 OPEN OFFICE");
    }
}

TEST_F(LayoutDxfTest, NamesAreWrittenAsTextThatKeepsTheFileWhole)
{
    EXPECT_EQ(plans::DxfText(QString::fromUtf8("CAF\u00c9\nBAR\r\t1")), QByteArray("CAF\\U+00C9 BAR  1"));
    EXPECT_EQ(plans::DxfText(QString::fromUtf8("\u4f1a\u8bae")), QByteArray("\\U+4F1A\\U+8BAE"));
    for (store::ProjectRecord* r : {&store::Prj(), &store::Wk()}) r->ZoneDescriptor[Z] = "OPEN\n  0\nEOF";
    const platform::Outcome<QByteArray> dxf = plans::LayoutDxf(store::Prj(), 0);
    ASSERT_TRUE(dxf.ok());
    const Parsed p = parse(*dxf);
    ASSERT_TRUE(p.wellFormed);
    EXPECT_EQ(count(p, "CIRCLE", "SM-SPEAKERS"), 60) << "the file goes on past the name";
}

TEST_F(LayoutDxfTest, RefusalsAndSavesLeaveNoPartialFile)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString target = out.filePath("layout.dxf");
    // saved whole; saved again over it
    ASSERT_TRUE(plans::SaveLayoutDxf(store::Prj(), 0, target).ok());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), *plans::LayoutDxf(store::Prj(), 0));
    f.close();
    // refused: the file there stays as it was
    floorplan::PlanRecord noScale = chosenPlan();
    noScale.feetPerUnit = 0;
    setPlan(noScale);
    const auto r = plans::SaveLayoutDxf(store::Prj(), 0, target);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.Why(), "Set the plan's scale before exporting the layout.");
    setPlan(chosenPlan());
    EXPECT_EQ(plans::LayoutDxf(store::Prj(), 3).Why(), "The plan has no page 4.");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), *plans::LayoutDxf(store::Prj(), 0));
    f.close();
    // a folder that is not there, a folder in the file's place
    const auto missing = plans::SaveLayoutDxf(store::Prj(), 0, out.filePath("none/layout.dxf"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(QFile::exists(out.filePath("none/layout.dxf")));
    EXPECT_FALSE(plans::SaveLayoutDxf(store::Prj(), 0, out.path()).ok());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"layout.dxf"});
    setPlan(std::nullopt);
    EXPECT_EQ(plans::LayoutDxf(store::Prj(), 0).Why(), "The project has no floor plan.");
}
