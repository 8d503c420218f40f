#include "platform/build_identity.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

struct Search {
    std::uintptr_t address = 0;  // an address inside the object wanted
    QByteArray id;
};

// The GNU build-id note among the notes of one PT_NOTE segment.
QByteArray BuildIdIn(const unsigned char* p, std::size_t size)
{
    std::size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) h;
        std::memcpy(&h, p + at, sizeof h);
        at += sizeof h;
        const std::size_t name = (std::size_t(h.n_namesz) + 3) & ~std::size_t(3);
        const std::size_t desc = (std::size_t(h.n_descsz) + 3) & ~std::size_t(3);
        if (name > size - at || desc > size - at - name) break;
        if (h.n_type == NT_GNU_BUILD_ID && h.n_namesz == 4 && std::memcmp(p + at, "GNU", 4) == 0)
            return QByteArray(reinterpret_cast<const char*>(p + at + name), qsizetype(h.n_descsz));
        at += name + desc;
    }
    return {};
}

int Visit(dl_phdr_info* info, size_t, void* data)
{
    auto* s = static_cast<Search*>(data);
    bool inside = false;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && !inside; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        inside = ph.p_type == PT_LOAD && s->address >= start && s->address - start < ph.p_memsz;
    }
    if (!inside) return 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && s->id.isEmpty(); ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_NOTE)
            s->id = BuildIdIn(reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr), ph.p_memsz);
    }
    return 1;  // found the object: stop
}

} // namespace

QByteArray BuildIdentity()
{
    static const QByteArray id = [] {
        Search s;
        s.address = reinterpret_cast<std::uintptr_t>(&Visit);
        dl_iterate_phdr(&Visit, &s);
        return s.id;
    }();
    return id;
}

} // namespace platform
