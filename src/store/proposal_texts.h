#pragma once
// The texts a contractor adds to the proposal: a cover letter, the scope of
// work, the exclusions, the terms, the date the offer is valid until, and
// the revision letter of the proposal (Rev A, B, ...).
//
// The company's texts are kept with the defaults, in the program's settings
// ("proposal.letter", "proposal.scope", "proposal.exclusions",
// "proposal.terms"); a project may hold its own in the project file's
// extension block, with its validity date and revision:
//
//   PROPOSAL rev="B" valid="2027-01-31" appendix="no" letter="Dear ..." scope="..." exclusions="..." terms="..."
//
// Each key only when it is set (appendix="no" only when the installer's
// appendix is left out). A project without any of these has no
// PROPOSAL line, so its file is as it was without them.
#include <QDate>
#include <QString>

#include "store/program_settings.h"
#include "store/store.h"

namespace store {

struct ProposalTexts {
    QString letter, scope, exclusions, terms;
    QDate validUntil;  // null: not given
    QString revision;  // "" none, else "A".."Z", "AA".."ZZ"
    // The installer's appendix (cable schedule, labour build-up, the
    // settings that reach the zones' targets) left out of the proposal.
    bool withoutAppendix = false;
    bool isEmpty() const { return *this == ProposalTexts{}; }
    bool operator==(const ProposalTexts&) const = default;
};

// The extension section's tag, and its registration (frame::RegisterCapabilities
// calls it before any project file is read; again is harmless).
extern const char* const ProposalSectionTag;  // "PROPOSAL"
void RegisterProposalTexts();

// The project's own texts (empty when it has none).
ProposalTexts ProjectProposalTexts(const ProjectRecord& prj);
// Stores them in the project (empty texts remove the section).
void SetProjectProposalTexts(ProjectRecord& prj, const ProposalTexts& t);

// The company's texts of the settings (no date, no revision), and back.
ProposalTexts DefaultProposalTexts(const ProgramSettings& s);
void StoreDefaultProposalTexts(ProgramSettings& s, const ProposalTexts& t);

// How many days a proposal is valid from its print date when the project
// sets no date of its own ("proposal.validdays", 1 to MaxValidDays; 0 when
// not set or not such a number), and back (0 removes it).
inline constexpr int MaxValidDays = 3650;
int DefaultValidDays(const ProgramSettings& s);
void SetDefaultValidDays(ProgramSettings& s, int days);

// What the proposal prints: each text the project's own where it has one,
// else the company's; the revision is the project's, the date the
// project's, else `today` + the company's days (none without either).
ProposalTexts EffectiveProposalTexts(const ProjectRecord& prj, const ProgramSettings& s, const QDate& today = QDate());

// A revision letter: one or two capital letters.
bool ValidRevision(const QString& r);
// The next one: "" → "A", "A" → "B", "Z" → "AA", "AZ" → "BA"; "ZZ" stays.
QString NextRevision(const QString& r);

// The PDF's file name the print dialog offers: "<customer> – <project> –
// Rev X.pdf"; a part that is empty is left out with its dash ("Proposal"
// when nothing names the job); characters a file name cannot hold ("/",
// control characters) become blanks, and leading dots are dropped.
QString ProposalPdfName(const QString& customer, const QString& project, const QString& revision);

} // namespace store
