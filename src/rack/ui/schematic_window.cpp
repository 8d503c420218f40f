#include "rack/ui/schematic_window.h"

#include <exception>

#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/screen_print.h"
#include "rack/rack_drawing.h"
#include "rack/rack_rules.h"
#include "rack/schematic.h"
#include "store/store.h"

namespace rack {

namespace {

// The buttons lie on the drawing surface, placed in its units (a twip
// across, 0.7916667 twip down).
constexpr double DownTwips = double(SchematicWindow::SurfaceHeightTw) / scheme::SurfaceHeight;
int Down(int units) { return int(units * DownTwips + 0.5); }

platform::CommandButton* SchematicButton(QWidget* parent, const char* name, const QString& text, const QString& tip, int l,
                                    int t, int w, int h)
{
    auto* b = platform::NewButton(parent, text, {l, Down(t), w, Down(h)}, tip, name);
    b->setFont(platform::WindowFont(9.75, true));
    platform::SetBackColour(b, QColor(192, 192, 192));
    return b;
}

platform::Message IncompleteDesignMessage()
{
    return platform::Message{QStringLiteral("The system design is incomplete: the project file was not read to "
                                            "its end. Complete the system size and the zoning, then open the "
                                            "schematic again."),
                             QStringLiteral("System Schematic"), platform::Buttons::Ok, platform::Icon::Information};
}

} // namespace

SchematicWindow::SchematicWindow()
{
    setWindowTitle(QStringLiteral("System Schematic"));
    PicSch = platform::NewControl<platform::PictureBox>(this, {0, 0, SurfaceWidthTw, SurfaceHeightTw}, "PicSch");
    CmdDone = SchematicButton(PicSch, "CmdDone", QStringLiteral("Done"), QStringLiteral("Exit"), 8760, 8040, 1092, 372);
    CmdDone->Click = [this] { Unload(); };
    CmdPrintScr = SchematicButton(PicSch, "CmdPrintScr", QStringLiteral("Print"),
                             QStringLiteral("make a printed copy of the schematc"), 8760, 8460, 1095, 375);
    CmdPrintScr->Click = [this] { printClick(); };
}

void SchematicWindow::onLoad() { DrawFailed = false; }

void SchematicWindow::onActivate()
{
    // Read from the project data: the main window stays enabled.
    const store::ProjectRecord& prj = store::Prj();
    setWindowTitle(scheme::SchemeCaption(prj.ClientData[1]));
    platform::PlaceTw(PicSch, 0, 0, SurfaceWidthTw, SurfaceHeightTw);
    std::optional<platform::Message> failure;
    try {
        const scheme::SchemeResult r = scheme::BuildSchematic(prj, store::Cat());
        if (r.Error) failure = r.Error;
        else failure = DrawSchematic(*PicSch, *r.Scheme);
    } catch (const std::exception& e) {
        failure = platform::Message{QString::fromUtf8(e.what()) + " occurred in attempting to draw a schemeatic.",
                                    QStringLiteral("Program Error"), platform::Buttons::Ok, platform::Icon::Critical};
    }
    // A project read from a file refused part-way fails for want of what the
    // file did not give: said so, never as an index error.
    const store::Store& st = store::St();
    if (failure && st.RefusedGeneration != 0 && st.RefusedGeneration == st.ProjectGeneration)
        failure = IncompleteDesignMessage();
    PicSch->update();
    DrawFailed = failure.has_value();
    if (!failure) DrawnGeneration = store::St().ProjectGeneration;
    if (failure) {
        platform::Show(*failure);
        Unload();
    }
}

void SchematicWindow::onUnload(bool& cancel)
{
    (void)cancel;
    store::Store& st = store::St();
    st.ProjectStage = StageAfterSchematic(st.ProjectStage, !DrawFailed, st.ProjectGeneration == DrawnGeneration);
}

void SchematicWindow::printClick()
{
    platform::Dlg().setBusy(true);
    const int mark = platform::PdfFilesWritten();
    const auto msgs = platform::PrintScreen(this, platform::Prn(), store::Prj().PrintSize);
    platform::Dlg().setBusy(false);
    for (const auto& m : msgs) platform::Show(m);
    // The window has no note: where the file went is told in a box.
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty())
        platform::Show(platform::Message{n, QString(), platform::Buttons::Ok, platform::Icon::Information});
}

void OpenSchematicWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<SchematicWindow>(), SchematicWindow::WidthTw,
                              SchematicWindow::HeightTw);
}

} // namespace rack
