#include "documents/ui/proposal_texts_editor.h"

#include <QGridLayout>

#include "platform/dates.h"

namespace documents {

ProposalTextsEditor::ProposalTextsEditor(Validity validity, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProposalTextsEditor"));
    LabText = platform::NewLabel(this, QStringLiteral("&Text:"), platform::ByLayout);
    CboText = platform::NewControl<platform::ComboBox>(this, platform::ByLayout, "CboText");
    CboText->setToolTip(QStringLiteral("The text shown in the box below"));
    for (int i = 0; i < EditedTextCount; ++i) CboText->AddItem(TextCaption(i), i);
    LabText->setBuddy(CboText);
    TxtText = platform::NewControl<QPlainTextEdit>(this, platform::ByLayout, "TxtText");
    TxtText->setTabChangesFocus(true);
    platform::SetBackColour(TxtText, Qt::white);

    const bool days = validity == Validity::Days;
    LabValid = platform::NewLabel(this, days ? QStringLiteral("&Valid for") : QStringLiteral("&Valid until"),
                                  platform::ByLayout);
    TxtValid = platform::NewControl<platform::TextBox>(this, platform::ByLayout, "TxtValid");
    platform::SetBackColour(TxtValid, Qt::white);
    TxtValid->setToolTip(days ? QStringLiteral("Days from the print date; empty: the proposal states no date")
                              : platform::DateOrderHint() + QStringLiteral(" or with the month's name; empty: the company's "
                                                                          "days from the print date"));
    LabValid->setBuddy(TxtValid);
    LabValidUnit = platform::NewLabel(
        this, days ? QStringLiteral("days from the print date") : QStringLiteral("(%1)").arg(platform::DateOrderHint()),
        platform::ByLayout);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(LabText, 0, 0);
    grid->addWidget(CboText, 0, 1, 1, 2);
    grid->addWidget(TxtText, 1, 0, 1, 4);
    grid->addWidget(LabValid, 2, 0);
    grid->addWidget(TxtValid, 2, 1);
    grid->addWidget(LabValidUnit, 2, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);

    CboText->Click = [this] {
        if (!filling_ && CboText->ListIndex() >= 0) ShowText(CboText->ListIndex());
    };
    filling_ = true;
    CboText->SetListIndex(0);
    filling_ = false;
}

void ProposalTextsEditor::keepShown() { TextAt(texts_, shown_) = TxtText->toPlainText(); }

store::ProposalTexts ProposalTextsEditor::Texts() const
{
    store::ProposalTexts t = texts_;
    TextAt(t, shown_) = TxtText->toPlainText();
    return t;
}

void ProposalTextsEditor::SetTexts(const store::ProposalTexts& t)
{
    texts_ = t;
    shown_ = 0;
    filling_ = true;
    CboText->SetListIndex(0);
    filling_ = false;
    TxtText->setPlainText(TextAt(texts_, 0));
}

void ProposalTextsEditor::ShowText(int i)
{
    if (i < 0 || i >= EditedTextCount) return;
    keepShown();
    shown_ = i;
    if (CboText->ListIndex() != i) {
        filling_ = true;
        CboText->SetListIndex(i);
        filling_ = false;
    }
    TxtText->setPlainText(TextAt(texts_, i));
}

} // namespace documents
