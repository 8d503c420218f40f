/*
 * Gives each paper's page in points and its printable area in twips, and names the paper for files
 * and for windows. It also recognises a paper from a name or from a page size. PrintableTwips and
 * PaperOfPage both use PagePoints, so a size changed there changes both.
 */
#include "platform/paper_size.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double MarginPoints = 18;  // a quarter inch
constexpr double TwipsPerPoint = 20;

} // namespace

QSizeF PagePoints(PaperSize paper)
{
    switch (paper) {
    case PaperSize::A4: return QSizeF(595, 842);
    case PaperSize::Letter: break;
    }
    // Letter, and any value not handled above, gives 612 x 792.
    return QSizeF(612, 792);
}

QSizeF PrintableTwips(PaperSize paper)
{
    const QSizeF page = PagePoints(paper);
    // The margin comes off both sides: A4 gives (595 - 36) x 20 = 11180 wide.
    return QSizeF((page.width() - 2 * MarginPoints) * TwipsPerPoint, (page.height() - 2 * MarginPoints) * TwipsPerPoint);
}

QString PaperKey(PaperSize paper) { return paper == PaperSize::A4 ? QStringLiteral("a4") : QStringLiteral("letter"); }

QString PaperCaption(PaperSize paper)
{
    return paper == PaperSize::A4 ? QStringLiteral("A4") : QStringLiteral("Letter");
}

std::optional<PaperSize> ParsePaperName(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("a4")) return PaperSize::A4;
    if (t == QLatin1String("letter")) return PaperSize::Letter;
    return std::nullopt;
}

std::optional<PaperSize> PaperOfPage(double widthPoints, double heightPoints)
{
    const double a = std::min(widthPoints, heightPoints), b = std::max(widthPoints, heightPoints);
    for (PaperSize p : {PaperSize::Letter, PaperSize::A4}) {
        const QSizeF s = PagePoints(p);
        // The sides are sorted, so either orientation matches, within one point: 842 x 596 is A4.
        if (std::abs(a - s.width()) <= 1 && std::abs(b - s.height()) <= 1) return p;
    }
    return std::nullopt;
}

} // namespace platform
