#pragma once
// The distinct colours of a picture and the order they were met in, up to
// MaxColours: open addressing over twice as many slots as colours are kept,
// so a look-up is a multiply and a probe or two (a drawing's antialiased
// edges change colour every few pixels). The greyed plan pictures, the PDF
// printer's indexed pictures and the level maps on paper count their
// colours with it.
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <std::uint32_t MaxColours>
class ColourPlaces {
public:
    ColourPlaces() : colours_(Slots), places_(Slots, -1) {}
    // The colour's place (the next one when it is new); -1 when it is new
    // and MaxColours are kept already.
    int Add(QRgb c)
    {
        std::uint32_t i = Slot(c);
        for (; places_[i] >= 0; i = (i + 1) & (Slots - 1))
            if (colours_[i] == c) return places_[i];
        if (order_.size() >= std::size_t(MaxColours)) return -1;
        colours_[i] = c;
        places_[i] = int(order_.size());
        order_.push_back(c);
        return places_[i];
    }
    // The colours in the order they were met: place i is Order()[i].
    const std::vector<QRgb>& Order() const { return order_; }

private:
    static constexpr std::uint32_t Slots = 2 * MaxColours;
    static_assert(MaxColours > 0 && (Slots & (Slots - 1)) == 0, "the slots are a power of two");
    static constexpr int SlotBits()
    {
        int bits = 0;
        while ((std::uint32_t(1) << bits) < Slots) ++bits;
        return bits;
    }
    // The top bits of a multiplicative hash.
    static std::uint32_t Slot(QRgb c) { return (std::uint32_t(c) * 2654435761u) >> (32 - SlotBits()); }

    std::vector<QRgb> colours_;
    std::vector<int> places_;
    std::vector<QRgb> order_;
};

} // namespace platform
