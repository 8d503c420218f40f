// Default Data, the "Paper" tab: the paper every printout is laid out for.
// The choice is kept in the program's settings (not in the defaults files)
// and is put in force on the printers when Done saves it.
#include "frame/ui/default_data_window.h"

#include "floorplan/plan_underlay.h"
#include "paper/paper_choice.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "store/program_settings.h"

namespace frame {

namespace {

using platform::PaperSize;

// Option 0 leaves the paper to the default printer; 1 Letter, 2 A4.
std::optional<PaperSize> PaperOfOption(int i)
{
    switch (i) {
    case 1: return PaperSize::Letter;
    case 2: return PaperSize::A4;
    default: return std::nullopt;
    }
}

platform::CheckBox* planUnderBox(const QWidget* w)
{
    return w->findChild<platform::CheckBox*>(QStringLiteral("ChkPlanUnder"));
}

int OptionOfPaper(std::optional<PaperSize> p)
{
    if (!p) return 0;
    return *p == PaperSize::A4 ? 2 : 1;
}

} // namespace

void DefaultDataWindow::buildPaperTab(QWidget* page)
{
    FramPaper = platform::NewCaptioned<platform::Frame>(page, QStringLiteral("Paper of the Printouts"),
                                                        {120, 120, 5400, 1440}, "FramPaper");
    const QString captions[3] = {QStringLiteral("The default printer's paper"), QStringLiteral("US Letter"),
                                 QStringLiteral("A4")};
    for (int i = 0; i <= 2; ++i) {
        auto* opt = OptPaper.set(
            i, platform::NewCaptioned<platform::OptionButton>(FramPaper, captions[i], {240, 300 + 330 * i, 5000, 300}));
        opt->setObjectName(QStringLiteral("OptPaper%1").arg(i));
    }
    // the floor plan under the printed array plans (found by its name: the
    // window's other controls are members, this one lives on the tab alone)
    platform::NewCheckBox(page, QStringLiteral("Print the floor plan under the array plans"), {240, 1680, 5280, 300},
                          "ChkPlanUnder");
}

void DefaultDataWindow::showPaper()
{
    const int chosen = OptionOfPaper(paper::SettingsPaper());
    for (int i = 0; i <= 2; ++i)
        if (i != chosen) OptPaper[i].setValue(false);
    OptPaper[chosen].setValue(true);
    planUnderBox(this)->setValue(floorplan::PrintedUnderlayOn() ? 1 : 0);
}

void DefaultDataWindow::paperTabShown()
{
    for (int i = 0; i <= 2; ++i)
        if (OptPaper[i].value()) OptPaper[i].setFocus(Qt::TabFocusReason);
    LabNote->setText(QStringLiteral("Choose the paper every printout is laid out for."));
}

bool DefaultDataWindow::savePaper()
{
    std::optional<PaperSize> chosen;
    for (int i = 0; i <= 2; ++i)
        if (OptPaper[i].value()) chosen = PaperOfOption(i);
    const bool under = planUnderBox(this)->value() != 0;
    if (chosen == paper::SettingsPaper() && under == floorplan::PrintedUnderlayOn()) {
        platform::SetPaperChoice(chosen);
        return true;
    }
    const QString key = QString::fromLatin1(paper::PaperSettingKey);
    const bool had = store::Settings().Has(key);
    const QString before = store::Settings().Text(key);
    const bool underBefore = floorplan::PrintedUnderlayOn();
    paper::SetSettingsPaper(chosen);
    floorplan::SetPrintedUnderlayOn(under);
    QString reason;
    if (!store::Settings().Save(&reason)) {
        // the choices held as they were on disk; the window stays with the user's options
        if (had) store::Settings().Set(key, before);
        else store::Settings().Remove(key);
        floorplan::SetPrintedUnderlayOn(underBefore);
        platform::Show(QStringLiteral("The paper choice could not be saved: %1").arg(reason),
                       QStringLiteral("Default Data"), platform::Buttons::Ok, platform::Icon::Exclamation);
        SSTab1->setCurrentIndex(4);
        return false;
    }
    platform::SetPaperChoice(chosen);
    return true;
}

} // namespace frame
