#pragma once
// The paper the printouts are laid out for: US Letter or A4, each with the
// quarter-inch margins the PDF printer leaves.
//
//   platform::PrintableTwips(PaperSize::A4)  // 11180 x 16120 (portrait)
//   platform::ParsePaperName("A4")           // PaperSize::A4; "letter" too
#include <QSizeF>
#include <QString>
#include <optional>

namespace platform {

enum class PaperSize { Letter, A4 };

// The printable area in portrait, in twips: the page less a quarter inch all
// round. Letter 8.5 x 11 in gives 11520 x 15120; A4 gives 11180 x 16120.
QSizeF PrintableTwips(PaperSize paper);
// The page in whole points as the printer lays it out and the PDF states it
// (Letter 612 x 792, A4 595 x 842).
QSizeF PagePoints(PaperSize paper);

// "a4" or "letter" as the settings file and the command line write it.
QString PaperKey(PaperSize paper);
// "A4" or "Letter" as the windows show it.
QString PaperCaption(PaperSize paper);
// "a4" / "letter" in any case, surrounding blanks ignored; nullopt for
// anything else.
std::optional<PaperSize> ParsePaperName(const QString& text);

// The paper a page of `widthPoints` x `heightPoints` is (either orientation,
// a point either way), or nullopt for any other size.
std::optional<PaperSize> PaperOfPage(double widthPoints, double heightPoints);

} // namespace platform
