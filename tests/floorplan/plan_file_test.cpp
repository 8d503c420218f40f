// Plan files: generated PDF and PNG plans open with their pages and physical
// sizes and render where the rooms are; every bad input is refused with a
// message that says what is wrong; the tile cache stays within its bound.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <set>
#include <QProcess>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zlib.h>

#include "planfile/plan_file.h"
#include "planfile/reader/plan_grey.h"
#include "floorplan/plan_underlay.h"
#include "planfile/reader/plan_reader_client.h"
#include "floorplan/plan_tiles.h"
#include "plan_fixture.h"

using namespace floorplan;
using plan_test::pdfWithoutPages;
using plan_test::pngHeader;

namespace {

class PlanFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    static void write(const QString& p, const QByteArray& bytes)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A one-page PDF of `points` at one unit a point, drawn by `draw`.
    void writePage(const QString& name, QSizeF points, const std::function<void(QPainter&)>& draw) const
    {
        QPdfWriter w(path(name));
        w.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(72);
        QPainter p(&w);
        draw(p);
    }
};

bool darkAround(const QImage& img, QPoint at, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = at + QPoint(dx, dy);
            if (img.rect().contains(q) && qGray(img.pixel(q)) < 128) return true;
        }
    return false;
}

}  // namespace

TEST_F(PlanFileTest, APdfPlanHasItsPagesSizesAndRooms)
{
    ASSERT_TRUE(plan_test::WritePdf(path("plan.pdf"), 3));
    QString why;
    const auto plan = PlanFile::Open(path("plan.pdf"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    EXPECT_EQ(plan->Kind(), PlanKind::Pdf);
    EXPECT_EQ(plan->PageCount(), 3);
    ASSERT_TRUE(plan->UnitsPerInch());
    EXPECT_EQ(*plan->UnitsPerInch(), 72.0);
    ASSERT_TRUE(plan->PageInches(2));
    EXPECT_NEAR(plan->PageInches(2)->width(), 24, 1e-6);
    EXPECT_NEAR(plan->PageInches(2)->height(), 18, 1e-6);
    EXPECT_EQ(plan->Sha256(), FileSha256(path("plan.pdf")));
    EXPECT_EQ(plan->Sha256().size(), 32);

    // A region around the rectangular room's top left corner at 2 px a point.
    const QPointF corner = plan_test::RectTopLeft() * 72 * 2;
    const QRect region(corner.toPoint() - QPoint(50, 50), QSize(100, 100));
    const QImage img = plan->Render(0, 2, region, &why);
    ASSERT_FALSE(img.isNull()) << why.toStdString();
    EXPECT_EQ(img.size(), QSize(100, 100));
    EXPECT_TRUE(darkAround(img, QPoint(50, 50)));
    EXPECT_FALSE(darkAround(img, QPoint(20, 20)));  // outside the room: paper
    EXPECT_FALSE(darkAround(img, QPoint(80, 80)));  // inside the room: paper
}

// An A1 sheet's hairline walls fitted into a window (about 18 dpi): each wall
// stays a dark line, not a trace of grey too faint to see.
TEST_F(PlanFileTest, HairlinesStayVisibleWhenTheSheetIsShownSmall)
{
    {
        QPdfWriter w(path("walls.pdf"));
        w.setPageSize(QPageSize(QPageSize::A1));
        w.setPageOrientation(QPageLayout::Landscape);
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(72);
        QPainter p(&w);
        p.setPen(QPen(Qt::black, 0.25));
        p.drawLine(QPointF(144, 720), QPointF(2160, 720));   // a wall across the sheet
        p.drawLine(QPointF(1000, 100), QPointF(1000, 1500));  // and one down it
    }
    QString why;
    const auto plan = PlanFile::Open(path("walls.pdf"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    const double scale = 0.25;  // pixels a point
    const QImage img = plan->Render(0, scale, QRect(0, 0, 590, 415), &why);
    ASSERT_FALSE(img.isNull()) << why.toStdString();
    auto darkest = [&img](QPoint from, QPoint step, int n) {
        int g = 255;
        for (int k = 0; k < n; ++k) {
            const QPoint q = from + step * k;
            if (img.rect().contains(q)) g = std::min(g, qGray(img.pixel(q)));
        }
        return g;
    };
    for (int x : {100, 300, 500})  // across the horizontal wall at y = 180
        EXPECT_LT(darkest(QPoint(x, 178), QPoint(0, 1), 5), 128) << x;
    for (int y : {50, 200, 350})  // across the vertical wall at x = 250
        EXPECT_LT(darkest(QPoint(248, y), QPoint(1, 0), 5), 128) << y;
}

namespace {

// The pixels of a picture strictly between near-black and near-white: the
// soft edges of antialiased lines.
// `greys` maps the greys first: a printed plan's (LightenedGreys) for a
// picture for paper.
int inBetweenPixels(const QImage& img, const uchar* greys = nullptr)
{
    const int lo = greys ? greys[32] : 32, hi = greys ? greys[223] : 223;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(img.pixel(x, y));
            n += g > lo && g < hi;
        }
    return n;
}

// A page with one diagonal line and one word.
bool writeDiagonal(const QString& path)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(4, 4), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(20, 30), QPointF(250, 110));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QPointF(40, 200), QStringLiteral("ROOM 201"));
    return p.end();
}

}  // namespace

// A printed page's picture has hard-edged lines (no antialiasing: half the
// drawing time, and greyed at 150 dpi it looks the same); the screen's stays
// smooth. A request in the reader's older form (no flags) is the screen's.
TEST_F(PlanFileTest, APaperRenderHasHardEdgedLinesAndTheScreenKeepsItsAntialiasing)
{
    ASSERT_TRUE(writeDiagonal(path("diagonal.pdf")));
    QString why;
    const auto plan = PlanFile::Open(path("diagonal.pdf"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    const QRect line(0, 0, 560, 250);  // the line at 2 px a point (the page is 576 px across)
    const QImage screen = plan->Render(0, 2, line, &why);
    const QImage paper = plan->RenderForPaper(0, 2, line, &why);
    ASSERT_FALSE(screen.isNull()) << why.toStdString();
    ASSERT_FALSE(paper.isNull()) << why.toStdString();
    ASSERT_EQ(paper.size(), screen.size());
    const uchar* printed = LightenedGreys();  // the paper's picture comes greyed and lightened
    EXPECT_GT(inBetweenPixels(screen), 100);
    EXPECT_EQ(inBetweenPixels(paper, printed), 0);
    // the same line, drawn as dark
    auto darkPixels = [](const QImage& img, int below) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < below;
        return n;
    };
    EXPECT_GT(darkPixels(paper, printed[128]), darkPixels(screen, 128) * 4 / 5);
    EXPECT_LT(darkPixels(paper, printed[128]), darkPixels(screen, 128) * 8 / 5);  // a hard edge takes its whole pixel
    // the word's letters keep their smoothing on paper
    const QRect word(60, 360, 200, 60);
    const QImage paperWord = plan->RenderForPaper(0, 2, word, &why);
    ASSERT_FALSE(paperWord.isNull()) << why.toStdString();
    EXPECT_GT(inBetweenPixels(paperWord, printed), 20);

    // the reader asked directly: without flags as the screen, with them as asked
    QFile f(path("diagonal.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    PlanReaders readers(f.readAll(), 1);
    reader::RenderRequest r;
    r.dpi = 144;
    r.width = line.width();
    r.height = line.height();
    auto drawn = [&](const QByteArray& request) {
        const ReaderReply reply = readers.Call(reader::Render, request, RenderDeadlineMs);
        reader::ImageHead h;
        if (reply.outcome != ReaderReply::Outcome::Answered || reply.kind != reader::Image ||
            !reader::Read(reply.payload, 0, &h) || h.width != r.width || h.height != r.height)
            return QImage();
        // (copied: the reply's bytes go with it)
        return QImage(reinterpret_cast<const uchar*>(reply.payload.constData() + sizeof h), h.width, h.height,
                      h.bytesPerLine, QImage::Format(h.format))
            .copy()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage old = drawn(reader::Bytes(r));
    ASSERT_FALSE(old.isNull());
    EXPECT_EQ(old, screen.convertToFormat(QImage::Format_RGB32));
    const QImage flagged = drawn(reader::Bytes(r) + reader::Bytes(std::int32_t(reader::ForPaper)));
    // (the program's paper picture is that drawing greyed and lightened)
    EXPECT_EQ(GreyedAndLightened(flagged), paper);
    // and the reader goes back to the screen's drawing after a paper one
    EXPECT_EQ(drawn(reader::Bytes(r) + reader::Bytes(std::int32_t(reader::ForScreen))), old);
}

// A picture for paper comes from the reader greyed and lightened, a
// quarter of the bytes: the very picture the reader's colour drawing
// greyed and lightened in the program made, whatever the colours, across
// a width that is not whole words, and where the part asked for reaches
// past the page.
TEST_F(PlanFileTest, APaperPictureComesGreyAndPrintsAsItsColourDrawingWould)
{
    {
        QPdfWriter w(path("colours.pdf"));
        w.setPageSize(QPageSize(QSizeF(4, 4), QPageSize::Inch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(72);
        QPainter p(&w);
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, QColor(200, 150, 40), Qt::magenta};
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(colours[i], 1 + i));
            p.drawLine(QPointF(10, 20 + 30 * i), QPointF(280, 60 + 25 * i));
        }
        p.fillRect(QRectF(30, 200, 120, 50), QColor(120, 180, 230));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(QColor(90, 20, 20));
        p.drawText(QPointF(40, 280), QStringLiteral("OPEN OFFICE 12"));
        ASSERT_TRUE(p.end());
    }
    QString why;
    const auto plan = PlanFile::Open(path("colours.pdf"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    QFile f(path("colours.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    PlanReaders readers(f.readAll(), 1);
    // the reader's colour drawing for paper, as the program had it before
    auto colourDrawing = [&](const QRect& part) {
        reader::RenderRequest r;
        r.dpi = 144;
        r.x = part.x();
        r.y = part.y();
        r.width = part.width();
        r.height = part.height();
        const ReaderReply reply = readers.Call(reader::Render, reader::Bytes(r) + reader::Bytes(std::int32_t(reader::ForPaper)),
                                               RenderDeadlineMs);
        reader::ImageHead h;
        if (reply.outcome != ReaderReply::Outcome::Answered || reply.kind != reader::Image ||
            !reader::Read(reply.payload, 0, &h))
            return QImage();
        return QImage(reinterpret_cast<const uchar*>(reply.payload.constData() + sizeof h), h.width, h.height,
                      h.bytesPerLine, QImage::Format(h.format))
            .copy();
    };
    const struct {
        QRect part;
        const char* what;
    } cases[] = {
        {QRect(0, 0, 561, 577), "a width of no whole words"},
        {QRect(3, 5, 400, 300), "a part inside the page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage grey = plan->RenderForPaper(0, 2, c.part, &why);
        ASSERT_FALSE(grey.isNull()) << why.toStdString();
        EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
        const QImage colour = colourDrawing(c.part);
        ASSERT_FALSE(colour.isNull());
        ASSERT_NE(colour.format(), QImage::Format_Grayscale8);
        const QImage& printed = grey;  // greyed and lightened by the reader
        const QImage before = GreyedAndLightened(colour);
        EXPECT_EQ(printed, before);
        EXPECT_EQ(printed.colorSpace(), before.colorSpace());
        // and some of it is neither paper nor black: the colours' own greys
        std::set<int> greys;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) greys.insert(printed.constScanLine(y)[x]);
        EXPECT_GT(greys.size(), 5u);
    }
    // a part reaching past the page's right and bottom edges: white beyond
    const QRect past(400, 450, 300, 200);  // the page is 576 px square
    const QImage grey = plan->RenderForPaper(0, 2, past, &why);
    ASSERT_FALSE(grey.isNull()) << why.toStdString();
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    ASSERT_EQ(grey.size(), past.size());
    const QImage inside = plan->RenderForPaper(0, 2, QRect(400, 450, 176, 126), &why);
    ASSERT_FALSE(inside.isNull());
    EXPECT_EQ(grey.copy(0, 0, 176, 126), inside);
    for (const QPoint beyond : {QPoint(180, 10), QPoint(10, 130), QPoint(299, 199)})
        EXPECT_EQ(grey.constScanLine(beyond.y())[beyond.x()], 255);
}

TEST_F(PlanFileTest, APngPlanHasItsResolutionAndRooms)
{
    ASSERT_TRUE(plan_test::WritePng(path("plan.png")));
    QString why;
    const auto plan = PlanFile::Open(path("plan.png"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    EXPECT_EQ(plan->Kind(), PlanKind::Image);
    EXPECT_EQ(plan->PageCount(), 1);
    ASSERT_TRUE(plan->UnitsPerInch());
    EXPECT_EQ(*plan->UnitsPerInch(), 150.0);
    EXPECT_EQ(plan->PageUnits(0), QSizeF(3600, 2700));
    const QPoint corner = (plan_test::RectBottomRight() * 150).toPoint();
    const QImage img = plan->Render(0, 1, QRect(corner - QPoint(10, 10), QSize(20, 20)));
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(darkAround(img, QPoint(10, 10)));
    // An image of another name is still read by its content.
    QFile::copy(path("plan.png"), path("plan.bin"));
    EXPECT_TRUE(PlanFile::Open(path("plan.bin"), &why));
}

// The file window offers TIFF and the messages name it: a TIFF scan is read
// (Qt's TIFF reader is a plugin of its own, a dependency of the package).
TEST_F(PlanFileTest, ATiffPlanIsReadWithItsResolutionAndRooms)
{
    QImageWriter writer(path("plan.tif"), "tiff");
    ASSERT_TRUE(writer.canWrite()) << "Qt's TIFF plugin (qt6-image-formats-plugins) is not installed";
    ASSERT_TRUE(writer.write(plan_test::SheetImage())) << writer.errorString().toStdString();
    QString why;
    const auto plan = PlanFile::Open(path("plan.tif"), &why);
    ASSERT_TRUE(plan) << why.toStdString();
    EXPECT_EQ(KindOfName(path("plan.tif")), PlanKind::Image);
    EXPECT_EQ(plan->Kind(), PlanKind::Image);
    EXPECT_EQ(plan->PageCount(), 1);
    EXPECT_EQ(plan->PageUnits(0), QSizeF(3600, 2700));
    ASSERT_TRUE(plan->UnitsPerInch());
    EXPECT_NEAR(*plan->UnitsPerInch(), 150.0, 0.01);
    const QPoint corner = (plan_test::RectBottomRight() * 150).toPoint();
    const QImage img = plan->Render(0, 1, QRect(corner - QPoint(10, 10), QSize(20, 20)));
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(darkAround(img, QPoint(10, 10)));
}

TEST_F(PlanFileTest, EveryBadInputIsRefusedWithItsReason)
{
    ASSERT_TRUE(plan_test::WritePdf(path("good.pdf"), 1));
    QFile good(path("good.pdf"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray pdf = good.readAll();
    write(path("damaged.pdf"), pdf.left(pdf.size() / 3));
    write(path("garbage.pdf"), "%PDF-1.7\nthis is no PDF at all\n");
    write(path("empty.pdf"), "");
    write(path("nopages.pdf"), pdfWithoutPages());
    write(path("huge.png"), pngHeader(30000, 30000));
    write(path("text.png"), "not an image");
    // a zipped model: a zip whose first entry is an .ifc file (its local header, stored)
    write(path("model.ifczip"), QByteArray("PK\x03\x04" "\x14\0" "\0\0" "\0\0" "\0\0\0\0" "\0\0\0\0"
                                               "\x05\0\0\0" "\x05\0\0\0" "\x05\0" "\0\0",
                                               30) +
                                    "a.ifchello");
    QDir().mkpath(path("folder.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.pdf")).constData(), 0600), 0);
    const bool haveQpdf = !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
    if (haveQpdf) {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("secret"),
                                            QStringLiteral("owner"), QStringLiteral("256"), QStringLiteral("--"),
                                            path("good.pdf"), path("locked.pdf")});
        ASSERT_TRUE(qpdf.waitForFinished(30000));
        ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();
    }
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"missing.pdf", "cannot be found"},
        {"folder.pdf", "is a folder"},
        {"pipe.pdf", "not an ordinary file"},
        {"empty.pdf", "is empty"},
        {"garbage.pdf", "damaged PDF"},
        {"nopages.pdf", "PDF file without any page"},
        {"huge.png", "30000 x 30000 pixels, too large to open: images up to 256 MB"},
        {"text.png", "neither a PDF file nor an image"},
        {"model.ifczip", "is a zipped building model (ifcZIP); unzip it and choose the .ifc file inside."},
        {"locked.pdf", "encrypted PDF"},
    };
    for (const Case& c : cases) {
        if (QString::fromLatin1(c.name) == QLatin1String("locked.pdf") && !haveQpdf) continue;
        QString why;
        EXPECT_FALSE(PlanFile::Open(path(c.name), &why)) << c.name;
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.says))) << c.name << ": " << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.name))) << c.name << ": " << why.toStdString();
    }
    // A cut PDF is either refused or opens; it never crashes.
    QString why;
    const auto cut = PlanFile::Open(path("damaged.pdf"), &why);
    if (!cut) {
        EXPECT_TRUE(why.contains(QLatin1String("damaged"))) << why.toStdString();
    }
}

TEST_F(PlanFileTest, APageBeyondTheDocumentOrARegionOffThePageIsRefused)
{
    ASSERT_TRUE(plan_test::WritePdf(path("plan.pdf"), 2));
    const auto plan = PlanFile::Open(path("plan.pdf"), nullptr);
    ASSERT_TRUE(plan);
    QString why;
    EXPECT_TRUE(plan->Render(2, 1, QRect(0, 0, 10, 10), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("The plan \"plan.pdf\" has 2 page(s); page 3 is not in it."));
    EXPECT_TRUE(plan->Render(-1, 1, QRect(0, 0, 10, 10), &why).isNull());
    EXPECT_TRUE(plan->Render(0, 1, QRect(5000, 5000, 10, 10), &why).isNull());
    EXPECT_TRUE(why.contains(QLatin1String("off the page")));
    EXPECT_TRUE(plan->Render(0, 100, QRect(0, 0, 20000, 100), &why).isNull());
    EXPECT_TRUE(why.contains(QLatin1String("too large")));
    EXPECT_TRUE(plan->Render(0, 0, QRect(0, 0, 10, 10), &why).isNull());
    EXPECT_EQ(plan->PageUnits(7), QSizeF());
    EXPECT_FALSE(plan->PageInches(7));
}

TEST_F(PlanFileTest, TheTileCacheServesRepeatsAndStaysWithinItsBound)
{
    ASSERT_TRUE(plan_test::WritePdf(path("plan.pdf"), 1));
    const auto plan = PlanFile::Open(path("plan.pdf"), nullptr);
    ASSERT_TRUE(plan);
    const qint64 tileBytes = qint64(TileCache::TileSide) * TileCache::TileSide * 4;
    TileCache cache(tileBytes * 12);
    QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&screen);
    const double zoom = 0.5;
    p.scale(zoom, zoom);
    const QRectF visible(0, 0, 1600, 1200);
    EXPECT_EQ(cache.Missing(*plan, 0, visible, zoom), 12);  // counted without drawing
    EXPECT_EQ(cache.Paint(p, *plan, 0, visible, zoom, false), 12);  // 4 x 3 tiles, drawn from the overview
    EXPECT_EQ(cache.TileCount(), 0);
    EXPECT_EQ(cache.RenderMissing(*plan, 5), 7);
    EXPECT_EQ(cache.Missing(*plan, 0, visible, zoom), 7);
    EXPECT_EQ(cache.Missing(*plan, 0, QRectF(-3000, -3000, 100, 100), zoom), 0);  // off the page
    EXPECT_EQ(cache.RenderMissing(*plan, 100), 0);
    EXPECT_EQ(cache.TileCount(), 12);
    EXPECT_EQ(cache.Missing(*plan, 0, visible, zoom), 0);
    EXPECT_EQ(cache.Paint(p, *plan, 0, visible, zoom, false), 0);  // all from the cache
    // A finer level replaces the least recently used tiles, never more than the bound.
    cache.Paint(p, *plan, 0, visible, 1.0, true);
    EXPECT_LE(cache.Bytes(), cache.MaxBytes());
    EXPECT_LE(cache.TileCount(), 12);
    EXPECT_EQ(TileCache::LevelFor(1.0), 0);
    EXPECT_EQ(TileCache::LevelFor(1.1), 1);
    EXPECT_GE(TileCache::ZoomOf(TileCache::LevelFor(0.37)), 0.37);
    EXPECT_LT(TileCache::ZoomOf(TileCache::LevelFor(0.37)), 0.37 * std::exp2(0.25) + 1e-9);
}

// Off the window's thread: the overview first, then the missing tiles of a
// view in a band for each reader (one drawing each, not one a tile); what
// landed is noted for the window to mend, and the view painted from it is
// the one drawn in this thread tile by tile.
TEST_F(PlanFileTest, TilesDrawnOffTheThreadLandInBandsAndPaintTheSameView)
{
    ASSERT_TRUE(plan_test::WritePdf(path("plan.pdf"), 1));
    const std::shared_ptr<const PlanFile> plan = PlanFile::Open(path("plan.pdf"), nullptr);
    ASSERT_TRUE(plan);
    // at 1 pixel a unit, 1400 x 1100 pixels from (100, 60): tiles 0-5 by
    // 0-4: three bands of two columns
    const QPointF topLeft(100, 60);
    const QRect view(0, 0, 1400, 1100);
    const QColor grey(128, 128, 128);
    TileCache cache;
    QImage shown;
    EXPECT_EQ(cache.PaintView(shown, *plan, 0, topLeft, 1.0, view, grey), 30);
    EXPECT_EQ(cache.Missing(*plan, 0, QRectF(topLeft, QSizeF(view.size())), 1.0), 30);
    int drawings = 0;
    QStringList refused;
    cache.RequestMissing(plan, [&](const QString& why) {
        ++drawings;
        if (!why.isEmpty()) refused << why;
    });
    QElapsedTimer t;
    t.start();
    while (cache.Pending() > 0 && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(cache.Pending(), 0);
    EXPECT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
    EXPECT_EQ(drawings, 1 + TileCache::InFlight);
    EXPECT_EQ(cache.TileCount(), 30);
    // landed: the whole page (the overview) and the bands
    const std::vector<QRectF> landed = cache.TakeLanded(*plan, 0);
    ASSERT_EQ(landed.size(), 1u + TileCache::InFlight);
    EXPECT_EQ(landed[0], QRectF(QPointF(0, 0), plan->PageUnits(0)));
    QRegion bands;
    for (std::size_t i = 1; i < landed.size(); ++i) {
        EXPECT_EQ(landed[i].size(), QSizeF(2 * 256, 5 * 256));
        bands += landed[i].toRect();
    }
    EXPECT_EQ(bands, QRegion(0, 0, 6 * 256, 5 * 256));  // every tile of the view, no gap
    EXPECT_TRUE(cache.TakeLanded(*plan, 0).empty());  // taken once
    // the view from the landed bands and drawn here tile by tile
    EXPECT_EQ(cache.Missing(*plan, 0, QRectF(topLeft, QSizeF(view.size())), 1.0), 0);
    EXPECT_EQ(cache.PaintView(shown, *plan, 0, topLeft, 1.0, view, grey), 0);
    TileCache here;
    QImage drawnHere;
    EXPECT_EQ(here.PaintView(drawnHere, *plan, 0, topLeft, 1.0, view, grey, true), 0);
    int differ = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) differ += shown.pixel(x, y) != drawnHere.pixel(x, y);
    EXPECT_LE(differ, view.width() * view.height() / 1000) << differ << " pixels differ";
    // the view's pixels of a part of the plan: whole pixels outward, within the view
    EXPECT_EQ(TileCache::ViewPixels(QRectF(356, 316, 256, 256), topLeft, 1.0, view.size()), QRect(256, 256, 256, 256));
    EXPECT_EQ(TileCache::ViewPixels(QRectF(0, 0, 256.6, 100), topLeft, 2.0, QSize(400, 300)), QRect(0, 0, 314, 80));
    EXPECT_TRUE(TileCache::ViewPixels(QRectF(0, 0, 50, 50), topLeft, 1.0, view.size()).isEmpty());
}

// A page black all over, viewed at zooms between the tiles' levels and from
// places off whole units: every pixel of the page is black (neighbouring
// tiles meet without a pixel's gap) and every pixel off it keeps the view's
// background (the last tiles, which reach past the page, stop at its edge).
TEST_F(PlanFileTest, TilesMeetWithoutGapsAndStopAtThePageEdge)
{
    const QSizeF pagePoints(610, 490);  // 3 x 2 tiles at level 0, the last ones part off the page
    writePage("black.pdf", pagePoints, [&](QPainter& p) { p.fillRect(QRectF(QPointF(0, 0), pagePoints), Qt::black); });
    const auto plan = PlanFile::Open(path("black.pdf"), nullptr);
    ASSERT_TRUE(plan);
    const QSizeF units = plan->PageUnits(0);
    ASSERT_NEAR(units.width(), pagePoints.width(), 0.5);
    const QColor grey(128, 128, 128);
    const struct {
        double zoom;
        QPointF topLeft;
    } cases[] = {
        {0.8137, {0, 0}},          // scaled down between two levels
        {1.1243, {-40.3, -30.7}},  // the page inside the view with a margin all round
        {0.6, {-13.7, -21.3}},
        {2.37, {100.3, 50.9}},     // the view inside the page
        {1.0, {-20, -20}},         // on a level: unscaled
    };
    for (const auto& c : cases) {
        TileCache cache;
        QImage view;
        const QRect part(0, 0, 900, 700);
        EXPECT_EQ(cache.PaintView(view, *plan, 0, c.topLeft, c.zoom, part, grey, true), 0);
        ASSERT_EQ(view.size(), part.size());
        const double margin = 1.5 / c.zoom;  // a pixel and a half of the page's edge not judged
        const QRectF inside = QRectF(QPointF(0, 0), units).adjusted(margin, margin, -margin, -margin);
        const QRectF outside = QRectF(QPointF(0, 0), units).adjusted(-margin, -margin, margin, margin);
        int light = 0, covered = 0, onPage = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const QPointF u = c.topLeft + QPointF(x + 0.5, y + 0.5) / c.zoom;
                const QRgb px = view.pixel(x, y);
                if (inside.contains(u)) {
                    ++onPage;
                    light += qGray(px) > 60;
                } else if (!outside.contains(u)) {
                    covered += QColor(px) != grey;
                }
            }
        EXPECT_GT(onPage, 0);
        EXPECT_EQ(light, 0) << "light pixels on the page at zoom " << c.zoom;
        EXPECT_EQ(covered, 0) << "pixels off the page drawn over at zoom " << c.zoom;
    }
}

// Hairlines a pixel wide on the tiles' level, viewed a little smaller than
// that level (tiles are scaled down by up to 2^(1/4)): every line still
// shows. Drawn without filtering, a sixth of the pixel columns were dropped
// and with them whole lines, as the thin strokes of a sheet's small text.
TEST_F(PlanFileTest, HairlinesOfAScaledDownTileAllShow)
{
    const QSizeF pagePoints(500, 200);
    const int spacing = 7, lines = 60;
    writePage("lines.pdf", pagePoints, [&](QPainter& p) {
        p.fillRect(QRectF(QPointF(0, 0), pagePoints), Qt::white);
        for (int i = 0; i < lines; ++i) p.fillRect(QRectF(10 + i * spacing, 20, 1, 160), Qt::black);
    });
    const auto plan = PlanFile::Open(path("lines.pdf"), nullptr);
    ASSERT_TRUE(plan);
    for (const double zoom : {0.85, 0.87, 0.9, 0.95}) {
        ASSERT_EQ(TileCache::LevelFor(zoom), 0) << zoom;
        TileCache cache;
        QImage view;
        EXPECT_EQ(cache.PaintView(view, *plan, 0, QPointF(0, 0), zoom, QRect(0, 0, 450, 180), Qt::gray, true), 0);
        const int y = int(100 * zoom);
        int unseen = 0;
        for (int i = 0; i < lines; ++i) {
            const int x = int((10 + i * spacing + 0.5) * zoom);
            int darkest = 255;
            for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, qGray(view.pixel(x + dx, y)));
            unseen += darkest > 160;
        }
        EXPECT_EQ(unseen, 0) << "hairlines gone at zoom " << zoom;
    }
}

namespace plan_file_scan_test {

// A grey PNG of width x height, white with a black band 20 pixels high from
// row `bandRow` and one 20 pixels wide from column `bandColumn`, deflated a
// row at a time (a 20000 x 20000 scan is a few hundred kilobytes).
QByteArray greyScan(int width, int height, int bandRow, int bandColumn, int pixelsPerMetre)
{
    z_stream z{};
    deflateInit(&z, 1);
    QByteArray idat;
    QByteArray row(width + 1, char(255)), band(width + 1, char(0));
    row[0] = band[0] = 0;  // no filter
    for (int x = bandColumn; x < bandColumn + 20; ++x) row[x + 1] = 0;
    std::vector<unsigned char> out(1 << 20);
    for (int y = 0; y < height; ++y) {
        QByteArray& r = y >= bandRow && y < bandRow + 20 ? band : row;
        z.next_in = reinterpret_cast<Bytef*>(r.data());
        z.avail_in = uInt(r.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    auto chunk = [](const QByteArray& type, const QByteArray& data) {
        return plan_test::be32(quint32(data.size())) + type + data + plan_test::be32(plan_test::crc32(type + data));
    };
    const QByteArray ihdr = plan_test::be32(quint32(width)) + plan_test::be32(quint32(height)) +
                            QByteArray("\x08\x00\x00\x00\x00", 5);
    const QByteArray phys = plan_test::be32(quint32(pixelsPerMetre)) + plan_test::be32(quint32(pixelsPerMetre)) +
                            QByteArray("\x01", 1);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("pHYs", phys) + chunk("IDAT", idat) +
           chunk("IEND", QByteArray());
}

// A scan too large to decode whole (20000 x 20000 pixels: 1.6 GB as the
// program holds a picture) is shown read reduced within the bound, in the
// file's own pixels and resolution: its bands where they are on the sheet.
TEST(PlanFileScan, ALargeScanIsReadReducedInItsOwnPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.png");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(greyScan(20000, 20000, 12000, 5000, 11811));  // 300 dpi
    }
    QString why;
    const std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(path, &why);
    ASSERT_TRUE(plan) << why.toStdString();
    EXPECT_EQ(plan->PageUnits(0), QSizeF(20000, 20000));
    ASSERT_TRUE(plan->UnitsPerInch().has_value());
    EXPECT_NEAR(*plan->UnitsPerInch(), 300, 0.01);
    const QImage img = plan->Render(0, 0.05, QRect(0, 0, 1000, 1000), &why);
    ASSERT_FALSE(img.isNull()) << why.toStdString();
    EXPECT_EQ(qGray(img.pixel(100, 600)), 0);    // the row band, 12000 / 20
    EXPECT_EQ(qGray(img.pixel(250, 100)), 0);    // the column band, 5000 / 20
    EXPECT_EQ(qGray(img.pixel(100, 100)), 255);  // the paper
    EXPECT_EQ(qGray(img.pixel(900, 900)), 255);
    EXPECT_GT(qGray(img.pixel(100, 590)), 200);  // the band not smeared
}

}  // namespace plan_file_scan_test
