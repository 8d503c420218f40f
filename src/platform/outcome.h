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
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/message.h"

namespace platform {

template <class T>
class Outcome {
public:
    // Success with `value`.
    Outcome(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its success
    // Failure: `why` in the user's terms (never empty: a blank reason is
    // "The operation failed.").
    static Outcome Failed(const QString& why)
    {
        Outcome o;
        o.why_ = why.trimmed().isEmpty() ? QStringLiteral("The operation failed.") : why;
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
};

} // namespace platform
