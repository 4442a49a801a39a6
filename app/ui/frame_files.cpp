// app/ui/frame_files.cpp: the main window's showing of its collection (game selection, the
// board with its frame and surround, the caption) and its file commands with the recent-file
// entries of the File menu.
#include "app/ui/frame_files.h"

#include "app/core/app_session.h"
#include "app/core/band_text.h"
#include "app/core/board_painter.h"
#include "app/core/command_dialogs.h"
#include "app/core/game_moves.h"
#include "app/core/main_menu.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "support/glyph_font.h"
#include "support/image_raster.h"
#include "support/text_encoding.h"
#include "support/ui/wx_clipboard.h"
#include "support/ui/wx_file_prompt.h"

#include <wx/menu.h>

namespace varnoth {

namespace {

// The font files the surround's text is drawn with, regular and bold.
constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The bold file is chosen when the border font's weight is 700 or more.
constexpr const char* kBoldTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Surround rectangles give left, top, right and bottom. Images take left, top, width and height.
ImageRect ToImage(const SurroundRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// A prompt passed in is used as given. Otherwise one is created for the parent window and kept
// alive through own.
FilePrompt& PromptOf(std::unique_ptr<FilePrompt>& own, FilePrompt* given, wxWindow* parent) {
    if (given != nullptr)
        return *given;
    own = std::make_unique<WxFilePrompt>(parent);
    return *own;
}

// A clipboard passed in is used as given. Otherwise a wx clipboard is made and owned through own.
Clipboard& ClipboardOf(std::unique_ptr<Clipboard>& own, Clipboard* given) {
    if (given != nullptr)
        return *given;
    own = std::make_unique<WxClipboard>();
    return *own;
}

} // namespace

// shown receives this object as its view, so its display requests reach the frame through the
// forwarding methods below. The PGN export and print askers are routed through the frame's
// dialogs, and printing also passes the user's colours.
FrameFiles::FrameFiles(FrameWin& owner, CollectionDocument& document, FilePrompt* prompt,
                       Clipboard* clipboard)
    : frame(owner), shown(document, *this),
      commands(shown,
               FileCommandServices{
                   owner.services_.ui, PromptOf(ownPrompt, prompt, &owner),
                   ClipboardOf(ownClipboard, clipboard), owner.services_.session,
                   [&owner](PGNExportOptions& options, const SGridFrame& game) {
                       return owner.Dialogs().AskPgnExport(options, game);
                   },
                   [&owner](PrintOptions& options, std::string& header, std::string& footer) {
                       return owner.Dialogs().AskPrintOptions(
                           options, header, footer, owner.services_.session.Settings().userColours);
                   }}) {}

FrameFiles::~FrameFiles() = default;

// These methods only forward the selection's display requests to the frame.
void FrameFiles::RepaintBoard() {
    frame.RepaintBoard();
}
void FrameFiles::ShowBoard() {
    frame.ShowBoard();
}
void FrameFiles::RefreshMovePane() {
    frame.RefreshMovePane();
}
void FrameFiles::RepaintMovePane() {
    frame.RepaintMovePane();
}
void FrameFiles::ShowMovePane() {
    frame.ShowMovePane();
}
void FrameFiles::ResetMovePaneScroll() {
    frame.ResetMovePaneScroll();
}
int FrameFiles::MovePaneFirstLine() const {
    return frame.MovePaneFirstLine();
}
void FrameFiles::SetMovePaneFirstLine(int line) {
    frame.SetMovePaneFirstLine(line);
}
void FrameFiles::ShowNodeComments() {
    frame.ShowNodeComments();
}
void FrameFiles::ShowPreviewNode() {
    frame.ShowPreviewNode();
}
// The caption is converted to UTF-8 before it reaches wx, so non-ASCII text survives.
void FrameFiles::SetCaption(const std::string& caption) {
    const std::string text = TextAsUtf8(caption);
    frame.SetTitle(wxString::FromUTF8(text.data(), text.size()));
}

GlyphFont* FrameFiles::SurroundFont() {
    if (!fontTried_) {
        fontTried_ = true;
        const LogFontRecord& record =
            frame.services_.session.Settings().Role(FontRoleIndex::Border).font;
        // A negative height is the character height, which is about six sevenths of the cell.
        const int height = record.height < 0 ? -record.height * 7 / 6 : record.height;
        // The font is opened once. A failed open leaves null, and that is kept without retrying
        // until RenewSurroundFont resets it. As worked examples, a height of -12 becomes 12 * 7 /
        // 6 = 14, and a height of 5 is raised to the minimum of 8.
        font_ =
            GlyphFont::Open(record.weight >= 700 ? kBoldTextFont : kTextFont, std::max(height, 8));
    }
    return font_.get();
}

// The next SurroundFont call reopens the font from the current border settings. TakePreferences
// calls this when the border font changes.
void FrameFiles::RenewSurroundFont() {
    font_.reset();
    fontTried_ = false;
}

// The line height is the font's ascent plus descent, with a fixed 16 pixels when no font could be
// opened.
int FrameFiles::LineHeight() {
    GlyphFont* font = SurroundFont();
    return font != nullptr ? font->ascent() + font->descent() : 16;
}

// ---- FrameWin: showing the collection ---------------------------------------------------------

void FrameWin::RegisterFileCommands() {
    // files_ must exist before RegisterEditCommands runs, because FrameEdits' constructor reaches
    // the selection through Shown().
    files_ =
        std::make_unique<FrameFiles>(*this, document_, services_.filePrompt, services_.clipboard);
    files_->commands.Register(commands_);
    RegisterGameMoves(commands_, files_->shown);
    // The recent-file entries are put in the File menu once the list changed, before the menu
    // is next shown: entries added while it opens find it sized already, the last of them and
    // Exit hidden behind scroll arrows.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // Skip leaves the idle event to other handlers. Comparing against the copy taken at the
        // last fill rebuilds the entries only when the list changed.
        event.Skip();
        if (recentShown_ != services_.session.Recent().Entries())
            FillRecentFileMenu();
    });
}

// The recent entries live in the menu bar's first menu. Nothing happens when there is no bar or no
// menu.
void FrameWin::FillRecentFileMenu() {
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr || bar->GetMenuCount() == 0)
        return;
    wxMenu* menu = bar->GetMenu(0);
    // The entries stand where the first one (or its placeholder) stands.
    size_t position = menu->GetMenuItemCount();
    // After Destroy the following items shift down, so i is not advanced. position becomes the
    // lowest index of any removed entry, and stays at the end of the menu when none was found.
    for (size_t i = 0; i < menu->GetMenuItemCount();) {
        const int id = menu->FindItemByPosition(i)->GetId();
        if (id >= MenuItemId(kRecentFileFirst) && id < MenuItemId(kRecentFileEnd)) {
            position = std::min(position, i);
            menu->Destroy(id);
        } else {
            ++i;
        }
    }
    const RecentFiles& recent = services_.session.Recent();
    // The copy is taken before inserting, so the idle handler sees no change and does not fill
    // again.
    recentShown_ = recent.Entries();
    if (recent.Entries().empty()) {
        // An empty list leaves a placeholder under the first id, so the next fill finds the same
        // place.
        menu->Insert(position, MenuItemId(kRecentFileFirst), "Recent File");
        return;
    }
    // The ids run on from kRecentFileFirst. For example, entry 2 gets kRecentFileFirst + 2 at
    // position + 2.
    for (std::size_t i = 0; i < recent.Entries().size(); ++i) {
        const std::string label = TextAsUtf8(recent.MenuLabel(i));
        menu->Insert(position + i, MenuItemId(kRecentFileFirst + static_cast<int>(i)),
                     wxString::FromUTF8(label.data(), label.size()));
    }
}

bool FrameWin::ReLoad(const std::filesystem::path& path) {
    return files_->commands.ReLoad(path);
}

void FrameWin::SelectGame(std::size_t index, bool keepScroll) {
    files_->shown.SelectGame(index, keepScroll);
}

void FrameWin::GoToNode(NodeRef node, bool quiet) {
    files_->shown.GoToNode(node, quiet);
}

GameSelection& FrameWin::Shown() {
    return files_->shown;
}

FileCommands& FrameWin::Files() {
    return files_->commands;
}

// With a cell size of 50, side is 400. The border-coloured square starts 4 pixels out and is 408
// wide. The grid-coloured square over it starts 2 pixels out and is 404 wide, leaving the ring.
// FramePainted then tells the cache the frame is drawn.
void FrameWin::PaintBoardFrame() {
    SMemoryDC& buffer = canvas_->Buffer();
    const AppSettings& user = services_.session.Settings();
    const int h = files_->LineHeight();
    const SurroundGeometry g =
        SurroundLayout(layout_.boardX, layout_.boardY, cellSize_, h, user.coordinatesOption != 0);
    FillRect(buffer, ToImage(g.outer), user.borderColour);
    FillRect(buffer, ToImage(g.inner), user.gridColour);
    // The two-pixel frame line 3 and 4 pixels outside the board, in the board's foreground.
    const int x = layout_.boardX;
    const int y = layout_.boardY;
    const int side = 8 * cellSize_;
    FillRect(buffer, {x - 4, y - 4, side + 8, side + 8}, user.borderColour);
    FillRect(buffer, {x - 2, y - 2, side + 4, side + 4}, user.gridColour);
    files_->cache.FramePainted();
}

// The board is drawn reversed when the current game is flipped. The surround is redrawn after each
// board paint.
void FrameWin::RepaintBoard() {
    if (layoutRuns_ == 0)
        return; // nothing is placed yet; the first layout paints everything
    const AppSettings& user = services_.session.Settings();
    ArrowOptions arrows;
    arrows.arrowLast = user.arrowLast;
    arrows.arrowNext = user.arrowNext;
    arrows.doubleArrow = user.doubleArrow;
    arrows.colour = user.arrowColour;
    const SGridFrame* game = GetCurrentGame();
    const bool reversed = game != nullptr && game->flipped != 0;
    DrawBoard(arrows, canvas_->Buffer(), BoardStrip(), document_.board, PickedSquare(), reversed,
              true, layout_.boardX, layout_.boardY, cellSize_, game);
    DrawBoardSurround();
}

// Does nothing before the first layout, when nothing has been placed yet.
void FrameWin::DrawBoardSurround() {
    if (layoutRuns_ == 0)
        return;
    SMemoryDC& buffer = canvas_->Buffer();
    const AppSettings& user = services_.session.Settings();
    GlyphFont* font = files_->SurroundFont();
    const int h = files_->LineHeight();
    const int a = cellSize_;
    const bool coordinates = user.coordinatesOption != 0;
    const SurroundGeometry g = SurroundLayout(layout_.boardX, layout_.boardY, a, h, coordinates);
    const Colour paper = user.gridColour;
    // The texts are written in the board's foreground colour, the one the preferences choose.
    const Colour ink = user.borderColour;

    SurroundInput input;
    input.game = GetCurrentGame();
    input.board = &document_.board;
    // The shown index is zero-based, so one is added. The first game shows as 1 of count.
    input.place = static_cast<int>(files_->shown.CurrentIndex()) + 1;
    input.count = static_cast<int>(document_.Collection().size());
    input.path = document_.Path();
    input.infoLine = files_->shown.InfoLine();
    input.pieceLetters = services_.model.settings.pieceInitials;
    input.showPlayers = user.showPlayers;
    input.showFile = user.showFile;
    input.showText = user.showText;
    input.coordinates = coordinates;
    input.shortNotation = services_.model.settings.shortNotation;
    const SurroundTexts texts = BuildSurroundTexts(input);

    // Each text is cut at the edges of its strip: a line wider than the board never writes over
    // the border beside it, where the next, shorter line would leave it standing.
    const auto drawIn = [&](const SurroundRect& strip, int x, int y, const std::string& text) {
        // drawIn and drawRightIn clip to their strip. draw and drawRight do not clip and are used
        // only for the margin labels.
        if (font != nullptr && !text.empty())
            DrawTextInBand(buffer, *font, ToImage(strip), x, y, TextAsUtf8(text), ink);
    };
    const auto drawRightIn = [&](const SurroundRect& strip, int right, int y,
                                 const std::string& text) {
        if (font != nullptr && !text.empty()) {
            const std::string shown = TextAsUtf8(text);
            // Right-aligned text starts at right minus its width. For example, a right edge of 300
            // and a width of 40 start it at 260.
            DrawTextInBand(buffer, *font, ToImage(strip), right - font->TextWidth(shown), y, shown,
                           ink);
        }
    };
    const auto draw = [&](int x, int y, const std::string& text) {
        if (font != nullptr && !text.empty())
            font->DrawText(buffer, x, y, TextAsUtf8(text), ink);
    };
    const auto drawRight = [&](int right, int y, const std::string& text) {
        if (font != nullptr && !text.empty()) {
            const std::string shown = TextAsUtf8(text);
            font->DrawText(buffer, right - font->TextWidth(shown), y, shown, ink);
        }
    };

    // The margins beside and below the board change only with coordinates and reversal.
    const bool reversed = input.game != nullptr && input.game->flipped != 0;
    // The margins are repainted only when the cache reports that their state changed.
    if (files_->cache.NeedsMargins(SurroundMarginState(coordinates, reversed))) {
        FillRect(buffer, ToImage(g.left), paper);
        if (coordinates) {
            FillRect(buffer, ToImage(g.bottom), paper);
            for (int i = 0; i < 8; ++i) {
                // Each rank label is centred on its row. For example, with a = 50 and h = 16, row
                // 0's text starts at boardY + 17. File letters are centred under their columns in
                // the same way.
                drawRight(g.left.right, layout_.boardY + i * a + a / 2 - h / 2, texts.ranks[i]);
                if (font != nullptr) {
                    const int width = font->TextWidth(texts.files[i]);
                    draw(layout_.boardX + i * a + (a - width) / 2, g.bottom.top, texts.files[i]);
                }
            }
        } else if (texts.sideMarks) {
            // Without coordinates, the side marks stand at the top and bottom of the left margin
            // when the texts ask for them.
            drawRight(g.left.right, g.left.top, "W ");
            drawRight(g.left.right, g.left.bottom - h, "B ");
        }
    }

    // The top strip is cleared on every call. The players go on its lowest line and the file name
    // on the line above.
    FillRect(buffer, ToImage(g.top), paper);
    drawIn(g.top, g.top.left, g.top.bottom - h, texts.players);
    drawIn(g.top, g.top.left, g.top.bottom - 2 * h, texts.fileName);

    // The material lines stand at the left of the lower strip, and the move text and info line are
    // right-aligned on the same two lines.
    FillRect(buffer, ToImage(g.below), paper);
    drawIn(g.below, g.below.left, g.below.top, texts.topMaterial);
    drawIn(g.below, g.below.left, g.below.top + h, texts.bottomMaterial);
    drawRightIn(g.below, g.below.right, g.below.top, texts.moveText);
    drawRightIn(g.below, g.below.right, g.below.top + h, texts.infoLine);
}

// The buffer is presented only once a canvas exists and the client area has a positive width.
void FrameWin::ShowBoard() {
    if (canvas_ != nullptr && lastClient_.width > 0)
        canvas_->Present();
}

} // namespace varnoth
