#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// List boxes and combo boxes.
//
// Filling a list is no choice: AddItem and Clear leave no entry current that
// was not current before and run no Click, so a window may fill its lists
// at any time without a handler storing a value. Only a user's choice or
// SetListIndex runs Click.
#include <QComboBox>
#include <QListWidget>
#include <cstdint>
#include <functional>

#include "platform/ui/control_events.h"

namespace platform {

// A list box with item data (a number kept with each entry) and a list
// index (-1 when no entry is current).
class ListBox : public QListWidget, public ControlEvents {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    std::function<void()> Click;     // the selection changed (user or code)
    std::function<void()> DblClick;  // also Enter on an entry

    void AddItem(const QString& text, int32_t itemData = 0);
    int ListCount() const { return count(); }
    QString List(int i) const;       // "" outside the list
    int32_t ItemData(int i) const;   // 0 outside the list
    void SetItemData(int i, int32_t v);
    int ListIndex() const { return currentRow(); }  // -1 when none
    void SetListIndex(int i);
    void Clear();                    // no Click: emptying a list chooses nothing

    // Whether entry i shows whole across the list, and the tooltip the entry
    // shows: its own, else its whole text when the list cuts it.
    bool EntryFits(int i) const;
    QString EntryTip(int i) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    // Qt makes the first entry current when a list without one gets the
    // focus; that is no choice of the user's and runs no Click.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A list with the focus and no current entry shows the focus mark around
    // its entries (the style marks only a current entry).
    void paintEvent(QPaintEvent* e) override;

private:
    bool inFocusIn_ = false;
    bool filling_ = false;           // Clear at work: the row change is no choice
};

class ComboBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    std::function<void()> Click;     // the chosen item changed (user or SetListIndex)
    // Adds an entry; the list index stays as it was (-1 in a list being
    // filled), where Qt would make the first entry of an empty list current.
    void AddItem(const QString& text, int32_t itemData = 0);
    int ListCount() const { return count(); }
    QString List(int i) const;
    int32_t ItemData(int i) const;
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int i) { setCurrentIndex(i); }
    void Clear();                    // no Click, list index -1

private:
    bool filling_ = false;           // AddItem or Clear at work: no Click
};

} // namespace platform
