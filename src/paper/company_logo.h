#pragma once
// The contractor's company logo on the proposal: a PNG, JPEG or SVG file
// chosen in Default Data, copied into the data folder beside the defaults
// files (so moving or deleting the original loses nothing) and named in the
// program's settings ("proposal.logo" = the copy's file name).
//
// The proposal prints it scaled with its aspect into the cover's box
// (CoverLogoBox) and into the corner of the page frame of every page
// (CornerLogoBox, paper::PageNumbering carries it through the job). Without
// a logo every page is drawn exactly as before.
//
// Reading is bounded: the file at most LogoMaxFileBytes, a raster image at
// most LogoMaxMegabytes decoded (QImageReader's allocation limit), an SVG
// drawing through Qt Svg (the SVG module, svg_library.h, loaded with the
// first SVG) rendered only at the size it is printed at.
// The content decides the kind, whatever the file's name says.
//
//   const paper::LogoRead r = paper::ReadLogoFile(path);   // Default Data's choice
//   if (!r) show(r.Why());                                 // nothing changed
//   ... Done: paper::InstallLogo(*r, store::Run().DataPath, store::Settings(), &why);
//   const paper::StoredLogoRead stored = paper::ReadStoredLogo(); // the proposal's
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/outcome.h"

namespace store {
class ProgramSettings;
} // namespace store

namespace platform {
class Printer;
} // namespace platform

namespace paper {

inline constexpr qint64 LogoMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int LogoMaxMegabytes = 128;
inline const QString LogoSettingKey = QStringLiteral("proposal.logo");
// The copy in the data folder: "company-logo.png", ".jpg" or ".svg".
inline const QString LogoFileStem = QStringLiteral("company-logo");

enum class LogoKind { Png, Jpeg, Svg };

// A logo read and checked.
struct Logo {
    QByteArray bytes;  // the file as read (what the copy holds)
    LogoKind kind = LogoKind::Png;
    QSizeF size;       // its own size: pixels, or the SVG drawing's default size
    QImage image;      // a raster logo decoded (null for SVG)
    // The picture printed into a box of `twips` at `dpi` dots per inch:
    // a raster logo larger than needed is scaled down (never up: the
    // printer enlarges), an SVG drawing is rendered at that size.
    QImage PrintImage(const QSizeF& twips, double dpi = 300) const;
};

// A logo read, or why not in the user's terms.
using LogoRead = platform::Outcome<Logo>;
// The stored logo: none when none is set, or why it cannot be read.
using StoredLogoRead = platform::Outcome<std::optional<Logo>>;

// The file at `path`: a folder, a missing or unreadable file, one too large,
// one that is no PNG, JPEG or SVG, or a damaged one gives the problem.
LogoRead ReadLogoFile(const QString& path);
// The same for bytes already read; `name` is the file named in the problem.
LogoRead ReadLogoBytes(const QByteArray& bytes, const QString& name);

// The copy's file name for the kind ("company-logo.png").
QString LogoFileName(LogoKind kind);
// The stored logo of the settings in `folder` ("" when none is set).
QString StoredLogoPath(const store::ProgramSettings& s, const QString& folder);
// The logo of the program's settings and data folder: no logo and no
// problem when none is set; a copy gone or damaged gives the problem.
StoredLogoRead ReadStoredLogo();

// Writes the copy into `folder` (atomically: a failure leaves the old copy),
// names it in `s` and saves the settings; then removes a copy of another
// kind. False and *why when something could not be written: the settings
// then name what they named before.
bool InstallLogo(const Logo& logo, const QString& folder, store::ProgramSettings& s, QString* why = nullptr);
// Forgets the logo: the setting removed and saved, then the copy removed.
bool RemoveLogo(const QString& folder, store::ProgramSettings& s, QString* why = nullptr);

// `picture` scaled with its aspect to fill `box` one way, centred the other.
QRectF FitLogo(const QSizeF& picture, const QRectF& box);

// Where the logo stands on a page `prn` prints: on the cover, centred above
// the title; in the frame's top right corner, clear of the frame's line and
// above the first line any printout draws.
QRectF CoverLogoBox(const platform::Printer& prn);
QRectF CornerLogoBox(const platform::Printer& prn);
inline constexpr double CornerLogoWidth = 1700, CornerLogoHeight = 420, CornerLogoInset = 40;
inline constexpr double CoverLogoWidth = 4400, CoverLogoHeight = 850, CoverLogoTop = 1400;

// Prints `picture` fitted into `box` (nothing for a null picture).
void PrintLogo(platform::Printer& prn, const QImage& picture, const QRectF& box);

} // namespace paper
