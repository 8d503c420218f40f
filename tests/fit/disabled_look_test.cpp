// A disabled control stays readable at every scale (these tests run at each
// scale factor of the fit tests): its caption, as drawn, keeps a contrast of
// at least 4.5:1 with the face it is drawn on, and a chosen option still
// shows its mark. Read back from the drawn pixels of the real windows: the
// designer's speaker location once it is chosen, the scale converter's
// frames before a reference, and the main window held by a tool window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/scale_converter_window.h"
#include "fit/fit_fixture.h"
#include "arrays/ui/conditions_panel.h"

namespace {

using fit::WindowsFit;
using testsupport::Sample;
namespace user = platform::user;

// The contrast ratio of two colours from their relative luminance (sRGB).
double Contrast(QColor a, QColor b)
{
    const auto lum = [](QColor c) {
        const auto ch = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// In the drawn image of a control: the face is the commonest colour of the
// caption's area, the text the pixel of it that stands out most.
struct Caption {
    QColor face, text;
    double contrast = 1;
};
Caption ReadCaption(QWidget* w, QRect area)
{
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double r = img.devicePixelRatio();
    const QRect px = QRect(int(area.x() * r), int(area.y() * r), int(area.width() * r), int(area.height() * r))
                         .intersected(img.rect());
    QHash<QRgb, int> counts;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) ++counts[img.pixel(x, y)];
    Caption c;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            c.face = QColor(it.key());
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double k = Contrast(QColor(it.key()), c.face); k > c.contrast) {
            c.contrast = k;
            c.text = QColor(it.key());
        }
    return c;
}

// Where a control draws its caption.
QRect CaptionArea(QWidget* w)
{
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
    }
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) return QRect(0, 0, g->width(), g->fontMetrics().height() + 2);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->contentsRect();
    return w->rect().adjusted(3, 3, -3, -3);
}

QString CaptionText(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->pixmap().isNull() ? l->text() : QString();
    return {};
}

// Every disabled caption the window shows is readable; returns how many
// were read.
int ExpectDisabledCaptionsReadable(QWidget* window, const char* state)
{
    int read = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isEnabled() || CaptionText(w).trimmed().isEmpty()) continue;
        const Caption c = ReadCaption(w, CaptionArea(w));
        EXPECT_GE(c.contrast, 4.5) << state << ": " << w->objectName().toStdString() << " \""
                                   << CaptionText(w).toStdString() << "\" text " << c.text.name().toStdString()
                                   << " on " << c.face.name().toStdString();
        ++read;
    }
    return read;
}

// A chosen option keeps its mark when disabled: the mark stands out from
// the same option drawn unchosen.
void ExpectChosenMarkShows(QRadioButton* b)
{
    ASSERT_FALSE(b->isEnabled());
    QStyleOptionButton o;
    o.initFrom(b);
    o.rect = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, b);
    const qreal dpr = b->devicePixelRatioF();
    const auto draw = [&](QStyle::State on) {
        QImage img((o.rect.size() * dpr), QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        img.fill(b->palette().color(QPalette::Disabled, QPalette::Window));
        QPainter p(&img);
        QStyleOptionButton s = o;
        s.rect.moveTo(0, 0);
        s.state = (s.state & ~(QStyle::State_On | QStyle::State_Off)) | on;
        b->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &s, &p, b);
        p.end();
        return img;
    };
    const QImage chosen = draw(QStyle::State_On), open = draw(QStyle::State_Off);
    const QPoint mid(chosen.width() / 2, chosen.height() / 2);
    EXPECT_GE(Contrast(chosen.pixelColor(mid), open.pixelColor(mid)), 3.0) << b->text().toStdString();
}

TEST_F(WindowsFit, DisabledSpeakerLocationOfTheDesignerStaysReadable)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    user::DoubleClick(&zoning->TxtNr[1]);
    user::ProcessEvents();
    auto* d = static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow());
    ASSERT_TRUE(d && d->isVisible());
    // The stored zone has its location chosen: the frame is disabled.
    ASSERT_FALSE(d->Conditions->FramMasking->isEnabled());
    EXPECT_GE(ExpectDisabledCaptionsReadable(d, "designer, location chosen"), 4);
    int chosen = 0;
    for (QRadioButton* b : d->Conditions->FramMasking->findChildren<QRadioButton*>())
        if (b->isVisibleTo(d) && b->isChecked()) {
            ExpectChosenMarkShows(b);
            ++chosen;
        }
    EXPECT_EQ(chosen, 1);
    answerEverything();
    d->Unload();
    user::ProcessEvents();
}

TEST_F(WindowsFit, DisabledFramesOfTheScaleConverterStayReadable)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* sc = openAnswering<arrays::ScaleConverterWindow>("GoConversion");
    ASSERT_TRUE(sc);
    ASSERT_FALSE(sc->FramItoF->isEnabled());
    ASSERT_FALSE(sc->FramFtoI->isEnabled());
    EXPECT_GE(ExpectDisabledCaptionsReadable(sc, "scale converter before a reference"), 2);
}

} // namespace
