// What a logo file that cannot be used is told as: a view box too large to
// read is not "without a size", a loop of links is not "not there any
// more", and an SVG drawing that shows a picture from another file is
// refused (the stored copy would read that file at every print).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "paper/company_logo.h"

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const QByteArray Png1x1 = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

TEST(LogoMessages, EachRefusalSaysWhatIsWrong)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(Write(dir.filePath("dot.png"), Png1x1));
    const QString svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
    struct Case {
        const char* name;
        QByteArray bytes;
        QString says;
    } cases[] = {
        {"huge.svg", (svg + "viewBox=\"0 0 1e308 1e308\"><rect width=\"1\" height=\"1\"/></svg>").toUtf8(),
         "\"huge.svg\" is an SVG drawing whose size (view box 0 0 1e308 1e308) cannot be used: give it a width, "
         "height or view box of an ordinary size."},
        {"wide.svg", (svg + "width=\"1e308\" height=\"1e308\"><rect width=\"1\" height=\"1\"/></svg>").toUtf8(),
         "\"wide.svg\" is an SVG drawing whose size (width 1e308, height 1e308) cannot be used"},
        {"outside.svg",
         (svg + "width=\"10\" height=\"10\"><image width=\"10\" height=\"10\" xlink:href=\"" + dir.filePath("dot.png") +
          "\"/></svg>").toUtf8(),
         "\"outside.svg\" is an SVG drawing that shows the picture \"" + dir.filePath("dot.png") +
             "\" from another file; a logo must hold all of its pictures. Save the drawing with its pictures "
             "embedded, or choose a PNG or JPEG file."},
        {"file-url.svg",
         (svg + "width=\"10\" height=\"10\"><image width=\"10\" height=\"10\" href=\"file:///etc/hostname\"/></svg>").toUtf8(),
         "\"file-url.svg\" is an SVG drawing that shows the picture \"file:///etc/hostname\" from another file"},
        {"use.svg", (svg + "width=\"10\" height=\"10\"><use xlink:href=\"other.svg#a\"/></svg>").toUtf8(),
         "\"use.svg\" is an SVG drawing that shows the picture \"other.svg#a\" from another file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Write(dir.filePath(c.name), c.bytes));
        const paper::LogoRead r = paper::ReadLogoFile(dir.filePath(c.name));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.Why().startsWith(c.says)) << r.Why().toStdString();
    }

    // Embedded pictures and links within the drawing are its own: read.
    const QByteArray inside =
        (svg + "width=\"20\" height=\"10\"><defs><rect id=\"r\" width=\"5\" height=\"5\"/></defs><use xlink:href=\"#r\"/>"
               "<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64," + QString::fromLatin1(Png1x1.toBase64()) +
         "\"/></svg>").toUtf8();
    ASSERT_TRUE(Write(dir.filePath("inside.svg"), inside));
    const paper::LogoRead ok = paper::ReadLogoFile(dir.filePath("inside.svg"));
    ASSERT_TRUE(ok.ok()) << ok.Why().toStdString();
    EXPECT_EQ(ok->size, QSizeF(20, 10));

    // A loop of links, and a link to nothing.
    ASSERT_TRUE(QFile::link(dir.filePath("b.png"), dir.filePath("a.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("a.png"), dir.filePath("b.png")));
    EXPECT_EQ(paper::ReadLogoFile(dir.filePath("a.png")).Why(),
              "\"a.png\" is a link that leads round in a circle (Too many levels of symbolic links). Choose the picture "
              "itself.");
    ASSERT_TRUE(QFile::link(dir.filePath("gone.png"), dir.filePath("dangling.png")));
    EXPECT_EQ(paper::ReadLogoFile(dir.filePath("dangling.png")).Why(), "\"dangling.png\" is not there any more.");
}

} // namespace
