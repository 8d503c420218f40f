#include "planfile/reader/shared_pixels.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace floorplan {

namespace {

struct Mapping {
    void* at = nullptr;
    std::size_t bytes = 0;
};

void Unmap(void* info)
{
    auto* m = static_cast<Mapping*>(info);
    ::munmap(m->at, m->bytes);
    delete m;
}

} // namespace

QImage MappedPicture(int fd, const reader::ImageHead& head)
{
    if (fd < 0 || head.width <= 0 || head.height <= 0 || head.bytesPerLine <= 0) return {};
    const std::uint64_t bytes = std::uint64_t(head.bytesPerLine) * std::uint64_t(head.height);
    if (bytes > reader::MaxPayload) return {};
    // only a memory file sealed against shrinking and writing: a file that
    // could shrink under the mapping would fault the program that reads it
    constexpr int Needed = F_SEAL_SHRINK | F_SEAL_WRITE;
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (seals & Needed) != Needed) return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uint64_t(st.st_size) != bytes) return {};
    void* at = ::mmap(nullptr, std::size_t(bytes), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED) return {};
    auto* info = new Mapping{at, std::size_t(bytes)};
    QImage img(static_cast<const uchar*>(at), head.width, head.height, head.bytesPerLine, QImage::Format(head.format),
               Unmap, info);
    if (img.isNull()) Unmap(info);  // (the image took no ownership)
    return img;
}

}  // namespace floorplan
