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
//
// A PDF job is drawn into memory; at its end the finished bytes go through
// the post-processing step and are then written as a new file under a new
// name in one step (new_files.h): a full disk or a folder that cannot be
// written is a PrinterError with the system's reason, and no cut file is
// left. A job whose folder cannot be used does not start (CannotStart).
#include <memory>

#include <QHash>
#include <QImage>

#include "platform/paper_size.h"
#include "platform/printer.h"
#include "platform/pdf_outline.h"
#include "platform/pdf_pictures.h"
#include "platform/ui/printer_list.h"

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPageLayout;
class QPdfWriter;
class QPrinter;
class QFont;

namespace platform {

class QtPrinter : public Printer {
public:
    // An installed printer by its name.
    static std::unique_ptr<QtPrinter> Installed(const QString& name);
    // The PDF printer: `paper`, quarter-inch margins, 600 dots per inch.
    static std::unique_ptr<QtPrinter> Pdf(PaperSize paper = PaperSize::Letter);
    // The paper of the next job: the PDF printer's page (margins kept), an
    // installed printer's page size.
    void SetPaper(PaperSize paper);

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
    // The PDF printer: why its folder cannot take a file (nullopt while a
    // job is open or when it can). The documents folder is made when missing.
    std::optional<QString> CannotStart() override;

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double x, double y, const QString& text) override;
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override;
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override;
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DoShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height) override;
    void DoOrientation(PrinterOrientation o) override;
    void DoEndDoc() override;
    void DoNewPage() override;
    void DoBookmark(const QString& title, int level) override;
    // A page of the sheet's size without margins (the next job on); the
    // printer's own paper and margins back for nullopt.
    void DoSheetPage(const std::optional<QSizeF>& portraitPoints) override;

private:
    QtPrinter();
    QPainter& Painter();  // starts the job when none is open
    QPagedPaintDevice& JobDevice();  // what the open job paints on
    // The PDF job: the folder checked, the pages drawn into memory.
    QPagedPaintDevice& StartPdfJob();
    // The end of a PDF job: finished bytes, post-processing, the new file.
    void FinishPdfJob(bool painterEnded);
    QByteArray PostProcessPdf(QByteArray bytes);
    QString WritePdfFile(const QString& folder, const QByteArray& bytes);
    QFont CurrentFont() const;
    // The current font with its metrics and the widths measured in it: each
    // font is looked up once for the printer's life and each text measured
    // once in it (a report asks for the same captions on every page, and a
    // text fitted to a box is measured at several sizes).
    struct MeasuredFont;
    MeasuredFont& Measured() const;
    double Dev(double twips) const;
    void UsePen(const QColor& colour);
    // The finished PDF of a job with the bookmarks marked in it as its
    // outline and the pictures it wrote itself in place of their stand-ins;
    // bookmarks and pictures are forgotten. Throws PrinterError.
    QByteArray WithOutline(const QByteArray& pdf);

    int Resolution() const;  // dots per inch of the device

    // An installed printer, or the PDF printer's page settings: a PDF
    // writer that never paints (the job paints on a writer of its own), so
    // a PDF printout never loads the system's print service.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> settingsBytes_;
    std::unique_ptr<QPdfWriter> pdfSettings_;
    QPagedPaintDevice* dev_ = nullptr;  // printer_ or pdfSettings_
    std::unique_ptr<QPainter> painter_;
    bool pdf_ = false;
    QString name_;
    QString port_;
    QString jobFolder_;
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdfJob_;
    std::vector<OutlineEntry> outline_;  // the job's bookmarks
    int pageInJob_ = 0;                  // the page being drawn, from 0
    std::unique_ptr<QPageLayout> paperLayout_;  // the printer's own page while a sheet page is set
    // The picture handed to the painter for an opaque picture of another
    // format that is not a PDF job's own (StandIn below): a logo, or a
    // greyed plan on an installed printer; the same picture as 32-bit RGB, which
    // the PDF writer takes without converting it and without looking for an
    // alpha channel it has not got. The last four are kept for the job, by
    // the picture's key, so a picture drawn again soon after (a room's plan
    // on its plan and level pages) is the same image to the writer, which
    // then puts it in the file once; one drawn again after four others is
    // put in again. A picture of more than 4 M pixels goes as it is.
    const QImage& PaintedPicture(const QImage& picture);
    std::vector<std::pair<qint64, QImage>> painted_;  // the latest last
    // A PDF job's pictures of a few colours or greys, written losslessly by
    // the printer itself (pdf_pictures.h): the stand-in drawn in a picture's
    // place, made once per picture (by its key) for the job, so a picture
    // drawn on several pages is one image in the file; nullptr for a
    // picture left to Qt.
    const QImage* StandIn(const QImage& picture);
    struct StandInPicture {
        int picture = -1;  // in pictures_, -1: left to Qt
        QImage image;
    };
    QHash<qint64, StandInPicture> standIns_;
    std::vector<PdfPicture> pictures_;
    std::optional<bool> finishable_;  // the job's file can take its own pictures (asked once a job)
    mutable QHash<QString, std::shared_ptr<MeasuredFont>> fonts_;  // by FontKey
    mutable std::shared_ptr<MeasuredFont> lastFont_;              // the one asked for last
};

namespace detail {
// The PDF printer's next file name in `folder`, and the record of the files
// written.
QString NextPdfFile(const QString& folder);
void SetLastPdfFile(const QString& path);
// The folder the PDF printer's next job goes to (PdfFolder(), the
// documents folder made when missing), or "" and *why.
QString UsablePdfFolder(QString* why);
// The file SetNextPdfFile named, forgotten once taken ("" none).
QString TakeNextPdfFile();
} // namespace detail

} // namespace platform
