// Helpers of the PGN reader tests and benchmark: loading a whole text as the main window does
// (first game read fully, the others scanned), and a dump of a game's tree and details that two
// reads of one game can be compared by.
#pragma once

#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/loaded_collection.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_reader.h"

#include <memory>
#include <string>
#include <string_view>

namespace varnoth::testing {

/// Loads text into collection as PGN: the first game in mode 0 and every later one in scanMode
/// (1 as when a file is opened, 0 to read every game fully), through LoadCollection. Returns
/// the number of games.
inline int LoadPgnText(LoadedCollection& collection, FileBytes text,
                       std::string_view fileName = "games.pgn", int scanMode = kPgnScan) {
    return LoadCollection(collection, std::move(text), fileName,
                          {.readAll = scanMode == kPgnFullRead, .format = kFormatPgn});
}

/// The same for a text in memory (copied).
inline int LoadPgnText(LoadedCollection& collection, std::string_view text,
                       std::string_view fileName = "games.pgn", int scanMode = kPgnScan) {
    return LoadPgnText(collection, FileBytes(text), fileName, scanMode);
}

namespace detail {

inline std::string SquareName(int square) {
    return {static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

inline void DumpLine(const SGridFrame& game, NodeRef first, int depth, std::string& out) {
    ModelContext& app = game.app;
    for (NodeRef ref = first; ref != kNoNode; ref = game.Node(ref).next()) {
        const SMoveNode& n = game.Node(ref);
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        if (n.prev() == kNoNode)
            out += "root";
        else
            out += SquareName(n.fromSquare()) + SquareName(n.toSquare());
        out += " w" + std::to_string(n.whiteMoved()) + " k" + std::to_string(n.moveKind()) + " r" +
               std::to_string(n.rating()) + " a" + std::to_string(n.assessment()) + " res" +
               std::to_string(n.result()) + " c" + std::to_string(n.composed()) + " d" +
               std::to_string(n.diagram()) + " s" + std::to_string(n.stored()) + " x" +
               std::to_string(n.capture()) + " +" + std::to_string(n.check());
        if (n.hasPreText())
            out += " pre{" + *app.preTexts.FindFirst(ref) + "}";
        if (n.hasComment())
            out += " {" + *app.comments.FindFirst(ref) + "}";
        if (n.hasArrows())
            out += " arrows[" + *app.arrows.FindFirst(ref) + "]";
        if (n.composed())
            out += " composed#" + std::to_string(app.composed.FindAll(ref).size());
        if (ref == game.primary())
            out += " primary";
        if (ref == game.current())
            out += " current";
        out += "\n";
        if (n.hasBranches()) {
            auto branches = app.branches.FindAll(ref);
            for (auto it = branches.rbegin(); it != branches.rend(); ++it)
                DumpLine(game, (*it)->first, depth + 1, out);
        }
    }
}

} // namespace detail

/// The game's header, tree (main continuation first, then side lines, oldest first), node
/// details, bookmarks, flags and extent, one line per item.
inline std::string DumpGame(const SGridFrame& game) {
    std::string out;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        out += "tag" + std::to_string(f) + "=" +
               std::string(game.header[static_cast<SSGFDetails::Field>(f)]) + "\n";
    for (const SBookmarkDetails& b : game.bookmarks)
        out += "bookmark " + std::to_string(b.number) + "\n";
    out += "flipped " + std::to_string(game.flipped) + " movetext " +
           std::to_string(game.movetextOffset) + " loaded " + std::to_string(game.loaded) + "\n";
    detail::DumpLine(game, game.root(), 0, out);
    return out;
}

/// The main line as "e2e4 e7e5 ..." (a pass as "--").
inline std::string MainLine(const SGridFrame& game) {
    std::string out;
    for (NodeRef ref = game.Node(game.root()).next(); ref != kNoNode; ref = game.Node(ref).next()) {
        const SMoveNode& n = game.Node(ref);
        if (!out.empty())
            out += ' ';
        out += n.fromSquare() == n.toSquare()
                   ? std::string("--")
                   : detail::SquareName(n.fromSquare()) + detail::SquareName(n.toSquare());
    }
    return out;
}

} // namespace varnoth::testing
