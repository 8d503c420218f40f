#pragma once
// A printer for tests: it records every operation with its coordinates
// (in user units: twips unless a user scale is set, which is recorded too),
// text, font and pen, and draws nothing.
//
// Text metrics are fixed so layouts are predictable: a text is
// (number of characters) x FontSize x CharWidthPerPoint twips wide and
// FontSize x LineHeightPerPoint twips high (defaults 10 and 23: a 10-point
// character is 100 twips wide, a 10-point line 230 twips high). The
// printable size defaults to Letter paper with quarter-inch margins
// (11520 x 15120 twips in portrait; SetPaper(PaperSize::A4) gives A4's
// 11180 x 16120); landscape swaps the two.
//
// Faults: FailAtOperation(n) makes the n-th operation (counted from 1 over
// the printer's life, texts, lines, boxes, circles, pictures, orientation
// changes and new pages) throw PrinterError; FailAtEndDoc makes EndDoc throw, once or
// every time. A failed operation is not recorded; a failed EndDoc keeps the
// page open. FailAtStart makes CannotStart give the description while no
// page is open (a PDF folder that cannot be written), until ClearFaults.
//
//   platform::RecordingPrinter rec;
//   platform::SetPrinter(&rec);
//   ... run a printout ...
//   EXPECT_EQ(rec.Transcript(), golden);
//   platform::SetPrinter(nullptr);
#include <QSize>
#include <vector>

#include "platform/paper_size.h"
#include "platform/printer.h"
#include "platform/recording_drawing.h"

namespace platform {

// The printer's operations are recorded as a drawing's are
// (recording_drawing.h); the transcript writes each with DrawOp::ToString.
using PrintOp = DrawOp;

class RecordingPrinter : public Printer {
public:
    RecordingPrinter();

    // Settings.
    void SetPrintableSize(double portraitWidth, double portraitHeight);
    // The printable size of the paper (PrintableTwips).
    void SetPaper(PaperSize paper);
    void SetTextMetrics(double charWidthPerPoint, double lineHeightPerPoint);
    void SetDeviceName(const QString& name) { deviceName_ = name; }
    void SetPort(const QString& port) { port_ = port; }
    void SetColorMode(platform::ColorMode m) { colorMode_ = m; }
    void SetPrintQuality(int dpi) { quality_ = dpi; }

    // Faults.
    void FailAtOperation(int n, const QString& description);
    void FailAtEndDoc(const QString& description, int times = 1);  // times < 0: every time
    void FailAtStart(const QString& description);
    std::optional<QString> CannotStart() override;
    void ClearFaults();

    // What was recorded.
    const std::vector<PrintOp>& OpenPage() const { return open_; }
    const std::vector<std::vector<PrintOp>>& Pages() const { return pages_; }
    int EndDocCount() const { return endDocs_; }    // successful EndDoc calls
    int OperationCount() const { return opCount_; }  // operations attempted
    // Every ended print job, its operations one per line followed by
    // "enddoc", then the operations of the open job. An EndDoc after nothing
    // but orientation changes ends no page. A further page of a job shows as
    // a "newpage" line between the operations of its pages.
    QString Transcript() const;
    // Forget everything recorded (settings and faults stay).
    void ClearRecord();

    double TwipsWidth() const override;
    double TwipsHeight() const override;
    QString DeviceName() const override { return deviceName_; }
    QString Port() const override { return port_; }
    platform::ColorMode ColorMode() const override { return colorMode_; }
    int PrintQuality() const override { return quality_; }

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double x, double y, const QString& text) override;
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override;
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override;
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DoShapes(const platform::Shapes& shapes, const QRectF& part, double x, double y, double width,
                  double height) override;
    void DoOrientation(PrinterOrientation o) override;
    // Records "sheetpage W x H pt" (or "sheetpage paper"): the printable
    // area becomes the whole sheet page until the paper is given back.
    void DoSheetPage(const std::optional<QSizeF>& portraitPoints) override;
    void DoEndDoc() override;
    void DoNewPage() override;
    void DoBookmark(const QString& title, int level) override;
    void ScaleChanged() override;

private:
    PrintOp NewOp(PrintOp::Kind kind);  // counts the operation; may throw
    void Record(const PrintOp& op) { open_.push_back(op); }

    double width_ = 11520;
    double height_ = 15120;
    std::optional<QSizeF> paper_;  // the printable size kept while a sheet page is set
    double charWidth_ = 10;
    double lineHeight_ = 23;
    QString deviceName_ = QStringLiteral("Recording printer");
    QString port_ = QStringLiteral("TEST:");
    platform::ColorMode colorMode_ = platform::ColorMode::Color;
    int quality_ = 600;

    int failAt_ = 0;
    QString failText_;
    int endDocFailures_ = 0;
    QString endDocFailText_;
    QString startFailText_;

    int opCount_ = 0;
    int endDocs_ = 0;
    std::vector<PrintOp> open_;
    std::vector<std::vector<PrintOp>> pages_;
};

} // namespace platform
