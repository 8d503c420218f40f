#include "store/proposal_texts.h"

#include <QRegularExpression>

#include "store/project_extension.h"

namespace store {

const char* const ProposalSectionTag = "PROPOSAL";

namespace {

struct TextKey {
    const char* key;
    QString ProposalTexts::*member;
};
const TextKey TextKeys[] = {{"letter", &ProposalTexts::letter},
                            {"scope", &ProposalTexts::scope},
                            {"exclusions", &ProposalTexts::exclusions},
                            {"terms", &ProposalTexts::terms}};

ProposalTexts readSection(const std::vector<ext::Item>& items)
{
    if (items.size() != 1 || items.front().tag() != ProposalSectionTag)
        throw ext::ItemError(QStringLiteral("a project has one PROPOSAL line"),
                             items.empty() ? 0 : items.back().line());
    const ext::Item& it = items.front();
    ProposalTexts t;
    for (const TextKey& k : TextKeys)
        if (it.has(k.key)) t.*k.member = it.text(k.key);
    if (it.has("rev")) {
        t.revision = it.text("rev");
        if (!ValidRevision(t.revision))
            throw ext::ItemError(QStringLiteral("the revision \"%1\" is not one or two capital letters").arg(t.revision),
                                 it.line());
    }
    if (it.has("valid")) {
        t.validUntil = QDate::fromString(it.text("valid"), Qt::ISODate);
        if (!t.validUntil.isValid())
            throw ext::ItemError(QStringLiteral("the validity date is not a date (yyyy-mm-dd)"), it.line());
    }
    if (it.has("appendix")) {
        const QString a = it.text("appendix");
        if (a != QLatin1String("no") && a != QLatin1String("yes"))
            throw ext::ItemError(QStringLiteral("the appendix is \"%1\", not yes or no").arg(a), it.line());
        t.withoutAppendix = a == QLatin1String("no");
    }
    return t;
}

std::vector<ext::Item> writeSection(const ProposalTexts& t)
{
    if (t.isEmpty()) return {};
    ext::Item it(ProposalSectionTag);
    if (!t.revision.isEmpty()) it.set("rev", t.revision);
    if (t.validUntil.isValid()) it.set("valid", t.validUntil.toString(Qt::ISODate));
    if (t.withoutAppendix) it.set("appendix", QStringLiteral("no"));
    for (const TextKey& k : TextKeys)
        if (!(t.*k.member).isEmpty()) it.set(k.key, t.*k.member);
    return {it};
}

QString settingsKey(const TextKey& k) { return QStringLiteral("proposal.") + QString::fromLatin1(k.key); }

} // namespace

void RegisterProposalTexts() { ext::RegisterSection<ProposalTexts>(ProposalSectionTag, &readSection, &writeSection); }

ProposalTexts ProjectProposalTexts(const ProjectRecord& prj)
{
    const ProposalTexts* t = prj.Extensions.find<ProposalTexts>(ProposalSectionTag);
    return t ? *t : ProposalTexts{};
}

void SetProjectProposalTexts(ProjectRecord& prj, const ProposalTexts& t)
{
    if (t.isEmpty()) {
        prj.Extensions.erase(ProposalSectionTag);
        return;
    }
    prj.Extensions.put(ProposalSectionTag, t);
}

ProposalTexts DefaultProposalTexts(const ProgramSettings& s)
{
    ProposalTexts t;
    for (const TextKey& k : TextKeys) t.*k.member = s.Text(settingsKey(k));
    return t;
}

void StoreDefaultProposalTexts(ProgramSettings& s, const ProposalTexts& t)
{
    for (const TextKey& k : TextKeys) {
        if ((t.*k.member).isEmpty()) s.Remove(settingsKey(k));
        else s.Set(settingsKey(k), t.*k.member);
    }
}

namespace {
const QString ValidDaysKey = QStringLiteral("proposal.validdays");
}

int DefaultValidDays(const ProgramSettings& s)
{
    bool ok = false;
    const int days = s.Text(ValidDaysKey).trimmed().toInt(&ok);
    return ok && days >= 1 && days <= MaxValidDays ? days : 0;
}

void SetDefaultValidDays(ProgramSettings& s, int days)
{
    if (days >= 1 && days <= MaxValidDays) s.Set(ValidDaysKey, QString::number(days));
    else s.Remove(ValidDaysKey);
}

ProposalTexts EffectiveProposalTexts(const ProjectRecord& prj, const ProgramSettings& s, const QDate& today)
{
    ProposalTexts t = ProjectProposalTexts(prj);
    const ProposalTexts d = DefaultProposalTexts(s);
    for (const TextKey& k : TextKeys)
        if ((t.*k.member).trimmed().isEmpty()) t.*k.member = d.*k.member;
    if (!t.validUntil.isValid() && today.isValid())
        if (const int days = DefaultValidDays(s); days > 0) t.validUntil = today.addDays(days);
    return t;
}

bool ValidRevision(const QString& r)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{1,2}$"));
    return re.match(r).hasMatch();
}

QString NextRevision(const QString& r)
{
    if (r.isEmpty() || !ValidRevision(r)) return QStringLiteral("A");
    if (r == QLatin1String("ZZ")) return r;
    QString n = r;
    int i = int(n.size()) - 1;
    while (i >= 0 && n[i] == QLatin1Char('Z')) n[i--] = QLatin1Char('A');
    if (i < 0) return QStringLiteral("A") + n;
    n[i] = QChar(n[i].unicode() + 1);
    return n;
}

QString ProposalPdfName(const QString& customer, const QString& project, const QString& revision)
{
    auto clean = [](QString s) {
        for (QChar& c : s)
            // a folder's separator, a control and what other file systems refuse
            // in a name ("Level 2: Offices" on a memory stick) become blanks
            if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
                c = QLatin1Char(' ');
        s = s.simplified();
        while (s.startsWith(QLatin1Char('.'))) s = s.mid(1).trimmed();
        return s;
    };
    QStringList parts;
    for (const QString& p : {clean(customer), clean(project)})
        if (!p.isEmpty()) parts << p;
    if (parts.isEmpty()) parts << QStringLiteral("Proposal");
    if (ValidRevision(revision)) parts << QStringLiteral("Rev ") + revision;
    // A name no file system takes (255 bytes) is cut, keeping the revision.
    QString name = parts.join(QStringLiteral(" – "));
    while (name.toUtf8().size() > 250) {
        parts[0].chop(1);
        name = parts.join(QStringLiteral(" – "));
        if (parts[0].isEmpty()) break;
    }
    return name + QStringLiteral(".pdf");
}

} // namespace store
