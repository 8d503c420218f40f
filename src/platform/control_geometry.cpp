#include "platform/control_geometry.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

#include "platform/numbers.h"

namespace platform {

void PlaceTw(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw)
{
    w->setGeometry(TwipsToPixels(leftTw), TwipsToPixels(topTw), TwipsToPixels(widthTw), TwipsToPixels(heightTw));
}

void MoveTw(QWidget* w, int leftTw, int topTw)
{
    w->move(TwipsToPixels(leftTw), TwipsToPixels(topTw));
}

void ResizeTw(QWidget* w, int widthTw, int heightTw)
{
    w->resize(TwipsToPixels(widthTw), TwipsToPixels(heightTw));
}

int LeftTw(const QWidget* w) { return PixelsToTwips(w->x()); }
int TopTw(const QWidget* w) { return PixelsToTwips(w->y()); }
int WidthTw(const QWidget* w) { return PixelsToTwips(w->width()); }
int HeightTw(const QWidget* w) { return PixelsToTwips(w->height()); }

int TextHeightTw(const QWidget* w)
{
    return PixelsToTwips(QFontMetrics(w->font()).height());
}

int TextWidthTw(const QWidget* w, const QString& text)
{
    return PixelsToTwips(QFontMetrics(w->font()).horizontalAdvance(text));
}

void SetBackColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    // The input colour only for a box or list itself: a window's or frame's
    // colour must not turn the boxes inside it grey.
    const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QTextEdit*>(w);
    if (input) p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetForeColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace platform
