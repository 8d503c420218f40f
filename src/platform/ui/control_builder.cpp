#include "platform/ui/control_builder.h"

namespace platform {

namespace {

template <class W>
W* Finish(W* w, Tw at, const QString& tip, const char* name)
{
    if (name) w->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) w->setToolTip(tip);
    PlaceTw(w, at.left, at.top, at.width, at.height);
    return w;
}

} // namespace

CommandButton* NewButton(QWidget* parent, const QString& text, Tw at, const QString& tip, const char* name)
{
    return Finish(new CommandButton(text, parent), at, tip, name);
}

Label* NewLabel(QWidget* parent, const QString& text, Tw at, const char* name)
{
    return Finish(new Label(text, parent), at, QString(), name);
}

Frame* NewFrame(QWidget* parent, const QString& title, Tw at, const QColor& titleColour, const QString& tip)
{
    Frame* f = Finish(new Frame(title, parent), at, tip, nullptr);
    if (titleColour.isValid()) f->setTitleColour(titleColour);
    return f;
}

} // namespace platform
