// app/core/file_commands_load.cpp: FileCommands: Load, the recent files and ReLoad.
#include "app/core/app_session.h"
#include "app/core/close_questions.h"
#include "app/core/file_commands.h"
#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "support/file_prompt.h"
#include "support/load_file.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <algorithm>
#include <cstring>

namespace varnoth {

namespace {

// The byte order of text that is UTF-16 without a byte-order mark, told by where its NUL bytes
// stand: the high bytes of the ASCII characters that make up most of a game collection. In the
// first 64 KiB, at least half of the pairs hold a NUL on one side and at most one in eight on the
// other. A file of 8-bit text with a few stray NUL bytes, or a block of them, is not UTF-16.
enum class WideOrder { None, LittleEndian, BigEndian };

WideOrder Utf16OrderWithoutMark(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 1 << 16) / 2;
    std::size_t zeroFirst = 0, zeroSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        zeroFirst += bytes[2 * i] == '\0' ? 1 : 0;
        zeroSecond += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    if (pairs == 0)
        return WideOrder::None;
    if (zeroSecond * 2 >= pairs && zeroFirst * 8 <= pairs)
        return WideOrder::LittleEndian;
    if (zeroFirst * 2 >= pairs && zeroSecond * 8 <= pairs)
        return WideOrder::BigEndian;
    return WideOrder::None;
}

// UTF-16 text without a byte-order mark becomes UTF-8, as text with one already has. Any other
// file is kept byte for byte, stray NUL, 0xFE and 0xFF bytes too (0xFE and 0xFF are the letters
// "þ" and "ÿ" in Latin-1): saving copies every game that was not changed as it stood in the file.
FileBytes CleanCollectionText(FileBytes bytes) {
    if (std::memchr(bytes.data(), '\0', bytes.size()) == nullptr)
        return bytes;
    const WideOrder order = Utf16OrderWithoutMark(bytes.view());
    if (order == WideOrder::None)
        return bytes;
    std::string marked = order == WideOrder::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
    marked.append(bytes.view());
    if (std::optional<std::string> converted = Utf16TextToUtf8(marked))
        return FileBytes(*converted);
    return bytes;
}

// Whether text holds nothing but NUL, 0xFE and 0xFF bytes (the padding and byte-order marks of
// wide text): no game collection of either format.
bool OnlyPadding(std::string_view text) {
    return text.find_first_not_of(std::string_view("\0\xFE\xFF", 3)) == std::string_view::npos;
}

} // namespace

FileCommands::FileCommands(GameSelection& shown, FileCommandServices services)
    : shown_(shown), services_(std::move(services)) {}

bool FileCommands::HasUnsavedChanges() const {
    const ShownState& state = shown_.State();
    return varnoth::HasUnsavedChanges(state.modified, state.arrowsChanged,
                                      shown_.Collection().format);
}

void FileCommands::AddRecent(const std::filesystem::path& path) {
    services_.session.Recent().Add(path.string());
}

std::optional<std::string> FileCommands::AskFileName(bool open, bool selectedOnly,
                                                     int* filterIndex) {
    const bool classic = services_.session.Settings().classicFileOpen;
    const unsigned flags =
        open ? OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER |
                   OFN_LONGNAMES
             : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES;
    const char* title = open ? "Select Game File" : selectedOnly ? "Export" : "Save File";
    std::string name;
    // The classic chooser adds no extension; either way the toolkit's chooser is shown.
    if (PromptFileName(services_.prompt, open, kGameFileFilter, "", title, classic ? "" : "pgn",
                       name, flags, filterIndex) == 0)
        return std::nullopt;
    return name;
}

void FileCommands::Load() {
    UiServices& ui = services_.ui;
    bool confirmed = false;
    if (HasUnsavedChanges()) {
        if (ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to load a new game file?",
                          "Load()", MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        confirmed = true;
    }
    const std::optional<std::string> answer = AskFileName(/*open=*/true, false);
    if (!answer)
        return; // cancelled
    const std::string& chosen = *answer;
    // The flags stay as they are until a new collection replaces this one: an empty or
    // unreadable choice keeps the edited collection marked as changed.
    if (chosen.empty()) {
        ui.MessageBox("Unable to Load - No filename", "Load()", MB_OK);
        return;
    }
    const std::filesystem::path path(chosen);
    const std::filesystem::path& loaded = shown_.State().path;
    if (!loaded.empty() && loaded == path &&
        ui.MessageBox(strformat("The file '%s' is currently loaded\n\nDo you wish to reload "
                                "from disk?",
                                chosen.c_str()),
                      "Load()", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    ReLoad(path, confirmed);
}

void FileCommands::FromMru(std::size_t index) {
    const std::vector<std::string>& entries = services_.session.Recent().Entries();
    if (index >= entries.size())
        return;
    const std::filesystem::path path(entries[index]);
    const std::filesystem::path& loaded = shown_.State().path;
    if (!loaded.empty() && loaded == path &&
        services_.ui.MessageBox(strformat("The file '%s' is currently loaded\n\nDo you wish to "
                                          "reload from disk?",
                                          path.c_str()),
                                "From_MRU()", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    ReLoad(path);
}

bool FileCommands::ReLoad(const std::filesystem::path& requested, bool confirmed) {
    // A copy: the caller may pass the collection's own path, which the load changes.
    const std::filesystem::path path = requested;
    UiServices& ui = services_.ui;
    ModelContext& model = shown_.Model();
    ShownState& state = shown_.State();
    if (path.empty()) {
        ui.MessageBox("Unable to proceed - No filename", "ReLoad()", MB_OK);
        return false;
    }
    if (!confirmed && HasUnsavedChanges() &&
        ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to load the file?", "ReLoad()",
                      MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;

    // The file's bytes (a failure reports itself), cleaned, and its format, before anything of
    // the shown collection changes. The stamp is taken first: a change while the file is read
    // makes it differ, never the other way round.
    const std::optional<FileStamp> stamp = GetFileStamp(path);
    std::optional<FileBytes> bytes = LoadCollectionFile(ui, path);
    if (!bytes)
        return false;
    FileBytes text = CleanCollectionText(std::move(*bytes));
    const int format = OnlyPadding(text.view()) ? kFormatEmpty : GetFileFormat(text.view());
    if (format == kFormatEmpty) {
        ui.MessageBox(strformat("'%s'\r\n\r\nFile is not recognised as being either a PGN or "
                                "ECH file",
                                path.c_str()),
                      "ReLoad()", MB_OK);
        return false;
    }

    model.commentNodes.Clear();
    model.branchEnds.Clear();
    shown_.Display().ResetMovePaneScroll();

    // The new collection is read beside the old one and then takes its place, so that the
    // window always names a live game.
    auto fresh = std::make_unique<LoadedCollection>(model);
    CollectionLoadOptions options;
    options.format = format;
    const int count = LoadCollection(*fresh, std::move(text), path.string(), options);
    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    SGridFrame* named = fresh->current;
    shown_.fileCurrentSerial = 0;
    bool loaded = count > 0;
    if (!loaded) {
        fresh->current = &fresh->Append(std::make_unique<SGridFrame>(model));
    } else if (named != nullptr) {
        shown_.fileCurrentSerial = named->serial;
    } else {
        fresh->current = &(*fresh)[0];
    }
    state.collection = std::move(fresh); // the old collection and its games go here
    model.games = state.collection.get();
    model.pools.FreeEmptyPools();
    state.collection->PackKeptText();

    stampedPath_ = path;
    stamp_ = stamp;
    if (loaded) {
        AddRecent(path);
        state.path = path;
    } else {
        state.path.clear();
        ui.MessageBox(strformat("'%s'\n\nNo games were loaded.", path.c_str()),
                      "FrameWin::ReLoad()", MB_OK);
    }
    state.modified = false;
    state.arrowsChanged = false;
    shown_.ShowAfterLoad();
    return loaded;
}

} // namespace varnoth
