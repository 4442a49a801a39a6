// game/pgn_move_text.cpp: collecting a move token, and the glyph and NAG tables.
#include "game/pgn_move_text.h"

namespace varnoth {

// raw is what follows the last dot. Text collects every byte except the dot and the signs handled
// below, and each dot resets it, so move-number digits drop out. For example, "12.Nxe4+" gives raw
// "Nxe4+", text "Ne4" and check 1, while "12." gives an empty raw and length 0.
PgnMoveToken CollectMoveToken(std::string_view token) {
    PgnMoveToken move;
    const std::size_t lastDot = token.rfind('.');
    move.raw = lastDot == std::string_view::npos ? token : token.substr(lastDot + 1);
    for (const char c : token) {
        switch (c) {
        case '.':
            move.length = 0;
            break;
        case '-':
        case 'x':
            break;
        case '+':
            move.check = 1;
            break;
        case '#':
            move.check = 2;
            break;
        case '=':
            move.promotion = true;
            break;
        default:
            // Bytes past kLimit are dropped silently.
            if (move.length < PgnMoveToken::kLimit)
                move.text[move.length++] = c;
        }
    }
    return move;
}

int PgnResultOfRaw(std::string_view raw) {
    if (raw == "1-0")
        return 1;
    if (raw == "0-1")
        return 2;
    // Any raw starting "1/2" counts as a draw, "1/2-1/2" included; unknown text gives -1.
    if (raw.substr(0, 3) == "1/2")
        return 3;
    return raw == "*" ? 0 : -1;
}

PgnAnnotation LookupGlyph(std::string_view glyph) {
    struct Row {
        std::string_view text;
        PgnAnnotation effect;
    };
    static constexpr Row kGlyphs[] = {
        {"!", {1, 0}},  {"!!", {2, 0}}, {"?", {3, 0}},   {"??", {4, 0}}, {"!?", {5, 0}},
        {"?!", {6, 0}}, {"-+", {0, 1}}, {"-/+", {0, 1}}, {"=+", {0, 2}}, {"=/+", {0, 2}},
        {"=", {0, 3}},  {"+=", {0, 4}}, {"+/=", {0, 4}}, {"+-", {0, 5}}, {"+/-", {0, 5}},
    };
    // Exact match only, so "!!" never matches the "!" row; an unknown glyph gives the empty
    // annotation.
    for (const Row& row : kGlyphs)
        if (row.text == glyph)
            return row.effect;
    return {};
}

PgnAnnotation LookupNag(std::string_view digits) {
    // At most three digits bound the number to 999, so the accumulation cannot overflow.
    if (digits.empty() || digits.size() > 3)
        return {};
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return {};
        number = number * 10 + (c - '0');
    }
    switch (number) {
    case 1:
        return {1, 0};
    case 2:
        // NAG 2 and 3 map as the glyphs "?" and "!!" do; 11 and 12 both match "=".
        return {3, 0};
    case 3:
        return {2, 0};
    case 4:
        return {4, 0};
    case 5:
        return {5, 0};
    case 6:
        return {6, 0};
    case 11:
    case 12:
        return {0, 3};
    case 14:
        return {0, 4};
    case 15:
        return {0, 2};
    case 16:
        return {0, 5};
    case 17:
        return {0, 1};
    default:
        return {};
    }
}

} // namespace varnoth
