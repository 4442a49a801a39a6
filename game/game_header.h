// game/game_header.h: SSGFDetails, the sixteen header strings of a game in their fixed order. The
// values are shared by every header of the process (game/header_values.h) and a header keeps only
// their numbers, packed in one small exact-size block, so that a collection of many games spends
// little memory on its headers.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace varnoth {

/// A game's header. Each header is used by one thread at a time, but different headers (sharing
/// values or not) may be built, copied, read and destroyed on different threads at once.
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
    /// Puts block in place of the old one and lets go of the old one's values.
    void Replace(char* block);

    // Null when every field is empty. Otherwise an exact-size block: a 16-bit mask of the fields
    // present (bit f for Field f, low byte first), then for each present field in increasing
    // field order the number of its value in that field's shared pool, as an unsigned LEB128
    // varint (7 bits a byte, low group first, the high bit set on every byte but the last, in the
    // fewest bytes). The header holds one hold on each of those values. Within a field equal
    // numbers mean equal values, so equal headers have equal blocks.
    char* block_ = nullptr;
};

// A collection holds one header per game.
static_assert(sizeof(SSGFDetails) == sizeof(char*), "a game header is one pointer");

} // namespace varnoth
