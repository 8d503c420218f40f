// Default Data: the units a new project starts in (kept in the program's
// settings, not in the fixed defaults files).
#include "frame/ui/default_data_window.h"
#include "platform/ui/dialogs.h"
#include "store/program_settings.h"
#include "units/units.h"

namespace frame {

void DefaultDataWindow::buildUnitsTab(QWidget* page)
{
    FramUnits = platform::NewCaptioned<platform::Frame>(page, QStringLiteral("Units of New Projects"),
                                                        {120, 120, 3840, 1080}, "FramUnits");
    const char* captions[2] = {"Imperial (feet)", "Metric (metres)"};
    for (int i = 1; i <= 2; ++i) {
        auto* opt = OptUnits.set(
            i, platform::NewCaptioned<platform::OptionButton>(FramUnits, QString::fromLatin1(captions[i - 1]),
                                                              {240, 300 + 330 * (i - 1), 3400, 300}));
        opt->setObjectName(QStringLiteral("OptUnits%1").arg(i));
        platform::SetForeColour(opt, Qt::black);
        // the labels and the wire boxes of the other tabs follow the choice at once
        opt->Click = [this] {
            if (!FormReady) return;
            setDefaultLabels();
            showUnitBoxes();
        };
    }
    FramUnits->setTitleColour(QColor(0, 0, 255));
}

void DefaultDataWindow::showUnitsDefault()
{
    const bool metric = units::DefaultSystem() == units::System::Metric;
    OptUnits[1].setValue(!metric);
    OptUnits[2].setValue(metric);
}

bool DefaultDataWindow::saveUnitsDefault()
{
    const units::System chosen = OptUnits[2].value() ? units::System::Metric : units::System::Imperial;
    if (chosen == units::DefaultSystem()) return true;
    units::SetDefaultSystem(chosen);
    QString reason;
    if (store::Settings().Save(&reason)) return true;
    platform::Show(platform::Message{QStringLiteral("The units of new projects could not be saved: ") + reason,
                                     QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information});
    return false;
}

} // namespace frame
