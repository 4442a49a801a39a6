// app/ui/frame_preferences.cpp: the main window's preferences sheet: the user settings shown on
// the three pages, the board following the page's colours and chess font while the sheet is open
// (and put back when it is cancelled), and the move list and comment windows renewed after the
// settings changed.
#include "app/core/app_session.h"
#include "app/core/chess_font.h"
#include "app/core/move_list_box.h"
#include "app/core/move_list_glyphs.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/preferences_sheet.h"
#include "support/ui/wx_ui_services.h"

#include <bit>
#include <memory>
#include <string_view>

namespace varnoth {

namespace {

static_assert(sizeof(LOGFONT) == sizeof(LogFontRecord));

// The settings file's font record and the pages' font have the same 60-byte layout.
LOGFONT PageFont(const LogFontRecord& record) {
    return std::bit_cast<LOGFONT>(record);
}

LogFontRecord StoredFont(const LOGFONT& font) {
    return std::bit_cast<LogFontRecord>(font);
}

// The settings as the pages show them.
PreferenceValues PageValues(const AppSettings& s) {
    using R = FontRoleIndex;
    PreferenceValues v;
    BoardDisplayValues& board = v.board;
    board.gridColour = s.gridColour;
    board.borderColour = s.borderColour;
    board.backgroundColour = s.backgroundColour;
    board.arrowColour = s.arrowColour;
    board.textFont = PageFont(s.Role(R::Border).font);
    board.coordinatesFont = PageFont(s.Role(R::Coordinates).font);
    board.gradedOption = s.gradedOption;
    board.showText = s.showText;
    board.showPlayers = s.showPlayers;
    board.showFile = s.showFile;
    board.doubleArrow = s.doubleArrow;
    board.chessFontType = s.model.chessFontType;

    TreeFontsValues& fonts = v.fonts;
    fonts.main = PageFont(s.Role(R::Main).font);
    fonts.moves = PageFont(s.Role(R::Moves).font);
    fonts.highMove = PageFont(s.Role(R::HighMove).font);
    fonts.branch = PageFont(s.Role(R::Branch).font);
    fonts.comment = PageFont(s.Role(R::Comment).font);
    fonts.textColour = s.Role(R::Main).colour;
    fonts.movesColour = s.Role(R::Moves).colour;
    fonts.highMoveColour = s.Role(R::HighMove).colour;
    fonts.branchColour = s.Role(R::Branch).colour;
    fonts.boxColour = s.boxColour;

    OtherOptionsValues& others = v.others;
    others.badContinuation = s.model.badContinuation;
    others.shortNotation = s.model.shortNotation;
    others.pgnLongAlgebraic = s.model.pgnLongAlgebraic;
    others.openLast = s.openLast;
    others.classicFileOpen = s.classicFileOpen;
    others.ecoByTransposition = s.model.ecoByTransposition;
    others.pgnExtensions = s.model.pgnExtensions;
    others.backupFiles = std::to_string(s.backupFiles);
    others.fileViewer = s.model.fileViewer;
    others.rtfEditor = s.rtfEditor;
    others.pieceInitials = s.model.pieceInitials;
    others.dialogFontSize = s.dialogFontSize;
    return v;
}

// base with the values the pages accepted.
AppSettings ChosenSettings(AppSettings s, const PreferenceValues& v) {
    using R = FontRoleIndex;
    const BoardDisplayValues& board = v.board;
    s.gridColour = board.gridColour;
    s.borderColour = board.borderColour;
    s.backgroundColour = board.backgroundColour;
    s.arrowColour = board.arrowColour;
    s.Role(R::Border).font = StoredFont(board.textFont);
    s.Role(R::Coordinates).font = StoredFont(board.coordinatesFont);
    s.gradedOption = board.gradedOption;
    s.showText = board.showText;
    s.showPlayers = board.showPlayers;
    s.showFile = board.showFile;
    s.doubleArrow = board.doubleArrow;
    s.model.chessFontType = board.chessFontType;

    const TreeFontsValues& fonts = v.fonts;
    s.Role(R::Main).font = StoredFont(fonts.main);
    s.Role(R::Moves).font = StoredFont(fonts.moves);
    s.Role(R::HighMove).font = StoredFont(fonts.highMove);
    s.Role(R::Branch).font = StoredFont(fonts.branch);
    s.Role(R::Comment).font = StoredFont(fonts.comment);
    s.Role(R::Main).colour = fonts.textColour;
    s.Role(R::Moves).colour = fonts.movesColour;
    s.Role(R::HighMove).colour = fonts.highMoveColour;
    s.Role(R::Branch).colour = fonts.branchColour;
    s.boxColour = fonts.boxColour;

    const OtherOptionsValues& others = v.others;
    s.model.badContinuation = others.badContinuation;
    s.model.shortNotation = others.shortNotation;
    s.model.pgnLongAlgebraic = others.pgnLongAlgebraic;
    s.openLast = others.openLast;
    s.classicFileOpen = others.classicFileOpen;
    s.model.ecoByTransposition = others.ecoByTransposition;
    s.model.pgnExtensions = others.pgnExtensions;
    s.backupFiles = v.backupFiles;
    s.model.fileViewer = others.fileViewer;
    s.rtfEditor = others.rtfEditor;
    s.model.pieceInitials = others.pieceInitials;
    s.dialogFontSize = others.dialogFontSize;
    return s;
}

// Which chess fonts, by number, were installed at start-up.
std::array<bool, 5> InstalledFonts(const AppSession& session) {
    std::array<bool, 5> installed{};
    for (std::size_t i = 0; i < kChessFontFiles.size(); ++i) {
        if (!session.FontsInstalled()[i])
            continue;
        for (int number = 0; number < kChessFontCount; ++number) {
            if (std::string_view(ChessFontFaces()[number].fileName) == kChessFontFiles[i].fileName)
                installed[static_cast<std::size_t>(number)] = true;
        }
    }
    return installed;
}

} // namespace

void FrameWin::SetUpPreferences(ChooserServices* fonts) {
    std::shared_ptr<WxUiServices> own;
    if (fonts == nullptr) {
        own = std::make_shared<WxUiServices>(this);
        fonts = own.get();
    }
    edits_->SetPreferencesSheet(
        [this, fonts, own](const AppSettings& now) -> std::optional<AppSettings> {
            AppSettings& live = services_.session.Settings();
            const AppSettings before = now; // now may be the live settings themselves
            if (own)
                own->SetDialogFontSize(before.dialogFontSize);
            PreferenceHooks hooks;
            hooks.showOnBoard = [this, &live](const BoardDisplayValues& shown) {
                live.gridColour = shown.gridColour;
                live.borderColour = shown.borderColour;
                live.arrowColour = shown.arrowColour;
                live.model.chessFontType = shown.chessFontType;
                ApplyBoardSettings();
            };
            // The dialog font size takes effect at once and stays, whether or not the sheet is
            // accepted.
            hooks.applyFontSize = [&live, own](int size) {
                live.dialogFontSize = size;
                if (own)
                    own->SetDialogFontSize(size); // the font chooser opened next
            };
            PreferenceChoosers choosers{services_.ui, *fonts, FileChooser(), live.userColours,
                                        before.classicFileOpen};
            PreferencesSheet sheet(this, before.dialogFontSize, PageValues(before),
                                   InstalledFonts(services_.session), std::move(hooks), choosers);
            const std::optional<PreferenceValues> accepted = sheet.Run();
            if (!accepted)
                return std::nullopt; // the page put the board back
            // What the board showed while the sheet was open goes back to the stored values, so
            // that taking the accepted ones finds every change and renews what depends on it.
            live.gridColour = before.gridColour;
            live.borderColour = before.borderColour;
            live.arrowColour = before.arrowColour;
            live.model.chessFontType = before.model.chessFontType;
            return ChosenSettings(live, *accepted);
        });
}

void FrameWin::ApplyMoveListSettings(bool fonts) {
    if (!moveList_ || moveList_->Pane() == nullptr)
        return;
    const AppSettings& user = services_.session.Settings();
    if (fonts) {
        // The pane writes with the text object: a new pane on the new fonts replaces the old one
        // before the old fonts go.
        auto text = std::make_unique<GlyphMoveListText>(user);
        const int first = moveList_->Pane()->FirstVisibleLine();
        moveList_->CreatePane(*text, GlyphMoveListText::ColoursOf(user));
        moveListText_ = std::move(text);
        moveList_->Pane()->SetFirstVisibleLine(first);
        moveListStale_ = true;
        for (SDlgCommentPreview* window : commentWindows_) {
            if (window != nullptr)
                window->ApplyFont(user.Role(FontRoleIndex::Comment).font);
        }
    } else {
        moveList_->Pane()->SetColours(GlyphMoveListText::ColoursOf(user));
    }
}

} // namespace varnoth
