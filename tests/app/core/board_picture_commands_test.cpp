// Tests of the board picture commands below the windows: the GIF file prompt in both forms and
// what cancelling it does, the bitmap options the command starts from and the picture each
// choice gives, and the rich-text diagram of the position at the current node.
#include "app/core/board_picture_commands.h"
#include "board_test_support.h"
#include "support/clipboard_recorder.h"
#include "support/file_prompt_recorder.h"
#include "tests/game/game_builder.h"
#include "tests/support/giflib_decode.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using testing::BoardOf;
using testing::PaintedStrip;

// White is the paper of a monochrome picture, read by the black and white bitmap case below.
const Colour kWhite = MakeColour(255, 255, 255);
// Grey paper of the coloured picture; the bitmap cases read it at pixel (3, 3), which lies past
// the frame lines and before the board.
const Colour kPaper = MakeColour(0xDF, 0xDF, 0xDF);
const Colour kArrow = MakeColour(0, 0xC0, 0); // a colour nothing else on the board has

// Each BitmapOptions lists, in order, the size choice, the colour choice, the typed other size,
// whether arrows are ticked and whether they were offered. The board's own size passed in is 24.
// Size choice 0 takes that 24, choice 1 the typed size, and colour choice 1 makes the picture
// monochrome. Arrows are drawn only when they are both ticked and offered. The last case types
// 3000000000, which is beyond int, and the size is held at 2147483647.
TEST(BitmapOptions, ChosenPictureAndTypedSize) {
    struct Case {
        BitmapOptions options;
        int size;
        bool monochrome, arrows;
    };
    const Case cases[] = {
        {{0, 0, 50, true, true}, 24, false, true},   // the board's size and colours
        {{1, 0, 50, true, true}, 50, false, true},   // the other size
        {{0, 1, 50, false, true}, 24, true, false},  // black and white, arrows not ticked
        {{0, 0, 50, true, false}, 24, false, false}, // ticked but not offered
        {{1, 1, 3000000000u, true, true}, 2147483647, true, true},
    };
    for (const Case& c : cases) {
        const BitmapChoice choice = ChosenBitmapPicture(c.options, 24);
        EXPECT_EQ(choice.squareSize, c.size);
        EXPECT_EQ(choice.monochrome, c.monochrome);
        EXPECT_EQ(choice.drawArrows, c.arrows);
    }
    // OtherSizeFromText reads the leading digits. "007" gives 7, "12px" stops at the letters and
    // gives 12, an empty text gives 0, and digits past the int range are held at 2147483647.
    for (const auto& [text, size] : {std::pair<const char*, unsigned>{"68", 68},
                                     {"", 0},
                                     {"007", 7},
                                     {"12px", 12},
                                     {"99999999999999999999", 2147483647u}})
        EXPECT_EQ(OtherSizeFromText(text), size) << text;
}

// Both forms ask for a file to save, not open, with the same GIF filter and an overwrite prompt.
// Only the titled form sets a title and the "gif" default extension. Its answer comes back with
// ".gif" added, while the classic form returns the answer as typed.
TEST(AskGifFileName, ClassicAndTitledPrompts) {
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic);
        FilePromptRecorder prompt;
        prompt.Answer("/tmp/board");
        std::string name;
        ASSERT_TRUE(AskGifFileName(prompt, classic, name));
        ASSERT_EQ(prompt.requests.size(), 1u);
        const FilePromptRequest& request = prompt.requests[0];
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.filter, "GIF Files  ( *.gif )|*.gif|All Files  ( *.* )|*.*||");
        EXPECT_EQ(request.title, classic ? "" : "Export Image as a GIF File");
        EXPECT_EQ(request.defaultExtension, classic ? "" : "gif");
        const unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_LONGNAMES;
        EXPECT_EQ(request.flags & flags, flags);
        EXPECT_EQ(name, classic ? "/tmp/board" : "/tmp/board.gif");
    }
    // Cancelled, and an empty name, end the command.
    FilePromptRecorder prompt;
    // The two queued answers are taken in turn, one per call. The first call sees a cancelled
    // prompt and the second an empty name; neither call touches the name passed in.
    prompt.Answer(std::nullopt);
    prompt.Answer("");
    std::string name = "kept";
    EXPECT_FALSE(AskGifFileName(prompt, false, name));
    EXPECT_FALSE(AskGifFileName(prompt, true, name));
    EXPECT_EQ(name, "kept");
}

/// A game after 1.e4 with the board the main window would show, and the main board's strip.
struct Scene {
    // The strip is painted at 24-pixel squares, the same size Source passes as the board's. The
    // pictures therefore come out 8 × 24 + 2 × 4 = 200 pixels wide. The board holds the position
    // after 1.e4, matching the move played into the game.
    Scene() : p(24) {
        testing::Play(game, "e2", "e4");
        board = BoardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
        // No other pixel has this colour, so counting it with PixelsOf shows whether an arrow was
        // drawn.
        arrows.colour = kArrow;
        arrows.doubleArrow = false;
    }
    BoardPictureSource Source() { return {p.attr, *p.strip, board, &game, false, 24, arrows}; }
    testing::TestModel model;
    SGridFrame game{model.app};
    Board board{};
    ArrowOptions arrows;
    PaintedStrip p;
};

// Reads the whole file as bytes into a string; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ExportBoardAsGif, WritesThePictureAtTheBoardSizeOrNothingWhenCancelled) {
    testing::ScratchFolder folder;
    Scene scene;
    UiServicesRecorder ui;
    FilePromptRecorder prompt;
    // Cancelled first: the export returns false, shows no message and writes nothing into the
    // folder.
    prompt.Answer(std::nullopt);
    EXPECT_FALSE(ExportBoardAsGif(ui, prompt, false, scene.Source()));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // The answer has no extension and the titled form is used, so the file lands as position.gif.
    // Its 200 × 200 size is the 24-pixel board with its frame.
    prompt.Answer((folder / "position").string());
    EXPECT_TRUE(ExportBoardAsGif(ui, prompt, false, scene.Source()));
    const fs::path written = folder / "position.gif";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'" + written.string() + "'\n\nFile created");
    const testing::GiflibPicture gif = testing::DecodeWithGiflib(ReadFile(written));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 200);
    EXPECT_EQ(gif.height, 200);
}

// Counts the pixels of one colour in the clipboard bitmap. Each pixel is stored as a blue, green,
// red byte triple, so the bytes are reversed before MakeColour. The loop stops before a trailing
// partial triple.
int PixelsOf(const ClipboardRecorder& clipboard, Colour colour) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < clipboard.pixels.size(); i += 3)
        count += MakeColour(clipboard.pixels[i + 2], clipboard.pixels[i + 1],
                            clipboard.pixels[i]) == colour;
    return count;
}

TEST(CopyBoardAsBitmap, TheOptionsStartFromTheBoardAndChooseThePicture) {
    struct Case {
        const char* name;
        bool arrowLast;       // arrows offered
        BitmapOptions answer; // what the user leaves in the dialog
        int side;
        Colour paper;
        bool arrowDrawn;
    };
    // The sides follow the picture geometry: 8 × 24 + 2 × 4 = 200, and for the typed size 68, 8 ×
    // 68 + 2 × 5 = 554.
    const Case cases[] = {
        {"as offered", false, {0, 0, 24, true, false}, 200, kPaper, false},
        {"other size", false, {1, 0, 68, true, false}, 554, kPaper, false},
        {"black and white", false, {0, 1, 24, true, false}, 200, kWhite, false},
        {"arrows ticked", true, {0, 0, 24, true, true}, 200, kPaper, true},
        {"arrows not ticked", true, {0, 0, 24, false, true}, 200, kPaper, false},
        // The dialog cannot turn on what it was not offered.
        {"arrows not offered", false, {0, 0, 24, true, true}, 200, kPaper, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.arrows.arrowLast = c.arrowLast;
        UiServicesRecorder ui;
        ClipboardRecorder clipboard;
        std::optional<BitmapOptions> shown;
        // Stands in for the dialog: it records the options it was shown and leaves the case's
        // answer in them. It keeps arrowsOffered false whenever it came in false.
        const auto ask = [&](BitmapOptions& options) {
            shown = options;
            const bool offered = options.arrowsOffered;
            options = c.answer;
            options.arrowsOffered = offered && c.answer.arrowsOffered;
            return true;
        };
        ASSERT_TRUE(CopyBoardAsBitmap(ui, clipboard, ask, scene.Source()));
        ASSERT_TRUE(shown);
        // The dialog opens on the board's own size and colours with 24 typed in, and offers arrows
        // only when the arrow options ask for the last move's arrow.
        EXPECT_EQ(shown->sizeChoice, 0);
        EXPECT_EQ(shown->colourChoice, 0);
        EXPECT_EQ(shown->otherSize, 24u);
        EXPECT_EQ(shown->arrowsOffered, c.arrowLast);

        ASSERT_EQ(clipboard.kind, ClipboardRecorder::Kind::Bitmap);
        EXPECT_EQ(clipboard.width, c.side);
        // Byte offset of pixel (3, 3) in rows of 3 bytes per pixel. For side 200 that is (3 × 200
        // + 3) × 3 = 1809. The pixel lies in the margin, so it shows the paper, which is white
        // when the picture is black and white.
        const std::size_t inside = (3 * static_cast<std::size_t>(c.side) + 3) * 3;
        EXPECT_EQ(MakeColour(clipboard.pixels[inside + 2], clipboard.pixels[inside + 1],
                             clipboard.pixels[inside]),
                  c.paper);
        EXPECT_EQ(PixelsOf(clipboard, kArrow) > 0, c.arrowDrawn);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Bitmap has been copied to the Windows Clipboard");
    }

    // Cancel: nothing placed, nothing said.
    Scene scene;
    UiServicesRecorder ui;
    ClipboardRecorder clipboard;
    EXPECT_FALSE(CopyBoardAsBitmap(
        ui, clipboard, [](BitmapOptions&) { return false; }, scene.Source()));
    EXPECT_EQ(clipboard.kind, ClipboardRecorder::Kind::None);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(CopyBoardAsRtfDiagram, ThePositionAtTheCurrentNodeAsTheGameShowsIt) {
    Scene scene;
    SChessFont font;
    // Font 3 is the one whose table names Chess Merida.
    font.SetFont(3);
    const Board afterE4 = BoardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // The game's flipped flag decides the reversal. Each pass is compared with the diagram
        // built straight from the position after 1.e4, so the command must take the board at the
        // current node.
        scene.game.flipped = flipped ? 1 : 0;
        UiServicesRecorder ui;
        ClipboardRecorder clipboard;
        ASSERT_TRUE(CopyBoardAsRtfDiagram(ui, clipboard, scene.model.app, scene.game, font, 8));
        EXPECT_EQ(clipboard.rtf, GridDiagramRtf(scene.game, afterE4, flipped, font, 8));
        // Size 8 is below the diagram's range and is held at 10 points, written \fs20 because RTF
        // sizes count half points.
        EXPECT_NE(clipboard.rtf.find("\\fs20 "), std::string::npos);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmGridRTF()");
    }
}

} // namespace
} // namespace varnoth
