// game/game_header.h: SSGFDetails, the sixteen header strings of a game in their fixed order: one
// exact-size block naming each value in the shared store of header values, so that a collection
// of many games, whose headers repeat the same values, spends little memory on them.
#pragma once

#include "game/header_values.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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
    bool operator==(const SSGFDetails& other) const;

    SSGFDetails() = default;
    SSGFDetails(const SSGFDetails& other);
    SSGFDetails& operator=(const SSGFDetails& other);
    SSGFDetails(SSGFDetails&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SSGFDetails& operator=(SSGFDetails&& other) noexcept;
    ~SSGFDetails() { Replace(nullptr); }

  private:
    /// Which fields are present: bit f for field f.
    std::uint16_t Mask() const;
    /// The value id of the n-th field present (in field order); n is below the fields present.
    HeaderValues::Id IdAt(int n) const;
    /// Puts block in place of the old one, letting the old block's values go.
    void Replace(unsigned char* block) noexcept;

    // Null when every field is empty. Otherwise an exact-size block: the 16-bit mask of the
    // fields present, then for each field present, in field order, the 32-bit id of its value in
    // HeaderValues::Headers(), which this header holds. Equal values have one id, so equal
    // headers have equal blocks.
    unsigned char* block_ = nullptr;
};

// A collection holds one header per game.
static_assert(sizeof(SSGFDetails) == sizeof(void*), "a game header is one pointer");
static_assert(SSGFDetails::kCount <= 16, "the fields present fit a 16-bit mask");

} // namespace varnoth
