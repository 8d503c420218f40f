/*
 * Reads a company logo from a file or from bytes, decides from the content whether it is PNG, JPEG
 * or SVG, and checks it against size limits. It also keeps a copy in the data folder, names that
 * copy in the settings, and prints the logo fitted into a box. ReadLogoFile checks the path and
 * hands the bytes to ReadLogoBytes. An SVG drawing is checked by OutlineOf before the SVG library
 * from TrySvg reads it; a raster picture goes through QImageReader with an allocation limit.
 * InstallLogo writes the copy before it saves the setting, and it removes copies of other kinds
 * only after the save succeeds. PrintImage turns a logo into pixels for a box in twips, and
 * PrintLogo places it with FitLogo.
 */
#include "paper/company_logo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "paper/page_frame.h"
#include "paper/svg_library.h"
#include "platform/folder_lock.h"
#include "platform/printer.h"
#include "platform/records.h"
#include "store/program_settings.h"
#include "store/store.h"

namespace paper {

namespace {

// Puts the name in quotes, so every problem text starts with the file's name.
QString Named(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

// Builds a failed read whose text is the quoted name, a space, then `why`.
LogoRead Fail(const QString& name, const QString& why) { return LogoRead::Failed(Named(name) + QLatin1Char(' ') + why); }

// An SVG drawing: XML whose first element is <svg (after a declaration,
// comments or a document type).
bool LooksLikeSvg(const QByteArray& bytes)
{
    // Only the first 4096 bytes are searched, so a "<svg" that appears later in a large file does
    // not make it a drawing.
    const QByteArray head = bytes.left(4096);
    const qsizetype at = head.indexOf("<svg");
    if (at < 0) return false;
    const QByteArray before = head.left(at).trimmed();
    // The text before "<svg" must be empty or start with an XML declaration, a comment, a document
    // type or the listed byte prefix. Only its start is tested, not what follows that prefix.
    return before.isEmpty() || before.startsWith("<?xml") || before.startsWith("<!--") ||
           before.startsWith("<!DOCTYPE") || before.startsWith("\xEF\xBB\xBF");
}

// What the reading of an SVG drawing needs to know before it is drawn: the
// first picture it takes from another file (an <image>, <use> or <feImage>
// whose link is neither "#id" in the drawing nor "data:"), and the size its
// root element gives ("width 1e308, view box 0 0 1e308 1e308"; "" none).
struct SvgOutline {
    // Set when the first outside link is found; the walk in OutlineOf stops there.
    QString outsideFile;
    // The root's values joined as, for example, "width 100, view box 0 0 100 50".
    QString sizeGiven;
    bool sizeUnusable = false;  // a number of it not finite or beyond a million units
};

// Whether one of the numbers of a width, height or view box ("1e308",
// "210mm", "0 0 100 50") is not finite or beyond `most`.
bool BeyondSize(const QString& value, double most)
{
    // Matches numbers with an optional sign, fraction and exponent. Units and separators fall
    // between the matches: "0 0 100 1e308" yields four numbers, and the last one is beyond.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    for (auto it = number.globalMatch(value); it.hasNext();) {
        bool ok = false;
        const double v = it.next().captured().toDouble(&ok);
        // A match that does not convert, or that converts to infinity, counts as beyond, like one
        // larger than `most` in magnitude.
        if (!ok || !std::isfinite(v) || std::abs(v) > most) return true;
    }
    // An empty value, or one without numbers, is never beyond.
    return false;
}

SvgOutline OutlineOf(const QByteArray& bytes)
{
    SvgOutline out;
    QXmlStreamReader xml(bytes);
    bool root = true;
    // Stops at the first outside link, at the end of the text, or at an XML error, because atEnd
    // also turns true when reading aborts.
    while (!xml.atEnd() && out.outsideFile.isEmpty()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // Only the first start element, the root, has its width, height and viewBox recorded.
        // simplified() collapses runs of white space, so "0  0 100\n50" is recorded as "0 0 100
        // 50".
        if (root) {
            root = false;
            QStringList given;
            for (const char* key : {"width", "height", "viewBox"}) {
                const QString v = attributes.value(QLatin1String(key)).toString().simplified();
                // The same limit as MaxSvgUnits in ReadLogoBytes; one bad number in any of the
                // three attributes marks the whole size.
                if (BeyondSize(v, 1e6)) out.sizeUnusable = true;
                if (!v.isEmpty())
                    given << (key == std::string_view("viewBox") ? QStringLiteral("view box ") : QString::fromLatin1(key) + u' ') + v;
            }
            out.sizeGiven = given.join(QStringLiteral(", "));
        }
        const QStringView element = xml.name();
        // Every element, the root included, is checked, but only these three names are searched
        // for links.
        if (element != u"image" && element != u"use" && element != u"feImage") continue;
        for (const QXmlStreamAttribute& a : attributes) {
            // The name is the local name, so a namespaced xlink:href matches as well as a plain
            // href.
            if (a.name() != u"href") continue;
            const QString link = a.value().trimmed().toString();
            // "#" points inside the drawing, and "data:" in any case embeds the picture. Any other
            // non-empty link is outside; an empty one sets nothing, and a later href on the same
            // element replaces an earlier one.
            if (!link.startsWith(u'#') && !link.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                out.outsideFile = link;
        }
    }
    return out;
}

} // namespace

QImage Logo::PrintImage(const QSizeF& twips, double dpi) const
{
    // No box, or a logo without a size, gives a null image, which PrintLogo skips.
    if (twips.width() <= 0 || twips.height() <= 0 || size.isEmpty()) return {};
    const QRectF fit = FitLogo(size, QRectF(QPointF(0, 0), twips));
    // Twips become pixels as twips / 1440 * dpi, rounded up, at least 1. Example: 400x100 fitted
    // into 1700x420 twips at scale 4.2 gives 1680x420 twips, which is 350x88 at 300 dpi.
    const QSize px(std::max(1, int(std::ceil(fit.width() / 1440.0 * dpi))),
                   std::max(1, int(std::ceil(fit.height() / 1440.0 * dpi))));
    if (kind != LogoKind::Svg) {
        // A raster that fits within px in both directions is returned unscaled.
        if (image.width() <= px.width() && image.height() <= px.height()) return image;
        return image.scaled(px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // No reason is asked for here: when the SVG module cannot be had, the result is a null image
    // and nothing is printed.
    const SvgLibrary* svg = TrySvg(nullptr);
    if (!svg) return {};
    // Filled transparent, so the parts the drawing leaves empty stay clear on the page.
    QImage out(px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!svg->render(bytes, &out)) return {};
    return out;
}

LogoRead ReadLogoFile(const QString& path)
{
    const QFileInfo info(path);
    // fileName() is empty for a path ending in a separator, so the whole path names the file then.
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    if (info.isDir()) return Fail(name, QStringLiteral("is a folder, not a picture. Choose a PNG, JPEG or SVG file."));
    if (platform::IsLinkLoop(path))
        return Fail(name, platform::LinkLoopText() + QStringLiteral(". Choose the picture itself."));
    if (!info.exists()) return Fail(name, QStringLiteral("is not there any more."));
    // Checked before reading only for regular files; ReadWholeFile gets the same limit for other
    // files. Example: 20971520 bytes reports "is 20.0 MB ... up to 16 MB".
    if (info.isFile() && info.size() > LogoMaxFileBytes)
        return Fail(name, QStringLiteral("is %1 MB, too large for a logo: files up to %2 MB are read.")
                              .arg(double(info.size()) / (1024 * 1024), 0, 'f', 1)
                              .arg(LogoMaxFileBytes / (1024 * 1024)));
    QByteArray bytes;
    QString error;
    bool refused = false;
    if (!platform::ReadWholeFile(path, &bytes, &error, &refused, LogoMaxFileBytes)) {
        // A refusal gets a text of its own instead of the reader's error.
        if (refused) return Fail(name, QStringLiteral("is not a file that can be read as a picture."));
        return Fail(name, QStringLiteral("cannot be read: %1").arg(error));
    }
    return ReadLogoBytes(bytes, name);
}

LogoRead ReadLogoBytes(const QByteArray& bytes, const QString& name)
{
    if (bytes.isEmpty()) return Fail(name, QStringLiteral("is empty, not a picture."));
    // Repeated here for bytes that did not come through ReadLogoFile.
    if (bytes.size() > LogoMaxFileBytes)
        return Fail(name, QStringLiteral("is too large for a logo: files up to %1 MB are read.")
                              .arg(LogoMaxFileBytes / (1024 * 1024)));
    // The content decides the kind, not the file's extension.
    if (LooksLikeSvg(bytes)) {
        // A picture from another file would be read from there at every
        // print, and the copy kept in the data folder would not be whole.
        const SvgOutline outline = OutlineOf(bytes);
        if (!outline.outsideFile.isEmpty())
            return Fail(name, QStringLiteral("is an SVG drawing that shows the picture \"%1\" from another file; a logo "
                                             "must hold all of its pictures. Save the drawing with its pictures "
                                             "embedded, or choose a PNG or JPEG file.")
                                  .arg(outline.outsideFile));
        QString why;
        // TrySvg fills `why` when the SVG library cannot be loaded.
        const SvgLibrary* svg = TrySvg(&why);
        if (!svg) return Fail(name, QStringLiteral("cannot be read: %1.").arg(why));
        QRectF viewBox;
        QSize defaultSize;
        if (!svg->read(bytes, &viewBox, &defaultSize))
            return Fail(name, QStringLiteral("is a damaged SVG drawing that cannot be read."));
        QSizeF size = viewBox.size();
        // The view box size wins; the default size is used only when the view box is empty.
        if (size.isEmpty()) size = QSizeF(defaultSize);
        // A drawing of more than a million units a side is no logo's: such a
        // size (1e308) is lost in the scaling to the page.
        constexpr double MaxSvgUnits = 1e6;
        // sizeUnusable rejects huge numbers even in an attribute whose size is not the one used.
        // The negated test also rejects NaN.
        if (outline.sizeUnusable ||
            !(size.width() > 0 && size.height() > 0 && size.width() <= MaxSvgUnits && size.height() <= MaxSvgUnits))
            return Fail(name, outline.sizeGiven.isEmpty()
                                  ? QStringLiteral("is an SVG drawing without a size (no width, height or view box).")
                                  : QStringLiteral("is an SVG drawing whose size (%1) cannot be used: give it a "
                                                   "width, height or view box of an ordinary size.")
                                        .arg(outline.sizeGiven));
        // Example: 2000x1 gives 2000 and is refused; 1000x1 passes, because the test is strictly
        // greater.
        const double ratio = size.width() / size.height();
        if (ratio > 1000 || ratio < 0.001)
            return Fail(name, QStringLiteral("is an SVG drawing too narrow to print as a logo."));
        // An SVG logo keeps no decoded image; PrintImage renders it at print time.
        return Logo{bytes, LogoKind::Svg, size, {}};
    }
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    // QImageReader refuses to decode a picture needing more than LogoMaxMegabytes (128) megabytes.
    reader.setAllocationLimit(LogoMaxMegabytes);
    reader.setAutoTransform(true);
    // The format comes from the bytes through the buffer and is compared in lower case.
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg")
        return Fail(name, QStringLiteral("is not a PNG, JPEG or SVG picture."));
    const QSize size = reader.size();
    // Four bytes per pixel, in double so large sides cannot overflow. Example: 8000x5000 needs 160
    // million bytes, more than 128 MiB, so it is refused. An invalid size skips this test and
    // leaves the allocation limit to stop the read.
    if (size.isValid() && double(size.width()) * size.height() * 4 > double(LogoMaxMegabytes) * 1024 * 1024)
        return Fail(name, QStringLiteral("is a picture of %1 x %2 pixels, too large for a logo: pictures up to "
                                         "about %3 million pixels are read. Save it smaller.")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(LogoMaxMegabytes / 4));
    QImage img = reader.read();
    if (img.isNull())
        return Fail(name, QStringLiteral("is a damaged picture that cannot be read (%1).").arg(reader.errorString()));
    // Both "jpg" and "jpeg" become Jpeg.
    const LogoKind kind = format == "png" ? LogoKind::Png : LogoKind::Jpeg;
    const QSizeF own(img.size());
    return Logo{bytes, kind, own, std::move(img)};
}

QString LogoFileName(LogoKind kind)
{
    switch (kind) {
    case LogoKind::Png: return LogoFileStem + QStringLiteral(".png");
    case LogoKind::Jpeg: return LogoFileStem + QStringLiteral(".jpg");
    case LogoKind::Svg: return LogoFileStem + QStringLiteral(".svg");
    }
    // Reached only for a value outside the three kinds.
    return LogoFileStem;
}

QString StoredLogoPath(const store::ProgramSettings& s, const QString& folder)
{
    // The trimmed setting must equal one of the three file names exactly; anything else gives "".
    const QString name = s.Text(LogoSettingKey).trimmed();
    // only a copy of ours, in the data folder: a hand-edited path is no logo
    for (LogoKind k : {LogoKind::Png, LogoKind::Jpeg, LogoKind::Svg})
        if (name == LogoFileName(k)) return QDir(folder).filePath(name);
    return {};
}

StoredLogoRead ReadStoredLogo()
{
    const store::ProgramSettings& s = store::Settings();
    // An unset or blank setting means no logo and no problem.
    if (s.Text(LogoSettingKey).trimmed().isEmpty()) return std::optional<Logo>();
    const QString path = StoredLogoPath(s, store::Run().DataPath);
    // A setting that names no copy of ours is a problem; the setting is shown untrimmed.
    if (path.isEmpty())
        return StoredLogoRead::Failed(QStringLiteral("The company logo named in the settings (\"%1\") is not one the "
                                                     "program keeps. Choose the logo again in Default Data.")
                                          .arg(s.Text(LogoSettingKey)));
    const LogoRead r = ReadLogoFile(path);
    if (!r)
        return StoredLogoRead::Failed(QStringLiteral("The company logo ") + r.Why() +
                                      QStringLiteral(" Choose it again in Default Data."));
    return std::optional<Logo>(*r);
}

bool InstallLogo(const Logo& logo, const QString& folder, store::ProgramSettings& s, QString* why)
{
    const QString name = LogoFileName(logo.kind);
    QString error;
    // Writes the copy first; when that fails, the settings are not touched.
    if (!platform::WriteFileAtomically(QDir(folder).filePath(name), logo.bytes, &error)) {
        if (why) *why = error;
        return false;
    }
    // Records whether the key was set and its value, so a failed save can restore both.
    const bool had = s.Has(LogoSettingKey);
    const QString before = s.Text(LogoSettingKey);
    s.Set(LogoSettingKey, name);
    if (!s.Save(&error)) {
        // The restore is made in memory only; it is not saved again.
        if (had) s.Set(LogoSettingKey, before);
        else s.Remove(LogoSettingKey);
        // The new file is deleted only when the old setting named a different file. When the name
        // is the same, the file keeps the new bytes.
        if (before != name) QFile::remove(QDir(folder).filePath(name));
        if (why) *why = error;
        return false;
    }
    // Copies of the other kinds go only after a successful save; failures to delete are ignored.
    for (LogoKind k : {LogoKind::Png, LogoKind::Jpeg, LogoKind::Svg})
        if (LogoFileName(k) != name) QFile::remove(QDir(folder).filePath(LogoFileName(k)));
    return true;
}

bool RemoveLogo(const QString& folder, store::ProgramSettings& s, QString* why)
{
    // Nothing is set, so the copies are left as they are.
    if (!s.Has(LogoSettingKey)) return true;
    const QString before = s.Text(LogoSettingKey);
    s.Remove(LogoSettingKey);
    QString error;
    if (!s.Save(&error)) {
        // A failed save restores the key in memory and keeps the files.
        s.Set(LogoSettingKey, before);
        if (why) *why = error;
        return false;
    }
    for (LogoKind k : {LogoKind::Png, LogoKind::Jpeg, LogoKind::Svg})
        QFile::remove(QDir(folder).filePath(LogoFileName(k)));
    return true;
}

QRectF FitLogo(const QSizeF& picture, const QRectF& box)
{
    // A picture without a positive size, or an empty box, gives an empty rectangle.
    if (picture.width() <= 0 || picture.height() <= 0 || box.isEmpty()) return {};
    // Example: 400x100 into (0, 0, 1700, 420): the scale is min(4.25, 4.2) = 4.2, giving 1680x420
    // at left 10, top 0.
    const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF s(picture.width() * scale, picture.height() * scale);
    return QRectF(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2, s.width(),
                  s.height());
}

QRectF CoverLogoBox(const platform::Printer& prn)
{
    // centred above the title (y 2400), below the frame's date line
    const double centre = HalfTwips(prn.ScaleWidth());
    // The box spans twips 1400 to 2250 down the page, centred on half the scale width.
    return QRectF(centre - CoverLogoWidth / 2, CoverLogoTop, CoverLogoWidth, CoverLogoHeight);
}

QRectF CornerLogoBox(const platform::Printer& prn)
{
    const QRectF frame = FrameBox(prn);
    const double right = FrameTextRight(prn);
    // Its right edge is FrameTextRight, 100 twips inside the border, and its top is
    // CornerLogoInset below the frame's top.
    return QRectF(right - CornerLogoWidth, frame.top() + CornerLogoInset, CornerLogoWidth, CornerLogoHeight);
}

void PrintLogo(platform::Printer& prn, const QImage& picture, const QRectF& box)
{
    if (picture.isNull()) return;
    const QRectF r = FitLogo(QSizeF(picture.size()), box);
    // An empty fit means the picture has no size or the box is empty.
    if (r.isEmpty()) return;
    prn.PaintPicture(picture, r.left(), r.top(), r.width(), r.height());
}

} // namespace paper
