#pragma once
// The whole-text check: every text a window shows fits its control.
//
// For every visible label, command button, option, check box, frame caption,
// text box, combo box and list entry of a window, the width and height its
// text needs in its own font (with what the style draws around the text) is
// compared with the room the control gives it; a control must also lie inside
// the control or window that holds it. A window test calls it in each state it
// reaches:
//
//   testsupport::ExpectTextsFit(w, "small system frame");
//
// The check runs at the scale factor the test executable was started with
// (QT_SCALE_FACTOR; the fit tests run at 1, 1.5 and 2, see CMakeLists.txt).
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

namespace testsupport {

struct CutText {
    QString control;  // object name, or class name when it has none
    QString text;
    QSize need;       // what the text needs (pixels)
    QSize room;       // what the control gives it (pixels)
    QString why;
};

// Every cut text of the window's visible controls.
std::vector<CutText> CutTexts(const QWidget* window);
// One test failure for each cut text, naming the window and its state.
void ExpectTextsFit(const QWidget* window, const QString& state);

} // namespace testsupport
