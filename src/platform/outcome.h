#pragma once
// What an operation that can fail gives back: its value, or why it failed,
// in the user's terms. One type for every such operation, so a caller asks
// each the same way and a failure cannot be mistaken for a value:
//
//   const platform::Outcome<paper::Logo> r = paper::ReadLogoFile(path);
//   if (!r) return platform::Show(r.FailureMessage(QStringLiteral("Company Logo")));
//   use(*r);
//
// An operation that may succeed with nothing to give (no logo chosen) gives
// an Outcome<std::optional<T>>. Reading the value of a failed outcome
// throws std::logic_error, never undefined behaviour.
//
// A failure that has more to tell than its reason (where a file broke off,
// what was read before it) carries it in a payload of its own type, the
// second parameter, read with fault():
//
//   struct ReadFault { int line = 0; };
//   using ReadResult = platform::Outcome<Rows, ReadFault>;
//   return ReadResult::Failed(QStringLiteral("line 3 is not a number"), ReadFault{3});
//   ...
//   if (!r) report(r.Why(), r.fault().line);
//
// Reading the fault of a success throws std::logic_error too. A failure
// given no payload has a default-made one.
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/message.h"

namespace platform {

// The payload of a failure that has nothing to tell beyond its reason.
struct NoDetails {
    bool operator==(const NoDetails&) const = default;
};

template <class T, class Fault = NoDetails>
class Outcome {
public:
    using Value = T;
    using Details = Fault;

    // Success with `value`.
    Outcome(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its success
    // Failure: `why` in the user's terms (never empty: a blank reason is
    // "The operation failed."), with the failure's details.
    static Outcome Failed(const QString& why, Fault fault = Fault())
    {
        Outcome o;
        o.why_ = why.trimmed().isEmpty() ? QStringLiteral("The operation failed.") : why;
        o.fault_ = std::move(fault);
        return o;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // "" on success.
    const QString& Why() const { return why_; }

    const T& value() const
    {
        if (!value_) throw std::logic_error("the value of a failed operation was read");
        return *value_;
    }
    T& value()
    {
        if (!value_) throw std::logic_error("the value of a failed operation was read");
        return *value_;
    }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The failure's details; reading them from a success throws.
    const Fault& fault() const
    {
        if (value_) throw std::logic_error("the failure of a successful operation was read");
        return fault_;
    }
    Fault& fault()
    {
        if (value_) throw std::logic_error("the failure of a successful operation was read");
        return fault_;
    }

    // The failure as a message box under `title` (an exclamation; the
    // caller shows it). Empty text on success.
    Message FailureMessage(const QString& title, Icon icon = Icon::Exclamation) const
    {
        return Message{why_, title, Buttons::Ok, icon};
    }

private:
    Outcome() = default;
    std::optional<T> value_;
    QString why_;
    [[no_unique_address]] Fault fault_{};
};

} // namespace platform
