// game/game_header.h: SSGFDetails, the sixteen header strings of a game in their fixed order.
#pragma once

#include <array>
#include <string>

namespace varnoth {

struct SSGFDetails {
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

    /// An absent tag is an empty string.
    std::array<std::string, kCount> fields;

    std::string& operator[](Field f) { return fields[f]; }
    const std::string& operator[](Field f) const { return fields[f]; }

    void Clear() {
        for (std::string& field : fields)
            field.clear();
    }
    /// Exact, case-sensitive comparison of all sixteen strings.
    bool operator==(const SSGFDetails& other) const { return fields == other.fields; }
};

} // namespace varnoth
