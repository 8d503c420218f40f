// libsoundmask-svg.so: the module that carries Qt Svg (paper/svg_library.h).
// The program loads it with the first SVG logo it reads or prints, so a run
// without one never maps Qt Svg.
#include <QPainter>
#include <QSvgRenderer>

#include "paper/svg_library.h"

namespace {

bool Read(const QByteArray& bytes, QRectF* viewBox, QSize* defaultSize)
{
    QSvgRenderer svg;
    if (!svg.load(bytes) || !svg.isValid()) return false;
    *viewBox = svg.viewBoxF();
    *defaultSize = svg.defaultSize();
    return true;
}

bool Render(const QByteArray& bytes, QImage* out)
{
    QSvgRenderer svg(bytes);
    if (!svg.isValid()) return false;
    QPainter p(out);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(out->size())));
    p.end();
    return true;
}

const paper::SvgLibrary library = [] {
    paper::SvgLibrary lib;
    lib.read = &Read;
    lib.render = &Render;
    return lib;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) const paper::SvgLibrary* soundmask_svg_library()
{
    return &library;
}
