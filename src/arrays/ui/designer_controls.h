#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The array designer's control makers, shared by the window and its panels:
// frames with a bold blue title, labels and child controls in the window's
// plain font, placed in twips.
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/controls.h"

namespace arrays::designer_controls {

inline platform::Frame* MakeFrame(QWidget* parent, const QString& title, int l, int t, int w, int h,
                                  const QString& tip)
{
    auto* f = new platform::Frame(title, parent);
    platform::PlaceTw(f, l, t, w, h);
    f->setTitleColour(QColor(0, 0, 255));
    QFont font(QStringLiteral("MS Sans Serif"), 10);
    font.setBold(true);
    f->setFont(font);
    for (QWidget* c : f->findChildren<QWidget*>()) c->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    if (!tip.isEmpty()) f->setToolTip(tip);
    return f;
}

inline platform::Label* MakeLabel(QWidget* parent, const QString& text, int l, int t, int w, int h)
{
    auto* lab = new platform::Label(text, parent);
    lab->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    platform::PlaceTw(lab, l, t, w, h);
    return lab;
}

template <class W>
W* Child(QWidget* parent, int l, int t, int w, int h)
{
    auto* c = new W(parent);
    c->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    platform::PlaceTw(c, l, t, w, h);
    return c;
}

} // namespace arrays::designer_controls
