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
#include "game/bookmark_store.h"
#include "game/game_header.h"
#include "game/model_context.h"
#include "game/move_node.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class ByteSink;
class SGridFrame;
class TextClipboard;

/// One line of play: its first node (the root for the main line, else the branch's first move)
/// and its last node. Made by SGridFrame::NewLineRecord, which files it in the line index under
/// its game's serial number; the line index owns it. A side line's record is also filed in the
/// branch index under its junction, which only refers to it.
struct SBranchDetails {
    NodeRef first = kNoNode;
    NodeRef last = kNoNode;

    /// Records made with new live in SlotPool::Lines() (game/slot_pool.h), in slots
    /// of their own size rather than a heap chunk each; any thread may make and delete them.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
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
    /// The game other (made with another context, read on another thread) as a game of app,
    /// whose pools and detail indexes have taken over other's nodes and details
    /// (NodePools::AdoptBlocks, DetailIndexBase::MoveEntriesTo, the line records filed under
    /// serial): every field is other's, with node names turned by newIds. other is left without
    /// nodes, details or bookmarks, ready to be destroyed with its context.
    SGridFrame(ModelContext& app, SGridFrame&& other, std::uint32_t serial,
               const std::vector<std::uint32_t>& newIds);
    /// Releases every node, detail, line record, bookmark and stored position of the game, as
    /// the destructor does, leaving it without a root until TakeMovesOf gives it one; the header,
    /// the extra tag pairs and its place in the text stay.
    void ReleaseMoves();
    /// Takes over the tree of other, a game read from this game's text with another context
    /// after ReleaseMoves, once that context's nodes and details have moved to this game's
    /// (NodePools::AdoptBlocks, DetailIndexBase::MoveEntriesTo, the line records filed under this
    /// game's serial): root, current and primary nodes, the line being extended, bookmarks and
    /// stored positions, movetext offset and king squares, with node names turned by newIds.
    /// Header, extra tag pairs, serial, place in the text, flags and selection stay this game's.
    /// other is left without nodes or bookmarks, ready to be destroyed with its context.
    void TakeMovesOf(SGridFrame&& other, const std::vector<std::uint32_t>& newIds);
    /// Releases every node, detail, line record and bookmark of the game.
    ~SGridFrame();
    SGridFrame(const SGridFrame&) = delete;
    SGridFrame& operator=(const SGridFrame&) = delete;

    /// Records made with new live in SlotPool::Games() (game/slot_pool.h), in slots of their own
    /// size rather than a heap chunk each; any thread may make and delete them.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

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
    /// A new line record of the game (first and last kNoNode), owned by the line index. Null
    /// only when a damaged index refuses it.
    SBranchDetails* NewLineRecord();
    /// Removes record from the line index, which deletes it; true when it was there. The caller
    /// removes any entry of the branch index that refers to it first.
    bool RemoveLineRecord(const SBranchDetails* record);

    // Lines and promotion
    /// The record of the line that holds node (the one whose last node ends node's line), or
    /// null when the game has none. Takes time in the length of node's line and the number of
    /// side lines at its junction, not in the number of the game's lines.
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
    /// passant (a pawn's one-step diagonal move to an empty square), 3 promotion, and is left
    /// alone otherwise; *captured 1 when a piece was taken. Both squares must be on the board;
    /// nothing else is written outside it, whatever the move.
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

    // FEN of a position, text diagrams, node texts
    static constexpr int kPreMoveText = 0; // text kinds: shown before the move (hasPreText)
    static constexpr int kCommentText = 1; // shown after it (hasComment)

    /// The full six-field FEN of the position after node; board is that position (as
    /// GetBoardAtNode gives it; it may be the context's scratch board). A node with a composed
    /// position writes the record's fields as stored. Otherwise side, castling, en passant and
    /// clocks come from the line's history: a castling right needs king and rook unmoved since
    /// the start or the last composition that changed the position, and the nearest composed
    /// position above must grant it. A pass neither counts in the half-move clock nor ends it.
    /// Empty for kNoNode. Reentrant: it writes nothing but its result.
    std::string GetFENAtNode(NodeRef node, const Board& board) const;
    /// The FEN of the current node into *fen (empty without a current node). show 0 only
    /// computes, on a board of its own, so a worker thread may call it while the tree is not
    /// being changed. show 1 (interface thread) also leaves the position in the context's
    /// scratch board, warns when CheckFEN rejects the FEN, and puts it on clipboard (when one is
    /// given), confirming only a copy that succeeded.
    void GetFEN(int show, std::string* fen, TextClipboard* clipboard = nullptr) const;
    /// Reads a FEN as the composed position of the current node. *record null files a new record
    /// under the current node (the composed index owns it); otherwise *record is overwritten.
    /// Returns 1 when the FEN is valid; 0 with the reason in *message otherwise. On a fatal
    /// fault (*fatal 1) nothing is created or changed; else *side gets the side to move, *record
    /// the filled record (an en-passant field that names no square kept as none) and the king
    /// squares follow its board. Neither makes the node nor sets its composed bit.
    int SetPositionFromFEN(std::string_view text, std::string* message, FENExtras** record,
                           std::uint8_t* side, int* fatal);
    /// Appends the text diagram of the position after node (computed into the context's scratch
    /// board), seen from the side the game shows; nothing for kNoNode. See WriteDiagram.
    void WriteNodeDiagram(NodeRef node, int style, int escapePrefix, int rtf,
                          std::string* out) const;
    /// Appends an eight-row diagram of board: style 0 in the first chess font's characters, 1-4
    /// in the characters the other fonts share, 5 as ASCII with the "PieceInitials" letters
    /// (escapePrefix then starts each line with "%  ", as PGN escape lines). rtf ends lines with
    /// "\par" instead of CR LF; reversed shows the board from Black's side.
    void WriteDiagram(const Board& board, int style, int escapePrefix, int rtf, int reversed,
                      std::string* out) const;
    /// Sets (replace 1) or appends to (replace 0, after an empty line) node's text of kind
    /// kPreMoveText or kCommentText; *text is trimmed of trailing white space in place. A text
    /// that ends up as white space only removes the node's text of that kind; an empty text
    /// appended leaves the old text alone. Empties the comment-node list. Nothing for kNoNode.
    void SetComment(int kind, int replace, NodeRef node, std::string* text);
    /// Adds an ECH comment value to node's text of kind: value is the text after the
    /// property's "[" up to the end of the available text; it is decoded up to the first "]"
    /// not escaped by a backslash (CR dropped, LF written as CR LF, escapes as EscapedByte in
    /// game/ech_tokens.h resolves them) and joined to an old text
    /// after an empty line (replace 0) or put in its place (replace 1). Nothing for an empty
    /// value or kNoNode. Empties the comment-node list.
    void SetCommentFromECH(int kind, int replace, NodeRef node, std::string_view value);
    /// Keeps movetext the PGN reader could not read as a comment of node under the heading
    /// "Varnoth: bad PGN -": the first limit characters of text (up to a NUL) on one line with
    /// single blanks, after any old comment and a line "--". text itself is never changed (it
    /// lies in the loaded file's text). Nothing for kNoNode, an empty text or a limit <= 0.
    /// Empties the comment-node list.
    void StoreBadPGNText(NodeRef node, std::string_view text, int limit);

    SMoveNode& Node(NodeRef ref) const { return app.pools.Node(ref); }

    // The tree's ends, the user's place in it, and its changes
    /// The first node of the main line, which holds the start position; kNoNode only between
    /// ReleaseMoves and TakeMovesOf.
    NodeRef root() const { return root_; }
    /// The node the user is on: the position shown is the one after it.
    NodeRef current() const { return current_; }
    /// Puts the user on node. Not a change of the game: the revision stays.
    void SetCurrent(NodeRef node) { current_ = node; }
    /// The node under which the next move is linked (list_insert), the end of currentLine() as
    /// far as it has been entered; kNoNode while a new side line waits for its first move.
    NodeRef link() const { return link_; }
    /// The record of the line being extended, whose last node a move entered becomes; null
    /// when the game has none (its line was deleted).
    SBranchDetails* currentLine() const { return currentLine_; }
    /// Sets the node under which the next move is linked. Not a change of the game by itself:
    /// the revision stays; linking a node or exchanging lines marks the change.
    void SetLink(NodeRef node) { link_ = node; }
    /// Sets the record of the line being extended, as SetLink.
    void SetCurrentLine(SBranchDetails* line) { currentLine_ = line; }
    /// The primary node (written with the game's text as its final position), or kNoNode.
    NodeRef primary() const { return primary_; }
    /// Marks node (kNoNode: none) as the primary one: a change of the game, which bumps the
    /// revision and raises no flag (the command that marks it raises kTreeChanged; a reader's
    /// flags are set when the game has been read).
    void SetPrimary(NodeRef node) {
        primary_ = node;
        MarkChanged(0);
    }
    /// The change flags: kTextCurrent, kTreeChanged, kHeaderChanged.
    std::uint8_t changeFlags() const { return changeFlags_; }
    /// Replaces the change flags with what reading or importing the game found. Not a change of
    /// the game: the revision stays, so that recording whether its text is current (after a
    /// read, or a save that clears kTreeChanged) does not look like an edit. An edit raises its
    /// flag through MarkChanged.
    void SetChangeFlags(std::uint8_t flags) { changeFlags_ = flags; }
    /// Records a change of the game: raises flags (kTreeChanged, kHeaderChanged, or 0 for a
    /// change they do not track, such as a node's text) and bumps the revision. Every operation
    /// here that changes the game calls it; so must any other code that changes a game.
    void MarkChanged(std::uint8_t flags) {
        changeFlags_ |= flags;
        ++revision_;
    }
    /// How many changes the game has had (nodes taken or freed, lines exchanged, texts,
    /// bookmarks, stored positions, compositions, the primary mark, header), counted from its
    /// making: what the game's text would hold. Moving about the tree (the current node, the
    /// link node and the line being extended) and setting the change flags leave it alone, so
    /// that a position shown is named by the game's serial, its revision and the node.
    std::uint64_t revision() const { return revision_; }

    // The members are ordered so that none is padded: a collection holds one record per game.
    ModelContext& app;
    std::uint32_t serial;

  private:
    // The tree fields: read through the accessors above and changed only through the
    // operations there, which mark the revision as they document.
    NodeRef root_ = kNoNode;
    NodeRef link_ = kNoNode;
    NodeRef current_ = kNoNode;
    NodeRef primary_ = kNoNode;
    std::uint8_t changeFlags_ = 0;

  public:
    std::uint8_t blackKing = 4;   // e8
    std::uint8_t whiteKing = 60;  // e1
    std::uint8_t loaded : 1 = 1;  // 0: only scanned, moves still in the file text
    std::uint8_t flipped : 1 = 0; // the board is shown from Black's side
    std::uint8_t selected : 1 = 0;
    SSGFDetails header;
    // Descending bookmark number; the same storage holds the extra tag pairs and the stored
    // positions, which few games have either.
    BookmarkList bookmarks;
    std::uint32_t textOffset = 0;    // where the game's text starts in the loaded file's text
    std::uint32_t textLength = 0;    // its length
    std::int32_t movetextOffset = 0; // its movetext, from the start of its text
    std::uint32_t listNumber = 0;    // 1-based place in the collection that holds it (0: none),
                                     // kept by that collection
    RememberedBlock last77;          // block of the last 77-byte node taken
    RememberedBlock last13;          // block of the last 13-byte node taken

    /// Tag pairs of the game's text that the header does not keep, written back by the PGN
    /// writer so that no save or conversion loses them: "[Name \"value\"]" pairs joined by
    /// CR LF, as CollectExtraTags (game/pgn_writer.h) gives them; empty when there are none.
    std::string_view ExtraTags() const { return bookmarks.ExtraTags(); }
    void SetExtraTags(std::string tags) { bookmarks.SetExtraTags(std::move(tags)); }

  private:
    SBranchDetails* currentLine_ = nullptr;
    std::uint64_t revision_ = 0;

    /// Takes other's root, link, current and primary nodes, the line being extended and the
    /// bookmarks' storage (bookmarks, stored positions, extra tag pairs), with node names turned
    /// by newIds; other is left without them.
    void TakeNodesOf(SGridFrame& other, const std::vector<std::uint32_t>& newIds);
    void DeleteNodeDetails(NodeRef ref, SMoveNode& node);
    // Takes node's side lines off it and returns their first nodes; with doomed, their records
    // are added to it for the caller to remove.
    std::vector<NodeRef> DetachBranches(NodeRef junction, std::vector<SBranchDetails*>* doomed);
    void DeleteLines(std::vector<NodeRef> firsts, int removeRecords);
};

// A collection holds one record per game.
static_assert(sizeof(void*) != 8 || sizeof(SGridFrame) <= 96, "a game record fits 96 bytes");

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

} // namespace varnoth
