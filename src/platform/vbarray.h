#pragma once
// Fixed arrays indexed the way the program's tables are indexed (from 0 or
// from 1 up to an inclusive upper bound). Every index is checked: a bad index
// throws SubscriptError instead of touching memory outside the array.
#include <array>
#include <cstddef>
#include <stdexcept>

namespace platform {

class SubscriptError : public std::out_of_range {
public:
    SubscriptError() : std::out_of_range("Subscript out of range") {}
};

template <class T, int Lo, int Hi>
class VArr {
    static_assert(Hi >= Lo, "empty array");

public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    T& operator[](int i)
    {
        if (i < Lo || i > Hi) throw SubscriptError();
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const
    {
        if (i < Lo || i > Hi) throw SubscriptError();
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    static constexpr bool inRange(int i) { return i >= Lo && i <= Hi; }
    void fill(const T& x) { v_.fill(x); }
    bool operator==(const VArr&) const = default;

private:
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> v_{};
};

// Two-dimensional form: a(i, j) or a[i][j].
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
using VArr2 = VArr<VArr<T, Lo2, Hi2>, Lo1, Hi1>;

} // namespace platform
