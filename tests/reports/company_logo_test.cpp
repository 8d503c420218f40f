// The company logo: the files read (PNG, JPEG, SVG) and refused (damaged,
// too large, a folder, another kind), the copy kept in the data folder, and
// the proposal printed with it: inside the cover's box and the corner of
// every page frame, its aspect kept, nothing drawn over it, "Page n of N"
// still right; in a real PDF read back with pdfimages and pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "documents/proposal.h"
#include "paper/company_logo.h"
#include "paper/page_frame.h"
#include "platform/recording_printer.h"
#include "platform/ui/qt_printer.h"
#include "report_fixture.h"
#include "store/program_settings.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"
#include "support/printed_pages.h"

namespace {

using platform::PrintOp;
using testsupport::Sample;

// Returns the image encoded in the given format, with -1 leaving the quality to Qt's default; the
// result is empty when saving fails.
QByteArray Encoded(const QImage& img, const char* format, int quality = -1)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, quality);
    return out;
}

// A logo with a left half red and right half blue, w x h pixels.
QImage TwoColours(int w, int h)
{
    // Filled blue first, then the left w / 2 columns are painted red, so an odd width leaves the
    // extra column blue.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    return img;
}

// The same red-and-blue logo as an SVG whose 300 by 100 size is what the reading test expects
// back.
const QByteArray Svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" "
                       "height=\"100\" viewBox=\"0 0 300 100\"><rect x=\"0\" y=\"0\" width=\"150\" height=\"100\" "
                       "fill=\"red\"/><rect x=\"150\" y=\"0\" width=\"150\" height=\"100\" fill=\"blue\"/></svg>\n";

// The reflected CRC-32 with polynomial 0xEDB88320, the checksum PNG chunks carry, computed bit by
// bit with no table.
quint32 Crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// A PNG whose header claims w x h pixels (the header's checksum right, so
// only the size stops it).
QByteArray PngClaiming(quint32 w, quint32 h)
{
    // A valid 2 by 2 PNG is patched in place. Past the 8-byte signature and the 4-byte IHDR
    // length, the chunk type sits at 12, the width at 16 and the height at 20, both big-endian.
    // The CRC sits at 29 and covers the type and the 13 data bytes, which are the 17 bytes from
    // 12.
    QByteArray png = Encoded(TwoColours(2, 2), "PNG");
    auto put = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);
    put(20, h);
    put(29, Crc32(png.mid(12, 17)));
    return png;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when every byte was written; an empty array writes nothing and is accepted again
    // at the caller either way.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    // A missing or unreadable file gives an empty array, so comparing with a removed copy compares
    // against empty bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- Reading -------------------------------------------------------------------

TEST(CompanyLogo, ReadsPngJpegAndSvgByTheirContent)
{
    // Each case is written under its own name to a fresh temporary folder, so the file's extension
    // is whatever the case's name says, while its content decides the kind.
    QTemporaryDir dir;
    struct Good {
        const char* name;
        QByteArray bytes;
        paper::LogoKind kind;
        QSizeF size;
    } cases[] = {
        {"wide.png", Encoded(TwoColours(400, 100), "PNG"), paper::LogoKind::Png, {400, 100}},
        {"tall.jpg", Encoded(TwoColours(60, 240), "JPEG", 90), paper::LogoKind::Jpeg, {60, 240}},
        {"drawing.svg", Svg, paper::LogoKind::Svg, {300, 100}},
        // the content decides: a PNG named .jpg is a PNG
        {"named-wrong.jpg", Encoded(TwoColours(10, 10), "PNG"), paper::LogoKind::Png, {10, 10}},
    };
    // Each file must come back with its kind, its pixel or SVG size and its bytes exactly as
    // written, so a JPEG is kept as read and not re-encoded. Its printed picture must also keep
    // the picture's width-to-height ratio within 0.05.
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(WriteFile(path, c.bytes));
        const paper::LogoRead r = paper::ReadLogoFile(path);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->size, c.size);
        EXPECT_EQ(r->bytes, c.bytes);
        // the printed picture keeps the aspect
        const QImage pic = r->PrintImage(QSizeF(paper::CoverLogoWidth, paper::CoverLogoHeight));
        ASSERT_FALSE(pic.isNull());
        EXPECT_NEAR(double(pic.width()) / pic.height(), c.size.width() / c.size.height(), 0.05);
    }
}

TEST(CompanyLogo, BadFilesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    // One good 40 by 20 PNG serves as the source for the cut file and the oversized file.
    const QByteArray png = Encoded(TwoColours(40, 20), "PNG");
    struct Bad {
        const char* name;
        QByteArray bytes;  // none: made below
        const char* why;
    } cases[] = {
        {"empty.png", QByteArray(), "is empty"},
        {"notes.png", "just some words, no picture\n", "is not a PNG, JPEG or SVG picture"},
        {"cut.png", png.left(png.size() / 2), "is a damaged picture"},
        {"huge.png", PngClaiming(60000, 60000), "too large for a logo"},
        {"picture.bmp", Encoded(TwoColours(8, 8), "BMP"), "is not a PNG, JPEG or SVG picture"},
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", "damaged SVG"},
        {"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"0\" height=\"0\"/></svg>",
         "without a size"},
    };
    // Every refusal must give its reason and name the file, so a maintainer changing a message
    // must keep both.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        // The empty case is let through even if writing zero bytes reports failure, since the
        // file's emptiness is what is tested.
        ASSERT_TRUE(WriteFile(path, c.bytes) || c.bytes.isEmpty());
        const paper::LogoRead r = paper::ReadLogoFile(path);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.Why().contains(c.why)) << r.Why().toStdString();
        EXPECT_TRUE(r.Why().contains(c.name)) << "the file is named";
    }

    // a folder, a file that is not there, a file above the limit
    const paper::LogoRead folder = paper::ReadLogoFile(dir.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.Why().contains("is a folder")) << folder.Why().toStdString();
    const paper::LogoRead gone = paper::ReadLogoFile(dir.filePath("gone.png"));
    EXPECT_TRUE(gone.Why().contains("is not there")) << gone.Why().toStdString();
    // A valid PNG header padded with zeros to one byte past the limit, so only the file's size can
    // refuse it.
    QFile big(dir.filePath("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(png);
    ASSERT_TRUE(big.resize(paper::LogoMaxFileBytes + 1));
    big.close();
    const paper::LogoRead tooBig = paper::ReadLogoFile(big.fileName());
    EXPECT_FALSE(tooBig.ok());
    EXPECT_TRUE(tooBig.Why().contains("too large for a logo")) << tooBig.Why().toStdString();
}

// Worked example for the first case: 400 by 100 into 4400 by 850 scales by min(11, 8.5) = 8.5 to
// 3400 by 850, centred with (4400 - 3400) / 2 = 500 on the left.
TEST(CompanyLogo, FitKeepsTheAspectCentredInTheBox)
{
    struct Case {
        QSizeF picture;
        QRectF box, fitted;
    } cases[] = {
        {{400, 100}, {0, 0, 4400, 850}, {500, 0, 3400, 850}},       // wide: the height fills
        {{100, 100}, {100, 200, 1000, 400}, {400, 200, 400, 400}},  // square in a wide box
        {{300, 100}, {0, 0, 1500, 1500}, {0, 500, 1500, 500}},      // the width fills
        {{0, 10}, {0, 0, 100, 100}, {}},                            // no picture: nothing
    };
    // A picture with zero width must give an empty rectangle rather than a division by zero.
    for (const Case& c : cases) EXPECT_EQ(paper::FitLogo(c.picture, c.box), c.fitted);
}

// ---- The copy in the data folder -----------------------------------------------

TEST(CompanyLogo, TheCopyIsKeptInTheDataFolderAndReplaced)
{
    QTemporaryDir source, data;
    const QString png = source.filePath("logo.png");
    ASSERT_TRUE(WriteFile(png, Encoded(TwoColours(40, 20), "PNG")));
    // Settings are kept in the data folder, so a second ProgramSettings on the same path reads
    // back what was saved to disk.
    store::ProgramSettings s(data.path());
    QString why;
    // The copy's name follows the logo's kind: company-logo.png here, company-logo.svg after the
    // SVG replaces it.
    ASSERT_TRUE(paper::InstallLogo(*paper::ReadLogoFile(png), data.path(), s, &why)) << why.toStdString();
    const QString copy = data.filePath("company-logo.png");
    EXPECT_EQ(ReadFile(copy), ReadFile(png)) << "byte for byte";
    EXPECT_EQ(store::ProgramSettings(data.path()).Text(paper::LogoSettingKey), "company-logo.png") << "saved";
    // the original moved away: the copy still serves
    ASSERT_TRUE(QFile::remove(png));
    EXPECT_TRUE(paper::ReadLogoFile(paper::StoredLogoPath(s, data.path())).ok());

    // an SVG replaces it: the PNG copy goes
    const QString svg = source.filePath("logo.svg");
    ASSERT_TRUE(WriteFile(svg, Svg));
    ASSERT_TRUE(paper::InstallLogo(*paper::ReadLogoFile(svg), data.path(), s, &why));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(ReadFile(data.filePath("company-logo.svg")), Svg);
    EXPECT_EQ(paper::StoredLogoPath(s, data.path()), data.filePath("company-logo.svg"));

    // a folder that cannot be written: false, the settings as they were
    const QString notFolder = source.filePath("a-file");
    ASSERT_TRUE(WriteFile(notFolder, "x"));
    // The whole settings text is taken before the failing install, so any change, not only to the
    // logo key, is caught.
    const QByteArray before = s.Text();
    // A path below an ordinary file cannot be created as a folder, so the install must fail, give
    // a reason and leave the settings alone.
    EXPECT_FALSE(paper::InstallLogo(*paper::ReadLogoFile(data.filePath("company-logo.svg")),
                                    notFolder + "/sub", s, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(s.Text(), before);

    // Removing deletes the stored copy and the key itself; a fresh read of the settings file must
    // not have the key.
    ASSERT_TRUE(paper::RemoveLogo(data.path(), s, &why));
    EXPECT_FALSE(QFile::exists(data.filePath("company-logo.svg")));
    EXPECT_FALSE(store::ProgramSettings(data.path()).Has(paper::LogoSettingKey));
    // a setting naming anything else is no logo of ours
    s.Set(paper::LogoSettingKey, "../../etc/passwd");
    EXPECT_TRUE(paper::StoredLogoPath(s, data.path()).isEmpty());
}

// ---- The proposal with a logo ----------------------------------------------------

using testsupport::PagesOf;

QRectF PictureRect(const PrintOp& op) { return QRectF(op.x1, op.y1, op.x2, op.y2); }

// A text's box with the layout check's metrics (10 twips a character and
// point wide, 23 twips a point high).
QRectF TextRect(const PrintOp& op)
{
    // Worked example: "Page 1 of 12" at 9 points is 12 × 9 × 10 = 1080 twips wide and 9 × 23 = 207
    // high.
    return QRectF(op.x1, op.y1, op.text.size() * op.fontSize * 10, op.fontSize * 23);
}

bool Inside(const QRectF& inner, const QRectF& outer)
{
    // The inner rectangle is shrunk by half a unit on each side before the test, so rounding at
    // its edges does not count as sticking out.
    return inner.adjusted(0.5, 0.5, -0.5, -0.5).intersected(outer) == inner.adjusted(0.5, 0.5, -0.5, -0.5);
}

documents::ProposalSource SourceWithLogo(const QByteArray& bytes)
{
    // A fixed day, revision C and terms, so the PDF test can find "Rev C" and "Net 30 days." on
    // the pages.
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = QDate(2026, 12, 3);
    s.texts.revision = "C";
    s.texts.terms = "Net 30 days.";
    // Bytes that do not read, such as the empty array, leave the source without a logo, giving the
    // plain proposal.
    const paper::LogoRead r = paper::ReadLogoBytes(bytes, "logo");
    if (r) s.logo = documents::ProposalLogoImage(*r);
    return s;
}

TEST(ProposalLogo, OnTheCoverAndInEveryFramesCornerWithNothingOverIt)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    // The proposal printed without a logo is the baseline for the page count, each page's own
    // pictures and the layout faults.
    reports_test::CountingPrinter plain;
    ASSERT_TRUE(documents::PrintProposal(plain, SourceWithLogo({})).empty());

    // One wide PNG, the SVG and one tall JPEG, so both fitting directions are printed.
    for (const QByteArray& bytes : {Encoded(TwoColours(800, 200), "PNG"), Svg, Encoded(TwoColours(50, 200), "JPEG")}) {
        const paper::Logo logo = *paper::ReadLogoBytes(bytes, "logo");
        SCOPED_TRACE(int(logo.kind));
        const double aspect = logo.size.width() / logo.size.height();
        reports_test::CountingPrinter rec;
        const auto msgs = documents::PrintProposal(rec, SourceWithLogo(bytes));
        EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
        const auto pages = PagesOf(rec.Pages()[0]);
        const int n = int(pages.size());
        ASSERT_EQ(n, int(PagesOf(plain.Pages()[0]).size())) << "the logo adds no page";
        const QRectF corner = paper::CornerLogoBox(rec);
        const QRectF cover = paper::CoverLogoBox(rec);
        const QRectF frame = paper::FrameBox(rec);
        const auto plainPages = PagesOf(plain.Pages()[0]);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i + 1);
            std::vector<QRectF> pictures;
            bool numbered = false;
            for (const PrintOp& op : pages[i]) {
                if (op.kind == PrintOp::Picture) pictures.push_back(PictureRect(op));
                if (op.kind == PrintOp::Text && op.text == paper::PageOfText(i + 1, n)) numbered = true;
            }
            EXPECT_TRUE(numbered);
            // the page's own pictures (a level map) besides the logo's
            const auto own = std::count_if(plainPages[i].begin(), plainPages[i].end(),
                                           [](const PrintOp& op) { return op.kind == PrintOp::Picture; });
            // Picture counts are compared with the plain print page by page, because some pages
            // draw pictures of their own.
            ASSERT_EQ(pictures.size(), std::size_t(own) + (i == 0 ? 2u : 1u))
                << "the corner on every page, the cover's box on page 1";
            // The corner logo is expected as the first picture on each page, and on page 1 the
            // cover's logo as the second.
            const QRectF inCorner = pictures[0];
            EXPECT_TRUE(Inside(inCorner, corner)) << inCorner.x() << "," << inCorner.y();
            EXPECT_TRUE(Inside(inCorner, frame));
            // The tolerance is 5% of the aspect, since a tall logo's ratio is small.
            EXPECT_NEAR(inCorner.width() / inCorner.height(), aspect, 0.05 * aspect);
            // fitted: touching the box one way
            EXPECT_TRUE(std::abs(inCorner.width() - corner.width()) < 1 || std::abs(inCorner.height() - corner.height()) < 1);
            if (i == 0) {
                EXPECT_TRUE(Inside(pictures[1], cover));
                EXPECT_NEAR(pictures[1].width() / pictures[1].height(), aspect, 0.05 * aspect);
            }
            // (texts in a user scale, the schematic's, stand well below the corner)
            bool twips = true;
            for (const PrintOp& op : pages[i]) {
                if (op.kind == PrintOp::Scale) twips = op.defaultScale;
                if (twips && op.kind == PrintOp::Text && !op.text.isEmpty()) {
                    for (const QRectF& pic : pictures)
                        EXPECT_FALSE(TextRect(op).intersects(pic)) << op.text.toStdString();
                }
            }
        }
        // the layout check finds what it found without the logo, no more
        EXPECT_EQ(testsupport::LayoutFaults(rec).size(), testsupport::LayoutFaults(plain).size());
    }
}

TEST(ProposalLogo, ALongCompanyNameStaysClearOfTheCorner)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    // A company name far longer than the space left of the corner box.
    store::Prj().OwnerData[0] = QString("QUIET WORKS ACOUSTIC CONSULTANTS AND SOUND MASKING CONTRACTORS OF THE GREATER "
                                        "METROPOLITAN AREA INCORPORATED");
    reports_test::CountingPrinter rec;
    ASSERT_TRUE(documents::PrintProposal(rec, SourceWithLogo(Encoded(TwoColours(300, 300), "PNG"))).empty());
    const QRectF corner = paper::CornerLogoBox(rec);
    int titles = 0;
    for (const PrintOp& op : rec.Pages()[0])
        // the frame's title, beside the corner (the cover's own lines stand lower)
        if (op.kind == PrintOp::Text && op.text.startsWith("QUIET WORKS") && op.y1 < corner.bottom()) {
            ++titles;
            EXPECT_LE(TextRect(op).right(), corner.left()) << op.text.toStdString();
        }
    // At least one such title must be found, so the test cannot pass by matching nothing.
    EXPECT_GT(titles, 0);
}

TEST(ProposalLogo, AStoredLogoThatIsGoneIsSaidAndTheProposalPrintsWithoutIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    // The data folder points at an empty temporary folder, and the cached settings are dropped so
    // they are reread from there.
    store::Run().DataPath = data.path();
    store::ForgetSettings();
    store::Settings().Set(paper::LogoSettingKey, "company-logo.png");  // the copy is not there
    const documents::ProposalSource s = documents::StoreProposalSource();
    // The stored name cannot be read, so the source carries no logo, while printing still reports
    // it.
    EXPECT_TRUE(s.logo.isNull());
    reports_test::CountingPrinter rec;
    const auto msgs = documents::PrintProposal(rec, s);
    ASSERT_FALSE(msgs.empty());
    EXPECT_TRUE(msgs[0].text.contains("company-logo.png")) << msgs[0].text.toStdString();
    EXPECT_TRUE(msgs[0].text.contains("printed without it"));
    const QRectF corner = paper::CornerLogoBox(rec);
    const QRectF cover = paper::CoverLogoBox(rec);
    const auto pages = PagesOf(rec.Pages()[0]);
    // No picture may touch the corner box on any page, nor the cover box on page 1.
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (const PrintOp& op : pages[i])
            if (op.kind == PrintOp::Picture) {
                EXPECT_FALSE(PictureRect(op).intersects(corner)) << "no logo in the corner";
                if (i == 0) {
                    EXPECT_FALSE(PictureRect(op).intersects(cover)) << "no logo on the cover";
                }
            }
    // The settings and data folder are put back so later tests do not inherit the missing logo.
    store::ForgetSettings();
    store::Run().DataPath.clear();
}

TEST(ProposalLogo, InARealPdfOnEveryPageWithTheTextsWhole)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    const documents::ProposalSource s = SourceWithLogo(Svg);
    QTemporaryDir dir;
    // The PDF is written into the temporary folder, and the folder is reset right after printing.
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    const auto msgs = documents::PrintProposal(*pdf, s);
    platform::SetPdfFolder(QString());
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    const QString file = platform::LastPdfFile();
    ASSERT_TRUE(testsupport::HasPdfHeader(file));
    const QString exe = QStandardPaths::findExecutable("pdfimages");
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    // Without poppler's pdfimages and pdftotext the reading back cannot happen, so the test is
    // skipped rather than failed.
    if (exe.isEmpty() || text.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    // pdftotext separates pages with a form feed, so each piece is one page's text.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    const int n = int(pages.size());
    ASSERT_GT(n, 10);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(pages[i].contains(paper::PageOfText(i + 1, n))) << i + 1;
        EXPECT_TRUE(pages[i].contains("Rev C")) << i + 1;
    }
    EXPECT_TRUE(text.contains("Net 30 days."));
    EXPECT_TRUE(text.contains("SOUND MASKING SYSTEM PROPOSAL"));

    QProcess p;
    // pdfimages -list prints one row per image drawn: page, number, type, sizes and so on, with
    // the object number in the eleventh column.
    p.start(exe, {"-list", file});
    ASSERT_TRUE(p.waitForFinished(30000));
    std::map<int, int> perPage;
    std::map<QString, std::set<int>> objects;  // the pages each image object is drawn on
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.simplified().split(' ');
        bool ok = false;
        const int page = f.value(0).toInt(&ok);
        // Header rows and the dashed rule do not begin with a number, and short rows lack the
        // object column, so both are skipped.
        if (!ok || f.size() < 12) continue;
        ++perPage[page];
        objects[f.value(10)].insert(page);  // the image's object number
    }
    // Every page number must appear at least once, so each page carries an image.
    EXPECT_EQ(int(perPage.size()), n) << "an image on every page";
    EXPECT_GE(perPage[1], 2) << "the cover's and the corner's";
    // the logo: one picture stored once, drawn on every page (a level map
    // page has its own picture besides)
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [n](const auto& o) { return int(o.second.size()) == n; }))
        << "one picture stored once, drawn on every page";
}

} // namespace
