// Helpers of the ECH tests: reading every game of a text, naming moves and lines of a tree, and
// writing a game to a string.
#pragma once

#include "game/collection_reader.h"
#include "game/ech_reader.h"
#include "game/ech_writer.h"
#include "game/game_list_fake.h"
#include "game/game_record.h"
#include "game/loaded_collection.h"
#include "game/move_notation.h"
#include "game_builder.h"
#include "support/byte_sink.h"

#include <memory>
#include <string>
#include <vector>

namespace varnoth::testing {

/// Every game of text read as the loader does: the first in firstMode, the others in
/// otherMode; each game's extent, flags and the selected game are recorded.
struct EchLoad {
    explicit EchLoad(const std::string& text, int firstMode = kEchFullRead,
                     int otherMode = kEchFullRead, const std::string* fileName = nullptr)
        : text(text) {
        PgnReaderSession unused;
        CollectionReader reader(model.app, this->text, kFormatEch, fileName ? *fileName : "",
                                unused);
        while (auto game =
                   reader.Next((list.games.empty() ? firstMode : otherMode) == kEchFullRead)) {
            boards.push_back(reader.LastBoard());
            // Each game knows its place, by which a re-read names it in errors.
            game->listNumber = static_cast<std::uint32_t>(list.games.size() + 1);
            list.games.push_back(std::move(game));
        }
        selected = reader.Selected();
    }

    SGridFrame& Game(std::size_t i = 0) { return *list.games.at(i); }
    ModelContext& app() { return model.app; }
    const std::vector<std::string>& Errors() const { return model.app.readErrors.Texts(); }

    TestModel model;
    GameListFake list;
    std::string text;
    SGridFrame* selected = nullptr;
    std::vector<Board> boards; // the work board after each game
};

/// "e2e4", "--" for a pass, "FN" for a composed node, "root".
inline std::string MoveName(const SGridFrame& game, NodeRef ref) {
    const SMoveNode& node = game.Node(ref);
    if (ref == game.root())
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
    return LineFrom(game, game.Node(game.root()).next());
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
    NodeRef ref = game.root();
    for (int i = 0; i < n && ref != kNoNode; ++i)
        ref = game.Node(ref).next();
    return ref;
}

/// Everything the model holds of game, as text, node by node in the writer's order (each
/// node's continuation before its side lines, those oldest first): header strings, the tag
/// pairs without a header field, board side, and for each node its move, flags, position (FEN),
/// texts, arrows, stored slot, bookmark and the primary mark. The current node is named by its
/// place on the main line; one on a side line stands for the main line's end, where reading a
/// written game puts it.
inline std::string DumpModel(const SGridFrame& game) {
    const ModelContext& app = game.app;
    std::string out;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        out += "header " + std::to_string(f) + " [" +
               std::string(game.header[static_cast<SSGFDetails::Field>(f)]) + "]\n";
    out += "tags [" + std::string(game.ExtraTags()) + "]\n";
    out += "flipped " + std::to_string(game.flipped) + "\n";
    std::vector<NodeRef> todo{game.root()};
    while (!todo.empty()) {
        const NodeRef first = todo.back();
        todo.pop_back();
        out += "line\n";
        for (NodeRef ref = first; ref != kNoNode; ref = game.Node(ref).next()) {
            const SMoveNode& n = game.Node(ref);
            Board board{};
            GetBoardAtNode(app, ref, board);
            out += MoveName(game, ref) + " kind " + std::to_string(n.moveKind()) + " white " +
                   std::to_string(n.whiteMoved()) + " rating " + std::to_string(n.rating()) +
                   " assessment " + std::to_string(n.assessment()) + " result " +
                   std::to_string(n.result()) + " irregular " + std::to_string(n.irregular()) +
                   " diagram " + std::to_string(n.diagram()) + " check " +
                   std::to_string(n.check()) + " capture " + std::to_string(n.capture()) + " fen " +
                   game.GetFENAtNode(ref, board) + "\n";
            if (n.hasPreText())
                if (const std::string* text = app.preTexts.FindFirst(ref))
                    out += "  pre [" + *text + "]\n";
            if (n.hasComment())
                if (const std::string* text = app.comments.FindFirst(ref))
                    out += "  comment [" + *text + "]\n";
            if (n.hasArrows()) {
                const std::vector<std::string*> arrows = app.arrows.FindAll(ref);
                for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
                    out += "  arrows [" + **it + "]\n";
            }
            if (n.stored())
                out += "  slot " + std::to_string(game.FindStoredSlot(ref)) + "\n";
            if (int number = 0; game.FindBookmark(ref, &number))
                out += "  bookmark " + std::to_string(number) + "\n";
            if (ref == game.primary())
                out += "  primary\n";
            const auto branches = app.branches.FindAll(ref);
            for (const SBranchDetails* branch : branches)
                todo.push_back(branch->first);
            if (!branches.empty())
                out += "  side lines " + std::to_string(branches.size()) + "\n";
        }
    }
    int place = 0, currentPlace = -1;
    for (NodeRef ref = game.root(); ref != kNoNode; ref = game.Node(ref).next(), ++place)
        if (ref == game.current())
            currentPlace = place;
    out += "current " + std::to_string(currentPlace >= 0 ? currentPlace : place - 1) + "\n";
    return out;
}

inline std::string WriteGame(const SGridFrame& game, bool current = false) {
    MemorySink sink;
    WriteSGF(game, sink, current);
    return sink.bytes;
}

} // namespace varnoth::testing
