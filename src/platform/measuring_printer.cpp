#include "platform/measuring_printer.h"

namespace platform {

MeasuringPrinter::MeasuringPrinter(Printer& like) : like_(like)
{
    const bool landscape = like.Orientation() == PrinterOrientation::Landscape;
    portraitWidth_ = landscape ? like.TwipsHeight() : like.TwipsWidth();
    portraitHeight_ = landscape ? like.TwipsWidth() : like.TwipsHeight();
    SetOrientation(like.Orientation());
    SetFontName(like.FontName());
    SetFontSize(like.FontSize());
    SetFontBold(like.FontBold());
}

double MeasuringPrinter::TwipsWidth() const
{
    return Orientation() == PrinterOrientation::Landscape ? portraitHeight_ : portraitWidth_;
}

double MeasuringPrinter::TwipsHeight() const
{
    return Orientation() == PrinterOrientation::Landscape ? portraitWidth_ : portraitHeight_;
}

double MeasuringPrinter::Measure(const QString& text, bool width) const
{
    const QString key = FontName() + QLatin1Char('\x1f') + QString::number(FontSize()) +
                        (FontBold() ? QLatin1Char('b') : QLatin1Char('r')) + QLatin1Char('\x1f') +
                        (width ? text : QString());
    QHash<QString, double>& cache = width ? widths_ : heights_;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const QString name = like_.FontName();
    const double size = like_.FontSize();
    const bool bold = like_.FontBold();
    like_.SetFontName(FontName());
    like_.SetFontSize(FontSize());
    like_.SetFontBold(FontBold());
    const double v = width ? like_.TextWidthTwips(text) : like_.TextHeightTwips(text);
    like_.SetFontName(name);
    like_.SetFontSize(size);
    like_.SetFontBold(bold);
    cache.insert(key, v);
    return v;
}

double MeasuringPrinter::TextWidthTwips(const QString& text) const { return Measure(text, true); }

double MeasuringPrinter::TextHeightTwips(const QString& text) const { return Measure(text, false); }

void MeasuringPrinter::DoPicture(const QImage& picture, double, double, double, double)
{
    if (picture.isNull()) throw PrinterError(QStringLiteral("Invalid picture"));
    drawn_ = true;
}

void MeasuringPrinter::EndPage()
{
    if (drawn_) ++pages_;
    drawn_ = false;
}

} // namespace platform
