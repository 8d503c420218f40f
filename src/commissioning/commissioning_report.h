// The Commissioning Report: per zone the test locations of a round with
// their levels, deviations, pass or fail, speech privacy and chart, the
// corrections per zone and channel, and a sign-off block; every page in the
// report frame with "Page n of N", bookmarks per zone and location.
#pragma once

#include "commissioning/commissioning.h"
#include "documents/document.h"
#include "platform/message.h"
#include "platform/printer.h"

#include <QDate>

#include <vector>

namespace store {
struct ProjectRecord;
} // namespace store

namespace commissioning {

inline const QString ReportTitle = QStringLiteral("Commissioning Report");

// Prints the report of `round` as one print job on prn; the messages of a
// failure (none when it printed).
std::vector<platform::Message> PrintCommissioningReport(platform::Printer& prn, const Commissioning& c,
                                                        const store::ProjectRecord& project, const QString& fileName,
                                                        int round, const QDate& today = QDate::currentDate());

// The PDF file name the report of `round` is offered under, as the
// proposal's is: "Harbor Offices – Level 2 – Commissioning Round 2.pdf"
// (store::ProposalPdfName's cleaning: no folder separator or colon).
QString ReportPdfName(const store::ProjectRecord& project, int round);
// The file a name chosen in the save dialog stands for: a relative name in
// `folder`, ".pdf" added when it has no extension ("" for a blank name).
QString ReportPdfTarget(const QString& chosen, const QString& folder);

// The report as the document engine prints it: one flowing section of the
// title, the corrections, each zone's locations and the sign-off.
documents::Document CommissioningDocument(const Commissioning& c, const store::ProjectRecord& project,
                                         const QString& fileName, int round, const QDate& today);

} // namespace commissioning
