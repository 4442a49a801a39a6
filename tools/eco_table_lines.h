// tools/eco_table_lines.h: TableTextFromPgn, which turns a PGN collection of classified openings
// (ECO, Opening and Variation tags, and the opening's moves) into the opening table's text.
#pragma once

#include "game/model_context.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

/// The opening table's text for the games of pgn, read with the program's PGN reader: one line
/// "code TAB moves TAB name LF" per game, in the collection's order. The moves are the main
/// line's plies as origin and destination squares ("e2e4"; castling as the king's move); the name
/// is the Opening tag, followed by ", " and the Variation tag when there is one. Nothing, with
/// the reason in *error quoting the game, when a game cannot be read, starts from a set-up
/// position, holds a promotion or a pass, lacks its ECO or Opening tag, or has a tab or line
/// end in a tag; or when the collection holds no game.
std::optional<std::string> TableTextFromPgn(ModelContext& app, std::string_view pgn,
                                            std::string* error);

} // namespace varnoth
