#pragma once
// The outline writer's interface across the loaded module
// (libsoundmask-pdf-outline.so, beside the executable): libqpdf and the
// libraries it needs are mapped only by the first PDF that gets an outline,
// not by every run of the program. Plain C types only, so the module and the
// program share nothing but this header.
#include <cstddef>

namespace platform {

// One outline entry: its title in UTF-8, its level and its page (0 the first).
struct OutlineModuleEntry {
    const char* title;
    int level;
    int page;
};

// What the module's function returns.
enum OutlineModuleStatus : int {
    OutlineModuleDone = 0,     // *out holds the new file (malloc'd; the caller frees it)
    OutlineModuleBadPage = 1,  // an entry names page *badPage; the file has *pageCount pages
    OutlineModuleFailed = 2,   // the file could not be read or written; the reason is in error
};

// The module's outline function, looked up by the name OutlineModuleFunction.
using AddOutlineFunction = int (*)(const char* pdf, std::size_t pdfSize, const OutlineModuleEntry* entries,
                                   std::size_t count, char** out, std::size_t* outSize, int* badPage,
                                   int* pageCount, char* error, std::size_t errorSize);

inline constexpr const char* OutlineModuleFunction = "soundmask_add_pdf_outline";
inline constexpr const char* OutlineModuleFile = "libsoundmask-pdf-outline.so";

} // namespace platform

namespace platform {

// A picture the PDF printer wrote itself (pdf_pictures.h): the image object
// whose pixels are `marker` (markerSize bytes) becomes it.
struct PictureModuleEntry {
    const char* marker;
    std::size_t markerSize;
    int width;
    int height;
    int grey;              // 1: DeviceGray; 0: indexed over `palette`
    const char* palette;   // R, G, B bytes
    std::size_t paletteSize;
    int bits;              // bits a pixel
    int transparentIndex;  // the index not painted, -1 none
    const char* data;      // the rows, each after its PNG Up filter byte, Flate-compressed
    std::size_t dataSize;
};

// The finished file: its outline replaced by the entries (none: no outline
// is added) and the pictures put in for their stand-ins; the statuses as the
// outline's function returns them.
using FinishPdfFunction = int (*)(const char* pdf, std::size_t pdfSize, const OutlineModuleEntry* entries,
                                  std::size_t count, const PictureModuleEntry* pictures, std::size_t pictureCount,
                                  char** out, std::size_t* outSize, int* badPage, int* pageCount, char* error,
                                  std::size_t errorSize);

inline constexpr const char* FinishPdfModuleFunction = "soundmask_finish_pdf";

} // namespace platform
