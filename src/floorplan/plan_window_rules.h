#pragma once
// The Floor Plan window's decisions: a plan file chosen, its scale from two
// clicked points and a typed length or from the sheet's printed scale, the
// texts that show the scale, and a zone's place moved or turned. Each rule
// changes the plan record it is given (the edit buffer's copy) only when it
// succeeds; a refusal is a message and leaves the record as it was.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

#include "floorplan/plan_record.h"
#include "floorplan/room_capture.h"
#include "platform/message.h"
#include "store/store.h"

namespace floorplan {

class PlanFile;

// A new record for a plan file just opened: its path and SHA-256, the page;
// the scale typed or clicked for another file is not carried over.
PlanRecord NewPlanRecord(const PlanFile& file, int page);

// What a plan file needs before rooms are taken from it: a PDF or an image
// its scale; a drawing that does not say its units those units; a drawing
// that says them and a building model nothing (they are to scale).
enum class PlanNeeds { Scale, Units, Nothing };
PlanNeeds NeedsOf(const PlanFile& file);

// Choosing another file when the project already has a plan drops its scale
// and every zone's place: the question to ask first (nullopt: nothing lost),
// saying what the file chosen needs.
std::optional<platform::Message> ReplacePlanQuestion(const PlanRecord& old, const PlanFile& chosen);
// The file chosen is the project's plan already (the same file, its bytes
// unchanged): nothing is replaced and nothing asked; the note says so.
bool IsTheProjectsPlan(const PlanRecord& plan, const PlanFile& chosen);
QString SamePlanNote(const PlanFile& chosen);
// "Remove Plan": the question, saying what goes with the plan.
platform::Message RemovePlanQuestion(const PlanRecord& plan);
// A plan without its scale refusing `what` ("printing the layout on its
// sheet"): "Set the plan's scale before …", or for a drawing that does not
// say its units, to name them.
QString ScaleFirstText(const PlanFile& file, const QString& what);
// What the reading of a plan left out, told when it is chosen (the spaces of
// a building model without a shape that can be read); nullopt when nothing.
std::optional<platform::Message> LeftOutOfPlanMessage(const PlanFile& file);
// The note while a plan file is read ("Reading \"Level 2.dxf\"…").
QString ReadingPlanNote(const QString& path);
// The single array's note for the plan chosen for it: what is done next.
QString SingleArrayPlanNote(const PlanFile& file);

// The texts of the scale: in words, per inch of paper, the note when the two
// scales disagree, and the hint of what to do next.
struct ScaleView {
    QString words;     // "1/8 in = 1 ft", "1 : 100"; "not set"
    QString perInch;   // "8 ft per inch", "0.25 ft per pixel" for an image without resolution
    QString note;      // the 2 % disagreement ("" none)
    bool sheetScaleAllowed = false;  // the page has a physical size
};
ScaleView ScaleViewOf(const PlanRecord& plan, const PlanFile& file, bool metric);

// The length between two clicked points as typed: feet and inches, or
// metres in a metric project (second text unused). The record's measured
// scale and the scale in use become the clicked one.
std::optional<platform::Message> SetScaleByPoints(PlanRecord& plan, QPointF a, QPointF b, double screenPixels,
                                                  const QString& first, const QString& second, bool metric);
// The sheet's printed scale typed ("1/8 in = 1 ft", "1:100"): the scale in
// use becomes it. Refused for an image without a resolution.
std::optional<platform::Message> SetSheetScale(PlanRecord& plan, const PlanFile& file, const QString& text);

// The scale in use as the designer's drawing reference (the "Have Drawing"
// boxes and the converter then agree with the plan).
void TakeDrawingReference(store::ProjectRecord& wk, const PlanRecord& plan, const PlanFile& file);

// Feet per inch of paper of the scale in use (0 when unknown: an image
// without resolution).
double FeetPerInchOf(const PlanRecord& plan, const PlanFile& file);

// A zone's place moved by `delta` plan units, kept on the page: the room's
// corner stays within the page grown by the room's own size.
Placement MovedBy(const Placement& p, QPointF delta, const QSizeF& pageUnits);

// The designer's box texts of a captured room: whole feet, or metres as the
// metric boxes show them.
QStringList RoomBoxTexts(const CapturedRoom& r, bool metric);

// The prompt while corners are clicked ("Click corner 2 of 6: ...").
QString CornerPrompt(int16_t shape, int clicked);

}  // namespace floorplan
