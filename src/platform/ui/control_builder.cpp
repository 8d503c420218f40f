#include "platform/ui/control_builder.h"

namespace platform {

namespace {

template <class W>
W* Finish(W* w, Tw at, const QString& tip, const char* name)
{
    if (name) w->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) w->setToolTip(tip);
    PlaceAt(w, at);
    return w;
}

} // namespace

void PlaceAt(QWidget* w, Tw at)
{
    if (at.left == ByLayout.left && at.top == ByLayout.top && at.width == ByLayout.width && at.height == ByLayout.height)
        return;
    PlaceTw(w, at.left, at.top, at.width, at.height);
}

CommandButton* NewButton(QWidget* parent, const QString& text, Tw at, const QString& tip, const char* name)
{
    return Finish(new CommandButton(text, parent), at, tip, name);
}

Label* NewLabel(QWidget* parent, const QString& text, Tw at, const char* name)
{
    return Finish(new Label(text, parent), at, QString(), name);
}

CheckBox* NewCheckBox(QWidget* parent, const QString& caption, Tw at, const char* name)
{
    return Finish(new CheckBox(caption, parent), at, QString(), name);
}

Frame* NewFrame(QWidget* parent, const QString& title, Tw at, const QColor& titleColour, const QString& tip)
{
    Frame* f = Finish(new Frame(title, parent), at, tip, nullptr);
    if (titleColour.isValid()) f->setTitleColour(titleColour);
    return f;
}

} // namespace platform
