// game/model_context.h: ModelContext, the model's half of the application object: what every
// game of the program shares (node pools, detail indexes, node lists, the standard start board,
// settings) and the services of the layers above that the model calls. The application owns one
// and hands it to the model; each test makes its own.
#pragma once

#include "game/board_codes.h"
#include "game/detail_index.h"
#include "game/model_settings.h"
#include "game/node_list.h"
#include "game/node_pools.h"
#include "game/reading_errors.h"
#include "support/ui_services.h"

#include <cstdint>
#include <string>

namespace varnoth {

class OpeningLookup;
struct SBranchDetails;

/// The placement of the standard start position.
inline constexpr const char* kStandardStartPlacement =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

class ModelContext {
  public:
    /// ui receives the model's message boxes and prompts; it must outlive the context. Games made
    /// with a context must be destroyed before it.
    explicit ModelContext(UiServices& ui);
    /// Deletes every record the detail indexes still hold.
    ~ModelContext();

    ModelContext(const ModelContext&) = delete;
    ModelContext& operator=(const ModelContext&) = delete;

    UiServices& ui;
    ModelSettings settings;

    /// The standard start position, built once; readers copy it into their work board before
    /// each game.
    Board startBoard;
    /// Work board of the operations that promise to leave a position there (diagrams, FEN).
    Board scratchBoard{};

    NodePools pools;

    // Detail indexes: what a node only sometimes has, keyed by the node (line records by the
    // game's serial number). Each node bit is set exactly when its index holds an entry. The
    // indexes own their records, except the branch index, whose records the line index owns.
    DetailIndex<std::string> preTexts;       // text shown before the node's move (hasPreText)
    DetailIndex<std::string> comments;       // the node's comment (hasComment)
    DetailRefIndex<SBranchDetails> branches; // side lines leaving at the node (hasBranches)
    DetailIndex<SBranchDetails> lines;       // every line record of a game, by serial number
    DetailIndex<FENExtras> composed;         // the position of a composed node (composed)
    DetailIndex<std::string> arrows;         // the node's arrow codes (hasArrows)

    /// Nodes with a comment or pre-move text, for stepping through them and the comment search;
    /// emptied by every change to a tree.
    NodeList commentNodes;
    NodeList branchEnds; // ends of lines, for stepping from one to the next

    /// Serial number of the last game made (the first game gets 1).
    std::uint32_t lastGameSerial = 0;

    /// list_insert's memo: the node it inserted last with a board at hand, in the game with
    /// serial number serial, and how many nodes from it up the line the nearest node with a
    /// board or a composed position is (0 to 50: a node further than 49 from such a node gets a
    /// board itself). Readers append to the node they inserted last, so the walk up the line
    /// is rarely needed. Forgotten when its game frees nodes.
    struct InsertMemo {
        std::uint32_t serial = 0;
        NodeRef node = kNoNode;
        std::uint8_t distance = 0;
    };
    InsertMemo insertMemo;

    // Reading errors
    /// The problems the game-file readers meet; emptied by the loaders before each load.
    SErrorList readErrors;

    /// The opening table used by opening classification; null where there is none (the
    /// application sets it; it must outlive the context's use of it).
    OpeningLookup* openings = nullptr;
};

} // namespace varnoth
