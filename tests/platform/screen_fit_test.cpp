// Windows larger than their screen: the controls scroll in a window that
// fits; a table's last column keeps its contents' width when the columns do
// not all fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <vector>

#include "platform/ui/screen_fit.h"

namespace screen_fit_test {

TEST(ScrollWhenLarger, ALayoutLargerThanTheScreenScrollsInAWindowThatFits)
{
    const QRect room = platform::ScreenRoom(QWidget());
    struct Case {
        const char* what;
        QSize least;
        bool scrolls;
    };
    const Case cases[] = {
        {"fits", {200, 100}, false},
        {"too tall", {room.width() / 2, room.height() + 100}, true},
        {"too wide", {room.width() + 100, room.height() / 2}, true},
        {"too large both ways", room.size() * 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        // a row of controls, all of which move onto the body
        std::vector<QPushButton*> row;
        for (int k = 0; k < 5; ++k) {
            row.push_back(new QPushButton(QStringLiteral("B%1").arg(k), &w));
            row.back()->setGeometry(10 + 60 * k, 10, 50, 24);
        }
        auto* foot = new QPushButton(QStringLiteral("Done"), &w);
        foot->setGeometry(c.least.width() - 90, c.least.height() - 30, 80, 24);
        const QSize take = platform::ScrollWhenLarger(w, c.least);
        EXPECT_EQ(platform::FormScroll(w) != nullptr, c.scrolls);
        EXPECT_LE(take.width(), room.width());
        EXPECT_LE(take.height(), room.height());
        if (!c.scrolls) {
            EXPECT_EQ(take, c.least);
            EXPECT_EQ(foot->parentWidget(), &w);
            continue;
        }
        // every control moved at once (none left under the scroll area)
        for (QPushButton* b : row) EXPECT_EQ(b->parentWidget(), foot->parentWidget()) << b->text().toStdString();
        w.resize(take);
        w.show();
        QApplication::processEvents();
        // the controls keep their places on a body of the layout's size
        EXPECT_NE(foot->parentWidget(), &w);
        for (QPushButton* b : row) {
            EXPECT_EQ(b->parentWidget(), foot->parentWidget()) << b->text().toStdString();
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        }
        EXPECT_EQ(foot->pos(), QPoint(c.least.width() - 90, c.least.height() - 30));
        EXPECT_EQ(platform::LaidOutSize(w), c.least.expandedTo(platform::LaidOutSize(w)));
        EXPECT_GE(platform::LaidOutSize(w).width(), c.least.width());
        EXPECT_GE(platform::LaidOutSize(w).height(), c.least.height());
        // the focus brings a control into view
        foot->setFocus();
        QApplication::processEvents();
        QWidget* view = platform::FormScroll(w)->viewport();
        EXPECT_TRUE(QRect(view->mapToGlobal(QPoint(0, 0)), view->size())
                        .contains(QRect(foot->mapToGlobal(QPoint(0, 0)), foot->size())));
        // a control the window makes later goes onto the body too
        auto* later = new QPushButton(QStringLiteral("Later"), &w);
        later->move(10, c.least.height() - 30);
        QApplication::processEvents();
        EXPECT_EQ(later->parentWidget(), foot->parentWidget());
    }
}

TEST(StretchLastColumnWhenRoom, TheLastColumnIsCutNeverToWhatIsLeft)
{
    struct Case {
        const char* what;
        int lastWidth;
        bool stretched;
    };
    const Case cases[] = {
        {"all fit: the last takes the rest", 60, true},
        {"too wide: the last keeps its width", 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTableWidget t(2, 3);
        t.resize(400, 200);
        t.show();
        QApplication::processEvents();
        t.horizontalHeader()->setStretchLastSection(true);
        t.setColumnWidth(0, 120);
        t.setColumnWidth(1, 120);
        t.setColumnWidth(2, c.lastWidth);
        platform::StretchLastColumnWhenRoom(&t);
        QApplication::processEvents();
        EXPECT_EQ(t.horizontalHeader()->stretchLastSection(), c.stretched);
        EXPECT_GE(t.columnWidth(2), c.lastWidth);
        if (c.stretched) EXPECT_EQ(t.columnWidth(0) + t.columnWidth(1) + t.columnWidth(2), t.viewport()->width());
    }
}

} // namespace screen_fit_test
