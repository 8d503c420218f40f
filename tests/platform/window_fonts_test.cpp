// The windows' fonts (platform::WindowFont, WindowFamilies): where the
// legacy families the forms name are missing, the installed substitute is
// asked for first, and a form looks exactly as it did when the toolkit
// found the substitute by itself.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "platform/ui/control_fonts.h"

namespace window_fonts_test {

// A small form: a heading, a wrapped note and a button, in the fonts `font`
// gives for (points, bold, family).
template <class FontOf>
QImage Rendered(FontOf font)
{
    QWidget form;
    form.setFixedSize(420, 200);
    form.setFont(font(8, false, QStringLiteral("MS Sans Serif")));
    auto* heading = new QLabel(QStringLiteral("Vududuv Evaviz Oziver with Corvane Products"), &form);
    heading->setGeometry(10, 10, 400, 70);
    heading->setWordWrap(true);
    heading->setFont(font(24, true, QStringLiteral("Arial")));
    auto* note = new QLabel(QStringLiteral("NOTE:  The product database is part of this program; nothing else is "
                                           "needed to run it. 0123456789 ,.;:!?"),
                            &form);
    note->setGeometry(10, 90, 400, 50);
    note->setWordWrap(true);
    auto* button = new QPushButton(QStringLiteral("I Accept License Agreement  ENTER"), &form);
    button->setGeometry(10, 150, 260, 32);
    button->setFont(font(8.25, true, QStringLiteral("MS Sans Serif")));
    return form.grab().toImage();
}

TEST(WindowFonts, AMissingLegacyFamilyAsksForItsSubstituteFirst)
{
    platform::InstallFontSubstitutions();
    struct Case {
        const char* family;
        const char* substitute;  // "" none
    };
    for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                          Case{"Times New Roman", "Liberation Serif"}}) {
        SCOPED_TRACE(c.family);
        const QString family = QString::fromLatin1(c.family);
        const QString substitute = QString::fromLatin1(c.substitute);
        if (QFontDatabase::hasFamily(family)) {
            EXPECT_EQ(platform::WindowFamilies(family), QStringList({family}));
            continue;
        }
        ASSERT_TRUE(QFontDatabase::hasFamily(substitute)) << "the set-up installs the Liberation fonts";
        const QStringList families = platform::WindowFamilies(family);
        ASSERT_EQ(families.size(), 2);
        EXPECT_EQ(families[0].compare(substitute, Qt::CaseInsensitive), 0) << families[0].toStdString();
        EXPECT_EQ(families[1], family);
        EXPECT_EQ(QFontInfo(platform::WindowFont(8, false, family)).family(), substitute);
    }
    // An installed family as it is; a missing one without a substitute as
    // it is too (the toolkit's own stand-in then); no family, none.
    EXPECT_EQ(platform::WindowFamilies(QStringLiteral("Liberation Sans")), QStringList({"Liberation Sans"}));
    EXPECT_EQ(platform::WindowFamilies(QStringLiteral("No Such Family 4711")), QStringList({"No Such Family 4711"}));
    EXPECT_EQ(platform::WindowFamilies(QString()), QStringList({QString()}));
}

TEST(WindowFonts, AFormLooksAsWithTheToolkitsOwnChoice)
{
    platform::InstallFontSubstitutions();
    const QImage own = Rendered([](double points, bool bold, const QString& family) {
        QFont f(family);  // the toolkit finds the face
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    });
    const QImage asked = Rendered([](double points, bool bold, const QString& family) {
        return platform::WindowFont(points, bold, family);
    });
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.size(), asked.size());
    EXPECT_TRUE(own == asked) << "the form's pixels differ";
    // and the faces are the ones of the form's layout
    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setPointSize(8);
    EXPECT_EQ(QFontInfo(plain).family(), QFontInfo(platform::WindowFont(8)).family());
}

} // namespace window_fonts_test
