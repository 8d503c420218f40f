// The Predicted Level window's speech privacy: the lines of
// acoustics::PrivacyLines for the zone shown, beside the legend, and the
// zone's screens (acoustics::SetZoneScreen) under them.
#include "acoustics/ui/level_window.h"

#include "acoustics/zone_privacy.h"
#include "acoustics/zone_screens.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"
#include "units/units.h"

namespace acoustics {

void LevelWindow::makePrivacy()
{
    LabPrivacy = platform::NewLabel(this, QString(), {3300, 2250, 3180, 2580});
    platform::SetForeColour(LabPrivacy, Qt::black);
    LabPrivacy->setWordWrap(true);
    LabPrivacy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabPrivacy->setToolTip(QStringLiteral("A talker of normal voice against the zone's masking, both seated"));

    LabScreens = platform::NewLabel(this, QString(), {3300, 4860, 3180, 270});
    platform::SetForeColour(LabScreens, Qt::black);
    TxtScreenHeight = platform::NewControl<platform::TextBox>(this, {3300, 5160, 960, 315});
    TxtScreenHeight->setToolTip(QStringLiteral("The height of the screens' top edge above the floor"));
    TxtScreenDistance = platform::NewControl<platform::TextBox>(this, {4350, 5160, 960, 315});
    TxtScreenDistance->setToolTip(QStringLiteral("The screens' distance from a talker"));
    CmdScreens = platform::NewButton(this, QStringLiteral("Set"), {5400, 5130, 1080, 375},
                                     QStringLiteral("Take the screens into the speech privacy (both boxes empty: no screens)"));
    CmdScreens->Click = [this] { screensClick(); };
    // Enter in either box sets them too
    for (platform::TextBox* box : {TxtScreenHeight, TxtScreenDistance})
        connect(box, &QLineEdit::returnPressed, this, [this] { screensClick(); });
}

void LevelWindow::showPrivacy(const store::ProjectRecord& wk, int z)
{
    const bool shown = view_.shown;
    for (QWidget* w : std::initializer_list<QWidget*>{LabPrivacy, LabScreens, TxtScreenHeight, TxtScreenDistance, CmdScreens})
        w->setVisible(shown);
    if (!shown) {
        LabPrivacy->clear();
        return;
    }
    const units::System sys = units::ProjectSystem(wk);
    const ZonePrivacy p = PredictZonePrivacy(wk, z, view_.masking);
    LabPrivacy->setText(PrivacyLines(p, sys).join(QLatin1Char('\n')));
    LabScreens->setText(QStringLiteral("Screens (%1): height, from the talker").arg(units::LengthUnit(sys)));
    // the boxes show what is stored, unless the user has typed into them
    // for this zone and not set it yet
    if (z != zone_ || !(TxtScreenHeight->isModified() || TxtScreenDistance->isModified())) {
        const auto [height, distance] = ZoneScreenTexts(ProjectScreens(wk), z, sys);
        TxtScreenHeight->setText(height);
        TxtScreenDistance->setText(distance);
    }
}

void LevelWindow::screensClick()
{
    store::ProjectRecord& wk = store::Wk();
    ZoneScreens screens = ProjectScreens(wk);
    const QString why =
        SetZoneScreen(screens, zone_, TxtScreenHeight->text(), TxtScreenDistance->text(), units::ProjectSystem(wk));
    if (!why.isEmpty()) {
        QString text = why;
        text[0] = text[0].toUpper();
        platform::Show(text + QStringLiteral(". The screens stay as they were."), QStringLiteral("Screens"),
                       platform::Buttons::Ok, platform::Icon::Exclamation);
        TxtScreenHeight->setFocus(Qt::OtherFocusReason);
        return;
    }
    StoreScreens(wk, screens);
    TxtScreenHeight->setModified(false);
    TxtScreenDistance->setModified(false);
    CmdScreens->setFocus(Qt::OtherFocusReason);
    showPrivacy(wk, zone_);
}

} // namespace acoustics
