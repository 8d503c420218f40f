#pragma once
// The agreement window shown, modal, at every start before the product
// catalogue is read: the end-user agreement, the program's title and
// edition, a note on what the program works with, and the price-list
// warning (over the window, once it has painted). "I Accept" (or Enter, or
// the close box) goes on with the start; EXIT ends the program. Its check
// box silences the price-list warning for good and rewrites the defaults
// file at once. Its texts and rules: frame/agreement_rules.h.
#include <QString>
#include <optional>

#include "frame/agreement_rules.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace frame {

class AgreementWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 8200;
    static constexpr int HeightTw = 5100;

    AgreementWindow();

    // The price list's term date is read from the catalogue in
    // `catalogueFolder` once the window has painted, just before its warning
    // (agreement::LatePriceListWarning); without it the warning goes by the
    // term date already known. Call it before the window is shown.
    void TermDateLater(const QString& catalogueFolder);
    // True once the window has painted and its price-list warning was given
    // or found not needed.
    bool WarningChecked() const { return warningChecked_; }

    platform::Label* LabAgree = nullptr;
    platform::ComboBox* ComboCopy = nullptr;
    platform::Label* Label5 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::CheckBox* ChkPastDate = nullptr;
    platform::CommandButton* CmdAccept = nullptr;
    platform::CommandButton* CmdExit = nullptr;
    platform::CommandButton* CmdPrt = nullptr;
    platform::Label* LabNote = nullptr;

protected:
    void onActivate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void warnAfterPaint();

    std::optional<QString> termFolder_;
    bool warningChecked_ = false;
};

} // namespace frame
