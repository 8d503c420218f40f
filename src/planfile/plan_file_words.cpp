// The words of a PDF plan's page (plan_file.h), from the plan reader.
#include "planfile/plan_file.h"

#include <cmath>

#include "planfile/reader/plan_reader_client.h"
#include "planfile/reader/plan_reader_protocol.h"

namespace floorplan {

std::vector<PlanFile::Word> PlanFile::Words(int page, QString* reason) const
{
    return Words(page, reason, Lane::Background);
}

std::vector<PlanFile::Word> PlanFile::Words(int page, QString* reason, Lane lane) const
{
    auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return std::vector<Word>();
    };
    // Only a PDF with its readers has words; images, drawings and models are refused here without
    // asking any reader.
    if (kind_ != PlanKind::Pdf || !readers_) return fail(QStringLiteral("a picture has no words to read"));
    if (!HasPage(page)) return fail(QStringLiteral("the plan has no page %1").arg(page + 1));
    // A page refused before, for passing the reader's deadline or memory, is not asked again; its
    // stored reason is returned.
    if (const std::optional<QString> refused = Refusal(page)) return fail(*refused);
    const ReaderReply reply = readers_->Call(reader::Words, reader::Bytes(std::int32_t(page)), RenderDeadlineMs, lane);
    if (reply.outcome != ReaderReply::Outcome::Answered || reply.kind != reader::WordList)
        return fail(QStringLiteral("the words of page %1 cannot be read").arg(page + 1));
    // Every count and box checked against the answer's bytes.
    const QByteArray& b = reply.payload;
    qsizetype at = 0;
    std::int32_t count = 0;
    // Each word takes at least 36 bytes (four 8-byte doubles and a 4-byte length) after the 4-byte
    // count, so a 76-byte answer allows at most (76-4)/36 = 2 words; this bounds the reserve
    // below.
    if (!reader::Read(b, at, &count) || count < 0 || count > (b.size() - 4) / 36)
        return fail(QStringLiteral("the words of page %1 cannot be read").arg(page + 1));
    at += 4;
    const QSizeF size = PageUnits(page);
    std::vector<Word> out;
    out.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        double v[4];
        std::int32_t n = 0;
        for (double& d : v) {
            if (!reader::Read(b, at, &d) || !std::isfinite(d))
                return fail(QStringLiteral("the words of page %1 cannot be read").arg(page + 1));
            at += 8;
        }
        // The text length may not pass the bytes left after its own 4-byte field.
        if (!reader::Read(b, at, &n) || n < 0 || n > b.size() - at - 4)
            return fail(QStringLiteral("the words of page %1 cannot be read").arg(page + 1));
        at += 4;
        Word w;
        // Boxes are clipped to the page; one wholly off the page becomes empty and its word is
        // dropped.
        w.box = QRectF(v[0], v[1], v[2], v[3]).intersected(QRectF(QPointF(0, 0), size));
        w.text = QString::fromUtf8(b.constData() + at, n).trimmed();
        at += n;
        if (!w.box.isEmpty() && !w.text.isEmpty()) out.push_back(std::move(w));
    }
    // Bytes left over mean the answer is malformed, so the whole list is refused, not just its
    // tail.
    if (at != b.size()) return fail(QStringLiteral("the words of page %1 cannot be read").arg(page + 1));
    return out;
}

}  // namespace floorplan
