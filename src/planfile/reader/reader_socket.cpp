/*
 * Moves whole framed messages over the reader's non-blocking socket. sendMessage writes a
 * reader::Header and then the payload; receiveMessage reads the header, checks its length and then
 * reads the payload. Any send or receive that would block waits in waitFor, which polls in short
 * slices and gives up at the deadline (moved later by the held time) or when the stop test answers
 * true. TakeDescriptors sorts out any descriptors that arrive with the bytes: the first is wrapped
 * in a shared_ptr whose deleter closes it, and the rest are closed. One Until covers both halves
 * of a message, so the header and the payload share one deadline.
 */
#include "planfile/reader/reader_socket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "planfile/reader/plan_reader_protocol.h"

namespace floorplan::readersocket {

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

Io waitFor(int fd, short events, const Until& until)
{
    for (;;) {
        // The wait is worked out again on every round, so time spent held stopped makes it longer:
        // a deadline of 4000 with 1500 ms held so far lets the wait run until the clock reads
        // 5500.
        const std::int64_t left = until.deadline + (until.held ? until.held() : 0) - nowMs();
        if (left <= 0) return Io::Timeout;
        if (until.stop && until.stop()) return Io::Stopped;
        pollfd p{fd, events, 0};
        // a look at the held time and the asker every 50 ms
        const int n = ::poll(&p, 1, int(std::min<std::int64_t>(left, 50)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Io::Broken;
        // A slice with no event only loops back to check the held time, the deadline and stop
        // again.
        if (n == 0) continue;
        if (p.revents & (POLLERR | POLLNVAL)) return Io::Broken;
        return Io::Ok;  // readable, writable or hung up (the read sees the end)
    }
}

Io sendAll(int fd, const char* p, std::size_t n, const Until& until)
{
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error, and so into Broken,
        // instead of a SIGPIPE.
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
        } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Io w = waitFor(fd, POLLOUT, until); w != Io::Ok) return w;
        } else if (k < 0 && errno == EINTR) {
            continue;
        } else {
            return Io::Broken;
        }
    }
    return Io::Ok;
}

// The descriptors that came with a message: the first kept (in *passed,
// when it is not null and holds none yet), any other closed at once.
void TakeDescriptors(msghdr& m, std::shared_ptr<const int>* passed)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS || c->cmsg_len < CMSG_LEN(0)) continue;
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd = -1;
            // Copied with memcpy because CMSG_DATA need not be aligned for an int.
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (fd < 0) continue;
            if (passed && !*passed) *passed = std::shared_ptr<const int>(new int(fd), [](const int* d) {
                ::close(*d);
                delete d;
            });
            else ::close(fd);
        }
    }
}

// `n` bytes into `p`; a descriptor that comes with them into *passed (see
// TakeDescriptors). A message whose descriptors did not all fit is broken.
Io recvAll(int fd, char* p, std::size_t n, const Until& until, std::shared_ptr<const int>* passed)
{
    while (n > 0) {
        iovec iov{p, n};
        // There is room for four descriptors; a message that brings more sets MSG_CTRUNC.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
        msghdr m{};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t k = ::recvmsg(fd, &m, MSG_CMSG_CLOEXEC);
        // The descriptors that did arrive are kept or closed before a truncated message is
        // refused, so none is left open with no owner.
        if (k >= 0 && m.msg_controllen > 0) TakeDescriptors(m, passed);
        if (k >= 0 && (m.msg_flags & MSG_CTRUNC)) return Io::Broken;
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
        } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Io w = waitFor(fd, POLLIN, until); w != Io::Ok) return w;
        } else if (k < 0 && errno == EINTR) {
            continue;
        } else {
            return Io::Broken;  // the reader ended
        }
    }
    return Io::Ok;
}

}  // namespace

Io sendMessage(int fd, std::uint32_t kind, const QByteArray& payload, const Until& until)
{
    reader::Header h;
    h.kind = kind;
    h.length = std::uint64_t(payload.size());
    if (const Io io = sendAll(fd, reinterpret_cast<const char*>(&h), sizeof h, until); io != Io::Ok) return io;
    return sendAll(fd, payload.constData(), std::size_t(payload.size()), until);
}

Io receiveMessage(int fd, std::uint32_t* kind, QByteArray* payload, const Until& until,
                  std::shared_ptr<const int>* passed)
{
    reader::Header h;
    if (const Io io = recvAll(fd, reinterpret_cast<char*>(&h), sizeof h, until, passed); io != Io::Ok) return io;
    // The length is checked before anything is allocated for it.
    if (h.length > reader::MaxPayload) return Io::Broken;
    try {
        // A failed allocation is answered as a broken reader rather than thrown to the caller.
        payload->resize(qsizetype(h.length));
    } catch (const std::bad_alloc&) {
        return Io::Broken;
    }
    *kind = h.kind;
    return recvAll(fd, payload->data(), std::size_t(h.length), until, passed);
}

}  // namespace floorplan::readersocket
