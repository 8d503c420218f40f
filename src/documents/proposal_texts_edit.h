#pragma once
// Editing the proposal's texts: the company's in Default Data (the
// "Proposal" tab, kept in the program's settings) and a project's own in
// the Proposal Texts window (kept in the project, store/proposal_texts.h).
// The windows show the four texts one at a time (TextCaption), the
// validity and, for a project, the revision letter; these rules read what
// was typed and say what is kept.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/message.h"
#include "store/proposal_texts.h"

namespace documents {

// The texts in the windows' order: 0 the cover letter, 1 the scope of work,
// 2 the exclusions, 3 the terms.
inline constexpr int EditedTextCount = 4;
QString TextCaption(int i);
QString& TextAt(store::ProposalTexts& t, int i);
const QString& TextAt(const store::ProposalTexts& t, int i);

// The validity of the company's proposals: a number of days ("" none).
// nullopt and *why when it is no whole number from 1 to MaxValidDays.
std::optional<int> ParseValidDays(const QString& text, platform::Message* why);
QString ValidDaysText(int days);
// A project's validity date as typed, in the locale's order or with the
// month's name ("" none). A date that can be read two ways is put to `ask`
// (platform::DateQuestion); without `ask` the locale's reading holds. nullopt
// and *why when it is no date; nullopt and an empty *why when the question
// was cancelled.
std::optional<QDate> ParseValidDate(const QString& text, platform::Message* why,
                                    const std::function<platform::Answer(const platform::Message&)>& ask = {});
// The date as the box shows it ("5 Jan 2027" under a day-first locale).
QString ValidDateText(const QDate& d);

// The revision letters a project may take: "" (none), then "A" to "Z";
// a stored two-letter revision is offered too, after "Z".
QStringList RevisionChoices(const QString& stored);

// The company's texts as the Default Data tab shows them.
store::ProposalTexts CompanyTexts(const store::ProgramSettings& s);

// What a project's window starts with: each text the project's own, else
// the company's; the project's date and revision.
store::ProposalTexts ProjectWindowTexts(const store::ProjectRecord& prj, const store::ProgramSettings& s);
// What the project keeps of the window's texts: a text equal to the
// company's (blanks at the ends aside) is not kept, so the project follows
// the company's texts there (and a project whose texts all follow them,
// without date or revision, has no PROPOSAL line at all).
store::ProposalTexts ProjectTextsToKeep(const store::ProposalTexts& shown, const store::ProposalTexts& company);

} // namespace documents
