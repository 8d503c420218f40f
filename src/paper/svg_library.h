#pragma once
// Qt Svg as the program reaches it: through the SVG module
// (libsoundmask-svg.so, src/modules/svg_module.cpp), loaded by the first SVG logo
// read or printed, so a run without one never maps Qt Svg.
//
//   QString why;
//   const paper::SvgLibrary* svg = paper::TrySvg(&why);
//   QRectF box; QSize size;
//   if (svg && svg->read(bytes, &box, &size)) ...
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstddef>

namespace paper {

struct SvgLibrary {
    std::size_t size = sizeof(SvgLibrary);
    // Whether `bytes` is a drawing Qt Svg reads; its view box and default
    // size when it is.
    bool (*read)(const QByteArray& bytes, QRectF* viewBox, QSize* defaultSize) = nullptr;
    // Draws `bytes` over the whole of *out (antialiased); false when it is
    // not a drawing Qt Svg reads.
    bool (*render)(const QByteArray& bytes, QImage* out) = nullptr;
};

inline constexpr const char* SvgModuleFile = "libsoundmask-svg.so";
inline constexpr const char* SvgModuleFunction = "soundmask_svg_library";
using SvgLibraryFunction = const SvgLibrary* (*)();

// The table, the module loaded on first use (platform/modules.h); nullptr
// and the reason in *why when the module is missing or of another build.
const SvgLibrary* TrySvg(QString* why);

} // namespace paper
