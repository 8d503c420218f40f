#pragma once
// The proposal's project summary, the client's first page after the cover
// (and the letter): what the client buys - the zones, the speakers, the
// price - and the level each zone is tuned to (its target), in a table of
// the zones that flows onto further pages when it needs them.
//
// Also the divider that opens the installer's appendix (the cable schedule,
// the labour build-up and the settings that reach the zones' targets),
// which a contractor may leave out of the client's copy.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "documents/document.h"
#include "store/store.h"

namespace documents {

struct SummaryZone {
    int zone = 0;
    QString name;
    int speakers = 0;
    QString tunedTo;  // "45.0 dBA", "paging", or "set on site" without a target
};

struct ProjectSummary {
    int zones = 0;     // zones with speakers
    int speakers = 0;  // their speakers
    int64_t baseCents = 0;
    int64_t contractCents = 0;  // with the alternates that count (= base without any)
    std::vector<SummaryZone> rows;
};

// The summary of the priced edit buffer `wk` (its zones, speakers and
// targets) at the base total `baseCents`.
ProjectSummary ProjectSummaryOf(const store::ProjectRecord& wk, int64_t baseCents);

// The lines that state what is bought: "Sound masking for 30 zones with
// 855 speakers.", the price, and what the levels are.
QStringList ProjectSummaryLines(const ProjectSummary& s);

// The section: the heading, the lines and the table of the zones.
DocumentSection ProjectSummarySection(const ProjectSummary& s, const paper::PageFrameSource& frame);

// The appendix's divider page: its heading, what it holds (`holds`, the
// titles of its sections) and whom it is for.
DocumentSection AppendixDividerSection(const QStringList& holds, const paper::PageFrameSource& frame);
QString AppendixTitle();  // "Appendix: Installer Detail"

} // namespace documents
