// game/game_header.h: SSGFDetails, the sixteen header strings of a game in their fixed order, kept
// packed in one exact-size block so that a collection of many games spends little memory on its
// headers.
#pragma once

#include <array>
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
    bool operator==(const SSGFDetails& other) const { return Fields() == other.Fields(); }

    SSGFDetails() = default;
    SSGFDetails(const SSGFDetails& other);
    SSGFDetails& operator=(const SSGFDetails& other);
    SSGFDetails(SSGFDetails&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SSGFDetails& operator=(SSGFDetails&& other) noexcept;
    ~SSGFDetails() { delete[] block_; }

  private:
    /// The packed fields: a view of the block past its length, empty without a block.
    std::string_view Fields() const;
    /// Makes the block that holds fields (none for empty fields) in place of the old one.
    void Replace(char* block);

    // Null when every field is empty. Otherwise an exact-size block: the length of what follows
    // as an unsigned LEB128 varint (7 bits a byte, low group first, the high bit set on every
    // byte but the last, in the fewest bytes), then the non-empty fields in increasing field
    // order, each as one byte holding its Field, its length as such a varint, then its bytes.
    // Set keeps this form canonical, so equal headers have equal fields.
    char* block_ = nullptr;
};

// A collection holds one header per game.
static_assert(sizeof(SSGFDetails) == sizeof(char*), "a game header is one pointer");

} // namespace varnoth
