// app/ui/frame_files.h: FrameFiles, what the main window keeps for showing its collection and
// for its file commands: the selection and file-command logic, the window side of GameDisplay,
// the surround's font and cache, the file chooser and the clipboard.
#pragma once

#include "app/core/board_surround.h"
#include "app/core/file_commands.h"
#include "app/core/game_selection.h"

#include <memory>

namespace varnoth {

class FrameWin;
class GlyphFont;

class FrameFiles final : public GameDisplay {
  public:
    /// prompt and clipboard: the choosers and clipboard to use, or null for the toolkit's.
    FrameFiles(FrameWin& frame, CollectionDocument& document, FilePrompt* prompt,
               Clipboard* clipboard);
    ~FrameFiles() override;

    void RepaintBoard() override;
    void ShowBoard() override;
    void RefreshMovePane() override;
    void RepaintMovePane() override;
    void ShowMovePane() override;
    void ResetMovePaneScroll() override;
    int MovePaneFirstLine() const override;
    void SetMovePaneFirstLine(int line) override;
    void ShowNodeComments() override;
    void ShowPreviewNode() override;
    void SetCaption(const std::string& caption) override;

    /// The text font of the surround, made for the settings' border font; null when no font
    /// file can be read.
    GlyphFont* SurroundFont();
    /// Drops the surround's font, so that the next drawing makes it again from the settings.
    void RenewSurroundFont();
    int LineHeight();

    FrameWin& frame;
    std::unique_ptr<FilePrompt> ownPrompt;
    std::unique_ptr<Clipboard> ownClipboard;
    GameSelection shown;
    FileCommands commands;
    SurroundCache cache;

  private:
    std::unique_ptr<GlyphFont> font_;
    bool fontTried_ = false;
};

} // namespace varnoth
