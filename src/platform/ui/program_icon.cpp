#include "platform/ui/program_icon.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <png.h>

namespace platform {

namespace {

// The sizes of the icon the program carries (data/desktop/icons).
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A PNG of the program's own, decoded by libpng itself: Qt's image reader
// first loads every image format plugin installed (TIFF, WebP, SVG, ...) to
// ask each whether it reads the file, a good part of the program's start
// for a picture known to be a PNG. A null image when the bytes are no PNG
// of the expected size.
QImage DecodeIcon(const QByteArray& bytes, int size)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size()))) return QImage();
    if (png.width != png_uint_32(size) || png.height != png_uint_32(size)) {
        png_image_free(&png);
        return QImage();
    }
    png.format = PNG_FORMAT_RGBA;  // bytes R, G, B, A whatever the machine's byte order
    QImage img(size, size, QImage::Format_RGBA8888);
    if (img.isNull() ||
        !png_image_finish_read(&png, nullptr, img.bits(), png_int_32(img.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return QImage();
    }
    return img;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : IconSizes) {
        QFile f(QStringLiteral(":/icons/soundmask-%1.png").arg(size));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QImage img = DecodeIcon(f.readAll(), size);
        if (!img.isNull()) icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

void UseProgramIcon() { QApplication::setWindowIcon(ProgramIcon()); }

} // namespace platform
