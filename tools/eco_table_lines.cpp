// tools/eco_table_lines.cpp: TableTextFromPgn: each game of a classified-openings collection
// read as a collection and written as one line of the opening table.
#include "tools/eco_table_lines.h"

#include "game/collection_reader.h"
#include "game/game_record.h"
#include "game/loaded_collection.h"
#include "game/pgn_writer.h"
#include "support/str_format.h"

#include <memory>

namespace varnoth {

namespace {

// The value of the tag pair name in a "[Name \"value\"]" list as CollectExtraTags gives it.
std::string TagValue(std::string_view pairs, std::string_view name) {
    // Finds the first "[Name \"" and takes the text up to the next "\"]". For example, "[Variation
    // \"Main\"]" puts the value at offset 12 and the close at 16, which gives "Main". A missing
    // tag, or one with no close, gives an empty string.
    std::string opening = "[";
    opening.append(name).append(" \"");
    const std::size_t at = pairs.find(opening);
    if (at == std::string_view::npos)
        return {};
    const std::size_t from = at + opening.size();
    const std::size_t end = pairs.find("\"]", from);
    return std::string(pairs.substr(from, end == std::string_view::npos ? 0 : end - from));
}

// Tabs separate a table line's fields and line ends separate its lines, so neither may appear
// inside a field.
bool HasLineBreakOrTab(std::string_view text) {
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// Square 0 is a8: the file comes from square % 8 and the rank from 8 - square / 8. So 52 gives 'e'
// and rank 8 - 6 = 2, which is "e2".
void AppendSquare(std::string& out, int square) {
    out += static_cast<char>('a' + square % 8);
    out += static_cast<char>('0' + 8 - square / 8);
}

} // namespace

std::optional<std::string> TableTextFromPgn(ModelContext& app, std::string_view pgn,
                                            std::string* error) {
    std::string text;
    PgnReaderSession session;
    CollectionReader reader(app, pgn, kFormatPgn, "eco.pgn", session);
    // Games are read in order, and the first fault ends the whole conversion with no partial text.
    while (const auto game = reader.Next(true)) {
        const int count = reader.Count();
        const std::string_view gameText = pgn.substr(game->textOffset, game->textLength);
        // At most 120 characters of the game's own text are quoted in any error message.
        const std::string quoted(gameText.substr(0, std::min<std::size_t>(gameText.size(), 120)));
        if (reader.ErrorsSeen()) {
            *error =
                strformat("game %d cannot be read: %s\n%s", count,
                          app.readErrors.Texts().empty() ? "(no reason given)"
                                                         : app.readErrors.Texts().front().c_str(),
                          quoted.c_str());
            return std::nullopt;
        }
        const std::string code(game->header[SSGFDetails::ECO]);
        std::string name(game->header[SSGFDetails::Opening]);
        const std::string variation = TagValue(CollectExtraTags(gameText), "Variation");
        if (!variation.empty())
            name += ", " + variation;
        // The Opening tag itself is checked, not name, because a lone Variation tag would make
        // name non-empty (", Main").
        if (code.empty() || game->header[SSGFDetails::Opening].empty() || HasLineBreakOrTab(code) ||
            HasLineBreakOrTab(name)) {
            *error =
                strformat("game %d lacks a usable ECO or Opening tag:\n%s", count, quoted.c_str());
            return std::nullopt;
        }
        std::string moves;
        const SMoveNode& root = game->Node(game->root());
        if (root.composed()) {
            *error = strformat("game %d starts from a set-up position:\n%s", count, quoted.c_str());
            return std::nullopt;
        }
        // Only the main line is followed, through each node's next link, and every ply adds four
        // characters.
        for (NodeRef ref = root.next(); ref != kNoNode; ref = game->Node(ref).next()) {
            const SMoveNode& node = game->Node(ref);
            // A move whose origin and destination squares are the same is taken as a pass.
            if (node.moveKind() == kPromotion || node.fromSquare() == node.toSquare() ||
                node.composed()) {
                *error = strformat("game %d holds a promotion, a pass or a set-up position, "
                                   "which the table cannot hold:\n%s",
                                   count, quoted.c_str());
                return std::nullopt;
            }
            AppendSquare(moves, node.fromSquare());
            AppendSquare(moves, node.toSquare());
        }
        text += code + "\t" + moves + "\t" + name + "\n";
    }
    // Reached only when every game was accepted, so an empty text here means no game was read at
    // all.
    if (reader.Count() == 0) {
        *error = "the collection holds no game";
        return std::nullopt;
    }
    return text;
}

} // namespace varnoth
