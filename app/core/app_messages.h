// app/core/app_messages.h: the program's own window messages between its windows and worker
// threads, and the kinds of data a worker hands over as a copy.
#pragma once

#include <cstdint>
#include <string>

namespace varnoth {

/// The private messages, by value.
enum class AppMessage : int {
    CollectionChanged = 0x8022, ///< statistics list: event details or a name edited
    CollImport = 0x8023,        ///< statistics list: import files after a game
    ExportSelected = 0x8026,    ///< statistics list: save or export the selected games
    SelectGame = 0x8028,        ///< statistics list: a game chosen
    RemoveMarked = 0x8029,      ///< statistics list: remove the marked games
    BookmarkFocus = 0x802E,     ///< bookmark list: the focused row changed (posted)
    EngineNewState = 0x802F,    ///< engine thread: a new position was sent to the engine
    UciTimeout = 0x8030,        ///< engine thread: no "uciok" in time
    ReadyTimeout = 0x8031,      ///< engine thread: no "readyok" in time
    EngineNoProcess = 0x8032,   ///< engine start: the process could not be created
    EngineBadProcess = 0x8033,  ///< engine start: the process ended at once
    BestTimeout = 0x8034,       ///< engine thread: no "bestmove" after "stop"
    AddSequence = 0x803A,       ///< engine window: enter a line's first move
    ExplorerDoMove = 0x803C,    ///< Explorer list: play a continuation
    ChildClosed = 0x803D,       ///< preview window: going away (posted)
};

/// The kinds of data copied from a worker thread to a window.
enum class CopyDataKind : int {
    InfoLine = 0,      ///< one "info" line of the engine
    EngineName = 1,    ///< the engine's name
    UnreadableFen = 2, ///< FEN of a position the engine could not read
    MateFen = 3,       ///< FEN of a position where the side to move is checkmated
    StalemateFen = 4,  ///< FEN of a position where the side to move is stalemated
    ExplorerBoard = 5, ///< the board at the current node and the node (Explorer watcher)
};

/// A copy of a worker's data as it reaches the window: the receiver owns it outright.
struct CopyData {
    CopyDataKind kind = CopyDataKind::InfoLine;
    std::uint32_t node = 0;   ///< the node the data belongs to (its handle)
    std::uint32_t serial = 0; ///< the serial number of the node's game
    std::string bytes;        ///< the data itself
};

/// What the engine analysis window hands the main window with AddSequence (0x803A): the second
/// parameter points to it and the first is 0. It is sent, not posted, so the pointer lives until
/// the main window has handled it. The line was computed for the position named by serial, node
/// and fen; the main window enters the line's first move only while its current game and node
/// still show that position, since a node's handle may come to name another move once its slot
/// is reused.
struct EngineLineChoice {
    std::uint32_t serial = 0; ///< the analysed game's serial number
    std::uint32_t node = 0;   ///< the analysed node's handle (0: none)
    std::string fen;          ///< the analysed position: SGridFrame::GetFENAtNode of that node
    std::string uciMoves;     ///< the line as UCI moves, one blank between ("e2e4 e7e5 g1f3")
    std::string depth;        ///< the row's depth text
    std::string score;        ///< the row's score text, from White's side ("35", "Mate -2")
    std::string san;          ///< the row's moves in short algebraic notation
};

} // namespace varnoth
