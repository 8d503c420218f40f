#include "platform/ui/control_lists.h"

#include <QKeyEvent>

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

#include <QMouseEvent>
#include <QPointer>

#include "platform/vbarray.h"

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (inFocusIn_ || filling_) return;
        auto fn = Click;
        Fire(fn);
    });
}

void ListBox::Clear()
{
    filling_ = true;
    clear();
    filling_ = false;
}

void ListBox::AddItem(const QString& text, int32_t itemData)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, itemData);
}

QString ListBox::List(int i) const
{
    auto* it = item(i);
    return it ? it->text() : QString();
}

int32_t ListBox::ItemData(int i) const
{
    auto* it = item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::SetItemData(int i, int32_t v)
{
    if (auto* it = item(i)) it->setData(Qt::UserRole, v);
}

bool ListBox::EntryFits(int i) const
{
    const QListWidgetItem* it = item(i);
    if (!it) return true;
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return fontMetrics().horizontalAdvance(it->text()) + margin <= viewport()->width();
}

QString ListBox::EntryTip(int i) const
{
    const QListWidgetItem* it = item(i);
    if (!it) return {};
    if (!it->toolTip().isEmpty()) return it->toolTip();
    return EntryFits(i) ? QString() : it->text();
}

bool ListBox::viewportEvent(QEvent* e)
{
    // An entry cut at the list's edge is read whole in its tooltip.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex at = indexAt(help->pos());
        const QString tip = at.isValid() ? EntryTip(at.row()) : QString();
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(at));
            return true;
        }
    }
    return QListWidget::viewportEvent(e);
}

void ListBox::SetListIndex(int i)
{
    if (i < -1 || i >= count()) throw SubscriptError();
    setCurrentRow(i);
}

void ListBox::focusInEvent(QFocusEvent* e)
{
    const int before = currentRow();
    inFocusIn_ = true;
    QListWidget::focusInEvent(e);
    inFocusIn_ = false;
    viewport()->update();
    // The focus alone chooses nothing: an entry made current by it is taken
    // back, so that a click on that entry afterwards is a choice.
    if (before < 0 && currentRow() >= 0) {
        const QSignalBlocker block(this);
        setCurrentRow(-1);
    }
}

void ListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    viewport()->update();
}

void ListBox::paintEvent(QPaintEvent* e)
{
    QListWidget::paintEvent(e);
    if (!hasFocus() || currentIndex().isValid()) return;
    QPainter p(viewport());
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    o.backgroundColor = palette().color(QPalette::Base);
    o.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<ListBox> self(this);
    QListWidget::mouseDoubleClickEvent(e);
    if (self) {
        auto fn = DblClick;
        Fire(fn);
    }
}

void ListBox::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && DblClick && currentRow() >= 0 &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        auto fn = DblClick;
        Fire(fn);
        return;
    }
    QListWidget::keyPressEvent(e);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        auto fn = Click;
        Fire(fn);
    });
}

void ComboBox::AddItem(const QString& text, int32_t itemData)
{
    const int before = currentIndex();
    filling_ = true;
    addItem(text, itemData);
    if (currentIndex() != before) setCurrentIndex(before);
    filling_ = false;
}

void ComboBox::Clear()
{
    filling_ = true;
    clear();
    filling_ = false;
}


QString ComboBox::List(int i) const
{
    return (i >= 0 && i < count()) ? itemText(i) : QString();
}

int32_t ComboBox::ItemData(int i) const
{
    return (i >= 0 && i < count()) ? itemData(i).toInt() : 0;
}

} // namespace platform
