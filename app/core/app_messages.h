// app/core/app_messages.h: the program's own messages between its windows, and the line an
// analysis window hands the main window.
#pragma once

#include "dialogs/core/statistics_messages.h"

#include <cstdint>
#include <string>

namespace varnoth {

/// The private messages, by value. The collection windows' messages keep their own values.
enum class AppMessage : int {
    CollectionChanged = static_cast<int>(StatisticsMessage::CollectionChanged),
    CollImport = static_cast<int>(StatisticsMessage::CollImport),
    ExportSelected = static_cast<int>(StatisticsMessage::ExportSelected),
    SelectGame = static_cast<int>(StatisticsMessage::SelectGame),
    RemoveMarked = static_cast<int>(StatisticsMessage::RemoveMarked),
    AddSequence = 0x803A,    ///< engine window: enter a line's first move
    ExplorerDoMove = 0x803C, ///< Explorer list: play a continuation
    ChildClosed = 0x803D,    ///< preview window: going away (posted)
};

/// A collection window's message as the main window receives it.
constexpr AppMessage ToAppMessage(StatisticsMessage message) {
    return static_cast<AppMessage>(message);
}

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
