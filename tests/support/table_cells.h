#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Table cells of a window read and edited as a user edits them.
#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "platform/ui/user_input.h"
#include "support/window_test.h"

namespace testui {

// A cell edited as a user edits it: clicked, F2, the text typed over the
// cell's, Enter.
inline void EditCell(QTableWidget* t, int row, int column, const QString& text)
{
    t->scrollToItem(t->item(row, column));
    platform::user::ClickAt(t->viewport(), t->visualItemRect(t->item(row, column)).center());
    platform::user::Key(t, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, t) << "no editor opened";
    TypeOver(editor, text);
    platform::user::Key(editor, Qt::Key_Return);
    platform::user::ProcessEvents();
}

// A cell's text ("" for a cell without an item).
inline QString Cell(QTableWidget* t, int row, int column)
{
    return t->item(row, column) ? t->item(row, column)->text() : QString();
}

} // namespace testui
