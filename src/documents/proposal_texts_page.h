#pragma once
// The pages of the contractor's own texts in the proposal, after the cover:
// the cover letter, then "SCOPE OF WORK", "EXCLUSIONS" and "TERMS AND
// CONDITIONS" with their texts, and the validity date; each text wrapped
// inside the page frame, continued on a new framed page when the page is
// full. A text that is empty is left out with its heading.
#include <QDate>
#include <vector>

#include "platform/message.h"
#include "platform/printer.h"
#include "store/proposal_texts.h"

namespace store {
struct ProjectRecord;
} // namespace store

namespace documents {

// The PDF's name the save dialog offers: "<customer> – <project> – Rev X.pdf"
// (store::ProposalPdfName; a project described only as "UNK" has no name).
QString ProposalPdfName(const store::ProjectRecord& prj, const QString& revision);
// The file the proposal is written to from the dialog's answer: "" when it
// was cancelled (blank); a relative name in `folder`; ".pdf" added when the
// name has no extension.
QString ProposalPdfTarget(const QString& chosen, const QString& folder);

// Whether the texts give the proposal any page of their own.
bool HasTextPages(const store::ProposalTexts& t);

// "This proposal is valid until 31 January 2027."
QString ValidityLine(const QDate& until);

// Draws the pages from a new page already begun; the page frames' messages
// go to frameMessages.
void DrawTextPages(platform::Printer& p, const store::ProposalTexts& t, const store::ProjectRecord& prj,
                   const QString& fileName, const QDate& today, std::vector<platform::Message>& frameMessages);

// Where the texts stand: inside the frame, clear of the date line at the top
// and of the footer at the bottom.
constexpr double TextLeft = 700, TextRight = 10800, TextTop = 1500, TextBottom = 14500;

} // namespace documents
