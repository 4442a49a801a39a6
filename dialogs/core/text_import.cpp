// dialogs/core/text_import.cpp: pasted PGN text read game by game, as the dialog's Accept does.
#include "dialogs/core/text_import.h"

#include "game/pgn_reader.h"
#include "game/tree_walks.h"

namespace varnoth {

std::string_view ImportCaption(int mode) {
    // Any mode other than kImportFen gets the PGN caption.
    return mode == kImportFen ? " FEN Import" : " PGN Import";
}

ImportedGames ReadPgnImport(ModelContext& app, std::string text, bool fixNestedBraces,
                            bool& errorsSeen) {
    // text is taken by value, so the brace fix edits only this copy.
    if (fixNestedBraces) {
        FixNestedBraces(text);
    }
    app.readErrors.RemoveAll();
    ImportedGames games;
    PgnReaderSession session;
    // cursor, gameCount, errors and session are handed to every reader call, so the reader's place
    // in the text and its counts carry over from game to game.
    std::size_t cursor = 0;
    int gameCount = 0;
    int errors = 0;
    std::int16_t changed = 0;
    while (cursor < text.size()) {
        Board board = app.startBoard;
        auto game = std::make_unique<SGridFrame>(app);
        // A zero result stops reading and drops the game just made. Empty text never enters the
        // loop and yields no games, with errorsSeen false.
        if (Do_FilePGN(*game, board, kPgnFullRead, &changed, "", text, &cursor, &gameCount, &errors,
                       session) == 0) {
            break;
        }
        games.push_back(std::move(game));
    }
    errorsSeen = errors != 0;
    return games;
}

bool AcceptPgnImport(ModelContext& app, const std::string& text, bool fixNestedBraces,
                     ImportedGames& games) {
    games.clear();
    bool errorsSeen = false;
    games = ReadPgnImport(app, text, fixNestedBraces, errorsSeen);
    if (!errorsSeen) {
        return true;
    }
    // The error list is offered only when it holds entries, yet the question is asked whenever the
    // error count was nonzero.
    if (!app.readErrors.IsEmpty()) {
        app.readErrors.Display(app.ui, app.settings.tempDirectory, "Varnoth",
                               app.settings.fileViewer);
    }
    if (app.ui.MessageBox(kImportErrorQuestion, "OnOK()", MB_OKCANCEL) != IDOK) {
        games.clear();
        return false;
    }
    return true;
}

} // namespace varnoth
