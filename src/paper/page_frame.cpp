/*
 * Draws the frame of a printed page: its border, title, date line, owner footer, page number,
 * revision and corner logo. It also computes the frame's geometry in twips. The numbering and
 * wide-frame states are parts of the store session: PageNumbering and WideFrame set them when
 * constructed and reset them when destroyed, so each must live across the pages it covers.
 * FrameBox picks the portrait or landscape border from the wide-frame state, and every text
 * position follows from that box. The PrintPageFrame overloads supply the project, file name and
 * date, and they meet in one that counts the page and turns printer exceptions into a message.
 */
#include "paper/page_frame.h"
#include "paper/wide_frame.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>

#include "paper/company_logo.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/text_fit.h"
#include "store/session.h"
#include "store/store.h"

namespace paper {

using platform::Message;
using platform::Printer;

namespace {

QString Description(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The design date as the frame prints it (kept as "m/d/yyyy", printed in
// the locale's order with the month's name, as units::Formatter::date
// writes dates); a text that is no date prints as it stands.
QString LongDate(const QString& text)
{
    // Trimmed before parsing; when the text is no date, the untrimmed text is printed.
    const QDate d = platform::ParseDateText(text.trimmed());
    return d.isValid() ? platform::DateBoxText(d) : text;
}

// The session's part: the numbering of the print job in progress.
struct Numbering {
    bool on = false;
    int pages = 0;
    int page = 0;
    QString revision;
    QImage logo;  // printed in every frame's corner (null: none)
    bool operator==(const Numbering& o) const
    {
        // Logos count equal when their cacheKey matches, not by comparing pixels.
        return on == o.on && pages == o.pages && page == o.page && revision == o.revision &&
               logo.cacheKey() == o.logo.cacheKey();
    }
};
Numbering& numbering() { return store::Ses().Part<Numbering>(); }

// The session's part: a page laid out across a landscape page is being drawn.
struct WideFrameState {
    bool on = false;
    bool operator==(const WideFrameState&) const = default;
};
WideFrameState& wideFrame() { return store::Ses().Part<WideFrameState>(); }

} // namespace

PageNumbering::PageNumbering(int pages, const QString& revision, const QImage& logo)
{
    // page starts at 0; PrintPageFrame raises it before drawing, so the first frame prints page 1.
    numbering() = Numbering{true, pages, 0, revision, logo};
}

// Resets everything, the logo included, so frames after the job print no number.
PageNumbering::~PageNumbering() { numbering() = Numbering{}; }

QString RevisionText(const QString& revision) { return QStringLiteral("Rev ") + revision; }

QString PageOfText(int page, int pages) { return QStringLiteral("Page %1 of %2").arg(page).arg(pages); }

// Halved with integer division, so an odd count drops the half: 12241 gives 6120.
int32_t HalfTwips(double v) { return platform::CLng(v) / 2; }

QRectF FrameBox(double width, double height)
{
    // whole twips, so a page size a fraction off gives the same border
    const double right = std::min(FrameRight, std::floor(width) - (11520 - FrameRight));
    const double bottom = std::floor(height) - (15120 - FrameBottom);
    // max() keeps the box from turning inside out on a tiny page.
    return QRectF(QPointF(FrameLeft, FrameTop), QPointF(std::max(right, FrameLeft), std::max(bottom, FrameTop)));
}

QRectF WideFrameBox(double width, double height)
{
    // A page that is not wider than tall gets the portrait box.
    if (!(width > height)) return FrameBox(width, height);
    // Like FrameBox, but capped at a 15120-twip width with the same right margin.
    const double right = std::min(15120 - (11520 - FrameRight), std::floor(width) - (11520 - FrameRight));
    const double bottom = std::floor(height) - (15120 - FrameBottom);
    return QRectF(QPointF(FrameLeft, FrameTop), QPointF(std::max(right, FrameLeft), std::max(bottom, FrameTop)));
}

WideFrame::WideFrame() { wideFrame().on = true; }
WideFrame::~WideFrame() { wideFrame() = WideFrameState{}; }

QRectF FrameBox(const Printer& prn)
{
    return wideFrame().on ? WideFrameBox(prn.TwipsWidth(), prn.TwipsHeight())
                          : FrameBox(prn.TwipsWidth(), prn.TwipsHeight());
}

QRectF PortraitFrameBox(const Printer& prn)
{
    const double w = prn.TwipsWidth(), h = prn.TwipsHeight();
    // Uses the shorter side as the width, whatever the printer's orientation.
    return FrameBox(std::min(w, h), std::max(w, h));
}

double FrameTextRight(const Printer& prn) { return FrameBox(prn).right() - 100; }

double RowsBottomOn(const Printer& prn) { return FrameBox(prn).bottom() - 300; }

QRectF FrameTextBand(const Printer& prn, double top, double height)
{
    // centred on the page, 100 twips clear of the border on the nearer side
    const QRectF frame = FrameBox(prn);
    const double centre = HalfTwips(prn.ScaleWidth());
    // half is the smaller distance from the centre to either inner edge, and never negative.
    // Example: centre 6120 and a frame from 720 to 11000 give min(5300, 4780) = 4780, a band from
    // 1340 to 10900.
    const double half =
        std::max(0.0, std::min(centre - (frame.left() + 100), (frame.right() - 100) - centre));
    return QRectF(centre - half, top, 2 * half, height);
}

QString PrintedFileName()
{
    // the file's own name, as the file system spells it
    const QString path = store::Run().ProjectPath;
    // The name on disk is preferred; without a path, the stored project file name is printed.
    if (!path.isEmpty()) return QFileInfo(path).fileName();
    return store::Run().ProjectFileName;
}

QString PageFrameDateLine(const store::ProjectRecord& prj, const QString& fileName, const QDate& today)
{
    QString line = QStringLiteral("PRINT DATE: ") + platform::DateBoxText(today);
    const QString design = prj.ClientData[9];
    // When the client field read here is empty, the line holds only the print date.
    if (!design.isEmpty())
        line += QStringLiteral("  FILE NAME: ") + fileName + QStringLiteral("  FILE DATE: ") + LongDate(design);
    return line;
}

QString PageFrameDateLine(const QDate& today)
{
    return PageFrameDateLine(store::Prj(), PrintedFileName(), today);
}

std::optional<Message> PrintPageFrame(Printer& prn, const store::ProjectRecord& prj, const QString& fileName,
                                      const QDate& today)
{
    // A frame that fails still counts its page.
    Numbering& n = numbering();
    // Counted before the try, so a frame that throws still uses up its page number. Without
    // numbering, pageNo is 0.
    const int pageNo = n.on ? ++n.page : 0;
    try {
        const QRectF frame = FrameBox(prn);
        prn.SetFillStyle(platform::FillStyle::Transparent);
        prn.Box(frame.left(), frame.top(), frame.right(), frame.bottom(), QColor(Qt::black));

        prn.SetFontSize(14);
        prn.SetFontName(QStringLiteral("Times New Roman"));
        prn.SetFontBold(true);
        // every text on one line inside the border, set smaller or
        // shortened when it is too long
        const QRectF inside = FrameTextBand(prn, 0, 0);
        // a logo in the corner keeps the title and the date line clear of it
        const bool logo = pageNo > 0 && !n.logo.isNull();
        const QRectF corner = CornerLogoBox(prn);
        // The title and the date line end 100 twips left of the corner box.
        const double textRight = logo ? std::min(inside.right(), corner.left() - 100) : inside.right();
        const QString title = prj.OwnerData[0];
        QRectF titleBand = FrameTextBand(prn, 900 - HalfTwips(prn.TextHeight(title)), prn.TextHeight(title));
        if (logo && titleBand.right() > textRight) {
            // Cut from both sides so the title stays centred. Example: a band from 1340 to 10900
            // with textRight 9000 cuts 1900, leaving 3240 to 9000.
            const double cut = titleBand.right() - textRight;
            titleBand.adjust(cut, 0, -cut, 0);
        }
        platform::PrintFitted(prn, titleBand, title, platform::FitAlign::Centre, 10);

        prn.SetFontBold(false);
        prn.SetFontSize(10);
        const QString date = PageFrameDateLine(prj, fileName, today);
        platform::PrintFitted(prn, QRectF(600, 1020, textRight - 600, prn.TextHeight(date)), date,
                              platform::FitAlign::Left, 8);
        // Drawn after the texts that were shortened to stay clear of it.
        if (logo) PrintLogo(prn, n.logo, corner);

        prn.SetFontSize(8);
        const QString footer = prj.OwnerData[1] + QStringLiteral(", ") + prj.OwnerData[2] + QLatin1Char(' ') +
                               prj.OwnerData[3] + QLatin1Char(' ') + prj.OwnerData[4] + QStringLiteral(" Tel: ") +
                               prj.OwnerData[5];
        // The footer's band ends on the bottom border.
        platform::PrintFitted(prn,
                              FrameTextBand(prn, frame.bottom() - prn.TextHeight(footer), prn.TextHeight(footer)),
                              footer, platform::FitAlign::Centre, 6);
        if (pageNo > 0) {
            const QString page = PageOfText(pageNo, n.pages);
            // The page text ends at FrameTextRight; the revision starts RevisionInset from the
            // left border.
            prn.PrintAt(FrameTextRight(prn) - prn.TextWidth(page), frame.bottom() - prn.TextHeight(page), page);
            if (!n.revision.isEmpty()) {
                const QString rev = RevisionText(n.revision);
                prn.PrintAt(frame.left() + RevisionInset, frame.bottom() - prn.TextHeight(rev), rev);
            }
        }
    } catch (const std::exception& e) {
        // Whatever was drawn before the exception stays on the page, and the page stays counted.
        return Message{Description(e) + QStringLiteral(" error occurred."), QStringLiteral("Printer Error"),
                       platform::Buttons::Ok, platform::Icon::Critical};
    }
    return std::nullopt;
}

std::optional<Message> PrintPageFrame(Printer& prn, const QDate& today)
{
    return PrintPageFrame(prn, store::Prj(), PrintedFileName(), today);
}

std::optional<Message> PrintPageFrame(Printer& prn) { return PrintPageFrame(prn, QDate::currentDate()); }

// Captures the project, file name and date now, for printing later through the overload below.
PageFrameSource StorePageFrame(const QDate& today) { return {store::Prj(), PrintedFileName(), today}; }

std::optional<Message> PrintPageFrame(Printer& prn, const PageFrameSource& frame)
{
    return PrintPageFrame(prn, frame.prj, frame.fileName, frame.today);
}

} // namespace paper
