// app/core/bookmark_commands.cpp: BookmarkCommands.
#include "app/core/bookmark_commands.h"

#include "app/core/command_table.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <memory>
#include <vector>

namespace varnoth {

namespace {

constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION;

// A move that was played: every node but the root, a composed position and a pass (which keep
// no squares of a move, so they must never match square a8 or the king's square).
bool IsPlayedMove(const SMoveNode& node) {
    // The root has no previous node. A pass is recognised by its from-square equalling its
    // to-square.
    return node.prev() != kNoNode && !node.composed() && node.fromSquare() != node.toSquare();
}

} // namespace

std::string SquareName(FileRow square) {
    // Rows count from the top, so row 0 is rank 8. For example, file 4 at row 4 gives "e4".
    return strformat("%c%d", 'a' + square.file, 8 - square.row);
}

FileRow BoardSquare(FileRow drawn, bool reversed) {
    // On a reversed board both coordinates are mirrored: drawn (0, 0), the top-left square,
    // becomes board (7, 7), which SquareName gives as "h1".
    return reversed ? FileRow{7 - drawn.file, 7 - drawn.row} : drawn;
}

BookmarkCommands::BookmarkCommands(GameSelection& shown, BookmarkServices services)
    : shown_(shown), services_(std::move(services)) {}

bool BookmarkCommands::Reversed() const {
    const SGridFrame* game = Game();
    return game != nullptr && game->flipped != 0;
}

void BookmarkCommands::ShowChangedTree() {
    // The move pane is rebuilt before it is repainted and shown, so the repaint draws the new
    // tree.
    GameDisplay& display = shown_.Display();
    display.RefreshMovePane();
    display.RepaintMovePane();
    display.ShowMovePane();
}

// ---- Bookmarks ---------------------------------------------------------------------------

void BookmarkCommands::ToggleBookmark() {
    SGridFrame* game = Game();
    // Without a current node there is nothing to mark, so the command does nothing.
    if (game == nullptr || game->current() == kNoNode)
        return;
    // The number FindBookmark writes is not used here; the call serves only to test whether a
    // bookmark exists.
    int number = 0;
    if (game->FindBookmark(game->current(), &number))
        RemoveBookmark(game->current());
    else
        AddBookmark(game->current(), true, 0);
}

void BookmarkCommands::AddBookmark(NodeRef node, bool redraw, int number) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    game->SetBookmark(node, number);
    // This sets only the document's modified flag; the move pane is redrawn only when redraw is
    // asked for.
    shown_.Document().modified = true;
    if (redraw)
        ShowChangedTree();
}

void BookmarkCommands::RemoveBookmark(NodeRef node) {
    SGridFrame* game = Game();
    if (game == nullptr || game->bookmarks.empty())
        return;
    const std::size_t before = game->bookmarks.size();
    // Every entry for node is removed, not just the first one.
    game->bookmarks.remove_if([node](const SBookmarkDetails& b) { return b.node == node; });
    // When nothing was removed, the game is not marked changed and nothing is redrawn.
    if (game->bookmarks.size() == before)
        return;
    game->MarkChanged(kTreeChanged);
    shown_.Document().modified = true;
    ShowChangedTree();
}

void BookmarkCommands::RelabelBookmarks() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    // This only rewrites labels and move numbers; it neither marks the game modified nor redraws
    // the pane.
    for (SBookmarkDetails& bookmark : game->bookmarks)
        bookmark.label = game->GetMoveLabel(bookmark.node, &bookmark.moveNumber);
}

void BookmarkCommands::DeleteAllBookmarks() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    UiServices& ui = services_.ui;
    if (game->bookmarks.empty()) {
        ui.MessageBox("No bookmarks were found in the current game", "CmBMDeleteAll()",
                      kInformation);
        return;
    }
    // Any answer other than Yes, including closing the box, leaves the bookmarks alone.
    if (ui.MessageBox("Warning.\nAbout to delete all bookmarks from the current game.\n\n"
                      "Do you wish to continue?",
                      "CmBMDeleteAll()", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int count = game->RemoveAllBookmarks();
    shown_.Document().modified = true;
    ShowChangedTree();
    // The suffix gives "1 bookmark deleted" or "3 bookmarks deleted".
    ui.MessageBox(strformat("%d bookmark%sdeleted", count, count == 1 ? " " : "s "),
                  "RemoveBookmarks()", kInformation);
}

void BookmarkCommands::DisplayBookmarks() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    if (game->bookmarks.empty()) {
        services_.ui.MessageBox("There are no bookmarks in the game tree", "CmBMDisplay()",
                                kInformation);
        return;
    }
    // Without a dialog callback the command stops quietly, after the empty-game message has had
    // its chance.
    if (!services_.showBookmarks)
        return;
    // The dialog may delete bookmarks, so the count is taken before it runs and compared
    // afterwards to detect a change.
    const std::size_t before = game->bookmarks.size();
    const BookmarkChoice choice = services_.showBookmarks(*game);
    const bool countChanged = game->bookmarks.size() != before;
    if (countChanged) {
        game->MarkChanged(kTreeChanged);
        shown_.Document().modified = true;
    }
    // Choosing the node that is already current neither promotes nor moves. The else branch still
    // redraws if bookmarks were deleted.
    if (choice.accepted && choice.node != kNoNode && choice.node != game->current()) {
        const bool exchanged = game->PromoteLine(choice.node);
        if (exchanged) {
            // The lines' order is part of the game as saved.
            game->MarkChanged(kTreeChanged);
            shown_.Document().modified = true;
        }
        // Only a rebuild is asked for here; going to the node follows in every accepted case.
        if (exchanged || countChanged)
            shown_.Display().RefreshMovePane();
        shown_.GoToNode(choice.node, false);
    } else if (countChanged) {
        ShowChangedTree();
    }
}

int BookmarkCommands::BookmarkMovesTo(FileRow drawn) {
    return BookmarkMoves(drawn, true);
}

int BookmarkCommands::BookmarkMovesFrom(FileRow drawn) {
    return BookmarkMoves(drawn, false);
}

int BookmarkCommands::BookmarkMoves(FileRow drawn, bool to) {
    SGridFrame* game = Game();
    if (game == nullptr || !OnBoard(drawn.file, drawn.row))
        return 0;
    // The drawn square is mapped through the reversal before it becomes an index, so the test
    // always uses board squares.
    const FileRow square = BoardSquare(drawn, Reversed());
    const int index = SquareIndex(square.file, square.row);
    int added = 0;
    // Every line of this game, found by its serial, is walked node by node through next().
    for (const SBranchDetails* line : game->app.lines.FindAll(game->serial)) {
        for (NodeRef at = line->first; at != kNoNode; at = game->Node(at).next()) {
            const SMoveNode& node = game->Node(at);
            int number = 0;
            // Nodes that already carry a bookmark are skipped, so running the command twice adds
            // nothing the second time.
            if (IsPlayedMove(node) && (to ? node.toSquare() : node.fromSquare()) == index &&
                !game->FindBookmark(at, &number)) {
                // Redraw is off here so that the pane is rebuilt once, after the whole walk,
                // rather than once per bookmark.
                AddBookmark(at, false, 0);
                ++added;
            }
        }
    }
    if (added > 0) {
        shown_.Document().modified = true;
        ShowChangedTree();
    }
    const std::string name = SquareName(square);
    const char* caption = to ? "CmBMPlayedTo()" : "CmBMPlayedFrom()";
    // The message covers three cases: none found, exactly one added, and more than one.
    if (added == 0)
        services_.ui.MessageBox(strformat(to ? "No moves have been played to square %s"
                                             : "No moves have been played from square %s",
                                          name.c_str()),
                                caption, kInformation);
    else if (added == 1)
        services_.ui.MessageBox("1 bookmark has been added", caption, kInformation);
    else
        services_.ui.MessageBox(strformat("%d bookmarks have been added", added), caption,
                                kInformation);
    return added;
}

// ---- Arrows ------------------------------------------------------------------------------

void BookmarkCommands::ArrowFromTo(FileRow press, FileRow release) {
    // Both squares must be on the board and must differ; a press and release on the same square
    // draws no arrow.
    if (!OnBoard(press.file, press.row) || !OnBoard(release.file, release.row) ||
        (press.file == release.file && press.row == release.row))
        return;
    const SGridFrame* game = Game();
    if (game == nullptr || game->current() == kNoNode)
        return;
    const bool reversed = Reversed();
    // Each drawn square is mapped to its board square before it is named. For example, drawn (4,
    // 6) to (4, 4) on a normal board gives "e2e4".
    const std::string arrow =
        SquareName(BoardSquare(press, reversed)) + SquareName(BoardSquare(release, reversed));
    Arrow(game->current(), arrow, true);
}

void BookmarkCommands::ArrowsChanged(SGridFrame& game) {
    // Arrows are part of an ECH file; a PGN file holds them only among the program's codes,
    // so drawing one there does not by itself ask for a save.
    game.MarkChanged(shown_.Collection().format == kFormatEch ? kTreeChanged : 0);
    shown_.Document().arrowsChanged = true;
    GameDisplay& display = shown_.Display();
    display.RepaintBoard();
    display.ShowBoard();
}

void BookmarkCommands::Arrow(NodeRef node, std::string_view arrow, bool reportDuplicate) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    ModelContext& app = game->app;
    // A file may have given the node several arrow entries: they become one text, the oldest
    // first, so that the node's arrows are all drawn, tested for duplicates and written.
    std::vector<std::string*> entries = app.arrows.FindAll(node);
    std::string text;
    // The entries are walked in reverse and empty ones are skipped. Two entries "e2e4" and "g1f3"
    // become "e2e4:g1f3".
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->empty())
            continue;
        text += (text.empty() ? "" : ":") + **it;
    }
    // The duplicate test is a substring search in the joined text.
    if (!text.empty() && text.find(arrow) != std::string::npos) {
        if (reportDuplicate)
            services_.ui.MessageBox(
                strformat("Arrow '%s' already exists", std::string(arrow).c_str()), "CmArrow()",
                kInformation);
        return;
    }
    text += (text.empty() ? "" : ":") + std::string(arrow);
    // The new text is filed before the old entries go, so that a refused entry loses nothing.
    if (app.arrows.Insert(node, std::make_unique<std::string>(text)) == nullptr)
        return;
    // The old entries were collected before the insert, so only they are erased and the new joined
    // entry stays.
    for (const std::string* old : entries)
        app.arrows.Erase(node, old);
    game->Node(node).setHasArrows(true);
    ArrowsChanged(*game);
}

void BookmarkCommands::DeleteArrows(NodeRef node) {
    SGridFrame* game = Game();
    // When EraseAll reports nothing erased, the has-arrows flag, the change marks and the board
    // are all left as they were.
    if (game == nullptr || node == kNoNode || game->app.arrows.EraseAll(node) == 0)
        return;
    game->Node(node).setHasArrows(false);
    ArrowsChanged(*game);
}

// ---- Commands ----------------------------------------------------------------------------

void BookmarkCommands::Register(CommandTable& commands) {
    // This test gates only Display and Delete All. Toggle is always enabled, and its label is
    // chosen each time.
    const auto hasBookmarks = [this] {
        const SGridFrame* game = Game();
        return game != nullptr && !game->bookmarks.empty();
    };
    commands.Add(kCmdToggleBookmark, [this] { ToggleBookmark(); });
    commands.SetLabel(kCmdToggleBookmark, [this] {
        const SGridFrame* game = Game();
        int number = 0;
        // With no game the label falls back to Set Bookmark.
        return std::string(game != nullptr && game->FindBookmark(game->current(), &number)
                               ? kRemoveBookmarkLabel
                               : kSetBookmarkLabel);
    });
    commands.Add(
        kCmdDisplayBookmarks, [this] { DisplayBookmarks(); }, hasBookmarks);
    commands.Add(
        kCmdDeleteAllBookmarks, [this] { DeleteAllBookmarks(); }, hasBookmarks);
    // The square commands act on press_ and release_, as last stored by SetSquares when the square
    // menu opened.
    commands.Add(kCmdBookmarkPlayedTo, [this] { BookmarkMovesTo(press_); });
    commands.Add(kCmdBookmarkPlayedFrom, [this] { BookmarkMovesFrom(press_); });
    commands.Add(kCmdArrowBetween, [this] { ArrowFromTo(press_, release_); });
    commands.Add(kCmdDeleteArrows, [this] {
        // The arrows of the current node are deleted; a game with no current node passes kNoNode,
        // which DeleteArrows ignores.
        if (const SGridFrame* game = Game())
            DeleteArrows(game->current());
    });
}

} // namespace varnoth
