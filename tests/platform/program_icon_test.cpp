// The program's icon: every size it carries, each pixel as the PNG file in
// the program's resources has it (read back with Qt's own reader).
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/ui/program_icon.h"

TEST(ProgramIcon, EverySizeCarriedWithThePixelsOfItsFile)
{
    const QIcon icon = platform::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(sizes.contains(QSize(size, size)));
        const QImage file(QStringLiteral(":/icons/soundmask-%1.png").arg(size));
        ASSERT_FALSE(file.isNull());
        ASSERT_TRUE(file.hasAlphaChannel()) << "the icon's corners are see-through";
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}
