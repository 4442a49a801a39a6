// game/preview_lines.h: SPreview, a game laid out as typed text lines: the main window's move
// list (mode 0), the RTF game document (mode 1) and the bookmark window's path view (mode 2).
// The panes draw the lines and the RTF writer converts them; nothing here touches a window.
#pragma once

#include "game/game_list.h"
#include "game/model_context.h"
#include "game/move_node.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class ByteSink;
class SGridFrame;

// Type codes: the first byte of a line's text.
inline constexpr char kLineMoveRow = '\x82';  // a row of moves
inline constexpr char kLineComment = '\x83';  // a comment or pre-move text
inline constexpr char kLineMarks = '\x84';    // diagram, composed, stored, primary or bookmark
inline constexpr char kLineSideLine = '\x86'; // one side line
inline constexpr char kLineResult = '\x87';   // a game result

/// Comments and pre-move texts are shown from at most this many bytes of the stored text.
inline constexpr std::size_t kPreviewTextLimit = 250;

/// One text line: the type code, the content and "\r"; a blank line is "\r" alone.
struct SPreviewLine {
    std::string text;
    int number = 0;         // 0 for the first line made, counting up
    NodeRef node = kNoNode; // the node the line belongs to, if any
    int depth = 0;          // the node's depth (prev links up to the root); 0 without a node
    int highlight = 0;      // set and cleared by the pane
};

/// The lines of one game. Mode 0 shows the main line of the owner's current game in rows of a
/// White and a Black move, with results, comments, marks and one line per side line leaving the
/// main line; mode 2 does the same along the path from the root through pathNode to the end of
/// pathNode's line. Mode 1 makes the lines of the RTF document as the "Print Options" setting
/// asks: the main line as running text (tidied, see TidyInlineLine) or as indented rows,
/// comments line by line, diagram lines, and each variation in brackets on lines of its own;
/// there only diagram lines (and the root's lines) carry a node.
///
/// Threading: the user-interface thread only; Fill reads the game's tree and the detail indexes.
class SPreview {
  public:
    /// owner gives the game shown (its current game when Fill runs); both must outlive the
    /// preview.
    SPreview(ModelContext& app, const GameList& owner, int mode);

    /// Rebuilds every line for the owner's current game; no game (or, in mode 2, no path node)
    /// gives no lines. flag is for the RTF document (set: variations left out); modes 0 and 2
    /// use the "ShortNotation" setting instead. Linear in the nodes shown and their side lines;
    /// deeply nested variations take no stack.
    void Fill(int flag);

    /// The lines of the last Fill, the first made first.
    const std::vector<SPreviewLine>& Lines() const { return lines_; }
    /// The same, for the pane to set highlight flags.
    std::vector<SPreviewLine>& Lines() { return lines_; }
    /// Number of lines made by the last Fill.
    int LineCount() const { return static_cast<int>(lines_.size()); }

    /// The number of nodes from node to the end of its line, along first continuations, node
    /// included; 0 for kNoNode.
    int LineLength(NodeRef node) const;

    int mode() const { return mode_; }
    /// The path of the last Fill in mode 2, from the root to the end of pathNode's line.
    const std::vector<NodeRef>& path() const { return path_; }

    /// Mode 2: the node whose line is shown; set before Fill.
    NodeRef pathNode = kNoNode;

    /// Normalises the blanks of a running-text line (type code first) in place: tabs become
    /// blanks; blanks after ".", a blank, "[", "]" or the type code are dropped; "[" is followed
    /// by one blank, and "]" too unless a bracket follows; a digit, or the word "draw", whose
    /// preceding output is a blank (or, for a digit, "]") gets one more blank in front; trailing
    /// blanks, tabs and line ends go. "1.  e4\t e5\t  2.  Nf3" becomes "1.e4 e5  2.Nf3".
    static void TidyInlineLine(std::string& line);

  private:
    // Appends "\r" to the buffer and makes a line of it with the pending node; empties both.
    void Emit();
    // Starts a line of type for node (at depth).
    void Begin(char type, NodeRef node, int depth);
    void BuildMoveLines(const SGridFrame& game, int shortNotation);
    // The lines of mode 1 (game/preview_rtf_lines.cpp).
    void BuildRTFMoveLines(const SGridFrame& game, NodeRef start, int mainOnly);
    // previousPly is the ply GetPlyNumber gives the node before first.
    void BuildRTFVariation(const SGridFrame& game, NodeRef first, int depth, int previousPly,
                           bool& lineOpen);
    void TidyIfNeeded();
    void TidyIfSideLine();
    void AddTextLines(std::string_view text);
    bool WantsDiagram(const SGridFrame& game, NodeRef node, bool endOfLine) const;
    // The first nodes of the side lines filed under node, the oldest first: those that hang below
    // node and are not its continuation.
    std::vector<NodeRef> SideLinesAt(NodeRef node) const;

    // One side line per line record at at (the oldest first), for the move at ply + 1.
    void AddSideLines(NodeRef at, int depth, std::size_t pathIndex, int ply, int shortNotation);
    bool HasMarks(const SGridFrame& game, NodeRef node) const;
    // The ply counter that a composed node's position sets; false when node has none.
    bool ComposedPlyAt(NodeRef node, int* ply) const;
    // The node's pre-move text and comment as one display line of screen text, each made UTF-8
    // by itself (TextAsUtf8); false when neither is held.
    bool NodeTexts(NodeRef node, std::string* out) const;

    ModelContext& app_;
    const GameList& owner_;
    int mode_;
    std::vector<SPreviewLine> lines_;
    std::vector<NodeRef> path_;
    std::string buffer_;
    NodeRef pendingNode_ = kNoNode;
    int pendingDepth_ = 0;

    // The RTF game document (game/rtf_document.cpp, game/rtf_game_information.cpp,
    // game/rtf_lines.cpp)
  public:
    /// Writes the owner's current game as an RTF document to out, from the lines of the last
    /// Fill, which must have run in mode 1 (with the negation of "Print all lines of play"):
    /// page set-up, title, the table of game information (filePath, the collection file, in its
    /// first row), the lines, footer title and credit line, as the "Print Options" setting and
    /// the "PrintHeaderText", "PrintFooterText" and chess font settings ask. Every text from the
    /// game, the settings or filePath is escaped (see AppendRtfText), so groups always balance.
    /// Without a current game the table is left out.
    void WriteRTF(ByteSink& out, std::string_view filePath);
    /// Writes text up to its first CR or LF (or its end) as RTF text; moveText for the text of a
    /// move, result or variation line (see AppendRtfText).
    static void WriteRTFText(ByteSink& out, std::string_view text, int moveText);

  private:
    // Writes one line by its type code, closing the paragraph and group before it as needed.
    void WriteRTFLine(ByteSink& out, const SPreviewLine& line, const SGridFrame* game);
    // The one-cell table of the game's file, players, event, date, opening and game comment.
    void WriteRTFGameInformation(ByteSink& out, const SGridFrame& game,
                                 std::string_view filePath) const;
    char rtfPrevious_ = '\x88'; // type code of the line written last; 0x88 before the first
    bool rtfGroupOpen_ = false; // a comment or diagram group waits for its "}"
};

/// text as one display line: at most limit bytes of it (never splitting a UTF-8 character),
/// carriage returns dropped, each line feed shown as "\".
std::string PreviewTextLine(std::string_view text, std::size_t limit = kPreviewTextLimit);

} // namespace varnoth
