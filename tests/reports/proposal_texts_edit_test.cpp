// The rules behind the proposal texts' windows: the validity typed as days
// or as a date, the revisions offered, what a project keeps of the texts
// shown, and the company's days turned into the printed date.
#include <gtest/gtest.h>

#include "documents/proposal_texts_edit.h"
#include "store/program_settings.h"

namespace {

TEST(ProposalTextsEdit, ValidityAsDaysOrDate)
{
    struct Days {
        const char* text;
        std::optional<int> days;
    } days[] = {{"", 0}, {" 30 ", 30}, {"1", 1}, {"3650", 3650}, {"0", std::nullopt},
                {"3651", std::nullopt}, {"-5", std::nullopt}, {"thirty", std::nullopt}, {"2.5", std::nullopt}};
    for (const Days& d : days) {
        platform::Message why;
        EXPECT_EQ(documents::ParseValidDays(d.text, &why), d.days) << d.text;
        EXPECT_EQ(why.text.isEmpty(), d.days.has_value()) << d.text;
    }
    struct Date {
        const char* text;
        std::optional<QDate> date;
    } dates[] = {{"", QDate()},           {"1/31/2027", QDate(2027, 1, 31)}, {"12/15/2026", QDate(2026, 12, 15)},
                 {"31/31/2027", std::nullopt}, {"2/30/2027", std::nullopt}, {"soon", std::nullopt}};
    for (const Date& d : dates) {
        platform::Message why;
        EXPECT_EQ(documents::ParseValidDate(d.text, &why), d.date) << d.text;
        if (!d.date) {
            EXPECT_TRUE(why.text.contains(QString(d.text))) << why.text.toStdString();
        }
    }
    EXPECT_EQ(documents::ValidDateText(QDate(2027, 1, 31)), "Jan 31 2027");  // the month named: never misread
}

TEST(ProposalTextsEdit, RevisionsOfferedAndTheTextsAProjectKeeps)
{
    const QStringList plain = documents::RevisionChoices("");
    ASSERT_EQ(plain.size(), 27);
    EXPECT_EQ(plain.first(), "");
    EXPECT_EQ(plain.last(), "Z");
    EXPECT_EQ(documents::RevisionChoices("B"), plain);
    EXPECT_EQ(documents::RevisionChoices("AB").last(), "AB") << "a stored two-letter revision stays choosable";
    EXPECT_EQ(documents::RevisionChoices("b1"), plain);

    store::ProposalTexts company;
    company.letter = "Dear client,";
    company.terms = "Net 30 days.";
    store::ProposalTexts shown = company;
    shown.letter = "Dear client, \n";  // blanks at the ends aside, the company's
    shown.scope = "Supply and install.";
    shown.revision = "C";
    shown.validUntil = QDate(2027, 1, 31);
    const store::ProposalTexts kept = documents::ProjectTextsToKeep(shown, company);
    EXPECT_EQ(kept.letter, "");
    EXPECT_EQ(kept.terms, "");
    EXPECT_EQ(kept.scope, "Supply and install.");
    EXPECT_EQ(kept.revision, "C");
    EXPECT_EQ(kept.validUntil, QDate(2027, 1, 31));
    EXPECT_TRUE(documents::ProjectTextsToKeep(company, company).isEmpty()) << "no PROPOSAL line at all";
}

TEST(ProposalTextsEdit, TheCompanysDaysGiveTheDateOfAProjectWithoutOne)
{
    store::ProgramSettings s;
    store::SetDefaultValidDays(s, 30);
    EXPECT_EQ(store::DefaultValidDays(s), 30);
    store::ProjectRecord prj;
    const QDate today(2026, 12, 3);
    EXPECT_EQ(store::EffectiveProposalTexts(prj, s, today).validUntil, QDate(2027, 1, 2));
    EXPECT_FALSE(store::EffectiveProposalTexts(prj, s).validUntil.isValid()) << "no print date, no date";
    store::ProposalTexts own;
    own.validUntil = QDate(2026, 12, 24);
    store::SetProjectProposalTexts(prj, own);
    EXPECT_EQ(store::EffectiveProposalTexts(prj, s, today).validUntil, QDate(2026, 12, 24)) << "the project's own";
    store::SetDefaultValidDays(s, 0);
    EXPECT_FALSE(s.Has("proposal.validdays"));
    s.Set("proposal.validdays", "99999");
    EXPECT_EQ(store::DefaultValidDays(s), 0) << "a hand-edited value out of range is none";
}

} // namespace
