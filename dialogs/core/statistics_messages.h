// dialogs/core/statistics_messages.h: the messages a collection window sends the main window that
// owns the collection, by value; the main window receives them among its own private messages.
#pragma once

namespace varnoth {

/// What a collection window asks of the main window through StatisticsHost::SendMessage.
enum class StatisticsMessage : int {
    CollectionChanged = 0x8022, ///< event details or a name edited
    CollImport = 0x8023,        ///< import files after a game
    ExportSelected = 0x8026,    ///< save or export the selected games
    SelectGame = 0x8028,        ///< a game chosen
    RemoveMarked = 0x8029,      ///< remove the marked games
};

} // namespace varnoth
