// The drawing-scale converter of a metric project.
#include "arrays/metric_scale_rules.h"
#include "arrays/ui/scale_converter_window.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {

namespace ms = arrays::metricscale;

namespace {

// Builds a right-aligned caption in black, so every caption in the metric frame lines up against
// the control to its right.
platform::Label* metricCaption(const QString& text, QWidget* parent, platform::Tw at)
{
    auto* lab = platform::NewLabel(parent, text, at);
    platform::SetForeColour(lab, QColor(0, 0, 0));
    lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return lab;
}

} // namespace

void ScaleConverterWindow::buildMetricFrame()
{
    using platform::NewControl;
    FramMetric = platform::NewFrame(this, QStringLiteral("Metric Units"), {120, 60, 6735, 2475});
    FramMetric->setObjectName(QStringLiteral("FramMetric"));
    metricCaption(QStringLiteral("Drawing scale"), FramMetric, {120, 360, 2400, 315});
    ComboScale = NewControl<platform::ComboBox>(FramMetric, {2640, 330, 1200, 360}, "ComboScale");
    // The list shows RatioNames in order, and convertMetric reads the ratio at the same index from
    // Ratios, so the two lists must keep the same order; index 1 is chosen at the start.
    for (const QString& name : ms::RatioNames()) ComboScale->AddItem(name);
    ComboScale->SetListIndex(1);  // 1:100

    metricCaption(QStringLiteral("Drawing mm"), FramMetric, {120, 1020, 2400, 315});
    TxtDrawMm = NewControl<platform::TextBox>(FramMetric, {2640, 990, 1200, 360}, "TxtDrawMm");
    LabDrawToM = platform::NamedTw(platform::NewValueLabel(FramMetric, QColor(224, 224, 224), Qt::AlignLeft),
                                   "LabDrawToM", 3960, 1020, 2400, 315);
    metricCaption(QStringLiteral("Actual metres"), FramMetric, {120, 1620, 2400, 315});
    TxtActualM = NewControl<platform::TextBox>(FramMetric, {2640, 1590, 1200, 360}, "TxtActualM");
    LabActualToMm = platform::NamedTw(platform::NewValueLabel(FramMetric, QColor(224, 224, 224), Qt::AlignLeft),
                                      "LabActualToMm", 3960, 1620, 2400, 315);
    for (QWidget* box : {static_cast<QWidget*>(TxtDrawMm), static_cast<QWidget*>(TxtActualM),
                         static_cast<QWidget*>(ComboScale)})
        platform::SetForeColour(box, QColor(0, 0, 0));

    // Choosing another scale converts both boxes again with the new ratio.
    ComboScale->Click = [this] { convertMetric(); };
    for (platform::TextBox* box : {TxtDrawMm, TxtActualM})
        box->Change = [this, box] {
            // An empty box still converts, which blanks its result label; non-empty text that
            // FilterKeys(ms::Keys) rejects returns here, and both labels keep what they showed.
            if (!box->text().isEmpty() && !box->FilterKeys(ms::Keys)) return;
            convertMetric();
        };
    TxtDrawMm->GotFocus = [this] { setNote(QStringLiteral("Enter a distance measured on the drawing in millimetres.")); };
    TxtActualM->GotFocus = [this] { setNote(QStringLiteral("Enter an actual distance in metres to get the drawing distance.")); };
    // The frame stays hidden until showUnits finds a metric project.
    FramMetric->hide();
}

void ScaleConverterWindow::showUnits()
{
    // The project's unit system decides which of the two frames is shown; a feet project stops
    // here and its metric labels are left as they are.
    const bool metric = units::ProjectSystem(store::Prj()) == units::System::Metric;
    FramFeet->setVisible(!metric);
    FramMetric->setVisible(metric);
    if (!metric) return;
    convertMetric();
    TxtDrawMm->setFocus(Qt::OtherFocusReason);
    setNote(QStringLiteral("Choose the drawing's scale, then enter a drawing or an actual distance."));
}

void ScaleConverterWindow::convertMetric()
{
    const int i = ComboScale->ListIndex();
    // An index outside the ratio list, such as -1 when nothing is chosen, leaves both labels
    // untouched.
    if (i < 0 || i >= int(ms::Ratios().size())) return;
    const int ratio = ms::Ratios()[std::size_t(i)];
    // A blank entry clears its label without a note. A failed conversion clears the label and puts
    // the conversion's message in the note. Both directions are computed on every call, whichever
    // box changed.
    const auto show = [this](const QString& typed, platform::Label* out, const ms::Conversion& c) {
        if (typed.trimmed().isEmpty()) out->setText(QString());
        else if (c.ok) out->setText(c.text);
        else {
            out->setText(QString());
            setNote(c.message);
        }
    };
    show(TxtDrawMm->text(), LabDrawToM, ms::DrawingToActual(TxtDrawMm->text(), ratio));
    show(TxtActualM->text(), LabActualToMm, ms::ActualToDrawing(TxtActualM->text(), ratio));
}

} // namespace arrays
