#pragma once
// The program's side of the plan reader's socket (plan_reader_protocol.h):
// whole messages sent and received by a deadline, and the descriptor an
// answer may come with. Used by PlanReaders (plan_reader_client.cpp).
//
//   const Until until{nowMs() + 4000, held, stop};
//   if (sendMessage(fd, reader::Render, request, until) == Io::Ok)
//       io = receiveMessage(fd, &kind, &payload, until, &descriptor);
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>

namespace floorplan::readersocket {

// The steady clock in milliseconds.
std::int64_t nowMs();

enum class Io { Ok, Timeout, Broken, Stopped };

// How long an exchange may wait: its deadline, moved on by the time its
// reader was held stopped (a call of more weight drawing meanwhile), and
// what ends it early (its asker gone).
struct Until {
    std::int64_t deadline = 0;
    std::function<std::int64_t()> held;  // ms the reader was held so far
    std::function<bool()> stop;
};

// One message: its header, then its payload.
Io sendMessage(int fd, std::uint32_t kind, const QByteArray& payload, const Until& until);
// One message, its payload checked against the largest a reader may send.
// The first descriptor that comes with it is kept in *passed (closed with
// its last copy); any other is closed at once, and a message whose
// descriptors did not all fit is a broken reader's.
Io receiveMessage(int fd, std::uint32_t* kind, QByteArray* payload, const Until& until,
                  std::shared_ptr<const int>* passed);

}  // namespace floorplan::readersocket
