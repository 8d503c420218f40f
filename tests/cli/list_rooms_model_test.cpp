// The rooms command on a real building model: the public Duplex Apartment
// (buildingSMART, CC BY 4.0; its licence note beside it), kept outside the
// repository in the shared folder of models (../shared/models next to the
// sources, or the folder SOUNDMASK_MODELS names). Where it is not present
// the test says so and is skipped. A two-storey duplex written by a design program, in metres,
// whose spaces are extruded polylines, two of them (a stair and the room
// beside it) drawn as an upright section swept sideways, two others
// (the hallways) only as surface models.
//
// What the command lists is checked against the file's own text, read here
// separately: every space is either listed with its storey and name or
// named in a warning, and each listed area is that of the space's solid
// seen from above.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cli/program_run.h"
#include "support/file_util.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

namespace {

// One entity a line: "#12=IFCNAME(args);".
struct Step {
    std::map<QString, std::pair<QString, QString>> byId;  // "#12" -> (type, args)

    explicit Step(const QByteArray& text)
    {
        static const QRegularExpression re(QStringLiteral("^(#\\d+)\\s*=\\s*(\\w+)\\((.*)\\);\\s*$"));
        for (const QByteArray& line : text.split('\n')) {
            const QRegularExpressionMatch m = re.match(QString::fromLatin1(line));
            if (m.hasMatch()) byId[m.captured(1)] = {m.captured(2), m.captured(3)};
        }
    }
    QString type(const QString& id) const { return byId.count(id) ? byId.at(id).first : QString(); }
    QString args(const QString& id) const { return byId.count(id) ? byId.at(id).second : QString(); }
    // The references and numbers of an argument list, in order.
    static QStringList refs(const QString& s)
    {
        QStringList out;
        static const QRegularExpression re(QStringLiteral("#\\d+"));
        for (auto it = re.globalMatch(s); it.hasNext();) out << it.next().captured(0);
        return out;
    }
    std::vector<double> numbers(const QString& id) const
    {
        std::vector<double> out;
        static const QRegularExpression re(QStringLiteral("-?\\d+\\.?\\d*(?:E[-+]?\\d+)?"));
        for (auto it = re.globalMatch(args(id)); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
        return out;
    }
};

struct Space {
    QString name;        // Name and LongName, as the command joins them
    QString solid;       // its body's IfcExtrudedAreaSolid, "" when it has none
    double areaM2 = 0;   // the solid's floor area worked out here
};

// The area the solid covers seen from above: a level profile's own area
// (a rectangle's sides, or shoelace over a polyline); an upright one's width
// along its level axis times the extrusion's length.
double SolidFloorArea(const Step& f, const QString& solid)
{
    const QStringList a = Step::refs(f.args(solid));  // profile, position, direction
    if (a.size() < 3) return -1;
    if (f.type(a[0]) == QLatin1String("IFCRECTANGLEPROFILEDEF")) {
        const QString pargs = f.args(a[0]);
        const QStringList dims = pargs.mid(pargs.lastIndexOf(QLatin1Char('#'))).split(QLatin1Char(','));
        return dims.size() == 3 ? dims[1].toDouble() * dims[2].toDouble() : -1;
    }
    if (f.type(a[0]) != QLatin1String("IFCARBITRARYCLOSEDPROFILEDEF")) return -1;
    const QString poly = Step::refs(f.args(a[0])).value(0);
    std::vector<std::pair<double, double>> pts;
    for (const QString& p : Step::refs(f.args(poly))) {
        const std::vector<double> xy = f.numbers(p);
        if (xy.size() != 2) return -1;
        pts.push_back({xy[0], xy[1]});
    }
    const QString sargs = f.args(solid);
    const double depth = sargs.mid(sargs.lastIndexOf(QLatin1Char(',')) + 1).toDouble();
    const QStringList pos = Step::refs(f.args(a[1]));  // location, axis, ref direction
    const bool upright = pos.size() >= 2 && std::abs(f.numbers(pos[1]).back()) < 1e-9;
    if (upright) {
        // the profile's level axis: its x (the ref direction) unless that points up, else its y
        const bool xLevel = pos.size() >= 3 && std::abs(f.numbers(pos[2]).back()) < 1e-9;
        double lo = 1e300, hi = -1e300;
        for (const auto& p : pts) {
            const double t = xLevel ? p.first : p.second;
            lo = std::min(lo, t), hi = std::max(hi, t);
        }
        return (hi - lo) * depth;
    }
    double twice = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % pts.size()];
        twice += p.first * q.second - q.first * p.second;
    }
    return std::abs(twice) / 2;
}

QString Unquote(const QString& s) { return s.size() >= 2 && s.startsWith(QLatin1Char('\'')) ? s.mid(1, s.size() - 2) : QString(); }

TEST(ListRoomsOnARealModel, EverySpaceIsListedWithItsStoreyOrNamedInAWarning)
{
    const QString folder = qEnvironmentVariableIsSet("SOUNDMASK_MODELS")
                               ? qEnvironmentVariable("SOUNDMASK_MODELS")
                               : testpaths::SourceDir() + QStringLiteral("/../shared/models");
    const QString model = folder + QStringLiteral("/duplex_apartment.ifc");
    if (!QFile::exists(model))
        GTEST_SKIP() << "the public building model is not here: " << model.toStdString()
                     << " (the Duplex Apartment IFC 2x3 model of buildingSMART's sample files)";
    const QByteArray text = testfile::ReadBytes(model);
    ASSERT_TRUE(text.startsWith("ISO-10303-21;")) << "the stored model is missing or not a STEP file";
    const Step f(text);

    // The file's spaces, storeys and which storey holds which space.
    std::vector<Space> spaces;
    std::set<QString> storeys;
    for (const auto& [id, e] : f.byId) {
        if (e.first == QLatin1String("IFCBUILDINGSTOREY")) storeys.insert(Unquote(e.second.split(QLatin1Char(','))[2]));
        if (e.first != QLatin1String("IFCSPACE")) continue;
        const QStringList a = e.second.split(QLatin1Char(','));
        Space s;
        s.name = Unquote(a[2]) + QLatin1Char(' ') + Unquote(a[7]);
        for (const QString& rep : Step::refs(f.args(a[6])))
            for (const QString& item : Step::refs(f.args(rep)))
                if (f.type(item) == QLatin1String("IFCEXTRUDEDAREASOLID")) s.solid = item;
        if (!s.solid.isEmpty()) s.areaM2 = SolidFloorArea(f, s.solid);
        spaces.push_back(s);
    }
    EXPECT_EQ(spaces.size(), std::size_t(text.count("IFCSPACE(")));
    ASSERT_EQ(spaces.size(), 21u);
    EXPECT_EQ(storeys, (std::set<QString>{"Level 1", "Level 2", "Roof", "T/FDN"}));

    clitest::ProgramFolder prog;
    const QString out = prog.file("rooms.csv");
    const clitest::ProgramResult r = prog.run({"--list-rooms", out, model});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.status, 0) << r.err;

    // name -> (storey, area)
    std::map<QString, std::pair<QString, double>> listed;
    const QList<QByteArray> lines = testfile::ReadBytes(out).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("storey,name,area_m2,ceiling_height_m,corners"));
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        const QStringList cols = QString::fromUtf8(lines[i]).split(QLatin1Char(','));
        ASSERT_EQ(cols.size(), 5) << lines[i].constData();
        EXPECT_TRUE(storeys.count(cols[0])) << "not a storey of the file: " << lines[i].constData();
        EXPECT_TRUE(listed.insert({cols[1], {cols[0], cols[2].toDouble()}}).second) << "listed twice: " << cols[1];
    }

    int warned = 0;
    for (const Space& s : spaces) {
        SCOPED_TRACE(s.name);
        const auto it = listed.find(s.name);
        if (it == listed.end()) {
            // Left out only for a reason given in a warning, and only when it has no solid.
            EXPECT_TRUE(s.solid.isEmpty()) << "a space with an extruded body was left out";
            EXPECT_TRUE(r.err.contains(QStringLiteral("space \"%1\"").arg(s.name))) << r.err;
            ++warned;
            continue;
        }
        EXPECT_FALSE(it->second.first.isEmpty()) << "no storey";
        EXPECT_GT(it->second.second, 0.0);
        ASSERT_GT(s.areaM2, 0.0) << "the file's solid could not be measured here";
        // the outline is the solid's own: within 1 % (the list rounds to 0.001 m²)
        EXPECT_NEAR(it->second.second, s.areaM2, 0.01 * s.areaM2);
    }
    EXPECT_EQ(listed.size() + std::size_t(warned), spaces.size());
    EXPECT_EQ(warned, 2);  // the two hallways, surface models only
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), warned) << r.err;
    // Each storey that holds rooms: both floors and the roof.
    std::set<QString> used;
    for (const auto& [name, v] : listed) used.insert(v.first);
    EXPECT_EQ(used, (std::set<QString>{"Level 1", "Level 2", "Roof"}));
}

}  // namespace
