// Helpers of the ECH tests: reading every game of a text, naming moves and lines of a tree, and
// writing a game to a string.
#pragma once

#include "game/ech_reader.h"
#include "game/game_list.h"
#include "game/game_record.h"
#include "game_builder.h"
#include "support/byte_sink.h"

#include <memory>
#include <string>
#include <vector>

namespace varnoth::testing {

/// A collection for the tests: games are numbered by their place, and one may be current.
class TestGameList final : public GameList {
  public:
    int GetGameNumber(const SGridFrame& game) const override {
        for (std::size_t i = 0; i < games.size(); ++i)
            if (games[i].get() == &game)
                return static_cast<int>(i) + 1;
        return static_cast<int>(games.size());
    }
    int GetGameCount() const override { return static_cast<int>(games.size()); }
    SGridFrame* GetCurrentGame() const override { return current; }

    std::vector<std::unique_ptr<SGridFrame>> games;
    SGridFrame* current = nullptr;
};

/// Every game of text read as the loader does: the first in firstMode, the others in
/// otherMode; each game's extent, flags and the selected game are recorded.
struct EchLoad {
    explicit EchLoad(const std::string& text, int firstMode = kEchFullRead,
                     int otherMode = kEchFullRead, const std::string* fileName = nullptr)
        : text(text) {
        model.app.games = &list;
        std::size_t cursor = 0;
        for (int number = 1;; ++number) {
            while (cursor < text.size() && (text[cursor] == ' ' || text[cursor] == '\t' ||
                                            text[cursor] == '\r' || text[cursor] == '\n'))
                ++cursor;
            if (cursor >= text.size())
                break;
            auto game = std::make_unique<SGridFrame>(model.app);
            Board board = model.app.startBoard;
            const std::size_t start = cursor;
            if (!Do_FileSGF(*game, board, number == 1 ? firstMode : otherMode, &changed, text,
                            &cursor, fileName, number, &selected))
                break;
            game->textOffset = static_cast<std::uint32_t>(start);
            game->textLength = static_cast<std::uint32_t>(cursor - start);
            game->changeFlags = kTextCurrent;
            boards.push_back(board);
            list.games.push_back(std::move(game));
        }
    }

    SGridFrame& Game(std::size_t i = 0) { return *list.games.at(i); }
    ModelContext& app() { return model.app; }
    const std::vector<std::string>& Errors() const { return model.app.readErrors.Texts(); }

    TestModel model;
    TestGameList list;
    std::string text;
    std::int16_t changed = 0;
    SGridFrame* selected = nullptr;
    std::vector<Board> boards; // the work board after each game
};

/// "e2e4", "--" for a pass, "FN" for a composed node, "root".
inline std::string MoveName(const SGridFrame& game, NodeRef ref) {
    const SMoveNode& node = game.Node(ref);
    if (ref == game.root)
        return "root";
    if (node.composed())
        return "FN";
    if (node.fromSquare() == node.toSquare())
        return "--";
    std::string name;
    for (int square : {node.fromSquare(), node.toSquare()}) {
        name += static_cast<char>('a' + square % 8);
        name += static_cast<char>('8' - square / 8);
    }
    return name;
}

/// The moves from first along next, blank-separated.
inline std::string LineFrom(const SGridFrame& game, NodeRef first) {
    std::string line;
    for (NodeRef ref = first; ref != kNoNode; ref = game.Node(ref).next())
        line += (line.empty() ? "" : " ") + MoveName(game, ref);
    return line;
}

/// The main line after the root.
inline std::string EchMainLine(const SGridFrame& game) {
    return LineFrom(game, game.Node(game.root).next());
}

/// The side lines at node, oldest first, each as LineFrom gives it.
inline std::vector<std::string> SideLines(const SGridFrame& game, NodeRef node) {
    std::vector<std::string> lines;
    const auto records = game.app.branches.FindAll(node);
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        lines.push_back(LineFrom(game, (*it)->first));
    return lines;
}

/// The n-th node of the main line (0 = root).
inline NodeRef MainNode(const SGridFrame& game, int n) {
    NodeRef ref = game.root;
    for (int i = 0; i < n && ref != kNoNode; ++i)
        ref = game.Node(ref).next();
    return ref;
}

inline std::string WriteGame(const SGridFrame& game) {
    MemorySink sink;
    game.WriteSGF(sink);
    return sink.bytes;
}

} // namespace varnoth::testing
