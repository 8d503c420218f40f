// What the program says about a plan's scale, by the kind of plan: a PDF
// or an image needs its scale set; a CAD drawing that says its units and a
// building model need none (they are to scale), a drawing without units
// needs them named. The texts for PDFs and images stay as they were.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dxf_fixtures.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_window_rules.h"
#include "ifc_fixtures.h"
#include "plan_fixture.h"
#include "support/qstring_print.h"

namespace {

using floorplan::PlanFile;
using floorplan::PlanRecord;

enum class Kind { Pdf, Png, DxfMetres, DxfNoUnits, Model };

struct Case {
    Kind kind;
    const char* name;
    floorplan::PlanNeeds needs;
    const char* singleArrayNote;  // after "The array will be laid on \"<name>\""
    const char* replaceTail;      // after "Take \"<name>\" in its place? " (a zone placed on the old plan)
    const char* scaleFirst;
};

const Case Cases[] = {
    {Kind::Pdf, "sheet.pdf", floorplan::PlanNeeds::Scale,
     ": set its scale and take the room with Floor Plan\u2026 in the designer.",
     "Its scale and the place of every zone on it have to be set again.",
     "Set the plan's scale before printing the layout on its sheet."},
    {Kind::Png, "scan.png", floorplan::PlanNeeds::Scale,
     ": set its scale and take the room with Floor Plan\u2026 in the designer.",
     "Its scale and the place of every zone on it have to be set again.",
     "Set the plan's scale before printing the layout on its sheet."},
    {Kind::DxfMetres, "floor.dxf", floorplan::PlanNeeds::Nothing,
     ", to scale from its units: take the room with Floor Plan\u2026 in the designer.",
     "It is to scale from its units; the place of every zone on it has to be set again.",
     "Open the plan in the Floor Plan window before printing the layout on its sheet: its scale is taken from its "
     "units there."},
    {Kind::DxfNoUnits, "plain.dxf", floorplan::PlanNeeds::Units,
     ": name the drawing's units and take the room with Floor Plan\u2026 in the designer.",
     "Its units have to be named and the place of every zone on it set again.",
     "Name the drawing's units under Scale in the Floor Plan window before printing the layout on its sheet."},
    {Kind::Model, "model.ifc", floorplan::PlanNeeds::Nothing,
     ", a model to scale: take the room from its spaces with Floor Plan\u2026 in the designer.",
     "The model is to scale; the place of every zone on it has to be set again.",
     "Open the plan in the Floor Plan window before printing the layout on its sheet: its scale is taken from its "
     "units there."},
};

class PlanKindTexts : public ::testing::TestWithParam<Case> {
protected:
    std::unique_ptr<PlanFile> open(const Case& c)
    {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QByteArray bytes;
        switch (c.kind) {
        case Kind::Pdf: EXPECT_TRUE(plan_test::WritePdf(path, 1)); break;
        case Kind::Png: EXPECT_TRUE(plan_test::WritePng(path)); break;
        case Kind::DxfMetres:
        case Kind::DxfNoUnits:
            bytes = dxf_test::Drawing(c.kind == Kind::DxfMetres ? 6 : 0)
                        .lwpolyline("A-AREA", {{0, 0}, {5, 0}, {5, 4}, {0, 4}})
                        .ascii();
            break;
        case Kind::Model: bytes = ifc_test::MillimetreModel(); break;
        }
        if (!bytes.isEmpty()) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QString why;
        std::unique_ptr<PlanFile> file = PlanFile::Open(path, &why);
        EXPECT_NE(file, nullptr) << why.toStdString();
        return file;
    }
    QTemporaryDir dir;
};

// The old plan: a PDF with its scale set and zone 1 placed on it.
PlanRecord scaledPdfWithAZone()
{
    PlanRecord old;
    old.path = QStringLiteral("/jobs/Level 1.pdf");
    old.feetPerUnit = 8.0 / 72;
    old.zones[1] = floorplan::Placement{0, QPointF(100, 100), 0};
    return old;
}

}  // namespace

TEST_P(PlanKindTexts, TheTextsSayWhatThePlanNeeds)
{
    const Case& c = GetParam();
    const std::unique_ptr<PlanFile> file = open(c);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(floorplan::NeedsOf(*file), c.needs);
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(floorplan::SingleArrayPlanNote(*file),
              "The array will be laid on \"" + name + "\"" + QString::fromUtf8(c.singleArrayNote));
    const std::optional<platform::Message> q = floorplan::ReplacePlanQuestion(scaledPdfWithAZone(), *file);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->text, "The project's plan is \"Level 1.pdf\". Take \"" + name + "\" in its place? " +
                           QString::fromUtf8(c.replaceTail));
    EXPECT_EQ(q->buttons, platform::Buttons::YesNo);
    EXPECT_EQ(floorplan::ScaleFirstText(*file, QStringLiteral("printing the layout on its sheet")),
              QString::fromUtf8(c.scaleFirst));
}

std::string KindName(const ::testing::TestParamInfo<Case>& i)
{
    static const char* const names[] = {"Pdf", "Png", "DxfMetres", "DxfNoUnits", "Model"};
    return names[int(i.param.kind)];
}
INSTANTIATE_TEST_SUITE_P(Kinds, PlanKindTexts, ::testing::ValuesIn(Cases), KindName);

// Replacing a plan with no zone placed on it: asked as before when the old
// plan has a scale, saying only what the new one needs.
TEST(PlanKindTextsReplace, WithoutZonesTheQuestionSaysWhatTheNewPlanNeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("floor.dxf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dxf_test::Drawing(4).lwpolyline("A-AREA", {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}).ascii());
    f.close();
    const std::unique_ptr<PlanFile> dxf = PlanFile::Open(path, nullptr);
    ASSERT_NE(dxf, nullptr);

    PlanRecord pdf;
    pdf.path = QStringLiteral("/jobs/Level 1.pdf");
    pdf.feetPerUnit = 8.0 / 72;
    const std::optional<platform::Message> q = floorplan::ReplacePlanQuestion(pdf, *dxf);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->text, "The project's plan is \"Level 1.pdf\". Take \"floor.dxf\" in its place? It is to scale from "
                       "its units.");

    PlanRecord drawing;
    drawing.path = QStringLiteral("/jobs/Level 2.DXF");
    drawing.feetPerUnit = 0.05;
    const std::optional<platform::Message> r = floorplan::ReplacePlanQuestion(drawing, *dxf);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->text.endsWith("in its place? It is to scale from its units.")) << r->text.toStdString();

    // nothing to lose: nothing asked
    PlanRecord unscaled;
    unscaled.path = QStringLiteral("/jobs/Level 3.pdf");
    EXPECT_FALSE(floorplan::ReplacePlanQuestion(unscaled, *dxf).has_value());
}

// The record's texts, by the plan file's name (the file may be missing).
TEST(PlanKindTextsRecord, ChangedRemovedAndLocatedSayScaleOnlyForSheets)
{
    struct Row {
        const char* path;
        bool drawing;
    };
    for (const Row& r : {Row{"/jobs/a.pdf", false}, Row{"/jobs/a.PNG", false}, Row{"/jobs/a.dxf", true},
                         Row{"/jobs/a.IFC", true}}) {
        SCOPED_TRACE(r.path);
        PlanRecord p;
        p.path = QString::fromUtf8(r.path);
        EXPECT_EQ(floorplan::PlanIsDrawing(p), r.drawing);
        const QString changed = floorplan::PlanChangedNote(p);
        EXPECT_EQ(changed.contains("has changed since its scale was set."), !r.drawing) << changed.toStdString();
        EXPECT_EQ(changed.contains("has changed since it was chosen."), r.drawing) << changed.toStdString();
        const QString remove = floorplan::RemovePlanQuestion(p).text;
        EXPECT_EQ(remove.contains("scale"), !r.drawing) << remove.toStdString();
        EXPECT_TRUE(remove.contains("the place of every zone on it", Qt::CaseInsensitive)) << remove.toStdString();
    }
    // The stored relative name decides when the path is unknown.
    PlanRecord stored;
    stored.storedFile = QStringLiteral("plans/level.dxf");
    EXPECT_TRUE(floorplan::PlanIsDrawing(stored));
    // A PDF's note as it always was.
    PlanRecord pdf;
    pdf.path = QStringLiteral("/jobs/Level 1.pdf");
    EXPECT_EQ(floorplan::PlanChangedNote(pdf),
              "The floor plan \"Level 1.pdf\" has changed since its scale was set. The project opened without it; use "
              "Locate\u2026 to take it again or to find the original.");
    EXPECT_EQ(floorplan::RemovePlanQuestion(pdf).text,
              "Remove the plan from the project? Its scale and the place of every zone on it are removed too; the "
              "plan file stays where it is.");
}

// Locate… offering another file than the drawing the rooms came from.
TEST(PlanKindTextsRecord, LocatingAnotherDrawingAsksWithoutAScale)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.dxf"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nEOF\n");
    f.close();
    PlanRecord p;
    p.path = dir.filePath(QStringLiteral("floor.dxf"));
    p.sha256Hex = QByteArray(64, 'a');
    const floorplan::LocateResult r = floorplan::LocatePlan(p, other, false);
    ASSERT_TRUE(r.question.has_value());
    EXPECT_EQ(r.question->text, "\"other.dxf\" is not the same file as the drawing the rooms were taken from. Use it "
                                "anyway, keeping every zone's place?");
    PlanRecord pdf = p;
    pdf.path = dir.filePath(QStringLiteral("floor.pdf"));
    const floorplan::LocateResult s = floorplan::LocatePlan(pdf, other, false);
    ASSERT_TRUE(s.question.has_value());
    EXPECT_EQ(s.question->text, "\"other.dxf\" is not the same file as the plan the scale and rooms were taken from. "
                                "Use it anyway, keeping the scale and every zone's place?");
}
