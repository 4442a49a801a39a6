// app/core/board_input.h: BoardInput, the main window's mouse and key input without the
// windows: moves entered on the board by two clicks, the pass and invalid-move commands, side
// lines brought forward from the move list, a junction's lines turned round, positions stored
// and recalled under digits, and the keys that drive the window's commands.
#pragma once

#include "app/core/board_keys.h"
#include "app/core/game_selection.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varnoth {

inline constexpr int kCmdPass = 1496;
inline constexpr int kCmdInvalidMove = 1498;
inline constexpr int kCmdNeighbouringBranch = 1410;

class BoardInput {
  public:
    /// dispatch runs a command of the window by its id when it is enabled (false when refused).
    BoardInput(GameSelection& shown, std::function<bool(int)> dispatch);

    /// One click of two-click move entry on view square. Without a picked square, a square
    /// holding a piece of the side to move is picked; the board is drawn again either way. A
    /// click on the picked square changes nothing. A click elsewhere enters the move (asking for
    /// the piece when a pawn reaches its last rank): on success the side to move and board,
    /// move list and information line follow; a refused move leaves its reason in the
    /// information line and the board drawn without the picked square. The comment windows show
    /// the current node after each move tried.
    void ClickSquare(FileRow square);
    /// Enters from-to (view squares, as the board shows them) at the current node as the board's
    /// second click does: interactively, asking for the piece when promotion is kAskPromotion,
    /// with the permission for an invalid move used up and the picked square dropped. A move
    /// made shows the side to move, the board and the new move list; a refused one the board,
    /// with the refusal in the information line. Either way the comment windows show the current
    /// node. True when the move was entered or followed.
    bool PlayMove(FileRow from, FileRow to, std::uint8_t promotion);
    /// The side to move passes (a move from a square to itself); the picked square is dropped.
    /// True when the pass was entered.
    bool Pass();
    /// Asks whether the next move may be an invalid one and allows it on "Yes"; the permission
    /// is withdrawn first in any case.
    void AskInvalidMove();
    /// Whether the next move entered in the current game may be an invalid one. The permission
    /// belongs to the game it was given in.
    bool InvalidMoveAllowed() const;
    /// Withdraws the permission for an invalid move (a composed position took the move's place).
    void WithdrawInvalidMove() { invalidMoveGame_.reset(); }
    /// Escape: drops the picked square, drawing the board again when there was one.
    void CancelClick();
    /// Drops the picked square without drawing.
    void ForgetClick();
    /// Whether a square is picked for the game's current node.
    bool HasPendingClick() const;
    /// The picked square for drawing: a square picked at another node or in another game than
    /// the current one is dropped first.
    std::optional<FileRow> PickedSquare();

    /// A move-list click on the first move of a side line: the line is brought forward, the
    /// collection marked changed and the move list built again. False when node starts no side
    /// line.
    bool BringForward(NodeRef node);
    /// BackSpace (backwards with Shift): the picked square is dropped and the lines of the
    /// junction above the current node turned round; its new continuation is shown. Nothing
    /// else happens without a junction above.
    void TurnBranches(bool backwards);
    /// Stores the current node under digit; the collection is marked changed and the move list
    /// drawn again when that changed anything.
    void StorePosition(int digit);
    /// Makes the line of the node stored under digit the main line and goes there; nothing when
    /// no node is stored there or it is the current node.
    void RecallPosition(int digit);

    /// Runs the action of a key (the keyboard menu excepted, which is the window's); true when
    /// the key has an action here.
    bool OnKey(BoardKeyAction action, int digit);

    GameSelection& Shown() { return shown_; }

  private:
    /// The first click of a two-click move: the view square picked at a node of a game.
    struct PickedClick {
        std::uint32_t serial = 0;
        NodeRef node = kNoNode;
        FileRow square{-1, -1};
    };

    SGridFrame* Game() const { return shown_.Collection().current; }

    GameSelection& shown_;
    std::function<bool(int)> dispatch_;
    std::optional<PickedClick> picked_;
    /// The serial number of the game whose next move may be an invalid one.
    std::optional<std::uint32_t> invalidMoveGame_;
};

/// The question of the invalid-move command for the side to move (1 Black, 2 White).
std::string InvalidMoveQuestion(int sideToMove);

} // namespace varnoth
