// soundmask-plan-reader: the program's plan reader. It opens one PDF plan
// and draws parts of its pages for the program that started it, over the
// socket it was given as standard input and output
// (planfile/reader/plan_reader_protocol.h).
//
// A PDF page can ask for anything: an image whose header claims gigabytes,
// a page of a million line segments. The reader therefore runs as a process
// of its own, with the address space the program gives it on the command
// line, no core file, and it ends with the program; the program kills it
// when a drawing passes its deadline (planfile/reader/plan_reader_client.h). The
// program itself never links Poppler.
#include <QByteArray>
#include <QImage>

#include <poppler-qt6.h>

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/State.h>
#include <dime/entities/Arc.h>
#include <dime/entities/Circle.h>
#include <dime/entities/Entity.h>
#include <dime/entities/Insert.h>
#include <dime/entities/Line.h>
#include <dime/entities/LWPolyline.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Text.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/HeaderSection.h>
#include <dime/util/Linear.h>

#include <cmath>
#include <cstdio>

#include <sys/mman.h>

#include <cerrno>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

// Built with AddressSanitizer, by GCC or by clang.
#if defined(__SANITIZE_ADDRESS__)
#define SOUNDMASK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOUNDMASK_ASAN 1
#endif
#endif

#include "planfile/reader/dxf_entities.h"
#include "planfile/reader/plan_grey.h"
#include "planfile/reader/plan_ink.h"
#include "planfile/reader/plan_reader_protocol.h"
#include "planfile/reader/dxf_groups.h"
#include "planfile/reader/plan_reader_shapes.h"

namespace {

using namespace floorplan::reader;

bool readAll(void* to, std::size_t n)
{
    char* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(0, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= std::size_t(got);
    }
    return true;
}

bool writeAll(const void* from, std::size_t n)
{
    const char* p = static_cast<const char*>(from);
    while (n > 0) {
        const ssize_t put = ::write(1, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= std::size_t(put);
    }
    return true;
}

bool send(std::uint32_t kind, const QByteArray& head, const char* body = nullptr, std::size_t bodyBytes = 0)
{
    Header h;
    h.kind = kind;
    h.length = std::uint64_t(head.size()) + bodyBytes;
    return writeAll(&h, sizeof h) && writeAll(head.constData(), std::size_t(head.size())) &&
           (bodyBytes == 0 || writeAll(body, bodyBytes));
}

bool fail(Fault fault, int page = -1) { return send(Failed, Bytes(FailedBody{fault, page})); }

// A message whose payload is `head` alone, with the descriptor `fd` (SCM_RIGHTS).
bool sendWithDescriptor(std::uint32_t kind, const QByteArray& head, int fd)
{
    Header h;
    h.kind = kind;
    h.length = std::uint64_t(head.size());
    QByteArray bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes += head;
    iovec iov{bytes.data(), std::size_t(bytes.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
    ssize_t put = 0;
    do put = ::sendmsg(1, &m, MSG_NOSIGNAL);
    while (put < 0 && errno == EINTR);
    if (put <= 0) return false;
    // the descriptor went with the first byte; the rest as any message's
    return writeAll(bytes.constData() + put, std::size_t(bytes.size() - put));
}

// A memory file of `bytes` bytes mapped for writing, its pixels then sealed
// (Pixels::sendSealed) and passed with a SharedImage message.
class Pixels {
public:
    explicit Pixels(std::size_t bytes) : bytes_(bytes)
    {
        fd_ = ::memfd_create("soundmask-plan-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd_ < 0 || bytes == 0 || ::ftruncate(fd_, off_t(bytes)) != 0 ||
            ::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW) != 0)
            return;
        void* m = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, 0);
        if (m != MAP_FAILED) at_ = static_cast<uchar*>(m);
    }
    ~Pixels()
    {
        if (at_) ::munmap(at_, bytes_);
        if (fd_ >= 0) ::close(fd_);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    uchar* at() const { return at_; }  // nullptr: no file could be made
    // Written: the mapping gone, the content sealed too, and the file sent
    // with its head (its pixels through the socket if it cannot be sealed).
    bool sendSealed(const ImageHead& head)
    {
        ::munmap(at_, bytes_);
        at_ = nullptr;
        if (::fcntl(fd_, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SEAL) == 0)
            return sendWithDescriptor(SharedImage, Bytes(head), fd_);
        void* m = ::mmap(nullptr, bytes_, PROT_READ, MAP_SHARED, fd_, 0);
        if (m == MAP_FAILED) return fail(OutOfMemory);
        const bool sent = send(Image, Bytes(head), static_cast<const char*>(m), bytes_);
        ::munmap(m, bytes_);
        return sent;
    }

private:
    std::size_t bytes_;
    int fd_ = -1;
    uchar* at_ = nullptr;
};

void quiet(const QString&, const QVariant&) {}

// The reader ends with the program even in the middle of a drawing: a
// small thread looks at its parent once a second. (The kernel's
// parent-death signal follows the thread that started the reader, a worker
// thread of the program that may end long before the program does.)
pid_t program = 0;
void* watch(void*)
{
    for (;;) {
        const timespec second{1, 0};
        ::nanosleep(&second, nullptr);
        if (::getppid() != program) ::_exit(0);
    }
    return nullptr;
}

bool open(const QByteArray& bytes, std::unique_ptr<Poppler::Document>& doc)
{
    doc = Poppler::Document::loadFromData(bytes);
    if (!doc) return fail(Damaged);
    if (doc->isLocked()) return fail(Locked);
    const int count = doc->numPages();
    if (count <= 0) return fail(NoPages);
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    // A wall drawn thinner than a pixel at the zoom shown stays a solid
    // pixel (a whole sheet fitted into the window would lose its walls).
    doc->setRenderHint(Poppler::Document::ThinLineSolid, true);
    QByteArray out = Bytes(std::int32_t(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Poppler::Page> page = doc->page(i);
        if (!page) return fail(BadPage, i);
        const QSizeF sz = page->pageSizeF();
        out += Bytes(sz.width());
        out += Bytes(sz.height());
    }
    return send(Pages, out);
}

// The picture answered in 8-bit grey, each row padded to whole words, each
// grey g made mapped[g]: greyed in its own pixels (a row's greys take no
// more room than its colours), so nothing more is allocated.
bool sendGrey(QImage& img, int page, const uchar* mapped, bool shared)
{
    const qsizetype stride = (qsizetype(img.width()) + 3) & ~qsizetype(3);
    if (shared) {
        // the greys written straight into the memory file
        Pixels file(std::size_t(stride) * std::size_t(img.height()));
        if (file.at() && floorplan::GreyRows(img, mapped, file.at(), stride, nullptr))
            return file.sendSealed(ImageHead{img.width(), img.height(), int(QImage::Format_Grayscale8), int(stride)});
    }
    uchar* pixels = img.bits();
    if (pixels && floorplan::GreyRows(img, mapped, pixels, stride, nullptr)) {
        const ImageHead head{img.width(), img.height(), int(QImage::Format_Grayscale8), int(stride)};
        return send(Image, Bytes(head), reinterpret_cast<const char*>(pixels), std::size_t(stride) * std::size_t(img.height()));
    }
    // a picture of too many colours: converted whole
    QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return fail(OutOfMemory, page);
    floorplan::MapGreys(grey, mapped);
    const ImageHead head{grey.width(), grey.height(), int(grey.format()), int(grey.bytesPerLine())};
    return send(Image, Bytes(head), reinterpret_cast<const char*>(grey.constBits()), std::size_t(grey.sizeInBytes()));
}

bool render(const QByteArray& body, Poppler::Document* doc)
{
    RenderRequest r;
    if (!doc || !Read(body, 0, &r)) return fail(NotDrawn);
    // the flags after the request (a program's request without them is for the screen)
    std::int32_t flags = ForScreen;
    Read(body, qsizetype(sizeof r), &flags);
    std::unique_ptr<Poppler::Page> page = doc->page(r.page);
    if (!page) return fail(BadPage, r.page);
    // On paper lines and fills have hard edges; the text stays smoothed.
    doc->setRenderHint(Poppler::Document::Antialiasing, (flags & ForPaper) == 0);
    QImage img = page->renderToImage(r.dpi, r.dpi, r.x, r.y, r.width, r.height);
    if (img.isNull()) return fail(NotDrawn, r.page);
    if (flags & AsInk) {
        const QByteArray ink = floorplan::PackInk(img);
        if (ink.isEmpty()) return fail(OutOfMemory, r.page);
        return send(Ink, Bytes(InkHead{img.width(), img.height()}), ink.constData(), std::size_t(ink.size()));
    }
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32_Premultiplied &&
        (img.format() != QImage::Format_ARGB32 || (flags & AsGrey)))
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return fail(OutOfMemory, r.page);
    const bool shared = flags & SharedPixels;
    if (flags & AsGrey) return sendGrey(img, r.page, floorplan::LightenedGreys(), shared);
    const ImageHead head{img.width(), img.height(), int(img.format()), int(img.bytesPerLine())};
    if (shared) {
        Pixels file(std::size_t(img.sizeInBytes()));
        if (file.at()) {
            std::memcpy(file.at(), img.constBits(), std::size_t(img.sizeInBytes()));
            return file.sendSealed(head);
        }
    }
    return send(Image, Bytes(head), reinterpret_cast<const char*>(img.constBits()), std::size_t(img.sizeInBytes()));
}

// The page's words with their boxes, for the names of the rooms.
bool words(const QByteArray& body, Poppler::Document* doc)
{
    std::int32_t pageNumber = -1;
    if (!doc || !Read(body, 0, &pageNumber)) return fail(BadPage);
    std::unique_ptr<Poppler::Page> page = doc->page(pageNumber);
    if (!page) return fail(BadPage, pageNumber);
    const std::vector<std::unique_ptr<Poppler::TextBox>> boxes = page->textList();
    QByteArray out = Bytes(std::int32_t(boxes.size()));
    for (const std::unique_ptr<Poppler::TextBox>& b : boxes) {
        const QRectF r = b->boundingBox();
        out += Bytes(r.x());
        out += Bytes(r.y());
        out += Bytes(r.width());
        out += Bytes(r.height());
        const QByteArray text = b->text().toUtf8();
        out += Bytes(std::int32_t(text.size()));
        out += text;
    }
    return send(WordList, out);
}

// The page in vectors (plan_reader_shapes.h), for a print sharp at any
// size. Poppler's QPainter backend draws it; pictures go on with Splash.
bool vectors(const QByteArray& body, Poppler::Document* doc)
{
    std::int32_t pageNumber = -1;
    if (!doc || !Read(body, 0, &pageNumber)) return fail(BadPage);
    std::unique_ptr<Poppler::Page> page = doc->page(pageNumber);
    if (!page) return fail(BadPage, pageNumber);
    // the pictures' backend back however the drawing ends (an allocation
    // past the reader's memory throws)
    struct Backend {
        Poppler::Document* doc;
        ~Backend() { doc->setRenderBackend(Poppler::Document::SplashBackend); }
    } splashAfter{doc};
    doc->setRenderBackend(Poppler::Document::QPainterBackend);
    const QByteArray shapes = plan_reader::PageShapes(*page);
    if (shapes.isEmpty()) return fail(NotDrawn, pageNumber);
    return send(ShapeList, shapes);
}

// ---- DXF drawings ----

QString fromDime(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

struct DxfWalk {
    floorplan::DxfDrawing drawing;
};

// A point of an entity through its block insertions (the state's matrix).
void place(const dimeState* state, double x, double y, double* ox, double* oy)
{
    dimeVec3f v(x, y, 0), w;
    state->getMatrix().multMatrixVec(v, w);
    *ox = w[0];
    *oy = w[1];
}

bool finiteAll(double a, double b, double c = 0) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

// Whether the state's matrix mirrors (its x and y axes swapped round): an
// arc's bulge then turns the other way.
bool mirrors(const dimeState* state)
{
    double ox = 0, oy = 0, ax = 0, ay = 0, bx = 0, by = 0;
    place(state, 0, 0, &ox, &oy);
    place(state, 1, 0, &ax, &ay);
    place(state, 0, 1, &bx, &by);
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox) < 0;
}

// An arc or circle of centre c and radius r in the entity's own plane (an
// extrusion pointing down mirrors x) from angle a0 to a1 (degrees,
// anticlockwise) as a drawn-only polyline of its two ends and their bulge;
// a whole circle as two half circles, closed.
void takeArc(const dimeState* state, const dimeVec3f& extrusion, const dimeVec3f& c, double r, double a0, double a1,
             bool whole, const QString& layer, DxfWalk& walk)
{
    if (!finiteAll(c[0], c[1], r) || !finiteAll(a0, a1) || !(r > 0)) return;
    const bool down = extrusion[2] < 0;
    const double sx = down ? -1 : 1;
    auto at = [&](double degrees, double* x, double* y) {
        const double t = degrees * M_PI / 180;
        place(state, sx * (c[0] + r * std::cos(t)), c[1] + r * std::sin(t), x, y);
    };
    const bool flip = mirrors(state) != down;
    floorplan::DxfPolyline out;
    out.layer = layer;
    out.drawnOnly = true;
    if (whole) {
        floorplan::DxfVertex v0, v1;
        at(0, &v0.x, &v0.y);
        at(180, &v1.x, &v1.y);
        v0.bulge = v1.bulge = flip ? -1 : 1;
        out.closed = true;
        out.vertices = {v0, v1};
    } else {
        double sweep = std::fmod(a1 - a0, 360.0);
        if (sweep <= 0) sweep += 360;
        floorplan::DxfVertex v0, v1;
        at(a0, &v0.x, &v0.y);
        at(a0 + sweep, &v1.x, &v1.y);
        // Past a half circle the bulge passes 1; a whole sweep is split in two.
        if (sweep > 359.999) return takeArc(state, extrusion, c, r, 0, 0, true, layer, walk);
        v0.bulge = std::tan(sweep * M_PI / 180 / 4) * (flip ? -1 : 1);
        out.vertices = {v0, v1};
    }
    for (const floorplan::DxfVertex& v : out.vertices)
        if (!finiteAll(v.x, v.y, v.bulge)) return;
    walk.drawing.polylines.push_back(std::move(out));
}

bool takeEntity(const dimeState* const state, dimeEntity* e, void* data)
{
    DxfWalk& walk = *static_cast<DxfWalk*>(data);
    const char* type = e->getEntityName();
    if (!type) return true;
    QString layer = fromDime(e->getLayerName());
    // What a block draws on layer 0 takes the layer of its insertion.
    if (layer == QLatin1String("0"))
        if (const dimeInsert* insert = state->getCurrentInsert()) layer = fromDime(insert->getLayerName());
    if (std::strcmp(type, "LWPOLYLINE") == 0) {
        auto* p = static_cast<dimeLWPolyline*>(e);
        const int n = p->getNumVertices();
        const dxfdouble* xs = p->getXCoords();
        const dxfdouble* ys = p->getYCoords();
        const dxfdouble* bulges = p->getBulges();
        if (n < 2 || !xs || !ys) return true;
        floorplan::DxfPolyline out;
        out.layer = layer;
        out.closed = (p->getFlags() & 1) != 0;
        for (int i = 0; i < n; ++i) {
            floorplan::DxfVertex v;
            place(state, xs[i], ys[i], &v.x, &v.y);
            v.bulge = bulges ? bulges[i] : 0;
            if (!finiteAll(v.x, v.y, v.bulge)) return true;
            out.vertices.push_back(v);
        }
        walk.drawing.polylines.push_back(std::move(out));
    } else if (std::strcmp(type, "POLYLINE") == 0) {
        auto* p = static_cast<dimePolyline*>(e);
        // 2D polylines only: not polyface meshes (64) or polygon meshes (16).
        if (p->getFlags() & (16 | 64)) return true;
        const int n = p->getNumCoordVertices();
        if (n < 2) return true;
        floorplan::DxfPolyline out;
        out.layer = layer;
        out.closed = (p->getFlags() & 1) != 0;
        for (int i = 0; i < n; ++i) {
            dimeVertex* vertex = p->getCoordVertex(i);
            if (!vertex) return true;
            const dimeVec3f& c = vertex->getCoords();
            floorplan::DxfVertex v;
            place(state, c[0], c[1], &v.x, &v.y);
            dimeParam bulge;
            if (vertex->getRecord(42, bulge)) v.bulge = bulge.double_data;
            if (!finiteAll(v.x, v.y, v.bulge)) return true;
            out.vertices.push_back(v);
        }
        walk.drawing.polylines.push_back(std::move(out));
    } else if (std::strcmp(type, "LINE") == 0) {
        auto* l = static_cast<dimeLine*>(e);
        floorplan::DxfPolyline out;
        out.layer = layer;
        out.drawnOnly = true;
        for (int i = 0; i < 2; ++i) {
            const dimeVec3f& c = l->getCoords(i);
            floorplan::DxfVertex v;
            place(state, c[0], c[1], &v.x, &v.y);
            if (!finiteAll(v.x, v.y)) return true;
            out.vertices.push_back(v);
        }
        walk.drawing.polylines.push_back(std::move(out));
    } else if (std::strcmp(type, "ARC") == 0) {
        auto* a = static_cast<dimeArc*>(e);
        dimeVec3f c;
        a->getCenter(c);
        takeArc(state, a->getExtrusionDir(), c, a->getRadius(), a->getStartAngle(), a->getEndAngle(), false, layer, walk);
    } else if (std::strcmp(type, "CIRCLE") == 0) {
        auto* a = static_cast<dimeCircle*>(e);
        takeArc(state, a->getExtrusionDir(), a->getCenter(), a->getRadius(), 0, 0, true, layer, walk);
    } else if (std::strcmp(type, "TEXT") == 0) {
        auto* t = static_cast<dimeText*>(e);
        dimeVec3f o;
        t->getOrigin(o);
        floorplan::DxfText out;
        out.layer = layer;
        place(state, o[0], o[1], &out.x, &out.y);
        out.height = t->getHeight();
        out.text = fromDime(t->getTextString());
        if (finiteAll(out.x, out.y, out.height) && !out.text.isEmpty()) walk.drawing.texts.push_back(std::move(out));
    } else if (std::strcmp(type, "MTEXT") == 0) {
        dimeParam x, y, h, part;
        if (!e->getRecord(10, x) || !e->getRecord(20, y)) return true;
        floorplan::DxfText out;
        out.layer = layer;
        place(state, x.double_data, y.double_data, &out.x, &out.y);
        if (e->getRecord(40, h)) out.height = h.double_data;
        // The text's first chunks (group 3, 250 characters each), then its end (group 1).
        for (int i = 0; i < 4096 && e->getRecord(3, part, i); ++i) out.text += fromDime(part.string_data);
        if (e->getRecord(1, part)) out.text += fromDime(part.string_data);
        if (finiteAll(out.x, out.y, out.height) && !out.text.isEmpty()) walk.drawing.texts.push_back(std::move(out));
    }
    return true;
}

bool openDxf(const QByteArray& drawing)
{
    // libdime reads from a file: the bytes as one in memory, every
    // LWPOLYLINE's count first made the vertices it gives.
    if (drawing.isEmpty()) return fail(Damaged);
    const QByteArray body = floorplan::MendLwPolylines(drawing);
    const int fd = ::memfd_create("drawing.dxf", MFD_CLOEXEC);
    if (fd < 0) return fail(OutOfMemory);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    for (qsizetype at = 0; at < body.size();) {
        const ssize_t put = ::write(fd, body.constData() + at, std::size_t(body.size() - at));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return fail(OutOfMemory);
        at += put;
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) return fail(OutOfMemory);
    dimeInput in;
    dimeModel model;
    if (!in.setFilePointer(fd) || !model.read(&in)) return fail(Damaged);
    DxfWalk walk;
    if (auto* header = static_cast<dimeHeaderSection*>(model.findSection("HEADER"))) {
        int code = 0;
        dimeParam value;
        if (header->getVariable("$INSUNITS", &code, &value, 1) == 1 && code == 70) walk.drawing.units = value.int16_data;
    }
    // Model space with the blocks it inserts, placed.
    model.traverseEntities(&takeEntity, &walk, false, true, false);
    return send(DxfEntities, floorplan::EncodeDxfEntities(walk.drawing));
}


}  // namespace

#ifdef SOUNDMASK_ASAN
// Built with AddressSanitizer (the test build), the address space cannot be
// bounded: the sanitizer's shadow memory alone takes terabytes of it. Its
// allocator bounds the reader instead: an allocation over 512 MB fails (the
// page is refused as needing more memory), and a reader holding more than
// 896 MB is ended (refused like one past its deadline). The sanitizer looks
// at a reader's size ten times a second, so one that grows fast is ended a
// little past that figure: the margin keeps it within a gigabyte. A reader
// that serves plan after plan holds its freed memory in the sanitizer's
// quarantine, kept small here so that it does not count against the bound.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=512:hard_rss_limit_mb=896:quarantine_size_mb=64";
}
#endif

// An allocation that failed where no one catches it (a library's thread)
// ends the reader with the status that says so, not as a fault.
[[noreturn]] void endUncaught()
{
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc&) {
            ::_exit(ExitOutOfMemory);
        } catch (...) {
        }
    }
    std::abort();
}

int main(int argc, char** argv)
{
    std::set_terminate(&endUncaught);
    const bool clicks = argc == 4 && std::strcmp(argv[3], ClicksArgument) == 0;
    if ((argc != 3 && !clicks) || std::strcmp(argv[1], ServeArgument) != 0) {
        static const char usage[] = "soundmask-plan-reader is started by soundmask; it is not run on its own.\n";
        (void)!::write(2, usage, sizeof usage - 1);
        return 2;
    }
    // The bounds first, before anything of the plan is read.
    const long megabytes = std::strtol(argv[2], nullptr, 10);
    if (megabytes < 64 || megabytes > 65536) return 2;
#ifndef SOUNDMASK_ASAN
    const rlimit as{rlim_t(megabytes) * 1024 * 1024, rlim_t(megabytes) * 1024 * 1024};
    if (::setrlimit(RLIMIT_AS, &as) != 0) return 2;
#endif
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    // Drawing is background work: the program's window thread comes first
    // when the processors are busy; but not the click the user waits for.
    if (!clicks) ::setpriority(PRIO_PROCESS, 0, ReaderNice);
    program = ::getppid();
    if (program == 1) return 0;  // the program is gone already
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t watcher;
    if (::pthread_create(&watcher, &attr, &watch, nullptr) != 0) return 2;
    pthread_attr_destroy(&attr);
    Poppler::setDebugErrorFunction(&quiet, QVariant());

    QByteArray bytes;
    std::unique_ptr<Poppler::Document> doc;
    for (;;) {
        Header h;
        if (!readAll(&h, sizeof h)) return 0;  // the program closed the socket
        if (h.length > MaxPayload) return 3;
        QByteArray body;
        try {
            body.resize(qsizetype(h.length));
        } catch (const std::bad_alloc&) {
            return ExitOutOfMemory;
        }
        if (body.size() != qsizetype(h.length) || !readAll(body.data(), std::size_t(h.length))) return 0;
        bool ok = false;
        try {
            switch (h.kind) {
            case Open:
                doc.reset();
                bytes = body;
                ok = open(bytes, doc);
                break;
            case Render: ok = render(body, doc.get()); break;
            case Words: ok = words(body, doc.get()); break;
            case VectorPage: ok = vectors(body, doc.get()); break;
            case DxfOpen:
                doc.reset();
                ok = openDxf(body);
                break;
            default: return 3;
            }
        } catch (const std::bad_alloc&) {
            ok = fail(OutOfMemory);
        }
        if (!ok) return 0;
    }
}
