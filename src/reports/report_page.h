#pragma once
// What the printed cost breakdowns and equipment lists share: what they read,
// the page rows that go on on further pages, and the ways a text is placed.
//
// A printout reads the cost table of the last pricing run, the record it
// priced (the edit buffer), the catalogue, the currency string and the
// client's company, and changes none of them. Its rows come from the one
// equipment walk (costing/equipment_walk.h); each printout only turns them
// into its own texts.
//
// Continuation (paper::PageRows): a list longer than the page goes on on a further page of the
// same print job, and every page starts with the page frame, the printout's
// titles and its column headings. No row is printed below RowsBottom, so
// nothing runs into the owner footer or past the border.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "costing/cost_table.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "paper/page_rows.h"
#include "reports/report_texts.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace reports {

using paper::PageRows;
using paper::RowStep;
using paper::RowsBottom;

// What a printout reads.
struct ReportSource {
    const costing::CostTable& t;
    const store::ProjectRecord& wk;
    const store::ProductCatalogue& cat;
    QString currency;  // written in front of every money total
    QString client;    // the client's company, the third title line
    QDate today;       // the print date of the page frame
};

// The System Costs window's source: the program's cost table, the edit
// buffer, the catalogue, the run's currency string, the client's company of
// the project data and today's date.
ReportSource EditBufferReport();

// ---- Page geometry, in twips ---------------------------------------------

constexpr int QtyX = 800;
constexpr int ModelX = 1400;
constexpr int NameX = 3200;
constexpr int UnitEdge = 8800;      // unit values end here
constexpr int SubEdge = 10300;      // subtotals and totals end here
constexpr int LabelEdge = UnitEdge - 1000;  // subtotal and total labels end here
constexpr int CaptionOffset = 500;  // money captions start this far before their edge
constexpr int TitleCentre = 6120;
// Where a name must end: before the unit values of a list with money
// columns, before the border otherwise. A longer name goes on on further
// lines of its row, RowStep apart, inside its column.
constexpr int NameEdgeMoney = UnitEdge - 900;
constexpr int NameEdgeText = SubEdge;

// The 84 "=" characters under the column headings.
QString HeadingRule();

// The column headings of a page: "QTY", "MODEL", "NAME" on heading2Y; with
// the money columns (moneyWord not empty) "UNIT" and " SUB-" on heading1Y
// above moneyWord and "TOTAL"; the rule on ruleY. At the current font.
void PrintColumnHeadings(platform::Printer& p, int heading1Y, int heading2Y, int ruleY, const QString& moneyWord);

// A row's texts at y: quantity, model and name from the left, the unit and
// extended values (with the money columns) ending at their edges. The name
// is printed as `nameLines` (NameLines), one under the other.
void PrintRowCells(platform::Printer& p, int y, const RowCells& c, bool money, const QStringList& nameLines);

// A text broken into lines no wider than `width` at the current font: at
// the blanks between words, inside a word only where the word alone is
// wider. Nothing is left out; "" is one empty line.
QStringList WrapText(platform::Printer& p, const QString& text, double width);
// The lines of a row's name in its column (NameEdgeMoney or NameEdgeText).
QStringList NameLines(platform::Printer& p, const QString& name, bool money);

// Text placement at the current font.
void PrintLeft(platform::Printer& p, double x, double y, const QString& text);   // nothing for ""
void PrintRight(platform::Printer& p, double edge, double y, const QString& text);  // ends at edge
// A text centred on x `centre` from y down, kept inside the page frame: too
// long for one line it is set smaller (down to 10 point) and, when
// `height` leaves room for more lines, wrapped; what still does not fit is
// shortened with "...". `height` 0: one line of the current font.
void PrintCentred(platform::Printer& p, double centre, double y, const QString& text, double height = 0);

// Runs one printout as one print job (its pages drawn by a routine that a
// proposal also calls inside its own job): `draw` gets the printer and a sink for
// the page frame's own messages. A failure while drawing stops the drawing
// and gives one "Print Error" message; the job is ended once, also then, and
// a failure to end it is reported only when nothing failed before. A failure
// the page frame has reported already (a printer that has stopped fails the
// frame and then the page alike) is not reported a second time.
std::vector<platform::Message> RunReport(
    platform::Printer& prn, const std::function<void(platform::Printer&, std::vector<platform::Message>&)>& draw);

// "<description> error occurred." under "Print Error", critical icon.
platform::Message PrintErrorMessage(const QString& description);

} // namespace reports
