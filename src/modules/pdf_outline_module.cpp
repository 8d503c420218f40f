// libsoundmask-pdf-outline.so: the module that finishes the PDF printer's
// files with libqpdf (platform/pdf_outline_module.h): their outline, and the
// pictures the printer wrote itself in place of their stand-ins
// (platform/pdf_pictures.h). The program loads it with the first file it
// finishes, so a run that prints no PDF never maps libqpdf and the libraries
// it needs.

// qpdf's own pointer type is not used here: std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdf_outline_module.h"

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

// The image object of a stand-in made the picture it stands for.
void PutPicture(QPDFObjectHandle image, const platform::PictureModuleEntry& p)
{
    QPDFObjectHandle dict = image.getDict();
    for (const char* key : {"/SMask", "/Mask", "/Decode", "/Interpolate", "/ImageMask"})
        if (dict.hasKey(key)) dict.removeKey(key);
    // the rows after their PNG Up filter bytes, deflated (pdf_pictures.h)
    QPDFObjectHandle parms = QPDFObjectHandle::newDictionary();
    parms.replaceKey("/Predictor", QPDFObjectHandle::newInteger(12));
    parms.replaceKey("/Colors", QPDFObjectHandle::newInteger(1));
    parms.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(p.bits));
    parms.replaceKey("/Columns", QPDFObjectHandle::newInteger(p.width));
    image.replaceStreamData(std::string(p.data, p.dataSize), QPDFObjectHandle::newName("/FlateDecode"), parms);
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(p.width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(p.height));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(p.bits));
    if (p.grey) {
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
    } else {
        QPDFObjectHandle cs = QPDFObjectHandle::newArray();
        cs.appendItem(QPDFObjectHandle::newName("/Indexed"));
        cs.appendItem(QPDFObjectHandle::newName("/DeviceRGB"));
        cs.appendItem(QPDFObjectHandle::newInteger(static_cast<long long>(p.paletteSize / 3) - 1));
        cs.appendItem(QPDFObjectHandle::newString(std::string(p.palette, p.paletteSize)));
        dict.replaceKey("/ColorSpace", cs);
        if (p.transparentIndex >= 0) {
            QPDFObjectHandle mask = QPDFObjectHandle::newArray();
            mask.appendItem(QPDFObjectHandle::newInteger(p.transparentIndex));
            mask.appendItem(QPDFObjectHandle::newInteger(p.transparentIndex));
            dict.replaceKey("/Mask", mask);
        }
    }
}

// Every stand-in on the pages replaced by its picture (an image object used
// on several pages once).
void PutPictures(const std::vector<QPDFPageObjectHelper>& pages, const platform::PictureModuleEntry* pictures,
                 std::size_t count)
{
    if (count == 0) return;
    std::unordered_map<std::string, const platform::PictureModuleEntry*> byMarker;
    std::size_t markerSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        byMarker[std::string(pictures[i].marker, pictures[i].markerSize)] = &pictures[i];
        markerSize = pictures[i].markerSize;
    }
    std::unordered_map<std::string, bool> seen;  // image objects looked at, by object and generation
    for (QPDFPageObjectHelper page : pages) {
        for (auto& [name, image] : page.getImages()) {
            (void)name;
            const std::string id = image.getObjGen().unparse(',');
            if (!seen.emplace(id, true).second) continue;
            QPDFObjectHandle dict = image.getDict();
            QPDFObjectHandle w = dict.getKey("/Width"), h = dict.getKey("/Height");
            // a stand-in is a row of the marker's bits, a bit a pixel
            QPDFObjectHandle bits = dict.getKey("/BitsPerComponent");
            if (!w.isInteger() || !h.isInteger() || h.getIntValue() != 1 ||
                w.getIntValue() != static_cast<long long>(markerSize) * 8 || !bits.isInteger() ||
                bits.getIntValue() != 1)
                continue;
            const std::shared_ptr<Buffer> pixels = image.getStreamData(qpdf_dl_generalized);
            if (!pixels || pixels->getSize() != markerSize) continue;
            const auto hit = byMarker.find(std::string(reinterpret_cast<const char*>(pixels->getBuffer()), markerSize));
            if (hit != byMarker.end()) PutPicture(image, *hit->second);
        }
    }
}

void copyReason(const char* what, char* error, std::size_t errorSize)
{
    if (errorSize == 0) return;
    const std::size_t n = std::min(std::strlen(what), errorSize - 1);
    std::memcpy(error, what, n);
    error[n] = '\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) int soundmask_finish_pdf(
    const char* pdf, std::size_t pdfSize, const platform::OutlineModuleEntry* entries, std::size_t count,
    const platform::PictureModuleEntry* pictures, std::size_t pictureCount, char** out, std::size_t* outSize,
    int* badPage, int* pageCount, char* error, std::size_t errorSize)
{
    *out = nullptr;
    *outSize = 0;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("printout.pdf", pdf, pdfSize);
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(q).getAllPages();

        std::vector<std::unique_ptr<Item>> items;
        std::vector<Item*> top;
        std::vector<Item*> open;  // the last item of each level
        for (std::size_t k = 0; k < count; ++k) {
            const platform::OutlineModuleEntry& e = entries[k];
            if (e.page < 0 || static_cast<size_t>(e.page) >= pages.size()) {
                *badPage = e.page;
                *pageCount = static_cast<int>(std::min<size_t>(pages.size(), 2147483647));
                return platform::OutlineModuleBadPage;
            }
            auto item = std::make_unique<Item>();
            item->dict = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            item->dict.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(e.title ? e.title : ""));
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

        if (count > 0) {
            QPDFObjectHandle outlines = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
            outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(Link(outlines, top)));
            QPDFObjectHandle root = q.getRoot();
            root.replaceKey("/Outlines", outlines);
            root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        }
        PutPictures(pages, pictures, pictureCount);

        QPDFWriter w(q);
        w.setOutputMemory();
        w.setStaticID(false);
        w.write();
        const std::shared_ptr<Buffer> written = w.getBufferSharedPointer();
        const std::size_t n = written->getSize();
        char* bytes = static_cast<char*>(std::malloc(n > 0 ? n : 1));
        if (!bytes) {
            copyReason("out of memory", error, errorSize);
            return platform::OutlineModuleFailed;
        }
        if (n > 0) std::memcpy(bytes, written->getBuffer(), n);
        *out = bytes;
        *outSize = n;
        return platform::OutlineModuleDone;
    } catch (const std::exception& e) {
        copyReason(e.what(), error, errorSize);
        return platform::OutlineModuleFailed;
    } catch (...) {
        copyReason("unknown error", error, errorSize);
        return platform::OutlineModuleFailed;
    }
}

extern "C" __attribute__((visibility("default"))) int soundmask_add_pdf_outline(
    const char* pdf, std::size_t pdfSize, const platform::OutlineModuleEntry* entries, std::size_t count,
    char** out, std::size_t* outSize, int* badPage, int* pageCount, char* error, std::size_t errorSize)
{
    return soundmask_finish_pdf(pdf, pdfSize, entries, count, nullptr, 0, out, outSize, badPage, pageCount, error,
                                errorSize);
}
