// game/game_record.h: SGridFrame, one game of a collection: its header, its move tree drawn
// from the node pools, the node the user is on, its line records (SBranchDetails), bookmarks
// (SBookmarkDetails) and ten stored positions. Node details live in the context's detail
// indexes; the operations here keep nodes and indexes consistent.
//
// A tree, for "1.d4 (1.e4 e5 (1...c5)) (1.c4) 1...d5 2.c4":
//
//   root -next-> d4 -next-> d5 -next-> c4          main line: one record, first = root
//    |                                              root has hasBranches; the branch index
//    +- branch e4 -next-> e5                        holds two records under root: [e4..e5],
//    |              |                               [c4] (the newest first); e4 has hasBranches
//    |              +- branch c5                    with one record [c5]; each branch's first
//    +- branch c4                                   node has the junction as prev.
#pragma once

#include "game/board_codes.h"
#include "game/game_header.h"
#include "game/model_context.h"
#include "game/move_node.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>

namespace varnoth {

class SGridFrame;

/// One line of play: its first node (the root for the main line, else the branch's first move)
/// and its last node. Filed in the line index under its game's serial number by construction;
/// the line index owns it (see SGridFrame::DeleteBranches and the destructor).
class SBranchDetails {
  public:
    SBranchDetails(ModelContext& app, const SGridFrame& game);
    NodeRef first = kNoNode;
    NodeRef last = kNoNode;
};

/// One bookmark of a game.
struct SBookmarkDetails {
    NodeRef node = kNoNode;
    int number = 0;     // bookmark number
    int moveNumber = 0; // full-move number of the node
    std::string label;  // "( composed )", or the move text after "...    " for a Black move
};

// Change flags of a game.
inline constexpr std::uint8_t kTextCurrent = 1;   // read from the loaded file, still as there
inline constexpr std::uint8_t kTreeChanged = 2;   // moves, branches, bookmarks, stored positions
inline constexpr std::uint8_t kHeaderChanged = 4; // header

class SGridFrame {
  public:
    /// A new game: empty header, a root with White to move (also the current node and the end
    /// of the one line record), king squares e8 and e1, loaded, not selected, no change flags,
    /// the next serial number. Throws std::bad_alloc when no node can be had for the root.
    explicit SGridFrame(ModelContext& app);
    /// Releases every node, detail, line record and bookmark of the game.
    ~SGridFrame();
    SGridFrame(const SGridFrame&) = delete;
    SGridFrame& operator=(const SGridFrame&) = delete;

    // Selection
    SGridFrame& SetSelected(int flag);
    bool IsSelected() const { return selected != 0; }

    // Deleting lines
    /// Frees the nodes from node to the end of its line with everything filed under them
    /// (composed position, texts, arrows, side lines, primary mark, stored slot, bookmarks).
    /// The node before keeps its next link; the caller cuts it. With removeRecords the line
    /// records of deleted side lines leave the line index and are deleted.
    void DeleteLine(NodeRef node, int removeRecords);
    /// Frees every side line hanging at node and clears its hasBranches bit.
    void DeleteBranches(NodeRef node, int removeRecords);
    /// Removes record's entry from the line index; true when found.
    bool RemoveLineRecord(const SBranchDetails* record);

    // Lines and promotion
    /// The record of the line that holds node (the one whose last node ends node's line), or
    /// null when the game has none.
    SBranchDetails* GetLineRecord(NodeRef node) const;
    /// Exchanges the side line of record with its junction's continuation; returns the record
    /// of the enclosing line, or null when there is nothing to exchange.
    SBranchDetails* PromoteOnce(SBranchDetails* record);
    /// Makes node's line part of the main line; true when anything was exchanged.
    bool PromoteLine(NodeRef node);

    // Bookmarks
    /// Whether node has a bookmark, with its number in *number (0 when not).
    bool FindBookmark(NodeRef node, int* number) const;
    /// Deletes every bookmark; returns how many there were.
    int RemoveAllBookmarks();
    /// Bookmarks node, replacing its old bookmark; number 0 means one above the highest. The list
    /// stays in descending number order.
    void SetBookmark(NodeRef node, int number);
    /// The bookmark label of node (empty for the root), with its full-move number.
    std::string GetMoveLabel(NodeRef node, int* moveNumber) const;
    /// Whether the line from start (with its side lines when includeBranches) holds an irregular
    /// move or a composed node, a composed root being skipped. Sets *bookmarks to 1 when the
    /// game (includeBranches) or its main line has a bookmark; never clears it.
    bool HasIrregularMoves(NodeRef start, int includeBranches, int* bookmarks) const;

    // Stored positions: slot i belongs to the digit key with code '0' + i.
    bool HasStoredPositions() const;
    bool ClearStoredPositions();
    /// Stores node (the current node when kNoNode) under key code '0'..'9'; false when it sits
    /// there already, or when the key code is not a digit.
    bool StorePosition(int keyCode, NodeRef node = kNoNode);
    /// The node stored under key code '0'..'9', or kNoNode (also for any other key code).
    NodeRef GetStoredPosition(int keyCode) const;
    /// The slot 0..9 that holds node, or -1.
    int FindStoredSlot(NodeRef node) const;
    /// Empties the slot that holds node.
    void ReleaseStoredSlot(NodeRef node);

    // Move rules
    /// Sets both king squares from board: the square of each colour's king, kNoKingSquare when
    /// the board has none.
    void FindKings(const Board& board);
    /// 1 when the king of colour, on the game's king square of that colour, is attacked.
    int IsKingInCheck(int colour, const Board& board) const;
    /// 1 when from-to is a valid move for the piece on from, played by colour at the current
    /// node (castling and en passant are decided by the line's history and by the rights of a
    /// composed position above). Whether the mover's king is left in check is not tested. A
    /// refused castling or en-passant capture writes its reason to *message; other refusals
    /// write nothing. An empty origin answers 1.
    int IsMoveValid(const Board& board, int colour, FileRow from, FileRow to,
                    std::string* message) const;
    /// 1 when the square's byte differs at some node from node back to the root (or back to a
    /// composed node that changed the position) from its byte after node.
    int HasSquareChanged(NodeRef node, int square) const;
    /// Plays from-to on board (promotion: the kind bit of the new piece, or 0), keeping the king
    /// squares. *kind becomes 1 castling (a king from e1/e8 to c or g of that rank), 2 en
    /// passant, 3 promotion, and is left alone otherwise; *captured 1 when a piece was taken.
    void MakeMove(Board& board, FileRow from, FileRow to, std::uint8_t promotion, int* kind,
                  int* captured);
    /// 1 when a piece of kind on square attacks the king of kingColour directly.
    int GivesDirectCheck(const Board& board, int kingColour, std::uint8_t kind,
                         FileRow square) const;
    /// 1 when square is pinned against the king of colour (see IsPinned).
    int IsPinnedToKing(const Board& board, int colour, FileRow square) const;
    /// 1 when, on board after from-to with a piece of kind, the king of kingColour is in check
    /// (direct or discovered) and the check cannot be met.
    int IsMateAfterMove(const Board& board, int kingColour, std::uint8_t kind, FileRow from,
                        FileRow to) const;
    /// The position record of the nearest composed node at or above node that has one, or null.
    const FENExtras* ComposedPositionAbove(NodeRef node) const;

    SMoveNode& Node(NodeRef ref) const { return app.pools.Node(ref); }

    ModelContext& app;
    std::uint32_t serial;
    NodeRef root = kNoNode;
    NodeRef link = kNoNode; // the node under which the next move is linked
    NodeRef current = kNoNode;
    NodeRef primary = kNoNode;
    SBranchDetails* currentLine = nullptr; // record of the line being extended
    SSGFDetails header;
    std::list<SBookmarkDetails> bookmarks; // descending bookmark number
    std::uint32_t textOffset = 0;          // where the game's text starts in the loaded file's text
    std::uint32_t textLength = 0;          // its length
    std::int32_t movetextOffset = 0;       // its movetext, from the start of its text
    std::uint8_t changeFlags = 0;
    std::uint8_t loaded = 1;     // 0: only scanned, moves still in the file text
    std::uint8_t flipped = 0;    // the board is shown from Black's side
    std::uint8_t blackKing = 4;  // e8
    std::uint8_t whiteKing = 60; // e1
    std::array<NodeRef, 10> storedSlots{};
    std::uint8_t selected = 0;
    RememberedBlock last77; // block of the last 77-byte node taken
    RememberedBlock last13; // block of the last 13-byte node taken

  private:
    void DeleteNodeDetails(NodeRef ref, SMoveNode& node, int removeRecords);
};

/// Links a new node under link (updated to the new node) and initialises it. With a board (the
/// position after the move) the node carries a snapshot when link is kNoNode, for a pass, for
/// a promotion, or when neither link nor its 49 nearest ancestors carry a snapshot or a composed
/// position. whiteMoved is left to the caller. Empties the branch-end list. kNoNode when no
/// slot can be had (the user is told; nothing is linked).
NodeRef list_insert(SGridFrame& game, NodeRef& link, const Board* board, int from, int to,
                    int moveKind, int rating, int assessment, int irregular, int newBranch,
                    int check, int capture);

/// The number of prev links from node up to the root (the root gives 0).
int GetNodeDepth(const ModelContext& app, NodeRef node);

/// 1-based position of game in the main window's collection (its length when the game is not
/// in it; 0 without a collection).
int GetGameNumber(const ModelContext& app, const SGridFrame& game);

} // namespace varnoth
