#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The array designer's look over the control builder, shared by the window
// and its panels: frames with a bold blue title, labels and child controls
// in the window's plain font.
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/controls.h"

namespace arrays::designer_controls {

inline platform::Frame* MakeFrame(QWidget* parent, const QString& title, int l, int t, int w, int h,
                                  const QString& tip)
{
    auto* f = platform::NewFrame(parent, title, {l, t, w, h}, QColor(0, 0, 255), tip);
    QFont font(QStringLiteral("MS Sans Serif"), 10);
    font.setBold(true);
    f->setFont(font);
    for (QWidget* c : f->findChildren<QWidget*>()) c->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    return f;
}

inline platform::Label* MakeLabel(QWidget* parent, const QString& text, int l, int t, int w, int h)
{
    auto* lab = platform::NewLabel(parent, text, {l, t, w, h});
    lab->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    return lab;
}

template <class W>
W* Child(QWidget* parent, int l, int t, int w, int h)
{
    auto* c = platform::NewControl<W>(parent, {l, t, w, h});
    c->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    return c;
}

} // namespace arrays::designer_controls
