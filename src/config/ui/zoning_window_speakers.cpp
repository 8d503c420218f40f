// The zoning window's speaker choice: the low-profile box, the speaker list
// of a zone and the "Zone Descriptors" panel.
#include "config/speaker_models.h"
#include "config/ui/zoning_window.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/store.h"
#include "platform/key_codes.h"

namespace config {

using platform::NumText;
namespace zn = config::zoning;

void ZoningWindow::buildSpeakerPanels()
{
    using namespace platform;
    FramSpkr = platform::NewCaptioned<Frame>(this, QStringLiteral("Speaker Choice"), {0, 135, 5400, 1590});
    FramSpkr->setAutoFillBackground(true);  // it covers the controls below it
    ListSpkr = platform::NewControl<ListBox>(FramSpkr, {120, 360, 4875, 1035});
    ListSpkr->Click = [this] { speakerListClick(); };
    FramSpkr->Click = [this] { FramSpkr->hide(); };
    FramSpkr->hide();

    FramName = platform::NewCaptioned<Frame>(this, QStringLiteral("Zone Descriptors"), {1740, 300, 7455, 5835});
    FramName->setToolTip(QStringLiteral("Add a description for each zone"));
    FramName->setAutoFillBackground(true);  // it covers the zone grid
    for (int i = 1; i <= 30; ++i) {
        const int shift = i <= 15 ? 0 : 3600;
        const int top = 300 + 360 * ((i - 1) % 15);
        auto* lab = Label1.set(i, platform::NewLabel(FramName, QString::number(i), {120 + shift, top, 375, 300}));
        lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = TxtName.set(i, platform::NewControl<TextBox>(FramName, {540 + shift, top, 3075, 360}));
        box->setText(QStringLiteral(" "));
        box->GotFocus = [this, i] { setNote(QStringLiteral("Enter a descriptor for Zone") + NumText(i) + "."); };
        box->KeyDown = [this, i](int& key, int) { descriptorKeyDown(i, key); };
        box->KeyPress = [this, i](int& key) { descriptorKeyPress(i, key); };
        box->LostFocus = [this, i] { zn::SetZoneDescriptor(store::Wk(), i, TxtName[i].text()); };
    }
    FramName->hide();
}

// ---------------------------------------------------------------------------
// Low-profile box

void ZoningWindow::lowProfileClick(int z)
{
    if (!FormReady) return;
    store::St().Handoff.CurZone = static_cast<int16_t>(z);
    store::ProjectRecord& wk = store::Wk();
    if (!zn::LowProfileAllowed(wk, z)) {
        FormReady = false;
        ChkNr[z].setValue(0);
        FormReady = true;
        return;
    }
    setNote(zn::ApplyLowProfile(wk, Memory, z, ChkNr[z].value() == 1));
    LabSType[z].setText(zn::SpeakerModelCode(store::Cat(), wk.ZoneSpkrModel[z]));
}

// ---------------------------------------------------------------------------
// Speaker list

void ZoningWindow::openSpeakerList(int z)
{
    store::St().Handoff.CurZone = static_cast<int16_t>(z);
    if (store::Wk().ZoneChan[z] == 0) {
        platform::Show(QStringLiteral("Enter the channel assignment before entering the speaker type."),
                       QStringLiteral("Error"), platform::Buttons::Ok, platform::Icon::Information);
        TxtWatt[z].setFocus(Qt::OtherFocusReason);
        return;
    }
    FormReady = false;
    ListZone = static_cast<int16_t>(z);
    fillSpeakerList();
    // A second click while the list is open keeps the note saved the first time.
    if (!FramSpkr->isVisible()) SavedNote = note();
    setNote(QStringLiteral("Choose the speaker for Zone") + NumText(z) + ".");
    platform::PlaceTw(FramSpkr, 0, 135, 5400, 1590);
    FramSpkr->setTitle(QStringLiteral("Speaker type for Zone") + NumText(z) + ".");
    FramSpkr->show();
    FramSpkr->raise();
    FormReady = true;
}

void ZoningWindow::fillSpeakerList()
{
    ListSpkr->Clear();
    const store::ProjectRecord& wk = store::Wk();
    const int z = store::St().Handoff.CurZone;
    for (const QString& item : zn::SpeakerListItems(store::Cat(), zn::ChannelFunction(wk, wk.ZoneChan[z]))) ListSpkr->AddItem(item);
}

void ZoningWindow::speakerListClick()
{
    if (!FormReady) return;
    const int k = ListSpkr->ListIndex();
    if (k < 0) return;
    store::ProjectRecord& wk = store::Wk();
    const int z = ListZone;
    if (z < 1 || z > store::MaxZones) return;
    const auto choice = zn::ChooseSpeaker(zn::ChannelFunction(wk, wk.ZoneChan[z]), k);
    if (!choice) return;
    if (choice->lowProfile) {
        FormReady = false;
        ChkNr[z].setValue(*choice->lowProfile ? 1 : 0);
        FormReady = true;
    }
    const auto reduced = zn::ApplySpeakerChoice(wk, z, *choice);
    LabSType[z].setText(zn::SpeakerModelCode(store::Cat(), wk.ZoneSpkrModel[z]));
    setText(&TxtTap[z], platform::Format(wk.ZoneTap[z], QStringLiteral("#0")));
    if (reduced) {
        setText(&TxtNr[z], QString::number(wk.ZoneSpkrCount[z]));
        platform::Show(*reduced);
    }
    setNote(SavedNote);
    FramSpkr->hide();
    refreshTotals();
}

// ---------------------------------------------------------------------------
// Descriptors panel

void ZoningWindow::nameZonesClick()
{
    if (NamesOpen) {
        FramName->hide();
        CmdName->setText(QStringLiteral("Name Zones"));
        NamesOpen = false;
        setNote(QString());
        return;
    }
    if (TargetsOpen) closeTargets();  // one panel over the grid at a time
    NamesOpen = true;
    CmdName->setText(QStringLiteral("Close Names"));
    platform::MoveTw(FramName, 1740, 300);
    const int count = store::Wk().ZoneCount;
    for (int i = 1; i <= 30; ++i) {
        Label1[i].setVisible(i <= count);
        TxtName[i].setVisible(i <= count);
    }
    FramName->show();
    FramName->raise();
    if (count >= 1) TxtName[1].setFocus(Qt::OtherFocusReason);
}

void ZoningWindow::descriptorKeyDown(int i, int& key)
{
    const int count = store::Wk().ZoneCount;
    if (count < 1) return;
    if (key == platform::KeyDown) {
        TxtName[zn::DescriptorBelow(i, count)].setFocus(Qt::OtherFocusReason);
        key = platform::KeyNone;
    } else if (key == platform::KeyUp) {
        TxtName[zn::DescriptorAbove(i, count)].setFocus(Qt::OtherFocusReason);
        key = platform::KeyNone;
    }
}

void ZoningWindow::descriptorKeyPress(int i, int& key)
{
    if (key != platform::KeyEnter) return;
    key = platform::KeyNone;
    if (i < store::Wk().ZoneCount) TxtName[i + 1].setFocus(Qt::OtherFocusReason);
    else CmdName->setFocus(Qt::OtherFocusReason);
}

} // namespace config
