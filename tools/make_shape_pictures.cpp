// Draws the room-shape pictures of the array designer into the program
// folder's data: Rectangle.jpg, UpperLeft.jpg, UpperRight.jpg, LowerLeft.jpg,
// LowerRight.jpg, Triangle.jpg and Core.jpg.
//   make_shape_pictures <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Without an output folder it exits with code 2 and prints nothing.
    if (argc < 2) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int W = 449, H = 257;                   // the picture frame's proportions
    const QRectF room(40, 30, 369, 197);
    const QColor wall(0, 0, 0), floor(235, 235, 210), excl(200, 200, 200), dim(80, 80, 255);
    struct Shape { const char* file; int kind; };
    // The kind picks the outline: 1 is a plain room, 2 to 5 cut a notch from one corner, 6 is a
    // triangle and 7 places a block in the middle.
    const Shape shapes[] = {{"Rectangle.jpg", 1}, {"UpperLeft.jpg", 2}, {"UpperRight.jpg", 3},
                            {"LowerLeft.jpg", 4}, {"LowerRight.jpg", 5}, {"Triangle.jpg", 6}, {"Core.jpg", 7}};
    for (const Shape& s : shapes) {
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(wall, 3));
        p.setBrush(floor);
        // The notch scales with the room: 369 × 0.38 gives a length of about 140.2, and 197 × 0.42
        // gives a width of about 82.7.
        const double nl = room.width() * 0.38, nw = room.height() * 0.42;
        QRectF notch;
        switch (s.kind) {
        case 2: notch = QRectF(room.left(), room.top(), nl, nw); break;
        case 3: notch = QRectF(room.right() - nl, room.top(), nl, nw); break;
        case 4: notch = QRectF(room.left(), room.bottom() - nw, nl, nw); break;
        // For the lower right, the notch starts at 409 − 140.2 = 268.8 across and 227 − 82.7 =
        // 144.3 down, so it sits flush in that corner.
        case 5: notch = QRectF(room.right() - nl, room.bottom() - nw, nl, nw); break;
        case 7: notch = QRectF(room.left() + room.width() * 0.35, room.top() + room.height() * 0.33, room.width() * 0.3,
                               room.height() * 0.34); break;
        // Kinds 1 and 6 keep a default, null rectangle, and the isNull check below uses this to
        // skip drawing an excluded area.
        default: break;
        }
        if (s.kind == 6) {
            p.drawPolygon(QPolygonF({room.topLeft(), room.bottomRight(), room.bottomLeft()}));
        } else {
            p.drawRect(room);
            if (!notch.isNull()) {
                p.setBrush(excl);
                p.setPen(QPen(dim, 2));
                p.drawRect(notch);
            }
        }
        p.setPen(QPen(dim, 1));
        QFont f("Liberation Sans", 11);
        p.setFont(f);
        p.drawText(QRectF(room.left(), room.bottom() + 4, room.width(), 22), Qt::AlignCenter, "Length");
        p.save();
        // Moving the origin 8 pixels left of the room's middle and turning it by −90 degrees makes
        // "Width" read upward along the left wall; restore undoes this.
        p.translate(room.left() - 8, room.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-60, -20, 120, 18), Qt::AlignCenter, "Width");
        p.restore();
        p.end();
        // The first failed write ends the run with code 1 and keeps the pictures already written.
        if (!img.save(dir + "/" + s.file, "JPG", 90)) return 1;
    }
    return 0;
}
