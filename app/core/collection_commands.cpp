// app/core/collection_commands.cpp: CollectionCommands: adding, deleting, reordering, the
// collection window's checks and requests, and the menu states.
#include "app/core/collection_commands.h"

#include "app/core/command_table.h"
#include "game/collection_order.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>

namespace varnoth {

namespace {

// DeleteGame and NewCollection compare the answer to this Yes/No question box against IDNO, so
// closing the box any other way counts as going on.
constexpr unsigned kQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr unsigned kNote = MB_OK | MB_ICONINFORMATION;

} // namespace

CollectionCommands::CollectionCommands(GameSelection& shown, CollectionServices services)
    : shown_(shown), services_(std::move(services)) {}

// Every command shows a game through here; keepScroll defaults to true and is passed as false only
// where the list under the view changed wholesale (a deletion, a new collection).
void CollectionCommands::Select(std::size_t index, bool keepScroll) {
    shown_.SelectGame(index, keepScroll);
}

// ---- Adding games -------------------------------------------------------------------------

void CollectionCommands::AddGame() {
    // Inserting at the current index puts the new game before the current one, which moves up by
    // one: with the current game at 3, the new game takes 3 and the old one 4, and Select(at)
    // shows the new game.
    const std::size_t at = Index();
    Games().Insert(at, std::make_unique<SGridFrame>(shown_.Model()));
    shown_.Document().modified = true;
    Select(at);
}

void CollectionCommands::AddFenGame() {
    if (!services_.askFen)
        return;
    // An unset dialog, a cancel and an empty string all add nothing.
    if (const std::optional<std::string> fen = services_.askFen(); fen && !fen->empty())
        AddFenGame(*fen);
}

void CollectionCommands::AddFenGame(const std::string& fen) {
    ModelContext& model = shown_.Model();
    const std::size_t at = Index();
    SGridFrame& game = Games().Insert(at, std::make_unique<SGridFrame>(model));
    std::string message;
    FENExtras* record = nullptr;
    std::uint8_t side = kWhite;
    int fatal = 0;
    // A FEN that reads with errors is reported with the text and the reader's message, but the
    // game stays in the collection either way.
    if (game.SetPositionFromFEN(fen, &message, &record, &side, &fatal) == 0)
        services_.ui.MessageBox(strformat("'%s'\r\n\r\n%s", fen.c_str(), message.c_str()),
                                "FrameWin::CmCollAddFEN()", MB_OK | MB_ICONEXCLAMATION);
    if (fatal != 0 || record == nullptr) {
        // Nothing could be read: the game still comes in as a composed position, that of the
        // empty board, so that whatever shows or walks it finds a position there.
        record = model.composed.Insert(game.root(), std::make_unique<FENExtras>());
        side = kWhite;
    }
    // The root records who moved last, so Black to move is stored as White having moved.
    SMoveNode& root = game.Node(game.root());
    root.setWhiteMoved(side == kBlack);
    if (record != nullptr) {
        root.setComposed(true);
        record->sideToMove = side;
        // The kings are looked up on the board just stored, whether it was read or is the empty
        // one.
        game.FindKings(record->board);
    }
    game.MarkChanged(kTreeChanged);
    shown_.Document().modified = true;
    Select(at);
}

void CollectionCommands::AddPgnGames() {
    if (!services_.askPgn)
        return;
    if (std::optional<PastedGames> games = services_.askPgn())
        AddPastedGames(std::move(*games));
}

void CollectionCommands::AddPastedGames(PastedGames games) {
    if (games.empty())
        return;
    // Games go after the current one; count is taken before the vector is moved away.
    const std::size_t after = Index() + 1;
    const int count = static_cast<int>(games.size());
    // Each game goes directly after the current one, so that they stand in reverse.
    std::reverse(games.begin(), games.end());
    // Reversed and inserted as one block: with games A, B, C and the current game at 2, they take
    // places 3, 4, 5 as C, B, A, and Select(after) shows C, the last of the text.
    Games().InsertAll(after, std::move(games));
    shown_.Document().modified = true;
    Select(after);
    services_.ui.MessageBox(
        count == 1 ? std::string("PGN data imported.\r\n\r\n1 game was loaded.")
                   : strformat("PGN data imported.\r\n\r\n%d games were loaded.", count),
        "FrameWin::CmCollAddPGN()", kNote);
}

void CollectionCommands::ImportFiles() {
    if (!services_.askImportFiles)
        return;
    const std::optional<std::vector<std::string>> paths = services_.askImportFiles();
    if (!paths)
        return;
    if (const std::optional<std::size_t> first = ImportFiles(*paths, Index()))
        Select(*first);
}

// ---- Deleting -----------------------------------------------------------------------------

void CollectionCommands::DeleteGame() {
    LoadedCollection& games = Games();
    // The last game is never deleted, so the collection keeps at least one game.
    if (games.size() <= 1)
        return;
    if (services_.ui.MessageBox("Warning.\nAbout to remove the current game from the "
                                "collection.\n\nDo you wish to continue?",
                                "CmCollDelete()", kQuestion) == IDNO)
        return;
    const std::size_t at = Index();
    // The game leaves the list but stays current, and alive, until another one is shown.
    std::unique_ptr<SGridFrame> removed = games.Remove(at);
    // The removed game stays current while Select runs, so whatever Select does with the game
    // shown before still finds it alive.
    games.current = removed.get();
    // The same index now holds the next game; when the last was removed it is clamped, so deleting
    // index 4 of 5 shows index 3.
    Select(std::min(at, games.size() - 1), false);
    // The game is destroyed only after another is shown, and the empty pools are freed only after
    // that, once its nodes are gone.
    removed.reset();
    shown_.Model().pools.FreeEmptyPools();
    shown_.Document().modified = true;
}

void CollectionCommands::RemoveMarkedGames() {
    LoadedCollection& games = Games();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (!games[i].IsSelected())
            kept.push_back(i);
    // No game was marked: nothing changes.
    if (kept.size() == games.size())
        return;
    SGridFrame* const shownGame = games.current;
    SGridFrame* current = shownGame;
    // A missing current game counts as removed as well.
    const bool currentRemoved = current == nullptr || current->IsSelected();
    if (currentRemoved) {
        // The next game kept after the current one, else the last game kept.
        const std::size_t at = Index();
        const auto next =
            std::find_if(kept.begin(), kept.end(), [at](std::size_t i) { return i > at; });
        // Indices here are from before the removal, but the pointer still names the same game
        // afterwards. With kept {0, 2, 5} and the current game at 3, game 5 is chosen; at 6,
        // kept.back() gives 5 as well.
        current = kept.empty() ? nullptr : &games[next != kept.end() ? *next : kept.back()];
    }
    // The marked games leave the list first, in one pass; they are deleted once another game is
    // shown, the shown game staying current (and alive) until then.
    std::vector<std::unique_ptr<SGridFrame>> removed = games.TakeSelected();
    if (current == nullptr)
        current = &games.Append(std::make_unique<SGridFrame>(shown_.Model()));
    games.current = shownGame;
    shown_.Document().modified = true;
    // GetGameNumber counts from 1, hence the minus one; the scroll is kept only when the current
    // game survived.
    Select(static_cast<std::size_t>(games.GetGameNumber(*current) - 1), !currentRemoved);
    removed.clear();
    shown_.Model().pools.FreeEmptyPools();
}

void CollectionCommands::NewCollection() {
    // This check only picks the wording; the question is asked either way.
    const bool unsaved = services_.hasUnsavedChanges && services_.hasUnsavedChanges();
    if (services_.ui.MessageBox(unsaved ? "Unsaved changes will be lost.\r\nDo you wish to create "
                                          "an empty collection?"
                                        : "Create an empty collection?",
                                "CmCollEmpty()", kQuestion) == IDNO)
        return;
    ModelContext& model = shown_.Model();
    // The old games' comment and branch-end lists are emptied before the games go.
    model.commentNodes.Clear();
    model.branchEnds.Clear();
    LoadedCollection& games = Games();
    // Every old game is marked and the new game comes in; the marked ones leave the list in one
    // pass and go once the new game is shown.
    SGridFrame* const shownGame = games.current;
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].SetSelected(1);
    // The new game goes in after the marking, so TakeSelected leaves it as the only game, at index
    // 0.
    games.Insert(Index() + 1, std::make_unique<SGridFrame>(model));
    std::vector<std::unique_ptr<SGridFrame>> old = games.TakeSelected();
    games.current = shownGame;
    // The file is forgotten before the new game is shown; the flags are cleared only after the old
    // games are gone, and the caption is updated last so that it shows both.
    shown_.Document().SetPath({});
    Select(0, false);
    old.clear();
    model.pools.FreeEmptyPools();
    shown_.Document().modified = false;
    shown_.Document().arrowsChanged = false;
    shown_.UpdateCaption();
}

// ---- Reordering ---------------------------------------------------------------------------

void CollectionCommands::Reorder() {
    if (!services_.askReorder)
        return;
    if (const std::optional<ReorderChoice> choice = services_.askReorder())
        ReorderGames(choice->key, choice->descending);
}

void CollectionCommands::ReorderGames(int key, bool descending) {
    constexpr const char* caption = "FrameWin::ReorderGames()";
    LoadedCollection& games = Games();
    bool any = false;
    // The scan stops at the first game with a non-empty key; only a key empty in every game
    // refuses the sort.
    for (std::size_t i = 0; i < games.size() && !any; ++i)
        any = !OrderKeyOf(games[i], key).empty();
    if (!any) {
        services_.ui.MessageBox("Unable to sort.  The chosen parameter ( " +
                                    std::string(OrderKeyWord(key)) +
                                    " ) is empty for all games of the collection.",
                                caption, kNote);
        return;
    }
    // The board is repainted after reordering, and the report counts every game, not only those
    // with the key.
    games.Reorder(OrderByKey(games, key, descending));
    shown_.Document().modified = true;
    shown_.UpdateCaption();
    shown_.Display().RepaintBoard();
    shown_.Display().ShowBoard();
    services_.ui.MessageBox(
        strformat("Completed.  Reordered %d games", static_cast<int>(games.size())) + ", by " +
            std::string(OrderKeyWord(key)) + (descending ? " ( in descending order )" : ""),
        caption, kNote);
}

// ---- The collection window ----------------------------------------------------------------

bool CollectionCommands::HasHeader(std::initializer_list<int> fields) const {
    // True at the first game with any of the fields non-empty; an empty collection, or an empty
    // field list, gives false.
    const LoadedCollection& games = Games();
    for (std::size_t i = 0; i < games.size(); ++i)
        for (const int field : fields)
            if (!games[i].header[static_cast<SSGFDetails::Field>(field)].empty())
                return true;
    return false;
}

void CollectionCommands::OpenWindow(int mode) {
    // Without a collection window this does nothing; Register keeps the commands that need it
    // disabled.
    if (services_.openCollectionWindow)
        services_.openCollectionWindow(mode);
}

void CollectionCommands::DisplayGames() {
    OpenWindow(kCollectionGames);
    shown_.Display().RepaintBoard();
    shown_.Display().ShowBoard();
}

void CollectionCommands::Openings() {
    if (!HasHeader({SSGFDetails::Opening})) {
        services_.ui.MessageBox(
            "No openings could be found for any of the games in the collection.",
            "FrameWin::CmOpenings()", kNote);
        return;
    }
    OpenWindow(kCollectionOpenings);
}

void CollectionCommands::Events() {
    if (!HasHeader({SSGFDetails::Event, SSGFDetails::Site, SSGFDetails::EventDate})) {
        services_.ui.MessageBox(
            "No event information could be found for any of the games in the collection.",
            "FrameWin::CmEvents()", kNote);
        return;
    }
    OpenWindow(kCollectionEvents);
}

void CollectionCommands::Players() {
    if (!HasHeader({SSGFDetails::White, SSGFDetails::Black})) {
        services_.ui.MessageBox("No players could be found", "FrameWin::CmPlayers()", kNote);
        return;
    }
    OpenWindow(kCollectionPlayers);
}

void CollectionCommands::OnCollImport(std::optional<std::size_t> index) {
    // Nothing happens for no index, an index past the end or no chooser.
    if (!index || *index >= Games().size() || !services_.askImportFiles)
        return;
    LoadedCollection& games = Games();
    // Every game is marked before the chooser is asked, so a cancel still leaves all of them
    // marked.
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].SetSelected(1);
    const std::optional<std::vector<std::string>> paths = services_.askImportFiles();
    if (!paths)
        return;
    // The view is redrawn only when the last recognised file brought games; unlike ImportFiles(),
    // no game is selected here.
    if (ImportFiles(*paths, *index)) {
        shown_.UpdateCaption();
        shown_.Display().RepaintBoard();
        shown_.Display().ShowBoard();
    }
}

void CollectionCommands::OnSelectGame(std::size_t index) {
    Select(index);
}

void CollectionCommands::Register(CommandTable& commands) {
    // These predicates are the menu states: Delete and Reorder need more than one game, and the
    // collection window's commands need the window to be set.
    const auto several = [this] { return Games().size() > 1; };
    const auto window = [this] { return static_cast<bool>(services_.openCollectionWindow); };
    commands.Add(kCmdAddGame, [this] { AddGame(); });
    commands.Add(kCmdAddFen, [this] { AddFenGame(); });
    commands.Add(kCmdAddPgn, [this] { AddPgnGames(); });
    commands.Add(kCmdImportFiles, [this] { ImportFiles(); });
    commands.Add(
        kCmdDeleteGame, [this] { DeleteGame(); }, several);
    commands.Add(kCmdNewCollection, [this] { NewCollection(); });
    commands.Add(
        kCmdReorder, [this] { Reorder(); }, several);
    // The statistics commands tell when there is nothing to show; with something to show they
    // need the window.
    commands.Add(
        kCmdDisplayGames, [this] { DisplayGames(); }, window);
    // A statistics command stays enabled without the window when its headers are missing, so it
    // can still give its "nothing found" note; with the headers present it needs the window.
    commands.Add(
        kCmdOpenings, [this] { Openings(); },
        [this, window] { return window() || !HasHeader({SSGFDetails::Opening}); });
    commands.Add(
        kCmdEvents, [this] { Events(); },
        [this, window] {
            return window() ||
                   !HasHeader({SSGFDetails::Event, SSGFDetails::Site, SSGFDetails::EventDate});
        });
    commands.Add(
        kCmdPlayers, [this] { Players(); },
        [this, window] {
            return window() || !HasHeader({SSGFDetails::White, SSGFDetails::Black});
        });
}

} // namespace varnoth
