#include "documents/proposal_texts_page.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "platform/pdf_target.h"
#include "paper/page_frame.h"
#include "platform/dates.h"
#include "platform/text_fit.h"
#include "store/store.h"

namespace documents {

QString ProposalPdfName(const store::ProjectRecord& prj, const QString& revision)
{
    const QString project = prj.ClientData[8].simplified();
    return store::ProposalPdfName(prj.ClientData[1], project == QLatin1String("UNK") ? QString() : project, revision);
}

QString ProposalPdfTarget(const QString& chosen, const QString& folder)
{
    return platform::PdfTargetPath(chosen, folder);
}

bool HasTextPages(const store::ProposalTexts& t)
{
    return !(t.letter.trimmed().isEmpty() && t.scope.trimmed().isEmpty() && t.exclusions.trimmed().isEmpty() &&
             t.terms.trimmed().isEmpty() && !t.validUntil.isValid());
}

QString ValidityLine(const QDate& until)
{
    return QStringLiteral("This proposal is valid until ") +
           platform::DateTextFull(until) + QStringLiteral(".");
}

namespace {

class TextFlow {
public:
    TextFlow(platform::Printer& p, const store::ProjectRecord& prj, const QString& fileName, const QDate& today,
             std::vector<platform::Message>& messages)
        : p_(p), prj_(prj), fileName_(fileName), today_(today), messages_(messages)
    {
        frame();
    }
    // A heading kept on one page with the first line after it.
    void heading(const QString& text)
    {
        p_.SetFontBold(true);
        p_.SetFontSize(12);
        const double h = p_.TextHeight(text);
        p_.SetFontSize(11);
        const double next = p_.TextHeight(QStringLiteral("X"));
        p_.SetFontSize(12);
        if (y_ + h + next > TextBottom) newPage();
        y_ += gap_;
        line(platform::ElideToWidth(p_, text, TextRight - TextLeft));
        p_.SetFontBold(false);
    }
    // A text in paragraphs: each line of it wrapped to the frame's width.
    void paragraphs(const QString& text)
    {
        p_.SetFontBold(false);
        p_.SetFontSize(11);
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        for (const QString& para : t.split(QLatin1Char('\n'))) {
            if (para.trimmed().isEmpty()) {
                y_ += p_.TextHeight(QStringLiteral("X"));
                continue;
            }
            for (const QString& l : platform::WrapToWidth(p_, para.trimmed(), TextRight - TextLeft)) line(l);
        }
        gap_ = 240;
    }

private:
    void frame()
    {
        if (auto m = paper::PrintPageFrame(p_, prj_, fileName_, today_)) messages_.push_back(*m);
        y_ = TextTop;
        gap_ = 0;
    }
    void newPage()
    {
        p_.NewPage();
        // the frame sets its own fonts: the text's come back after it
        const double size = p_.FontSize();
        const bool bold = p_.FontBold();
        frame();
        p_.SetFontName(QStringLiteral("Times New Roman"));
        p_.SetFontSize(size);
        p_.SetFontBold(bold);
    }
    void line(const QString& text)
    {
        const double h = p_.TextHeight(text);
        if (y_ + h > TextBottom) newPage();
        p_.PrintAt(TextLeft, y_, text);
        y_ += h;
    }

    platform::Printer& p_;
    const store::ProjectRecord& prj_;
    QString fileName_;
    QDate today_;
    std::vector<platform::Message>& messages_;
    double y_ = TextTop;
    double gap_ = 0;
};

} // namespace

void DrawTextPages(platform::Printer& p, const store::ProposalTexts& t, const store::ProjectRecord& prj,
                   const QString& fileName, const QDate& today, std::vector<platform::Message>& frameMessages)
{
    p.SetOrientation(platform::PrinterOrientation::Portrait);
    TextFlow flow(p, prj, fileName, today, frameMessages);
    p.SetFontName(QStringLiteral("Times New Roman"));
    if (!t.letter.trimmed().isEmpty()) flow.paragraphs(t.letter);
    const std::pair<const char*, const QString*> sections[] = {
        {"SCOPE OF WORK", &t.scope}, {"EXCLUSIONS", &t.exclusions}, {"TERMS AND CONDITIONS", &t.terms}};
    for (const auto& [title, text] : sections) {
        if (text->trimmed().isEmpty()) continue;
        flow.heading(QString::fromLatin1(title));
        flow.paragraphs(*text);
    }
    if (t.validUntil.isValid()) {
        flow.heading(QStringLiteral("VALIDITY"));
        flow.paragraphs(ValidityLine(t.validUntil));
    }
}

} // namespace documents
