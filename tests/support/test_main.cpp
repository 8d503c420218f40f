// Test entry point shared by every test executable: one QApplication on the
// offscreen platform, then GoogleTest.
#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include "platform/printer.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The same fonts as the program, so layouts and text widths match it.
    platform::InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
