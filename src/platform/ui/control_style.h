#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The windows' style: the platform's own, with the focus mark drawn on the
// control that holds the focus however it got there. Qt marks the focus only
// after a Tab; the windows move the focus themselves (Enter in a box goes on
// to the next box or to Close), and a key typed then must visibly land
// somewhere.
#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace platform {

// The outline a focused command button carries inside its border: 2 pixels
// of the highlight colour, or of the button's text where the highlight has
// less than 3:1 contrast with the button's face.
void DrawFocusOutline(const QStyleOption& option, QPainter& painter);

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // The application's palette, with readable disabled text (SetDisabledText).
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
};

// The disabled look. A disabled control's text is its own colour moved
// part of the way towards the face it is drawn on, so it looks disabled,
// and never so far that it loses a contrast of 4.5:1 with that face (the
// usual grey disabled text on the windows' grey face could not be read).
// A text that has less contrast than that with its face to begin with is
// kept as it is.
QColor DisabledTextColour(const QColor& text, const QColor& face);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// Sets the disabled text colours of a palette from its own colours: the
// window text over the window's colour, the input text over the input
// colour and the button text over the button face, each as
// DisabledTextColour gives it. SetBackColour and SetForeColour keep every
// control's palette so; the style does it for the application's palette.
void SetDisabledText(QPalette& palette);

// Makes FocusMarkStyle over the platform's style the application's style.
// Start-up and the test runner call it, before any window exists.
void UseWindowStyle();

} // namespace platform
