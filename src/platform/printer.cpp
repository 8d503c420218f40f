// The printer's shared behaviour (current position, state) and the
// installed printer.
#include "platform/printer.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace platform {

PrinterError::PrinterError(const QString& description)
    : DrawingError(description)
{
}

// ---- Printer -------------------------------------------------------------

void Printer::DoCls()
{
    throw PrinterError(QStringLiteral("A printed page cannot be cleared"));
}

void Printer::SetOrientation(PrinterOrientation o)
{
    if (o != PrinterOrientation::Portrait && o != PrinterOrientation::Landscape)
        throw PrinterError(QStringLiteral("Invalid property value"));
    const PrinterOrientation old = orientation_;
    orientation_ = o;
    try {
        DoOrientation(o);
    } catch (...) {
        orientation_ = old;
        throw;
    }
}

void Printer::EndDoc()
{
    // The title was the ended job's, whether or not it ended well.
    struct ForgetTitle {
        QString& title;
        ~ForgetTitle() { title.clear(); }
    } forget{documentTitle_};
    endDocFailed_ = true;
    DoEndDoc();
    endDocFailed_ = false;
    SetCurrentX(0);
    SetCurrentY(0);
}

void Printer::NewPage()
{
    DoNewPage();
    SetCurrentX(0);
    SetCurrentY(0);
}

void Printer::SetSheetPage(const std::optional<QSizeF>& points)
{
    if (!points) {
        DoSheetPage(std::nullopt);
        SetOrientation(PrinterOrientation::Portrait);
        return;
    }
    const double w = points->width(), h = points->height();
    // a page from a tenth of an inch to 200 inches a side
    if (!std::isfinite(w) || !std::isfinite(h) || w < 7.2 || h < 7.2 || w > 14400 || h > 14400)
        throw PrinterError(QStringLiteral("Printer error (a page of that size cannot be printed)"));
    DoSheetPage(QSizeF(std::min(w, h), std::max(w, h)));
    SetOrientation(w > h ? PrinterOrientation::Landscape : PrinterOrientation::Portrait);
}

void Printer::DoSheetPage(const std::optional<QSizeF>& portraitPoints)
{
    if (portraitPoints) throw PrinterError(QStringLiteral("Printer error (this printer cannot print a page of the sheet's size)"));
}

void Printer::Bookmark(const QString& title, int level) { DoBookmark(title, level < 0 ? 0 : level); }

void Printer::DoBookmark(const QString&, int) {}

// ---- Fonts ---------------------------------------------------------------

void InstallFontSubstitutions()
{
    static bool done = false;
    if (done) return;
    done = true;
    // The reports are laid out with the widths of these fonts; the Liberation
    // fonts have the same metrics.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The windows are laid out for the narrow sans serif of their captions;
    // Liberation Sans keeps their texts inside the boxes made for them.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// ---- The installed printer -------------------------------------------------

namespace {
Printer* g_installed = nullptr;
} // namespace

void SetPrinter(Printer* p) { g_installed = p; }

Printer* InstalledPrinter() { return g_installed; }

} // namespace platform
