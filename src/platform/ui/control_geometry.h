#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Placing controls in twips and colouring them.
#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

// Geometry in twips.
void PlaceTw(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw);
void MoveTw(QWidget* w, int leftTw, int topTw);
void ResizeTw(QWidget* w, int widthTw, int heightTw);
int LeftTw(const QWidget* w);
int TopTw(const QWidget* w);
int WidthTw(const QWidget* w);
int HeightTw(const QWidget* w);
// The height of one line of text in the widget's font, in twips.
int TextHeightTw(const QWidget* w);
int TextWidthTw(const QWidget* w, const QString& text);

// Colours as the windows set them.
void SetBackColour(QWidget* w, const QColor& c);
void SetForeColour(QWidget* w, const QColor& c);

} // namespace platform
