#include "documents/proposal_texts_edit.h"

#include <stdexcept>

#include "platform/dates.h"
#include "platform/numbers.h"

namespace documents {

namespace {

platform::Message Problem(const QString& text)
{
    return platform::Message{text, QStringLiteral("Proposal Texts"), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

} // namespace

QString TextCaption(int i)
{
    switch (i) {
    case 0: return QStringLiteral("Cover Letter");
    case 1: return QStringLiteral("Scope of Work");
    case 2: return QStringLiteral("Exclusions");
    case 3: return QStringLiteral("Terms and Conditions");
    default: return {};
    }
}

QString& TextAt(store::ProposalTexts& t, int i)
{
    switch (i) {
    case 0: return t.letter;
    case 1: return t.scope;
    case 2: return t.exclusions;
    case 3: return t.terms;
    default: throw std::out_of_range("proposal text index");
    }
}

const QString& TextAt(const store::ProposalTexts& t, int i) { return TextAt(const_cast<store::ProposalTexts&>(t), i); }

std::optional<int> ParseValidDays(const QString& text, platform::Message* why)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int days = t.toInt(&ok);
    if (ok && days >= 1 && days <= store::MaxValidDays) return days;
    if (why)
        *why = Problem(QStringLiteral("The proposal's validity must be a whole number of days from 1 to %1, "
                                      "or left empty when the proposal states none.")
                           .arg(store::MaxValidDays));
    return std::nullopt;
}

QString ValidDaysText(int days) { return days > 0 ? QString::number(days) : QString(); }

std::optional<QDate> ParseValidDate(const QString& text, platform::Message* why,
                                    const std::function<platform::Answer(const platform::Message&)>& ask)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    bool cancelled = false;
    const QDate d = platform::ReadDateAsking(t, ask, &cancelled);
    if (d.isValid() && d.year() >= 1900 && d.year() <= 9999) return d;
    if (why && cancelled) *why = platform::Message{};
    else if (why)
        *why = Problem(QStringLiteral("\"%1\" is not a date. Type the date the proposal is valid until as "
                                      "%2 (for example %3), or leave it empty.")
                           .arg(t, platform::DateOrderHint(), platform::DateBoxText(QDate(2027, 1, 31))));
    return std::nullopt;
}

QString ValidDateText(const QDate& d) { return platform::DateBoxText(d); }

QStringList RevisionChoices(const QString& stored)
{
    QStringList out{QString()};
    for (char c = 'A'; c <= 'Z'; ++c) out << QString(QLatin1Char(c));
    if (store::ValidRevision(stored) && !out.contains(stored)) out << stored;
    return out;
}

store::ProposalTexts CompanyTexts(const store::ProgramSettings& s) { return store::DefaultProposalTexts(s); }

store::ProposalTexts ProjectWindowTexts(const store::ProjectRecord& prj, const store::ProgramSettings& s)
{
    return store::EffectiveProposalTexts(prj, s);
}

store::ProposalTexts ProjectTextsToKeep(const store::ProposalTexts& shown, const store::ProposalTexts& company)
{
    store::ProposalTexts keep = shown;
    for (int i = 0; i < EditedTextCount; ++i)
        if (TextAt(shown, i).trimmed() == TextAt(company, i).trimmed()) TextAt(keep, i).clear();
    return keep;
}

} // namespace documents
