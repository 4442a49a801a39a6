// game/game_header.h: SSGFDetails, the sixteen header strings of a game in their fixed order, kept
// packed in one string so that a collection of many games spends little memory on its headers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnoth {

class SSGFDetails {
  public:
    enum Field {
        Black,
        White,
        Site,
        Annotator,
        Result,
        Date,
        Event,
        GameComment,
        EventDate,
        BlackELO,
        WhiteELO,
        Opening,
        ECO,
        Round,
        Board,
        TimeControl,
        kCount
    };

    /// The field's value, empty when absent. The view stays valid until the header is next
    /// changed (Set, Clear, assignment) or destroyed.
    std::string_view operator[](Field f) const;

    /// Sets the field to a copy of value; an empty value removes the field. value may be a view
    /// into this same header. A number outside the sixteen fields changes nothing.
    void Set(Field f, std::string_view value);

    /// Sets all sixteen fields at once, values[f] for field f (empty values absent), in one
    /// exact-size build; the values may not point into this header.
    void Assign(const std::array<std::string_view, kCount>& values);

    /// Removes every field and releases the storage.
    void Clear();

    /// Exact, case-sensitive comparison of all sixteen values.
    bool operator==(const SSGFDetails& other) const { return packed_ == other.packed_; }

  private:
    // The non-empty fields in increasing field order, each as one byte holding its Field, its
    // length as an unsigned LEB128 varint (7 bits a byte, low group first, the high bit set on
    // every byte but the last, in the fewest bytes), then its bytes. Set keeps this form canonical,
    // so equal headers have equal strings, and sizes the string exactly to its contents.
    std::string packed_;
};

static_assert(sizeof(SSGFDetails) == sizeof(std::string), "a game header is one string");

} // namespace varnoth
