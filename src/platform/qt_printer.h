#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The printer back-end of the program: QPainter over a QPrinter, either on an
// installed printer or writing each print job to its own PDF file in
// PdfFolder(). Twips become device units through the device's resolution;
// the origin is the top left of the printable area. Positions in a user
// scale become twips through the scale (drawing.h).
//
// The print job starts with the first drawing operation after an EndDoc, so
// an EndDoc without drawing produces neither a page nor a file.
#include <memory>

#include "platform/printer.h"
#include "platform/pdf_outline.h"
#include "platform/printer_list.h"

class QPainter;
class QPrinter;
class QFont;

namespace platform {

class QtPrinter : public Printer {
public:
    // An installed printer by its name.
    static std::unique_ptr<QtPrinter> Installed(const QString& name);
    // The PDF printer: Letter paper, quarter-inch margins, 600 dots per inch.
    static std::unique_ptr<QtPrinter> Pdf();

    ~QtPrinter() override;

    double TwipsWidth() const override;
    double TwipsHeight() const override;
    QString DeviceName() const override;
    QString Port() const override;
    platform::ColorMode ColorMode() const override;
    int PrintQuality() const override;

    bool IsPdf() const { return pdf_; }
    // True while a page has been started and not yet ended.
    bool JobOpen() const;

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double x, double y, const QString& text) override;
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override;
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override;
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DoOrientation(PrinterOrientation o) override;
    void DoEndDoc() override;
    void DoNewPage() override;
    void DoBookmark(const QString& title, int level) override;

private:
    QtPrinter();
    QPainter& Painter();  // starts the job when none is open
    QFont CurrentFont() const;
    double Dev(double twips) const;
    void UsePen(const QColor& colour);
    // The finished PDF of a job with the bookmarks marked in it as its
    // outline; the bookmarks are forgotten. Throws PrinterError.
    QByteArray WithOutline(const QByteArray& pdf);
    // Rewrites the finished job file with its outline, when it has one.
    void AddOutlineToJobFile();

    std::unique_ptr<QPrinter> dev_;
    std::unique_ptr<QPainter> painter_;
    bool pdf_ = false;
    QString name_;
    QString port_;
    QString jobFile_;
    std::vector<OutlineEntry> outline_;  // the job's bookmarks
    int pageInJob_ = 0;                  // the page being drawn, from 0
};

namespace detail {
// The PDF printer's next file name in `folder`, and the record of the last one.
QString NextPdfFile(const QString& folder);
void SetLastPdfFile(const QString& path);
} // namespace detail

} // namespace platform
