/*
 * Works out the series/parallel wiring of a low impedance speaker array from the speaker ohms, the
 * amplifier minimum, and the column and row counts. Each typed change passes through filterKeys,
 * which keeps the counts current and shows the speaker total as the user types. Leaving a box
 * shows a message for a bad value, stores an accepted impedance, and calls checkCalcReady.
 * checkCalcReady enables Calculate only when the lowimp rules accept all four inputs, and clears
 * the results once an input differs from its value when its box was entered. Calculate shows
 * either a refusal message or the two wiring lines with a verdict. The two picture buttons draw
 * the parallel or series diagram.
 */
#include "arrays/ui/low_impedance_window.h"

#include <QFont>

#include <variant>

#include "arrays/low_impedance_rules.h"
#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace arrays {

namespace li = arrays::lowimp;

namespace {

const QColor WindowGrey(192, 192, 192);
const QColor ValueGrey(224, 224, 224);

platform::Label* caption(const QString& text, QWidget* parent, int l, int t, int w, int h)
{
    auto* lab = platform::NewLabel(parent, text, {l, t, w, h});
    // Sets black on each caption and right-aligns it against the box beside it.
    platform::SetForeColour(lab, QColor(0, 0, 0));  // not the frame's title colour
    lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return lab;
}

// A result line: a value label with its text at the left.
platform::Label* resultLine(QWidget* parent, const QColor& back)
{
    return platform::NewValueLabel(parent, back, Qt::AlignLeft);
}

} // namespace

LowImpedanceWindow::LowImpedanceWindow()
{
    setWindowTitle(QStringLiteral("Low Impedance Series/Parallel Wiring"));
    platform::SetBackColour(this, WindowGrey);
    setFont(platform::WindowFont(9.75, true));
    buildControls();
    wireBoxes();
    wireButtons();
}

void LowImpedanceWindow::buildControls()
{
    using platform::NewControl;
    using platform::TextBox;
    Frame1 = platform::NamedTw(platform::NewHelpFrame(QStringLiteral("Impedance"), this), "Frame1", 60, 60, 2955, 1035);
    caption(QStringLiteral("Speaker"), Frame1, 720, 240, 1515, 255);
    TxtResist = NewControl<TextBox>(Frame1, {2340, 240, 495, 360}, "TxtResist");
    caption(QStringLiteral("Amp Minimum"), Frame1, 720, 660, 1515, 255);
    TxtAccept = NewControl<TextBox>(Frame1, {2340, 600, 495, 360}, "TxtAccept");

    FramArray = platform::NamedTw(platform::NewHelpFrame(QStringLiteral("Speaker Array"), this),
                                  "FramArray", 3120, 60, 2955, 1335);
    caption(QStringLiteral("Number of Columns"), FramArray, 120, 240, 2115, 255);
    TextCol = NewControl<TextBox>(FramArray, {2280, 240, 495, 315}, "TextCol");
    caption(QStringLiteral("Number of Rows"), FramArray, 420, 600, 1815, 255);
    TextRow = NewControl<TextBox>(FramArray, {2280, 600, 495, 285}, "TextRow");
    caption(QStringLiteral("Number in Zone"), FramArray, 360, 900, 1815, 255);
    // DatSpkr only shows the product of columns and rows; nothing is typed into it.
    DatSpkr = platform::NamedTw(resultLine(FramArray, Qt::white), "DatSpkr", 2280, 900, 495, 315);

    LabC = platform::NamedTw(resultLine(this, ValueGrey), "LabC", 60, 1440, 6315, 315);
    LabR = platform::NamedTw(resultLine(this, ValueGrey), "LabR", 60, 1800, 6315, 315);
    LabNote = NewControl<platform::NoteLabel>(this, {60, 2220, 6315, 435}, "LabNote");
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);

    CmdDone = platform::NewButton(this, QStringLiteral("Done"), {240, 2880, 1095, 355}, QString(), "CmdDone");
    CmdCalc = platform::NewButton(this, QStringLiteral("Calculate"), {1560, 2880, 1155, 355}, QString(), "CmdCalc");
    CmdPS = platform::NewButton(this, QStringLiteral("Show Columns in Parallel"), {2940, 2880, 3075, 355},
                                QStringLiteral("Show width columns in parallel, length rows in series"), "CmdPS");
    CmdSP = platform::NewButton(this, QStringLiteral("Show Columns in Series"), {6240, 2880, 2715, 355},
                                QStringLiteral("Show width columns in series, length rows in parallel "), "CmdSP");

    LabPic = platform::NewLabel(this, QString(), {6120, 60, 3075, 195}, "LabPic");
    LabPic->setAlignment(Qt::AlignCenter);
    LabPic->setFont(platform::WindowFont(8.25, true));
    PicArray1 = NewControl<platform::PictureBox>(this, {6480, 300, 2500, 2500}, "PicArray1");

    FramInfo = platform::NewHelpPanel(this, QStringLiteral("Click to close"));
    LabInfo = FramInfo->info();

    for (TextBox* box : {TxtResist, TxtAccept, TextCol, TextRow})
        platform::SetForeColour(box, QColor(0, 0, 0));  // not the frames' title colour

    // These three boxes start holding one blank. TxtResist gets its value in onActivate.
    TxtAccept->setText(QStringLiteral(" "));
    TextCol->setText(QStringLiteral(" "));
    TextRow->setText(QStringLiteral(" "));
}

void LowImpedanceWindow::wireBoxes()
{
    // Routes every change of the four boxes through filterKeys.
    for (platform::TextBox* box : {TxtResist, TxtAccept, TextCol, TextRow})
        box->Change = [this, box] { filterKeys(box); };

    // Each box records its field's value on entry, which checkCalcReady later compares against,
    // and shows that box's note.
    TxtResist->GotFocus = [this] {
        spkrOhmsPrev_ = spkrOhms_;
        setNote(li::SpeakerNote);
    };
    TxtAccept->GotFocus = [this] {
        ampMinOhmsPrev_ = ampMinOhms_;
        setNote(li::AmpNote);
    };
    TextCol->GotFocus = [this] {
        colCountPrev_ = colCount_;
        setNote(li::ColumnNote);
    };
    TextRow->GotFocus = [this] {
        rowCountPrev_ = rowCount_;
        setNote(li::RowNote);
    };

    // Enter (key 13) is swallowed by setting it to 0 and moves focus to the next box. From Rows it
    // goes to Done. Other keys pass unchanged.
    auto enterTo = [](QWidget* next) {
        return [next](int& key) {
            if (key != 13) return;
            key = 0;
            next->setFocus(Qt::OtherFocusReason);
        };
    };
    TxtResist->KeyPress = enterTo(TxtAccept);
    TxtAccept->KeyPress = enterTo(TextCol);
    TextCol->KeyPress = enterTo(TextRow);
    TextRow->KeyPress = enterTo(CmdDone);

    // Leaving a box: an impedance is stored rounded to whole ohms; a count
    // was stored as it was typed. 0 or nothing, and values past the limits,
    // get their message; the boxes keep what was typed.
    auto ohmsLeft = [this](platform::TextBox* box, platform::Message (*none)(), float* ohms) {
        return [this, box, none, ohms] {
            // The test !(n > 0) catches 0, negatives and NaN alike. For example, typing 0 shows
            // the "none" message and keeps the previous ohms, so readiness is judged on the old
            // value.
            const double n = platform::Val(box->text());
            const int32_t v = li::WholeValue(box->text());
            if (!(n > 0)) platform::Show(none());
            else if (v > li::MaxOhms) platform::Show(li::TooManyOhms());
            else *ohms = static_cast<float>(v);
            checkCalcReady();
        };
    };
    auto countLeft = [this](platform::TextBox* box, const int32_t* count, platform::Message (*none)(),
                            platform::Message (*tooMany)()) {
        return [this, box, count, none, tooMany] {
            // Counts are not stored here, because filterKeys stored them while they were typed.
            // Leaving a count box only shows its message.
            const double n = platform::Val(box->text());
            if (!(n > 0)) platform::Show(none());
            else if (*count > li::MaxLines) platform::Show(tooMany());
            checkCalcReady();
        };
    };
    TxtResist->LostFocus = ohmsLeft(TxtResist, li::NoSpeakerOhms, &spkrOhms_);
    TxtAccept->LostFocus = ohmsLeft(TxtAccept, li::NoAmpMinimum, &ampMinOhms_);
    TextCol->LostFocus = countLeft(TextCol, &colCount_, li::NoColumns, li::TooManyColumns);
    TextRow->LostFocus = countLeft(TextRow, &rowCount_, li::NoRows, li::TooManyRows);
}

void LowImpedanceWindow::wireButtons()
{
    CmdCalc->Click = [this] { calcWiring(); };
    CmdPS->Click = [this] {
        LabPic->setText(li::ParallelPicture);
        li::DrawParallelWiring(*PicArray1);
    };
    CmdSP->Click = [this] {
        LabPic->setText(li::SeriesPicture);
        li::DrawSeriesWiring(*PicArray1);
    };
    Frame1->Click = [this] { showHelp(1, 60, 60); };
    FramArray->Click = [this] { showHelp(2, 3120, 60); };
    CmdDone->Click = [this] { Unload(); };
}

void LowImpedanceWindow::onActivate()
{
    // Each activation sets the speaker back to 8 ohms and disables Calculate until a box is left
    // with acceptable inputs. The other fields keep their values.
    DisableMainWindow();
    FormReady = true;
    CmdCalc->setEnabled(false);
    FramInfo->hide();
    spkrOhms_ = 8;
    TxtResist->setText(li::Spaced(spkrOhms_));
    PicArray1->Scale(0, 0, 100, 100);
    LabPic->setText(QString());
}

void LowImpedanceWindow::filterKeys(platform::TextBox* box)
{
    // Changes made before the window is activated are ignored.
    if (!FormReady) return;
    // An emptied box (or blanks only) is refused: its value stays.
    if (box->text().trimmed().isEmpty()) {
        // Removes a character from a box holding only blanks. For example, replacing "12" with a
        // space leaves " "; Backspace empties it, that change returns at the empty check, and the
        // stored count stays 12.
        if (!box->text().isEmpty()) box->Backspace();
        return;
    }
    // When the filter rejects the text, the counts and the total are left as they were.
    if (!box->FilterKeys(li::AllowedChars)) return;
    if (box == TextCol) {
        // Counts follow each keystroke, so the speaker total updates while typing. Impedances are
        // taken only on leaving a box.
        colCount_ = li::WholeValue(box->text());
        showSpkrTotal();
    } else if (box == TextRow) {
        rowCount_ = li::WholeValue(box->text());
        showSpkrTotal();
    }
}

void LowImpedanceWindow::showSpkrTotal() { DatSpkr->setText(li::SpeakerTotalText(colCount_, rowCount_)); }

void LowImpedanceWindow::clearResults()
{
    LabC->setText(QString());
    LabR->setText(QString());
}

void LowImpedanceWindow::checkCalcReady()
{
    const li::Inputs in{spkrOhms_, ampMinOhms_, colCount_, rowCount_};
    if (li::ReadyToCalculate(in)) {
        CmdCalc->setEnabled(true);
        setNote(li::ReadyNote);
    } else {
        CmdCalc->setEnabled(false);
        clearResults();
    }
    // Even when ready, results are cleared if any input differs from its value when its box was
    // last entered. This keeps old results from standing beside changed inputs.
    if (colCount_ != colCountPrev_ || rowCount_ != rowCountPrev_ || ampMinOhms_ != ampMinOhmsPrev_ ||
        spkrOhms_ != spkrOhmsPrev_)
        clearResults();
}

void LowImpedanceWindow::calcWiring()
{
    const auto result = li::Calculate({spkrOhms_, ampMinOhms_, colCount_, rowCount_});
    // Calculate returns either a message, which is shown while the previous results stay, or the
    // wiring lines and verdict.
    if (const auto* m = std::get_if<platform::Message>(&result)) {
        platform::Show(*m);
        return;
    }
    const auto& w = std::get<li::Wiring>(result);
    LabC->setText(w.LabC);
    LabR->setText(w.LabR);
    setNote(w.Verdict);
}

void LowImpedanceWindow::showHelp(int topic, int left, int top)
{
    const li::HelpTopic h = li::Help(topic);
    // The help panel opens at the frame's corner passed in, 5200 wide, with the topic's caption,
    // text and line count.
    FramInfo->ShowHelpLines(h.caption, h.text, left, top, 5200, h.lines, this);
}

// The note keeps the window's font while its text fits.
void LowImpedanceWindow::setNote(const QString& text) { LabNote->SetFittedText(text, font()); }

void OpenLowImpedance()
{
    // Shows the window's single form instance centred, at the window's fixed width and height.
    platform::ShowFormCentred(*platform::FormInstance<LowImpedanceWindow>(), LowImpedanceWindow::WidthTw,
                              LowImpedanceWindow::HeightTw);
}

} // namespace arrays
