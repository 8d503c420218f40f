#pragma once
// A printer that draws nothing and counts pages: a printout drawn on it
// first lays out its pages exactly as it will on the printer it measures
// for (the same printable size in each orientation, the same text widths
// and heights), so the number of pages is known before the real job
// starts ("Page n of N").
//
//   platform::MeasuringPrinter count(prn);
//   DrawMyPages(count);
//   const int pages = count.Pages();   // then DrawMyPages(prn)
//
// It takes the orientation, scale and font of the printer measured for at
// its creation; it never fails and changes nothing on that printer (its
// font is set for a measure and set back).
#include <QHash>

#include "platform/printer.h"

namespace platform {

class MeasuringPrinter : public Printer {
public:
    explicit MeasuringPrinter(Printer& like);

    // Pages drawn on: every page with a drawing on it, in every job.
    int Pages() const { return pages_ + (drawn_ ? 1 : 0); }
    // The page under way counted as drawn on (a printout known to take it
    // whole, not drawn here).
    void CountPage() { drawn_ = true; }

    double TwipsWidth() const override;
    double TwipsHeight() const override;
    QString DeviceName() const override { return like_.DeviceName(); }
    QString Port() const override { return like_.Port(); }
    platform::ColorMode ColorMode() const override { return like_.ColorMode(); }
    int PrintQuality() const override { return like_.PrintQuality(); }

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double, double, const QString& text) override { drawn_ = drawn_ || !text.isEmpty(); }
    void DoLine(double, double, double, double, const QColor&) override { drawn_ = true; }
    void DoBox(double, double, double, double, const QColor&, bool) override { drawn_ = true; }
    void DoCircle(double, double, double, const QColor&) override { drawn_ = true; }
    void DoPicture(const QImage& picture, double, double, double, double) override;
    void DoShapes(const Shapes&, const QRectF&, double, double, double, double) override { drawn_ = true; }
    void DoOrientation(PrinterOrientation) override {}
    void DoEndDoc() override { EndPage(); }
    void DoNewPage() override { EndPage(); }

private:
    void EndPage();
    double Measure(const QString& text, bool width) const;

    Printer& like_;
    double portraitWidth_ = 0;
    double portraitHeight_ = 0;
    int pages_ = 0;
    bool drawn_ = false;
    // Texts measured once: the same captions and headings come back on
    // every page.
    mutable QHash<QString, double> widths_;
    mutable QHash<QString, double> heights_;
};

} // namespace platform
