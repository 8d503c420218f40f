#include "platform/pdf_outline.h"

// qpdf's own pointer type is not used here: std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4

#include <exception>
#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/printer.h"

namespace platform {

namespace {

// An outline item being built: its dictionary and its children.
struct Item {
    QPDFObjectHandle dict;
    std::vector<Item*> kids;
};

// Links the children of `parent` (/First, /Last, /Prev, /Next, /Parent,
// /Count) and returns how many items lie below it.
int Link(QPDFObjectHandle parent, const std::vector<Item*>& kids)
{
    int count = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        QPDFObjectHandle d = kids[i]->dict;
        d.replaceKey("/Parent", parent);
        if (i > 0) d.replaceKey("/Prev", kids[i - 1]->dict);
        if (i + 1 < kids.size()) d.replaceKey("/Next", kids[i + 1]->dict);
        const int below = Link(d, kids[i]->kids);
        // a positive count: the entry opens with its children shown
        if (below > 0) d.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
        count += 1 + below;
    }
    if (!kids.empty()) {
        parent.replaceKey("/First", kids.front()->dict);
        parent.replaceKey("/Last", kids.back()->dict);
    }
    return count;
}

} // namespace

QByteArray AddPdfOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries)
{
    if (entries.empty()) return pdf;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("printout.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(q).getAllPages();

        std::vector<std::unique_ptr<Item>> items;
        std::vector<Item*> top;
        std::vector<Item*> open;  // the last item of each level
        for (const OutlineEntry& e : entries) {
            if (e.page < 0 || static_cast<size_t>(e.page) >= pages.size())
                throw PrinterError(QStringLiteral("Outline entry on page %1 of %2").arg(e.page + 1).arg(pages.size()));
            auto item = std::make_unique<Item>();
            item->dict = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            item->dict.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(e.title.toStdString()));
            QPDFObjectHandle dest = QPDFObjectHandle::newArray();
            dest.appendItem(pages[static_cast<size_t>(e.page)].getObjectHandle());
            dest.appendItem(QPDFObjectHandle::newName("/Fit"));
            item->dict.replaceKey("/Dest", dest);
            const size_t level = std::min<size_t>(static_cast<size_t>(std::max(e.level, 0)), open.size());
            if (level == 0) top.push_back(item.get());
            else open[level - 1]->kids.push_back(item.get());
            open.resize(level);
            open.push_back(item.get());
            items.push_back(std::move(item));
        }

        QPDFObjectHandle outlines = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(Link(outlines, top)));
        QPDFObjectHandle root = q.getRoot();
        root.replaceKey("/Outlines", outlines);
        root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));

        QPDFWriter w(q);
        w.setOutputMemory();
        w.setStaticID(false);
        w.write();
        const std::shared_ptr<Buffer> out = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), static_cast<qsizetype>(out->getSize()));
    } catch (const PrinterError&) {
        throw;
    } catch (const std::exception& e) {
        throw PrinterError(QStringLiteral("Printer error (PDF outline: %1)").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace platform
