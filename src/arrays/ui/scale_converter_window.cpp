/*
 * The window turns a reference distance on a drawing into a scale. That distance is whole inches
 * in TxtInch plus a fraction from ComboInch, set against whole feet in TxtFeet, and
 * sc::ComputeScale turns the two into a scale. Once the scale is valid, the two conversion frames
 * are enabled: drawing inches become feet, and real feet become drawing inches. Each box's Change
 * handler filters the keystroke and parses the text with sc::EntryValue. A number too large is
 * refused and the last value put back. Otherwise the float members are stored and the displays
 * redrawn. updateScale joins the input to both conversions. FormReady keeps every handler idle
 * until onActivate has reset the values and filled the fraction lists.
 */
#include "arrays/ui/scale_converter_window.h"

#include <QFont>

#include <initializer_list>

#include "arrays/scale_converter_rules.h"
#include "platform/ui/dialogs.h"

namespace arrays {

namespace sc = arrays::scale;

namespace {

const QColor ScaleWindowGrey(192, 192, 192);
const QColor ScaleValueGrey(224, 224, 224);

platform::Label* valueLabel(QWidget* parent, Qt::Alignment align)
{
    return platform::NewValueLabel(parent, ScaleValueGrey, align);
}

platform::Label* caption(const QString& text, QWidget* parent, Qt::Alignment align, platform::Tw at)
{
    auto* lab = platform::NewLabel(parent, text, at);
    platform::SetForeColour(lab, QColor(0, 0, 0));  // not the frame's title colour
    lab->setAlignment(align | Qt::AlignVCenter);
    return lab;
}

} // namespace

ScaleConverterWindow::ScaleConverterWindow()
{
    setWindowTitle(QStringLiteral("Convert Drawing Scales"));
    platform::SetBackColour(this, ScaleWindowGrey);
    setFont(platform::WindowFont(9.75, true));

    // FramFeet is built first because the reference and conversion frames are created as its
    // children.
    FramFeet = platform::NamedTw(
        platform::NewHelpFrame(QStringLiteral("English Units"), this, QStringLiteral("Click here for Details")),
        "FramFeet", 120, 60, 6735, 2475);
    // The frames and their boxes must exist before the loops below and wireHandlers use their
    // pointers.
    buildReferenceFrame();
    buildConversionFrames();

    LabFtperInch = caption(QStringLiteral("Feet per Inch"), FramFeet, Qt::AlignRight, {120, 1980, 1515, 315});
    DatFtperInch = platform::NamedTw(valueLabel(FramFeet, Qt::AlignLeft), "DatFtperInch", 1860, 1980, 975, 375);

    CmdDone = platform::NewButton(this, QStringLiteral("Done"), {120, 3300, 1335, 375}, QString(), "CmdDone");

    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 2580, 6615, 675}, "LabNote");
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);

    FramInfo = platform::NewHelpPanel(this, QStringLiteral("Click to close"));
    // LabInfo is the help panel's own text label.
    LabInfo = FramInfo->info();

    // Typed text in black, not the frames' title colour.
    for (QWidget* box : std::initializer_list<QWidget*>{TxtInch, TxtFeet, TxtItoF, TxtFtoI, ComboInch, ComboItoF})
        platform::SetForeColour(box, QColor(0, 0, 0));

    // The boxes start with one blank.
    for (platform::TextBox* box : {TxtInch, TxtFeet, TxtItoF, TxtFtoI}) box->setText(QStringLiteral(" "));

    // Handlers are attached only after the boxes get their blank, and FormReady is still false, so
    // that text goes through no checks.
    wireHandlers();
    buildMetricFrame();
}

// The reference: inches and sixteenths on the drawing = whole feet.
void ScaleConverterWindow::buildReferenceFrame()
{
    using platform::NewControl;
    Frame1 = platform::NamedTw(platform::NewHelpFrame(QStringLiteral("Inches = Feet"), FramFeet),
                               "Frame1", 120, 240, 2115, 1635);
    LabID.set(0, caption(QStringLiteral("Inch + Fraction"), Frame1, Qt::AlignHCenter, {360, 240, 1575, 315}));
    TxtInch = NewControl<platform::TextBox>(Frame1, {420, 540, 435, 360}, "TxtInch");
    ComboInch = NewControl<platform::ComboBox>(Frame1, {1080, 540, 915, 360}, "ComboInch");
    LabID.set(1, caption(QStringLiteral("Inches = Feet"), Frame1, Qt::AlignHCenter, {180, 900, 1755, 255}));
    LabRefInch = platform::NamedTw(valueLabel(Frame1, Qt::AlignHCenter), "LabRefInch", 120, 1200, 855, 360);
    TxtFeet = NewControl<platform::TextBox>(Frame1, {1200, 1200, 630, 315}, "TxtFeet");
}

// Drawing inches to feet, and real feet to drawing inches.
void ScaleConverterWindow::buildConversionFrames()
{
    using platform::NewControl;
    FramItoF = platform::NamedTw(platform::NewHelpFrame(QStringLiteral("Inches to Feet"), FramFeet),
                                 "FramItoF", 2280, 240, 2055, 1635);
    LabID.set(3, caption(QStringLiteral("Inch + Fraction"), FramItoF, Qt::AlignHCenter, {300, 240, 1635, 315}));
    TxtItoF = NewControl<platform::TextBox>(FramItoF, {420, 540, 435, 360}, "TxtItoF");
    ComboItoF = NewControl<platform::ComboBox>(FramItoF, {1020, 540, 915, 360}, "ComboItoF");
    LabID.set(4, caption(QStringLiteral("Inches"), FramItoF, Qt::AlignHCenter, {120, 900, 915, 255}));
    LabID.set(5, caption(QStringLiteral("Feet"), FramItoF, Qt::AlignHCenter, {1080, 900, 795, 255}));
    LabInchtoFt = platform::NamedTw(valueLabel(FramItoF, Qt::AlignLeft), "LabInchtoFt", 120, 1200, 855, 315);
    // Six digits of feet (999 feet to the inch) fit.
    LabItoF = platform::NamedTw(valueLabel(FramItoF, Qt::AlignLeft), "LabItoF", 1200, 1200, 690, 315);

    FramFtoI = platform::NamedTw(platform::NewHelpFrame(QStringLiteral("Feet to Inches"), FramFeet),
                                 "FramFtoI", 4440, 240, 2055, 1635);
    LabID.set(7, caption(QStringLiteral("Feet"), FramFtoI, Qt::AlignRight, {300, 300, 735, 315}));
    TxtFtoI = NewControl<platform::TextBox>(FramFtoI, {1140, 240, 735, 360}, "TxtFtoI");
    LabID.set(8, caption(QStringLiteral("Inches"), FramFtoI, Qt::AlignRight, {120, 720, 855, 255}));
    // "500.0000" fits.
    LabFtoI = platform::NamedTw(valueLabel(FramFtoI, Qt::AlignLeft), "LabFtoI", 1140, 660, 855, 315);
    LabFtoI1 = platform::NamedTw(valueLabel(FramFtoI, Qt::AlignLeft), "LabFtoI1", 840, 1140, 1035, 315);
}

void ScaleConverterWindow::wireHandlers()
{
    TxtInch->Change = [this] { refInchChanged(); };
    // Enter (13) is swallowed by setting the key to 0. It moves the focus to the fraction list
    // while the fraction is 0, and otherwise to the feet box.
    TxtInch->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        if (scaleFraction_ == 0) ComboInch->setFocus(Qt::OtherFocusReason);
        else TxtFeet->setFocus(Qt::OtherFocusReason);
    };
    ComboInch->Click = [this] {
        // ListIndex is -1 while nothing is chosen, as after fillFractionLists.
        if (!FormReady || ComboInch->ListIndex() < 0) return;
        // If 2 whole inches are typed and the fraction gives 0.5, the reference becomes 2.5
        // inches.
        scaleFraction_ = sc::FractionValue(ComboInch->ListIndex());
        scaleInches_ = scaleWholeInches_ + scaleFraction_;
        LabRefInch->setText(sc::RefInchText(scaleInches_));
        // These show the conversions with the old scale. updateScale then rewrites the held ones
        // with the new scale, or clears them if there is no valid scale.
        showInchToFeet();
        showFeetToInch();
        updateScale();
        setNote(sc::FeetNote);
    };
    TxtFeet->Change = [this] { refFeetChanged(); };
    TxtFeet->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        CmdDone->setFocus(Qt::OtherFocusReason);
    };
    TxtItoF->Change = [this] { drawInchChanged(); };
    TxtItoF->GotFocus = [this] { setNote(sc::InchToFeetNote); };
    ComboItoF->Click = [this] {
        // Same guard as the reference list. Only the drawing-inch conversion depends on this
        // fraction.
        if (!FormReady || ComboItoF->ListIndex() < 0) return;
        drawFraction_ = sc::FractionValue(ComboItoF->ListIndex());
        drawInches_ = drawWholeInches_ + drawFraction_;
        showInchToFeet();
    };
    TxtFtoI->Change = [this] { actualFeetChanged(); };
    TxtFtoI->GotFocus = [this] { setNote(sc::FeetToInchNote); };

    // Each frame's click opens its own help topic, numbered 1 to 4.
    FramFeet->Click = [this] { showConvertHelp(1); };
    Frame1->Click = [this] { showConvertHelp(2); };
    FramItoF->Click = [this] { showConvertHelp(3); };
    FramFtoI->Click = [this] { showConvertHelp(4); };

    CmdDone->Click = [this] { Unload(); };
}

void ScaleConverterWindow::onActivate()
{
    DisableMainWindow();
    // The handlers are off while the frames, lists and reference inches are reset. They come back
    // on before the focus goes to the first box.
    FormReady = false;
    scaleOn_ = false;
    // The conversions stay disabled until updateScale finds a valid scale.
    FramItoF->setEnabled(false);
    FramFtoI->setEnabled(false);
    FramInfo->hide();
    fillFractionLists();
    scaleWholeInches_ = 0;
    scaleFraction_ = 0;
    scaleInches_ = 0;
    FormReady = true;
    TxtInch->setFocus(Qt::OtherFocusReason);
    setNote(sc::StartNote());
    showUnits();
}

void ScaleConverterWindow::fillFractionLists()
{
    for (platform::ComboBox* list : {ComboInch, ComboItoF}) {
        list->Clear();  // filled with no entry chosen
        // There are 16 entries, indices 0 to 15. FractionValue maps the chosen index to its inch
        // value.
        for (int k = 0; k <= 15; ++k) list->AddItem(sc::FractionNames()[static_cast<std::size_t>(k)]);
    }
}

// A number too large for its variable is refused with a message and the box
// goes back to its last value.
void ScaleConverterWindow::refInchChanged()
{
    if (!FormReady) return;
    const QString typed = TxtInch->text();
    // An empty box counts as 0 inches. Only non-empty text goes through the key filter.
    const QString s = typed.isEmpty() ? QStringLiteral("0") : typed.trimmed().toUpper();
    if (!typed.isEmpty() && !TxtInch->FilterKeys(sc::Digits)) return;
    const auto v = sc::EntryValue(s);
    if (!v) {
        platform::Show(sc::TooLargeMessage());
        // The box goes back to the last accepted whole inches.
        TxtInch->setText(sc::InchBoxText(static_cast<int32_t>(scaleWholeInches_)));
        return;
    }
    scaleWholeInches_ = static_cast<float>(*v);
    scaleInches_ = scaleFraction_ + scaleWholeInches_;
    // The box is rewritten in the form InchBoxText gives the accepted number.
    TxtInch->setText(sc::InchBoxText(*v));
    LabRefInch->setText(sc::RefInchText(scaleInches_));
    showInchToFeet();
    showFeetToInch();
    updateScale();
}

void ScaleConverterWindow::refFeetChanged()
{
    if (!FormReady) return;
    // An empty box (or blanks only) is refused: the feet keep their value.
    if (TxtFeet->text().trimmed().isEmpty()) {
        // A blank-only box is cut back with Backspace, and an empty box is left empty. The feet
        // keep their last value either way.
        if (!TxtFeet->text().isEmpty()) TxtFeet->Backspace();
        return;
    }
    if (!TxtFeet->FilterKeys(sc::Digits)) return;
    const auto v = sc::EntryValue(TxtFeet->text());
    if (!v) {
        platform::Show(sc::TooLargeMessage());
        // The last accepted feet are put back, or the box is left empty while no feet were
        // accepted.
        TxtFeet->setText(scaleFeet_ > 0 ? sc::FeetBoxText(static_cast<int32_t>(scaleFeet_)) : QString());
        return;
    }
    scaleFeet_ = static_cast<float>(*v);
    updateScale();
}

void ScaleConverterWindow::drawInchChanged()
{
    if (!FormReady) return;
    const QString typed = TxtItoF->text();
    if (!typed.isEmpty() && !TxtItoF->FilterKeys(sc::Digits)) return;
    // An empty box counts as 0, which is why clearInchToFeet's empty text acts as typing 0.
    const QString s = typed.isEmpty() ? QStringLiteral("0") : typed;
    const auto v = sc::EntryValue(s);
    if (!v) {
        platform::Show(sc::TooLargeMessage());
        TxtItoF->setText(drawWholeInches_ > 0 ? sc::FeetBoxText(static_cast<int32_t>(drawWholeInches_)) : QString());
        return;
    }
    drawWholeInches_ = static_cast<float>(*v);
    // If 3 whole inches are typed with a fraction of 0.25, the drawing distance is 3.25 inches.
    drawInches_ = drawFraction_ + drawWholeInches_;
    showInchToFeet();
}

void ScaleConverterWindow::actualFeetChanged()
{
    if (!FormReady) return;
    if (TxtFtoI->text().trimmed().isEmpty()) {
        if (!TxtFtoI->text().isEmpty()) TxtFtoI->Backspace();
        return;
    }
    if (!TxtFtoI->FilterKeys(sc::Digits)) return;
    const auto v = sc::EntryValue(TxtFtoI->text());
    if (!v) {
        platform::Show(sc::TooLargeMessage());
        // The last accepted feet, or an empty box if none were accepted.
        TxtFtoI->setText(actualFeet_ > 0 ? sc::FeetBoxText(actualFeet_) : QString());
        return;
    }
    actualFeet_ = *v;
    // The box is rewritten in the form FeetBoxText gives the accepted number.
    TxtFtoI->setText(sc::FeetBoxText(actualFeet_));
    showFeetToInch();
}

void ScaleConverterWindow::updateScale()
{
    const auto scale = sc::ComputeScale(scaleFeet_, scaleInches_);
    // With no scale, both conversions are emptied, real feet included, and their frames are
    // disabled again.
    if (!scale) {
        clearInchToFeet();
        clearFeetToInch();
        scaleOn_ = false;
        FramItoF->setEnabled(false);
        FramFtoI->setEnabled(false);
        setNote(QString());
        return;
    }
    feetPerInch_ = scale->FeetPerInch;
    inchesPerFoot_ = scale->InchesPerFoot;
    DatFtperInch->setText(sc::FeetPerInchText(feetPerInch_));
    // scaleOn_ means the frames are already enabled, so only the shown values are recomputed.
    if (scaleOn_) {
        // The scale changed: the conversions that hold values follow it.
        if (drawInches_ > 0) {
            LabInchtoFt->setText(sc::DrawInchText(drawInches_));
            LabItoF->setText(sc::InchToFeetText(feetPerInch_, drawInches_));
        } else {
            clearInchToFeet();
        }
        if (actualFeet_ > 0) {
            const float v = sc::FeetToInches(actualFeet_, inchesPerFoot_);
            LabFtoI->setText(sc::FeetToInchText(v));
            LabFtoI1->setText(sc::InchFractionText(v));
        } else {
            clearFeetToInch();
        }
        return;
    }
    // On the first valid scale, the frames are enabled and start empty.
    scaleOn_ = true;
    FramItoF->setEnabled(true);
    FramFtoI->setEnabled(true);
    clearInchToFeet();
    clearFeetToInch();
    setNote(sc::FirstScaleNote);
}

void ScaleConverterWindow::showInchToFeet()
{
    // The box is rewritten from the whole inches, and stays empty while they are 0.
    TxtItoF->setText(drawWholeInches_ > 0 ? sc::FeetBoxText(static_cast<int32_t>(drawWholeInches_)) : QString());
    if (drawInches_ > 0) {
        LabInchtoFt->setText(sc::DrawInchText(drawInches_));
        LabItoF->setText(sc::InchToFeetText(feetPerInch_, drawInches_));
    } else {
        LabInchtoFt->setText(QString());
        LabItoF->setText(QString());
    }
}

void ScaleConverterWindow::showFeetToInch()
{
    const float v = sc::FeetToInches(actualFeet_, inchesPerFoot_);
    // Any result not above 0, such as the value given while no real feet are held, empties both
    // labels.
    if (v > 0) {
        LabFtoI->setText(sc::FeetToInchText(v));
        LabFtoI1->setText(sc::InchFractionText(v));
    } else {
        LabFtoI->setText(QString());
        LabFtoI1->setText(QString());
    }
}

void ScaleConverterWindow::clearInchToFeet()
{
    TxtItoF->setText(QString());  // counts as typing 0
    LabInchtoFt->setText(QString());
    LabItoF->setText(QString());
}

void ScaleConverterWindow::clearFeetToInch()
{
    // The real feet go with the box, so no later change of the scale shows a
    // conversion of a value the box no longer holds.
    actualFeet_ = 0;
    TxtFtoI->setText(QString());
    LabFtoI->setText(QString());
    LabFtoI1->setText(QString());
}

void ScaleConverterWindow::showConvertHelp(int topic)
{
    const sc::HelpTopic h = sc::Help(topic);
    // The help opens at a fixed place and width inside the window, with the line count taken from
    // the topic.
    FramInfo->ShowHelpLines(h.caption, h.text, 1920, 120, 5200, h.lines, this);
}

// The note keeps the window's font while its text fits.
void ScaleConverterWindow::setNote(const QString& text) { LabNote->SetFittedText(text, font()); }

void OpenScaleConverter()
{
    // One shared instance of the window is shown centred at its fixed size in twips.
    platform::ShowFormCentred(*platform::FormInstance<ScaleConverterWindow>(), ScaleConverterWindow::WidthTw,
                              ScaleConverterWindow::HeightTw);
}

} // namespace arrays
