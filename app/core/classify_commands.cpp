// app/core/classify_commands.cpp: ClassifyCommands.
#include "app/core/classify_commands.h"

#include "app/core/command_table.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/node_positions.h"
#include "game/opening_classify.h"
#include "game/opening_lookup.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_writer.h"
#include "game/scanned_games_read.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <optional>
#include <utility>

namespace varnoth {

namespace {

constexpr const char* kAllCaption = "FrameWin::CmFetchAllECO()";

HeaderFields FieldsOf(const SSGFDetails& header) {
    HeaderFields fields;
    // Copies every field, in Field order, into strings the result owns.
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        fields[f] = std::string(header[static_cast<SSGFDetails::Field>(f)]);
    return fields;
}

/// The tag pairs of game's text in the kept text that the header does not keep; those the
/// reader kept when the game has no text there.
std::string ExtraTagsOf(const LoadedCollection& games, const SGridFrame& game) {
    if (!games.keptText.empty() && game.textLength != 0) {
        FileBytes scratch;
        const std::string_view text = games.keptText.Text(scratch);
        // Offset is checked first so that size minus offset cannot wrap. With no kept text, no
        // length or a range past the text, the tags kept by the reader are returned instead.
        if (game.textOffset <= text.size() && game.textLength <= text.size() - game.textOffset)
            return CollectExtraTags(text.substr(game.textOffset, game.textLength));
    }
    return std::string(game.ExtraTags());
}

// Tells the user what classifying game came to (number: its place in the collection, 0 for
// none); a game without moves is passed over silently.
void TellOpening(UiServices& ui, const OpeningFetch& fetched, const SGridFrame& game, int number) {
    const std::string text = OpeningFetchMessage(fetched, game, number);
    if (!text.empty())
        ui.MessageBox(text, kOpeningFetchCaption, MB_OK | MB_TASKMODAL);
}

} // namespace

std::string ClassifyAllReport(int fetched, int unchanged) {
    const char* word = unchanged == 1 ? "game" : "games";
    // The noun follows unchanged only. Example: fetched 0 and unchanged 1 give "Unchanged ECO
    // classifications.  1 game".
    if (fetched == 1)
        return strformat("ECO classification for one game was fetched\r\n\r\nUnchanged: %d %s",
                         unchanged, word);
    if (fetched > 1)
        return strformat("ECO classifications for %d games were fetched\r\n\r\nUnchanged: %d %s",
                         fetched, unchanged, word);
    return strformat("Unchanged ECO classifications.  %d %s", unchanged, word);
}

std::string LoadAllQuestion(int n) {
    std::string text = strformat("%d games in the collection have not yet been loaded from the "
                                 "rollback segment.  All will need to be loaded so that ECO "
                                 "classifications can be obtained.\r\n\r\nLoad all %d games?",
                                 n, n);
    // Above 10000 games, a note about the wait is appended.
    if (n > 10000)
        text += "\r\n\r\n( This may take some time. )";
    return text;
}

ClassifyCommands::ClassifyCommands(GameSelection& shown, ClassifyServices services)
    : shown_(shown), services_(std::move(services)) {}

void ClassifyCommands::ClassifyCurrent() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const std::optional<OpeningFetch> fetched = LoadECOAndFetch(*game);
    // Without an outcome there is no message and the document stays unmodified.
    if (!fetched)
        return;
    TellOpening(services_.ui, *fetched, *game, 0);
    if (fetched->changed)
        shown_.Document().modified = true;
}

void ClassifyCommands::ClassifyAll() {
    LoadedCollection& games = shown_.Collection();
    ModelContext& model = shown_.Model();
    int scanned = 0;
    // Counts the games with loaded 0, which must be read before they can be classified.
    for (std::size_t i = 0; i < games.size(); ++i)
        scanned += games[i].loaded == 0 ? 1 : 0;
    // The question comes only when such games exist, and Cancel leaves before anything is read or
    // changed.
    if (scanned > 0 && services_.ui.MessageBox(LoadAllQuestion(scanned), kAllCaption,
                                               MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
        return;

    // Cleared so the error list shown afterwards holds only this run's errors.
    model.readErrors.RemoveAll();
    // The table comes first, so that each game only scanned is classified while its moves are
    // read; it stays scanned, and a collection many times larger than its file is never held.
    OpeningLookup* openings = model.openings;
    // The table is built only when not yet built. When it is not ready, the games are still read,
    // errors are shown and the board is restored, but nothing is classified and no report follows.
    const bool ready = openings != nullptr && (openings->IsBuilt() || openings->Build());
    const bool single = games.size() <= 1;
    int fetched = 0;
    std::optional<OpeningFetch> scannedOutcome; // of the one game of a collection of one
    // Each read copy is classified and its outcome given to the collection's game. In a collection
    // of one, the outcome is kept for the message of the second pass.
    VisitScannedGames(games, [&](SGridFrame& game, SGridFrame& read) {
        if (!ready)
            return;
        OpeningFetch outcome = ClassifyMainLine(read);
        TakeOpening(outcome, game);
        fetched += outcome.changed ? 1 : 0;
        if (single)
            scannedOutcome = std::move(outcome);
    });
    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(model.ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    // Reading the games used the model's work boards: the shown position is taken again.
    if (const SGridFrame* current = games.current)
        GetBoardAtNode(model, current->current(), shown_.Document().board);
    if (!ready)
        return;

    for (std::size_t i = 0; i < games.size(); ++i) {
        OpeningFetch outcome;
        // Loaded games are classified here and counted. Unloaded ones were already counted in the
        // first pass, so only a lone game reuses its saved outcome for the message.
        if (games[i].loaded != 0) {
            outcome = FetchECO(games[i]);
            fetched += outcome.changed ? 1 : 0;
        } else if (single && scannedOutcome) {
            outcome = *scannedOutcome;
        } else {
            continue; // classified as its moves were read
        }
        if (single)
            TellOpening(services_.ui, outcome, games[i], static_cast<int>(i + 1));
    }
    if (fetched > 0)
        shown_.Document().modified = true;
    // Unchanged is the game count less the fetched ones. Example: 5 games with 2 fetched report
    // "ECO classifications for 2 games were fetched" and "Unchanged: 3 games".
    services_.ui.MessageBox(ClassifyAllReport(fetched, static_cast<int>(games.size()) - fetched),
                            kAllCaption, MB_OK | MB_ICONINFORMATION);
}

void ClassifyCommands::SetEvent() {
    // Without an event dialog the command does nothing.
    if (!services_.askEvent)
        return;
    const std::optional<HeaderFields> chosen = services_.askEvent();
    if (!chosen)
        return;
    LoadedCollection& games = shown_.Collection();
    for (std::size_t i = 0; i < games.size(); ++i) {
        SGridFrame& game = games[i];
        // Only these three fields are copied from the chosen strings; the other thirteen are
        // ignored.
        for (const SSGFDetails::Field f :
             {SSGFDetails::Event, SSGFDetails::EventDate, SSGFDetails::Site})
            game.header.Set(f, (*chosen)[f]);
        game.MarkChanged(kHeaderChanged);
    }
    // The document is marked modified and the message given even for an empty collection, which
    // reports "for 0 games".
    shown_.Document().modified = true;
    const int count = static_cast<int>(games.size());
    services_.ui.MessageBox(count == 1
                                ? std::string("Event information for one game was changed")
                                : strformat("Event information for %d games were changed", count),
                            "FrameWin::CmSetEvent()", MB_OK | MB_ICONINFORMATION);
}

bool ClassifyCommands::EditGameDetails(SGridFrame& game) {
    if (!services_.askGameDetails)
        return false;
    const HeaderFields before = FieldsOf(game.header);
    const std::optional<HeaderFields> after =
        services_.askGameDetails(before, ExtraTagsOf(shown_.Collection(), game));
    // A cancelled dialog or identical strings leave the game and the document untouched.
    if (!after || *after == before)
        return false;
    std::array<std::string_view, SSGFDetails::kCount> values;
    for (int f = 0; f < SSGFDetails::kCount; ++f)
        values[f] = (*after)[f];
    game.header.Assign(values);
    game.MarkChanged(kHeaderChanged);
    shown_.Document().modified = true;
    // Caption and board are redrawn only when the edited game is the one shown.
    if (&game == Game()) {
        shown_.UpdateCaption();
        shown_.Display().RepaintBoard();
        shown_.Display().ShowBoard();
    }
    return true;
}

void ClassifyCommands::Register(CommandTable& commands) {
    commands.Add(kCmdClassifyCurrent, [this] { ClassifyCurrent(); });
    commands.Add(kCmdClassifyAll, [this] { ClassifyAll(); });
    commands.Add(kCmdSetEvent, [this] { SetEvent(); });
    commands.Add(kCmdGameDetails, [this] {
        // With no current game the command does nothing.
        if (SGridFrame* game = Game())
            EditGameDetails(*game);
    });
}

} // namespace varnoth
