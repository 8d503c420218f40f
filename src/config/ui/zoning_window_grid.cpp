// The zoning window's zone grid: 30 rows of channel, speaker count, tap,
// low-profile box and speaker model; row completion, deleting a zone, and
// the hand-off of a zone to the array designer with its resumption.
#include <cmath>

#include "arrays/ui/designer_link.h"
#include "arrays/zone_edit.h"
#include "config/speaker_models.h"
#include "config/ui/zoning_window.h"
#include "config/zoning_rules_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/shared.h"
#include "store/store.h"
#include "platform/key_codes.h"

namespace config {

using platform::Answer;
using platform::NumText;
namespace zn = config::zoning;

namespace {

const QString Digits = QStringLiteral("0123456789.");

// The count, channel and tap as the grid shows them.
QString CountText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("##0")); }
QString ChannelText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("#")); }
QString TapText(int16_t n) { return n < 1 ? QString() : platform::Format(n, QStringLiteral("#0")); }

int16_t& CurZone() { return store::St().Handoff.CurZone; }

double BoxValue(const platform::TextBox& box) { return platform::Val(box.text().trimmed().toUpper()); }

} // namespace

void ZoningWindow::setText(platform::TextBox* box, const QString& text)
{
    const bool was = FormReady;
    FormReady = false;
    box->setText(text);
    FormReady = was;
}

void ZoningWindow::buildZoneGrid()
{
    using namespace platform;
    FramZone = platform::NewCaptioned<Frame>(this, QStringLiteral("Zone Design"), {2700, 0, 7335, 6270});
    FramZone->setToolTip(QStringLiteral("Click on Zone Design title for details"));

    // Columns of a row (left of the left column; the right column is 3600 further).
    const int chkLeft = 100, zoneLeft = 460, chanLeft = 970, countLeft = 1585, tapLeft = 2245, modelLeft = 2755;
    const char* headers[2][6] = {
        {"LP", "Zone Nr", "Channel Nr.", "Nr. Spkrs", "Tap", "Speaker Model "},
        {"LP", "Zone Nr", "Channel Nr", "Nr. Spkrs", "Tap", "Speaker Model"},
    };
    const int headerLefts[] = {chkLeft, zoneLeft, chanLeft, countLeft, tapLeft, modelLeft};
    // "Channel" on a line of its own needs 615 twips, up to the next column.
    const int headerWidths[] = {330, 480, 615, 630, 480, 900};
    const char* headerTips[2][6] = {
        {"Check to choose a low profile speaker", nullptr, "The generator channel to which the zone is assigned",
         "The number of speakers in the zone", "The tap setting for the zone 1 or 2 Watts",
         "The speaker product for the zone"},
        {"Check to choose low profile speaker", nullptr, "The generator channel to which the zone is assigned",
         "The number of speakers in the zone", "Tap Setting for zone. 1 or 2 Watts", "The speaker product for the zone"},
    };
    for (int side = 0; side < 2; ++side) {
        for (int h = 0; h < 6; ++h) {
            auto* lab = LabZ.set(side * 6 + h + 1,
                                 platform::NewLabel(FramZone, QString::fromLatin1(headers[side][h]),
                                                    {headerLefts[h] + 3600 * side, 240, headerWidths[h], 435}));
            lab->setWordWrap(true);
            lab->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            if (headerTips[side][h]) lab->setToolTip(QString::fromLatin1(headerTips[side][h]));
        }
    }

    std::vector<std::vector<QWidget*>> moves;
    for (int z = 1; z <= 30; ++z) {
        const int shift = z <= 15 ? 0 : 3600;
        const int top = 720 + 360 * ((z - 1) % 15);

        auto* chk = ChkNr.set(z, platform::NewCheckBox(FramZone, QString(), {chkLeft + shift + 60, top, 270, 285}));
        chk->Click = [this, z] { lowProfileClick(z); };

        auto* lab = LabZone.set(z, platform::NewLabel(FramZone, QString::number(z), {zoneLeft + shift, top, 480, 285}));
        lab->setAlignment(Qt::AlignCenter);
        lab->setFrameStyle(QFrame::Box | QFrame::Plain);

        auto* chan = TxtWatt.set(z, platform::NewControl<TextBox>(FramZone, {chanLeft + shift, top, 585, 285}));
        chan->GotFocus = [this, z] { channelGotFocus(z); };
        chan->Click = [this, z] {
            if (TxtWatt[z].hasFocus()) channelGotFocus(z);
        };
        chan->Change = [this, z] { channelChange(z); };
        chan->LostFocus = [this, z] { channelLostFocus(z); };
        chan->KeyPress = [this, z](int& key) { channelKeyPress(z, key); };

        auto* count = TxtNr.set(z, platform::NewControl<TextBox>(FramZone, {countLeft + shift, top, 630, 285}));
        count->setToolTip(QStringLiteral("Double-Click to create array"));
        count->GotFocus = [this, z] { countGotFocus(z); };
        count->Change = [this, z] { countChange(z); };
        count->LostFocus = [this, z] { countLostFocus(z); };
        count->KeyPress = [this, z](int& key) { countKeyPress(z, key); };
        count->DblClick = [this, z] { handToDesigner(z); };

        auto* tap = TxtTap.set(z, platform::NewControl<TextBox>(FramZone, {tapLeft + shift, top, 480, 285}));
        tap->GotFocus = [this, z] { tapGotFocus(z); };
        tap->Click = [this, z] {
            if (TxtTap[z].hasFocus()) tapGotFocus(z);
        };
        tap->Change = [this, z] { tapChange(z); };
        tap->LostFocus = [this, z] { tapLostFocus(z); };
        tap->KeyPress = [this, z](int& key) { tapKeyPress(z, key); };

        auto* model = LabSType.set(z, platform::NewLabel(FramZone, QString(), {modelLeft + shift, top, 780, 285}));
        model->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        model->Click = [this, z] { openSpeakerList(z); };
        model->DblClick = [this, z] { openSpeakerList(z); };

        moves.push_back({chan, count, tap});
    }
    gridMoves_ = new KeyMoves(this);
    gridMoves_->setGrid(moves);
}

// ---------------------------------------------------------------------------
// Channel box

void ZoningWindow::channelGotFocus(int z)
{
    CurZone() = static_cast<int16_t>(z);
    applyBoxFocus(zn::ChannelFocus(store::Wk(), z), TxtWatt[z]);
}

void ZoningWindow::applyBoxFocus(const zn::BoxFocus& f, platform::TextBox& box)
{
    // A box of a row without a channel says why in the note, with no box to
    // answer: Tab passes through an empty row, and what is typed there is
    // taken back (refuseWithoutChannel).
    if (f.Refused) {
        setNote(f.Refused->text);
        return;
    }
    if (f.ToolTip) box.setToolTip(*f.ToolTip);
    if (f.ClearBox) setText(&box, QString());
    setNote(f.Note);
}

void ZoningWindow::channelChange(int z)
{
    if (!FormReady) return;
    platform::TextBox& box = TxtWatt[z];
    if (!box.FilterKeys(Digits)) return;
    const store::ProjectRecord& wk = store::Wk();
    const double whole = std::trunc(BoxValue(box));
    if (whole > wk.GenChanCt || whole < 1) {
        if (!box.text().isEmpty()) box.Backspace();
        return;
    }
    const int n = static_cast<int>(whole);
    if (zn::ChannelFunction(wk, n) == store::FuncNotUsed) {
        box.Backspace();
        setNote(QStringLiteral("Generator channel") + NumText(n) + " is not activated.");
    }
}

void ZoningWindow::channelLostFocus(int z)
{
    CurZone() = static_cast<int16_t>(z);
    store::ProjectRecord& wk = store::Wk();
    int16_t a = 0;
    const zn::ChannelEntry e = zn::CheckChannelEntry(wk, BoxValue(TxtWatt[z]), a);
    switch (e) {
    case zn::ChannelEntry::Empty:
        setNote(wk.ZoneSpkrCount[z] > 0
                    ? QStringLiteral("You have speakers in this zone; assign a generator channel to it.")
                    : QString());
        return;
    case zn::ChannelEntry::OutOfRange:
    case zn::ChannelEntry::NotActivated:
        // A rounded entry that is not a usable channel: the box goes back to the stored channel.
        setNote(zn::ChannelRefusedNote(wk, e, a));
        setText(&TxtWatt[z], ChannelText(wk.ZoneChan[z]));
        return;
    case zn::ChannelEntry::Accepted: break;
    }
    const auto defaults = zn::AssignZoneChannel(wk, Memory, z, a);
    setText(&TxtWatt[z], ChannelText(a));
    if (defaults) {
        setText(&TxtTap[z], QString::number(defaults->tap));
        LabSType[z].setText(zn::SpeakerModelCode(store::Cat(), defaults->model));
    }
    if (zn::ZoneRowComplete(wk, z)) advanceZoneRow();
}

void ZoningWindow::channelKeyPress(int z, int& key)
{
    if (key != platform::KeyEnter) return;
    key = platform::KeyNone;
    applyEnterKey(zn::ChannelEnter(store::Wk(), z), z, [this, z] { channelLostFocus(z); });
}

void ZoningWindow::applyEnterKey(const zn::EnterKey& e, int z, const std::function<void()>& leave)
{
    if (e.Note) setNote(*e.Note);
    switch (e.Move) {
    case zn::EnterMove::Stay: break;
    case zn::EnterMove::Leave: leave(); break;
    case zn::EnterMove::ToCount: TxtNr[z].setFocus(Qt::OtherFocusReason); break;
    }
}

// ---------------------------------------------------------------------------
// Count box

void ZoningWindow::countGotFocus(int z)
{
    CurZone() = static_cast<int16_t>(z);
    applyBoxFocus(zn::CountFocus(store::Wk(), z, BoxValue(TxtNr[z])), TxtNr[z]);
}

bool ZoningWindow::refuseWithoutChannel(platform::TextBox& box, int z, const zn::BoxFocus& f)
{
    if (store::Wk().ZoneChan[z] != 0 || !f.Refused || box.text().isEmpty()) return false;
    setText(&box, QString());
    setNote(f.Refused->text);
    return true;
}

void ZoningWindow::countChange(int z)
{
    if (!FormReady) return;
    if (refuseWithoutChannel(TxtNr[z], z, zn::CountFocus(store::Wk(), z, 0))) return;
    if (!TxtNr[z].FilterKeys(Digits)) return;
    // Typing a count by hand drops the zone's designed array.
    if (store::Wk().RoomLeng[z] >= 1) {
        zn::ClearZoneArray(store::Wk(), z);
        enablePrintArrays();
    }
}

void ZoningWindow::countKeyPress(int z, int& key)
{
    if (key != platform::KeyEnter) return;
    key = platform::KeyNone;
    applyEnterKey(zn::CountEnter(store::Wk(), z), z, [this, z] { countLostFocus(z); });
}

void ZoningWindow::countLostFocus(int z)
{
    if (!FormReady) return;
    CurZone() = static_cast<int16_t>(z);
    store::ProjectRecord& wk = store::Wk();
    const int16_t old = wk.ZoneSpkrCount[z];
    int16_t b = 0;
    const zn::CountEntry e = zn::CheckCountEntry(wk, z, BoxValue(TxtNr[z]), b);

    if (e == zn::CountEntry::TooLarge) {
        setNote(zn::CountRefusedNote(z));
        setText(&TxtNr[z], CountText(old));
        return;
    }
    if (e == zn::CountEntry::Accepted) {
        const int16_t max = zn::ZoneMaxSpkrs(wk, z);
        if (b > max && b != allowedOver_[z]) {
            if (platform::Show(zn::OverMaxQuestion(z, max)) == Answer::No) b = max;
            else allowedOver_[z] = b;
        }
        zn::StoreZoneCount(wk, Memory, z, b);
        setText(&TxtNr[z], QString::number(b));
        if (zn::ZoneRowComplete(wk, z)) advanceZoneRow();
        return;
    }
    if (z > wk.ZoneCount) return;

    if (platform::Show(zn::RemoveZoneQuestion(z)) == Answer::Yes) {
        deleteZone();
        return;
    }
    FormReady = false;
    TxtNr[z].setText(zn::KeepZoneCount(wk, Memory, z, old));
    refreshTotals();
    FormReady = true;
    enablePrintArrays();
}

// ---------------------------------------------------------------------------
// Tap box

void ZoningWindow::tapGotFocus(int z)
{
    CurZone() = static_cast<int16_t>(z);
    applyBoxFocus(zn::TapFocus(store::Wk(), z), TxtTap[z]);
}

void ZoningWindow::tapChange(int z)
{
    if (!FormReady) return;
    platform::TextBox& box = TxtTap[z];
    if (refuseWithoutChannel(box, z, zn::TapFocus(store::Wk(), z))) return;
    if (!box.FilterKeys(Digits)) return;
    if (std::trunc(BoxValue(box)) > 2) box.Backspace();
}

void ZoningWindow::tapKeyPress(int z, int& key)
{
    if (key != platform::KeyEnter) return;
    key = platform::KeyNone;
    applyEnterKey(zn::TapEnter(store::Wk(), z), z, [this, z] { tapLostFocus(z); });
}

void ZoningWindow::tapLostFocus(int z)
{
    CurZone() = static_cast<int16_t>(z);
    store::ProjectRecord& wk = store::Wk();
    int16_t a = 0;
    const zn::TapEntry e = zn::CheckTapEntry(BoxValue(TxtTap[z]), wk.ZoneTap[z], a);
    if (e == zn::TapEntry::Empty) return;
    if (e == zn::TapEntry::Refused) {
        setNote(zn::TapRefusedNote(z));
        setText(&TxtTap[z], TapText(wk.ZoneTap[z]));
        return;
    }
    const zn::TapResult r = zn::ApplyZoneTap(wk, Memory, z, a);
    setText(&TxtTap[z], QString::number(a));
    if (r.countChanged) {
        setText(&TxtNr[z], QString::number(wk.ZoneSpkrCount[z]));
        if (r.message) platform::Show(*r.message);
    }
    if (zn::ZoneRowComplete(wk, z)) advanceZoneRow();
}

// ---------------------------------------------------------------------------
// Rows

void ZoningWindow::enableZoneRow(int z, bool on)
{
    TxtNr[z].setEnabled(on);
    TxtWatt[z].setEnabled(on);
    TxtTap[z].setEnabled(on);
    LabSType[z].setEnabled(on);
    ChkNr[z].setEnabled(on);
}

void ZoningWindow::markZoneLabel(int z, bool inUse)
{
    const bool green = inUse && BoxValue(TxtNr[z]) > 0;
    platform::SetBackColour(&LabZone[z], green ? ZoneInUseColour() : ZoneIdleColour());
}

void ZoningWindow::advanceZoneRow()
{
    const int z = CurZone();
    const zn::RowAdvance a = zn::AdvanceZoneRow(store::Wk(), z);
    refreshTotals();
    CmdClear->setEnabled(true);
    CmdName->setEnabled(true);
    CmdTargets->setEnabled(true);  // a zone to aim at from the first zoning on
    CmdDone->setEnabled(true);
    markZoneLabel(z, true);
    if (a.NextRow > 0) enableZoneRow(a.NextRow, true);
    if (a.Note) setNote(*a.Note);
    switch (a.Focus) {
    case zn::RowFocus::None: break;
    case zn::RowFocus::Done: CmdDone->setFocus(Qt::OtherFocusReason); break;
    case zn::RowFocus::NextChannel: TxtWatt[a.NextRow].setFocus(Qt::OtherFocusReason); break;
    }
}

void ZoningWindow::showZoneRow(int z) { applyRowTexts(z, zn::RowTexts(store::Wk(), store::Cat(), z)); }

void ZoningWindow::applyRowTexts(int z, const zn::ZoneRowTexts& t)
{
    TxtNr[z].setText(t.Count);
    TxtWatt[z].setText(t.Channel);
    TxtTap[z].setText(t.Tap);
    LabSType[z].setText(t.Model);
    ChkNr[z].setValue(t.LowProfile ? 1 : 0);
    TxtName[z].setText(t.Name);
}

void ZoningWindow::clearZoneRowControls(int z)
{
    TxtNr[z].setText(QString());
    TxtWatt[z].setText(QString());
    TxtTap[z].setText(QString());
    LabSType[z].setText(QString());
    ChkNr[z].setValue(0);
    TxtName[z].setText(QString());
}

void ZoningWindow::deleteZone()
{
    store::ProjectRecord& wk = store::Wk();
    const int z = CurZone();
    const int n = wk.ZoneCount;
    FormReady = false;
    zn::DeleteZone(wk, Memory, z);
    allowedOver_.fill(0);
    for (int r = z; r < n; ++r) showZoneRow(r);
    clearZoneRowControls(n);
    for (int r = 1; r <= store::MaxZones; ++r) {
        enableZoneRow(r, r <= wk.ZoneCount + 1);
        markZoneLabel(r, r <= wk.ZoneCount);
    }
    refreshTotals();
    FormReady = true;
    enablePrintArrays();
}

void ZoningWindow::fillZoneGrid()
{
    const auto rows = zn::GridRows(store::Wk(), store::Cat(), Memory);
    for (int r = 1; r <= store::MaxZones; ++r) {
        TxtNr[r].setVisible(true);
        TxtWatt[r].setVisible(true);
        TxtTap[r].setVisible(true);
        LabSType[r].setVisible(true);
        enableZoneRow(r, true);
        if (!rows[r].Texts) {
            clearZoneRowControls(r);
            markZoneLabel(r, false);
            if (!rows[r].Enabled) enableZoneRow(r, false);
            continue;
        }
        applyRowTexts(r, *rows[r].Texts);
        markZoneLabel(r, true);
    }
}

void ZoningWindow::limitZoneCounts()
{
    store::ProjectRecord& wk = store::Wk();
    const QList<int> cut = zn::LimitZoneCounts(wk);
    if (cut.isEmpty()) return;
    for (int z : cut) setText(&TxtNr[z], CountText(wk.ZoneSpkrCount[z]));
    refreshTotals();  // the totals shown follow the cut counts
    platform::Show(zn::SpeakerLimitsMessage());
}

void ZoningWindow::enablePrintArrays()
{
    ArraysDesigned = zn::AnyArrayDesigned(store::Wk(), 1, store::MaxZones);
    CmdPrt->setEnabled(ArraysDesigned);
}

// ---------------------------------------------------------------------------
// Hand-off to the array designer and the way back

void ZoningWindow::handToDesigner(int z)
{
    CurZone() = static_cast<int16_t>(z);
    if (const auto refusal = zn::HandOffRefusal(store::Wk(), z)) {
        platform::Show(*refusal);
        return;
    }
    if (!arrays::DesignerWindow()) return;  // no array designer in this program
    SavedNote = note();
    setNote(QString());
    arrays::HandZoneOver(*this, z, store::CallerZoning);
}

// The zones the designer's Duplicate Zone copied its zone onto (committed by
// its Done): their rows show the copies.
void ZoningWindow::showCopiedZoneRows()
{
    std::vector<int>& copies = arrays::DesignerCopies().zones;
    const store::ProjectRecord& wk = store::Wk();
    for (int c : copies) {
        if (c < 1 || c > wk.ZoneCount) continue;
        showZoneRow(c);
        Memory.PrevSpkrModel[c] = wk.ZoneSpkrModel[c];
        markZoneLabel(c, true);
    }
    if (!copies.empty()) {
        // zones made after the last one (Zones from Plan) open their rows
        for (int r = 1; r <= store::MaxZones; ++r) enableZoneRow(r, r <= wk.ZoneCount + 1);
        refreshTotals();
    }
    copies.clear();
}

void ZoningWindow::resumeZoneRow()
{
    const int z = CurZone();
    FormReady = false;
    showCopiedZoneRows();
    const zn::ZoneResume r = zn::ResumeZone(store::Wk(), store::Cat(), Memory, z);
    if (r.Manual) {
        platform::Show(*r.Manual);
        FormReady = true;
        TxtNr[z].setFocus(Qt::OtherFocusReason);
        return;
    }
    enablePrintArrays();
    TxtNr[z].setText(r.Count);
    TxtTap[z].setText(r.Tap);
    ChkNr[z].setValue(r.LowProfile ? 1 : 0);
    LabSType[z].setText(r.Model);
    if (r.Advance) advanceZoneRow();
    FormReady = true;
}

} // namespace config
