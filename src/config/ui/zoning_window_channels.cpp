// The zoning window's generator part: the generator option, the channel
// count, the "Generator Channels" panel with the audio function of each
// channel, and the speaker and amplifier channel counts.
#include "config/ui/zoning_window.h"
#include "platform/key_codes.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "store/store.h"

namespace config {

using platform::NumText;
namespace zn = config::zoning;

namespace {

// The caption broken into lines at blanks so that each line fits beside the
// option's round indicator.
QString WrapOptionCaption(const platform::OptionButton& opt, const QString& caption)
{
    // Room is the button's width minus the round indicator, the label spacing and 4 pixels.
    const QStyle* style = opt.style();
    const int room = opt.width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &opt) -
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &opt) - 4;
    const QFontMetrics fm(opt.font());
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word is moved only when the line already holds one. A word wider than the room
        // therefore stays on a line of its own instead of being split.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is always added, so an empty caption gives one empty line.
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ZoningWindow::buildGenerator()
{
    using namespace platform;
    FramGenerator = platform::NewCaptioned<Frame>(this, QStringLiteral("Masking Generator"), {60, 60, 2595, 2160});
    FramGenerator->setToolTip(QStringLiteral("Click on Masking Generator title for details"));
    const char* captions[] = {"KR36 without Scheduler", "KR36 with uninstalled Scheduler",
                              "KR36 with installed Scheduler"};
    // The options' tops are 240, 720 and 1200 twips, leaving the count row at 1620 clear.
    for (int i = 1; i <= 3; ++i) {
        auto* opt = OptGen.set(
            i, platform::NewCaptioned<OptionButton>(FramGenerator, QString(), {120, 240 + 480 * (i - 1), 2350, 420}));
        // Two lines where a caption is wider than the button (the options
        // are 480 twips apart, so a two-line caption fits).
        opt->setText(WrapOptionCaption(*opt, QString::fromLatin1(captions[i - 1])));
        opt->Click = [this, i] { genOptionClick(i); };
    }
    LabChCt = platform::NewLabel(FramGenerator, QStringLiteral("Number of generator channels needed."),
                                 {180, 1620, 1860, 435});
    LabChCt->setWordWrap(true);
    TxtChanCt = platform::NewControl<TextBox>(FramGenerator, {2100, 1680, 315, 315});
    TxtChanCt->setToolTip(QStringLiteral("Enter up to 8 channels"));
    // Change only filters the text and restarts the channels when the count differs from the
    // stored one. LostFocus does the checking and accepting.
    TxtChanCt->Change = [this] { chanCountChange(); };
    TxtChanCt->GotFocus = [this] {
        setNote(QStringLiteral("Enter the number of generator channels in the system. Maximum is") + NumText(8) +
                " Press ENTER when done.");
    };
    TxtChanCt->KeyPress = [this](int& key) {
        // Enter moves the focus away, so the box's LostFocus handler, chanCountLostFocus,
        // validates the count.
        if (key == platform::KeyEnter) CmdCancel->setFocus(Qt::OtherFocusReason);
    };
    TxtChanCt->LostFocus = [this] { chanCountLostFocus(); };

    CmdChanOpen = platform::NewButton(this, QStringLiteral(" Set Channel Functions"), {60, 2220, 2595, 375});
    CmdChanOpen->setToolTip(QStringLiteral("This button sets the audio functions for each channel"));
    CmdChanOpen->Click = [this] { openChannelPanel(); };
}

void ZoningWindow::buildChannelPanel()
{
    using namespace platform;
    FramChanUse = platform::NewCaptioned<Frame>(this, QStringLiteral("Generator Channels"), {2700, 60, 8250, 4600});
    SetBackColour(FramChanUse, QColor(128, 255, 255));
    FramChanUse->setToolTip(QStringLiteral("Click here for details"));
    const char* functions[] = {"Masking Only", "Masking+Page", "Plenum Page", "Ceiling Page", "Horn Page", "Not Used"};
    // Two channel frames per column: odd channels at top 240, even at 2160, with (k-1)/2 choosing
    // the column. Channel 5 lands at 4140, 240 and channel 6 at 4140, 2160.
    const int lefts[] = {60, 2100, 4140, 6180};
    for (int k = 1; k <= 8; ++k) {
        auto* frame =
            FramChan.set(k, platform::NewCaptioned<Frame>(FramChanUse, QStringLiteral("Channel %1").arg(k),
                                                          {lefts[(k - 1) / 2], k % 2 ? 240 : 2160, 1995, 1845}));
        SetBackColour(frame, QColor(0, 255, 255));
        frame->setToolTip(QStringLiteral("Click on Generator Channels title for details"));
        for (int i = 1; i <= 6; ++i) {
            auto* opt =
                OptChan[k].set(i, platform::NewCaptioned<OptionButton>(frame, QString::fromLatin1(functions[i - 1]),
                                                                       {120, 240 + 255 * (i - 1), 1755, 255}));
            opt->Click = [this, k, i] { chanOptionClick(k, i); };
            opt->GotFocus = [this, k] {
                setNote(QStringLiteral("Choose the audio function for Channel %1.").arg(k));
            };
        }
    }
    CmdChanClose = platform::NewButton(FramChanUse, QStringLiteral("Done"), {120, 4080, 915, 375});
    CmdChanClose->setToolTip(QStringLiteral("Close this form and save the channel functions"));
    CmdChanClose->Click = [this] { closeChannelPanel(); };
    CmdChanCancel = platform::NewButton(FramChanUse, QStringLiteral("Restart"), {1140, 4080, 975, 375});
    CmdChanCancel->setToolTip(QStringLiteral("Exit this form with saving the choices"));
    CmdChanCancel->Click = [this] { restartChannels(); };
    // The panel stays hidden until openChannelPanel places and shows it.
    FramChanUse->hide();
}

// ---------------------------------------------------------------------------
// Generator option and channel count

void ZoningWindow::genOptionClick(int i)
{
    // Without this guard, setValue calls made during setup would record a generator option.
    if (!FormReady) return;
    hideHelp();
    zn::ChooseGenOption(store::Wk(), static_cast<int16_t>(i));
    FramChanUse->setEnabled(true);
    setNote(QStringLiteral("Choose the number of generator channels."));
}

void ZoningWindow::chanCountChange()
{
    if (!FormReady) return;
    hideHelp();
    // When FilterKeys rejects the text the handler stops. restartChannels switches FormReady off
    // before it empties this box, so the change it causes does not re-enter here.
    if (!TxtChanCt->FilterKeys(QStringLiteral("0123456789."))) return;
    const double n = platform::Val(TxtChanCt->text().trimmed().toUpper());
    const int16_t current = store::Wk().GenChanCt;
    // A restart happens only when a count was already stored. Typing the first count changes
    // nothing until the box loses focus.
    if (n != current && current > 0) restartChannels();
}

void ZoningWindow::chanCountLostFocus()
{
    store::ProjectRecord& wk = store::Wk();
    int16_t n = 0;
    const zn::ChanCountEntry e = zn::CheckChanCount(platform::Val(TxtChanCt->text()), n);
    // Tabbing past the count as it stands, its channels' functions all set,
    // changes nothing: the counts stay, the focus goes where Tab sent it.
    if (e == zn::ChanCountEntry::Accepted && n == wk.GenChanCt && zn::MissingFunctionList(wk).isEmpty()) {
        setText(TxtChanCt, QString::number(n));
        return;
    }
    // From here the speaker counts stay hidden until closeChannelPanel shows them for the new
    // count.
    showChanCounts(0);
    if (e != zn::ChanCountEntry::Accepted) {
        setNote(zn::ChanCountNote(e));
        setText(TxtChanCt, QString());
        CmdChanOpen->setEnabled(false);
        return;
    }
    // Lowering the count below the previous one while zones exist drops the zones that
    // DropZonesAboveChannel returns and clears their channel boxes. Going from 6 to 4 is such a
    // case.
    if (n < PrevGenChanCt && wk.ZoneCount > 0) {
        const QList<int> dropped = zn::DropZonesAboveChannel(wk, n, PrevGenChanCt);
        for (int z : dropped) setText(&TxtWatt[z], QString());
        platform::Show(zn::ZoneErrorMessage());
    }
    // PrevGenChanCt takes the count stored before this entry, ahead of AcceptChanCount storing the
    // new one.
    PrevGenChanCt = wk.GenChanCt;
    zn::AcceptChanCount(wk, n);
    setText(TxtChanCt, QString::number(n));
    CmdChanOpen->setEnabled(true);
    CmdChanOpen->setFocus(Qt::OtherFocusReason);
    setNote(QStringLiteral("Press SET CHANNEL FUNCTIONS."));
}

// ---------------------------------------------------------------------------
// The channel panel

void ZoningWindow::openChannelPanel()
{
    hideHelp();
    // The program's channel number (the one the guide and the zone rows use)
    // first, then the generator's output it is wired to: channel 1 is output
    // 3 of the first KR36, channel 5 output 3 of the second.
    for (int k = 1; k <= 8; ++k) {
        // For example, channel 4 is unit 1 output 6 and channel 6 is unit 2 output 4.
        const int unit = k <= 4 ? 1 : 2, output = (k - 1) % 4 + 3;
        FramChan[k].setTitle(QStringLiteral("Channel %1 (KR36 %2/%3)").arg(k).arg(unit).arg(output));
    }
    const int n = store::Wk().GenChanCt;
    int width = 0;
    // For a count from 1 to 8, channels up to n are marked used and the rest, up to 4 or 8, Not
    // Used. The width is 4155 for up to four channels and 8250 otherwise. Any other count leaves
    // the width at 0.
    if (n >= 1 && n <= 8) {
        for (int k = 1; k <= n; ++k) setChanUsed(k);
        for (int k = n + 1; k <= (n <= 4 ? 4 : 8); ++k) setChanNotUsed(k);
        width = n <= 4 ? 4155 : 8250;
    }
    // The panel at its narrow width shows channels 1 to 4 only; the frames
    // of 5 to 8 would show a sliver at its edge.
    for (int k = 5; k <= 8; ++k) FramChan[k].setVisible(width > 4155);
    // At full width the panel would run past the window's right edge and cut
    // channels 7 and 8; it moves left as far as it needs to.
    const int left = width > 0 ? std::clamp(platform::WidthTw(this) - width, 0, 2700) : 2700;
    platform::PlaceTw(FramChanUse, left, 60, width, 4600);
    FramChanUse->show();
    FramChanUse->raise();
    setNote(QStringLiteral("Set an Audio Function for each of the channels."));
}

// The guard keeps setup's setValue calls from storing functions.
void ZoningWindow::chanOptionClick(int k, int i)
{
    if (!FormReady) return;
    hideHelp();
    zn::SetChanFunction(store::Wk(), k, static_cast<int16_t>(i));
}

// The panel closes only when every channel has a function. Then the counts and totals appear and
// zone 1's row opens.
void ZoningWindow::closeChannelPanel()
{
    store::ProjectRecord& wk = store::Wk();
    const QString missing = zn::MissingFunctionList(wk);
    if (!missing.isEmpty()) {
        platform::Show(zn::MissingFunctionMessage(missing));
        return;
    }
    FramChanUse->hide();
    showChanCounts(wk.GenChanCt);
    refreshTotals();
    FramZone->setEnabled(true);
    enableZoneRow(1, true);
    // The note asks for zone 1's channel: the typing goes there. The box's
    // own prompt (its GotFocus) gives way to this note.
    TxtWatt[1].setFocus(Qt::OtherFocusReason);
    setNote(QStringLiteral("Proceed to zone data entry.  Enter channel assignment for Zone 1"));
}

void ZoningWindow::restartChannels()
{
    // With FormReady off, the unchecking and box clearing below run no handlers. The loops are
    // capped at MaxGenChans and MaxZones.
    FormReady = false;
    store::ProjectRecord& wk = store::Wk();
    for (int c = 1; c <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++c)
        if (wk.ChanFunction[c] > 0) setChanBlank(c);
    FramChanUse->hide();
    // Whether the grid was open decides both the row clearing and what RestartChannels is told.
    const bool gridOpen = FramZone->isEnabled();
    if (gridOpen) {
        for (int z = 1; z <= std::min<int>(wk.ZoneCount, store::MaxZones); ++z) {
            TxtWatt[z].setText(QString());
            TxtTap[z].setText(QString());
            LabSType[z].setText(QString());
        }
    }
    zn::RestartChannels(wk, gridOpen);
    if (gridOpen) FramZone->setEnabled(false);
    TxtChanCt->setText(QString());
    showChanCounts(0);
    CmdChanOpen->setEnabled(false);
    setNote(QStringLiteral("Rechoose the number of generator channels."));
    FormReady = true;
}

void ZoningWindow::setChanBlank(int chNo)
{
    // The frame is enabled only while the checked option is cleared, then disabled once the
    // function is set to none. A function outside 1 to 6 has no option to clear.
    FramChan[chNo].setEnabled(true);
    const int16_t f = store::Wk().ChanFunction[chNo];
    if (f >= 1 && f <= 6) {
        OptChan[chNo][f].setEnabled(true);
        OptChan[chNo][f].setValue(false);
    }
    zn::SetChanFunction(store::Wk(), chNo, store::FuncNone);
    FramChan[chNo].setEnabled(false);
}

void ZoningWindow::setChanUsed(int chNo)
{
    FramChan[chNo].setEnabled(true);
    // The Not Used option is unchecked and then disabled, so a channel within the count cannot be
    // marked unused.
    auto& notUsed = OptChan[chNo][store::FuncNotUsed];
    notUsed.setEnabled(true);
    notUsed.setValue(false);
    notUsed.setEnabled(false);
    zn::MarkChanUsed(store::Wk(), chNo);
}

void ZoningWindow::setChanNotUsed(int chNo)
{
    FramChan[chNo].setEnabled(true);
    zn::SetChanFunction(store::Wk(), chNo, store::FuncNotUsed);
    // The five function options are unchecked and Not Used checked. Disabling the frame keeps the
    // choice fixed.
    for (int i = 1; i <= 5; ++i) {
        OptChan[chNo][i].setEnabled(true);
        OptChan[chNo][i].setValue(false);
    }
    OptChan[chNo][store::FuncNotUsed].setEnabled(true);
    OptChan[chNo][store::FuncNotUsed].setValue(true);
    FramChan[chNo].setEnabled(false);
}

void ZoningWindow::showChanFunctions()
{
    store::ProjectRecord& wk = store::Wk();
    setText(TxtChanCt, QString::number(wk.GenChanCt));
    FramChanUse->hide();
    FramChanUse->setEnabled(true);
    for (int k = 1; k <= 8; ++k) {
        FramChan[k].setEnabled(true);
        const int16_t f = wk.ChanFunction[k];
        // Only a stored function above zero has an option to check. Not Used channels get their
        // frame disabled.
        if (f > 0) OptChan[k][f].setValue(true);
        if (f == store::FuncNotUsed) FramChan[k].setEnabled(false);
    }
    CmdChanOpen->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Speaker and amplifier channel counts

void ZoningWindow::showChanCounts(int count)
{
    // A count of 0 hides every label and empties both totals. Otherwise only channels 1 to count
    // show: 3 shows channels 1 to 3 and hides 4 to 8. The speaker values are always cleared, for
    // showChanTotals to refill.
    const bool on = count != 0;
    LabSpkrCT->setVisible(on);
    LabTotCt->setVisible(on);
    DatTotCt->setVisible(on);
    LabAmpCt->setVisible(on);
    DatAmpCt->setVisible(on);
    if (!on) {
        DatTotCt->setText(QString());
        DatAmpCt->setText(QString());
    }
    for (int c = 1; c <= 8; ++c) {
        LabSpkr[c].setText(QString());
        LabChan[c].setVisible(on && c <= count);
        LabSpkr[c].setVisible(on && c <= count);
    }
}

void ZoningWindow::showChanTotals()
{
    const store::ProjectRecord& wk = store::Wk();
    // Totals is kept in the member because showAmpChanCount reads the same totals afterwards.
    Totals = zn::ComputeChannelTotals(wk);
    for (int c = 1; c <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++c)
        LabSpkr[c].setText(platform::Format(Totals.spkrs[c], QStringLiteral("###0")));
    DatTotCt->setText(platform::Format(Totals.total, QStringLiteral("####")));
}

void ZoningWindow::showAmpChanCount()
{
    const store::ProjectRecord& wk = store::Wk();
    const zn::AmpEstimate e = zn::EstimateAmpChannels(wk, Totals, zn::ChannelCapacity(AmpPower));
    DatAmpCt->setText(platform::Format(e.channels, QStringLiteral("##")));
    // When the amplifiers are not enough, the warning opens in the help panel at the zone frame's
    // left edge, 1000 twips below its top. Its height starts at four text lines plus 1200 and can
    // grow in helpPanelHeight.
    if (e.insufficient) {
        const QString text = zn::InsufficientAmpText(wk.GenChanCt, e);
        const int height = helpPanelHeight(text, 4 * platform::TextHeightTw(this) + 1200);
        FramInfo->ShowHelp(zn::InsufficientAmpTitle(), text, platform::LeftTw(FramZone),
                           platform::TopTw(FramZone) + 1000, HelpWidthTw, height);
    }
}

void ZoningWindow::refreshTotals()
{
    // The order matters: showChanTotals updates Totals, which showAmpChanCount then uses.
    showChanTotals();
    showAmpChanCount();
}

} // namespace config
