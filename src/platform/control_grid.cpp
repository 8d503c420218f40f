#include "platform/control_grid.h"

#include <QHeaderView>

namespace platform {

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (settingByCode_ || !item || !CellEdited) return;
        Fire([&] { CellEdited(item->row(), item->column(), item->text()); });
    });
}

void Grid::SetCell(int row, int col, const QString& text, bool editable, bool alignRight)
{
    settingByCode_ = true;
    QTableWidgetItem* item = this->item(row, col);
    if (!item) {
        item = new QTableWidgetItem();
        setItem(row, col, item);
    }
    item->setText(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    item->setBackground(editable ? QBrush(Qt::white) : QBrush(QColor(224, 224, 224)));
    item->setForeground(QBrush(Qt::black));
    item->setTextAlignment(Qt::AlignVCenter | (alignRight ? Qt::AlignRight : Qt::AlignLeft));
    settingByCode_ = false;
}

QString Grid::Cell(int row, int col) const
{
    const QTableWidgetItem* i = item(row, col);
    return i ? i->text() : QString();
}

void Grid::FitColumns() { resizeColumnsToContents(); }

} // namespace platform
