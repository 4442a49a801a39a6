// Tests of the board pictures: the Part's geometry and frame, the size held to a sane range,
// the monochrome strip, the GIF file read back by giflib, the bitmap on the clipboard and the
// rich-text diagram, which LibreOffice must show in the chess font.
#include "app/core/board_picture.h"
#include "board_test_support.h"
#include "support/clipboard_recorder.h"
#include "support/process_spawn.h"
#include "tests/game/game_builder.h"
#include "tests/support/giflib_decode.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using testing::BoardOf;
using testing::PaintedStrip;
using testing::SameBlock;

// The frame lines are black.
const Colour kBlack = MakeColour(0, 0, 0);
const Colour kWhite = MakeColour(255, 255, 255);
// Paper of the coloured picture; a monochrome picture has white paper instead.
const Colour kPaper = MakeColour(0xDF, 0xDF, 0xDF);

// Each case is a square size with the frame lines, margin, origin and side it gives. In every case
// the side is eight squares plus the origin on both sides: 8 × 24 + 2 × 4 = 200, 8 × 68 + 2 × 5 =
// 554 and 8 × 256 + 2 × 24 = 2096.
TEST(GridPictureGeometry, FrameMarginOriginAndSide) {
    struct Case {
        int s, frameLines, margin, origin, side;
    };
    const Case cases[] = {{24, 2, 3, 4, 200}, {68, 2, 4, 5, 554},  {8, 2, 3, 4, 72},
                          {50, 2, 3, 4, 408}, {100, 4, 6, 9, 818}, {256, 10, 15, 24, 2096}};
    for (const Case& c : cases) {
        const GridPictureGeometry g = GridPictureGeometryOf(c.s);
        EXPECT_EQ(g.frameLines, c.frameLines) << c.s;
        EXPECT_EQ(g.margin, c.margin) << c.s;
        EXPECT_EQ(g.origin, c.origin) << c.s;
        EXPECT_EQ(g.side, c.side) << c.s;
    }
    // ClampPictureSquareSize holds a typed size to 8..256. 50000 and 257 become 256; 0, −40 and 7
    // become 8; 24 is kept.
    for (const auto& [typed, held] :
         {std::pair{50000, 256}, {257, 256}, {0, 8}, {-40, 8}, {7, 8}, {24, 24}})
        EXPECT_EQ(ClampPictureSquareSize(typed), held) << typed;
}

TEST(CreateGridPicture, FramedBoardAtTheOrigin) {
    struct Case {
        int size, side, origin;
    };
    // The two sizes give the sides and origins listed in the geometry cases.
    for (const Case c : {Case{24, 200, 4}, Case{68, 554, 5}}) {
        SCOPED_TRACE(c.size);
        PaintedStrip p(c.size);
        GridPictureRequest request;
        request.squareSize = c.size;
        const auto picture =
            CreateGridPicture(p.attr, *p.strip, BoardOf(kStandardStartPlacement), request);
        ASSERT_EQ(picture->width(), c.side);
        ASSERT_EQ(picture->height(), c.side);
        // Two frame lines along the edge, then paper up to the board.
        for (int k : {0, 1}) {
            EXPECT_EQ(picture->PixelAt(k, c.side / 2), kBlack);
            EXPECT_EQ(picture->PixelAt(c.side - 1 - k, c.side / 3), kBlack);
            EXPECT_EQ(picture->PixelAt(c.side / 4, k), kBlack);
            EXPECT_EQ(picture->PixelAt(c.side / 5, c.side - 1 - k), kBlack);
        }
        // (2, 2) and the mirrored point near the far corner lie just inside the two frame lines,
        // in the margin before the board starts.
        EXPECT_EQ(picture->PixelAt(2, 2), kPaper);
        EXPECT_EQ(picture->PixelAt(c.side - 3, c.side - 3), kPaper);
        // a8 (black rook, cell 3) at the origin, h1 (white rook, cell 9) at the far corner.
        const int s = c.size, far = c.origin + 7 * s;
        // The strip's cells are s pixels wide and sit side by side, so cell n starts at x = n × s.
        // SameBlock compares the s × s block at the picture's point with the strip's block.
        EXPECT_TRUE(SameBlock(*picture, c.origin, c.origin, p.strip->image(), 3 * s, 0, s));
        EXPECT_TRUE(SameBlock(*picture, far, far, p.strip->image(), 9 * s, 0, s));
    }
}

TEST(CreateGridPicture, MonochromeAlwaysPaintsAFreshStrip) {
    PaintedStrip p(24); // the coloured strip, at the picture's own size
    GridPictureRequest request;
    request.squareSize = 24;
    request.monochrome = true;
    // The monochrome picture is drawn from a strip it paints itself, so nothing of the coloured
    // strip given here may show in it.
    const auto picture =
        CreateGridPicture(p.attr, *p.strip, BoardOf(kStandardStartPlacement), request);
    ASSERT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->PixelAt(2, 2), kWhite);
    // Every pixel of the 200 × 200 picture must be a grey level, with red, green and blue equal.
    // ASSERT stops at the first pixel that is not.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Colour c = picture->PixelAt(x, y);
            ASSERT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << x << "," << y;
        }
    // The coloured strip was left as it was.
    EXPECT_EQ(p.strip->image().PixelAt(1, 1), kPaper);
}

TEST(CreateGridPicture, OtherSizeAndATypedHugeSize) {
    PaintedStrip p(68);
    GridPictureRequest request;
    // The strip is painted at 68 but 24 is asked for. The picture follows the request, not the
    // strip, and is 200 pixels wide.
    request.squareSize = 24;
    const Board board = BoardOf(kStandardStartPlacement);
    const auto small = CreateGridPicture(p.attr, *p.strip, board, request);
    EXPECT_EQ(small->width(), 200);
    // A size typed as 50000 is made at the largest size the pictures take.
    request.squareSize = 50000;
    const auto large = CreateGridPicture(p.attr, *p.strip, board, request);
    EXPECT_EQ(large->width(), 2096);
    // At size 256 the origin is 24, so the block (24, 24, 256, 256) is a8. More than one in twenty
    // of its pixels, 256 × 256 / 20 = 3276, must differ from the paper.
    EXPECT_GT(testing::PixelsOtherThan(*large, 24, 24, 256, 256, kPaper), 256 * 256 / 20)
        << "a8's rook drawn at the large size";
}

TEST(ArrowsAvailable, SettingsOrAnEntryAtTheCurrentNode) {
    testing::TestModel model;
    SGridFrame game(model.app);
    const NodeRef e4 = testing::Play(game, "e2", "e4");
    ArrowOptions options;
    // Neither the default options nor the current node offer arrows, and with no game only the
    // options can.
    EXPECT_FALSE(ArrowsAvailable(options, &game));
    EXPECT_FALSE(ArrowsAvailable(options, nullptr));
    // arrowNext in the options is enough, even with no game.
    options.arrowNext = true;
    EXPECT_TRUE(ArrowsAvailable(options, nullptr));
    options = {};
    // The options are defaults again. An arrow entry for e4, its node's arrow flag and e4 as the
    // current node then make arrows available.
    model.app.arrows.Insert(e4, std::make_unique<std::string>("e2e4"));
    model.app.pools.Node(e4).setHasArrows(true);
    game.SetCurrent(e4);
    EXPECT_TRUE(ArrowsAvailable(options, &game));
}

// A folder of its own for the files of one test.
struct ScratchFolder {
    // The folder's name carries the process id, so runs at the same time do not share a folder.
    // remove_all first clears what an earlier process with the same id left behind.
    explicit ScratchFolder(const char* name)
        : path(fs::temp_directory_path() /
               (std::string("varnoth-") + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveGridPictureAsGif, GiflibReadsThePictureTheRightWayUp) {
    ScratchFolder folder("board-gif");
    PaintedStrip p(68);
    GridPictureRequest request;
    request.squareSize = 68;
    const auto picture =
        CreateGridPicture(p.attr, *p.strip, BoardOf(kStandardStartPlacement), request);
    UiServicesRecorder ui;
    const fs::path path = folder.path / "board.gif";
    ASSERT_TRUE(SaveGridPictureAsGif(ui, *picture, path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "'" + path.string() + "'\n\nFile created");
    EXPECT_EQ(ui.boxes[0].caption, "SGIFFile::Terminate()");

    const testing::GiflibPicture gif = testing::DecodeWithGiflib(ReadFile(path));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 554);
    EXPECT_EQ(gif.height, 554);
    // The GIF carries a delay of 20 (GIF counts hundredths of a second) and no transparent colour,
    // which giflib reports as −1. It also holds a comment containing Varnoth.
    EXPECT_EQ(gif.delay, 20);
    EXPECT_EQ(gif.transparentIndex, -1);
    EXPECT_NE(gif.comment.find("Varnoth"), std::string::npos);
    // Rare smoothing tints may share a palette entry; the rest, and the black pieces at the top,
    // come back where they were.
    int same = 0, inkTop = 0, inkBottom = 0;
    // y × 554 + x indexes the decoded rows from the top. 554 × 554 × 95 / 100 = 291570 of the
    // 306916 pixels must match the picture exactly.
    for (int y = 0; y < 554; ++y)
        for (int x = 0; x < 554; ++x) {
            const Colour c = gif.rgb[static_cast<std::size_t>(y) * 554 + x];
            same += c == picture->PixelAt(x, y);
            // Pixels of the ink colour (0, 0, 0x80) are counted in the top half (y below 277) and
            // in the bottom half. More at the top shows the rows were not written upside down.
            if (c == MakeColour(0, 0, 0x80))
                (y < 277 ? inkTop : inkBottom) += 1;
        }
    EXPECT_GT(same, 554 * 554 * 95 / 100);
    EXPECT_GT(inkTop, inkBottom) << "the black pieces, drawn in ink, belong at the top";
}

TEST(SaveGridPictureAsGif, AFolderThatCannotTakeTheFileIsReported) {
    ScratchFolder folder("board-gif-missing");
    // A blank 72 × 72 picture, the size of an 8-pixel board, is enough here; the failure comes
    // from the folder.
    SMemoryDC picture(72, 72);
    UiServicesRecorder ui;
    // The inner folder is never created, so the file cannot be opened.
    const fs::path path = folder.path / "no such folder" / "board.gif";
    EXPECT_FALSE(SaveGridPictureAsGif(ui, picture, path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // This message separates its lines with \r\n, while the message for a created file uses \n.
    EXPECT_EQ(ui.boxes[0].text, "'" + path.string() + "'\r\n\r\nFile could not be opened");
    EXPECT_EQ(ui.boxes[0].caption, "SGIFFile::Initialise()");
    EXPECT_FALSE(fs::exists(path));
}

TEST(CopyGridPictureToClipboard, BitmapAndMessage) {
    PaintedStrip p(24);
    GridPictureRequest request;
    request.squareSize = 24;
    const auto picture =
        CreateGridPicture(p.attr, *p.strip, BoardOf(kStandardStartPlacement), request);
    UiServicesRecorder ui;
    ClipboardRecorder clipboard;
    EXPECT_TRUE(CopyGridPictureToClipboard(ui, clipboard, *picture));
    ASSERT_EQ(clipboard.kind, ClipboardRecorder::Kind::Bitmap);
    EXPECT_EQ(clipboard.width, 200);
    EXPECT_EQ(clipboard.height, 200);
    // Top-left pixel: the black frame; (4, 4): a8's first pixel.
    EXPECT_EQ(clipboard.pixels[0], 0);
    const Colour a8 = picture->PixelAt(4, 4);
    // Rows are 200 pixels of 3 bytes each, blue first. The red byte of (4, 4) is therefore at (4 ×
    // 200 + 4) × 3 + 2 = 2414.
    EXPECT_EQ(clipboard.pixels[(4 * 200 + 4) * 3 + 2], RedOf(a8));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Bitmap has been copied to the Windows Clipboard");
    EXPECT_EQ(ui.boxes[0].caption, "CreateGridImage()");
}

TEST(GridDiagramRtf, TheDiagramNamesTheFontItsTableDefines) {
    testing::TestModel model;
    SGridFrame game(model.app);
    const Board start = BoardOf(kStandardStartPlacement);
    SChessFont font;
    font.SetFont(3);
    // Font 3 at 18 points, upright. The text must open with the font and colour tables naming
    // Chess Merida and the size \fs36, which is twice the points. The first border row follows.
    const std::string rtf = GridDiagramRtf(game, start, false, font, 18);
    EXPECT_TRUE(rtf.starts_with(
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Chess "
        "Merida;}}{\\colortbl\\red0\\green0\\blue0}\\deflang2057\\pard\\cf0{\\qc\\f0\\fs36 "
        "!\"\"\"\"\"\"\"\"#\\par$"))
        << rtf;
    EXPECT_NE(rtf.find("$tMvWlVmT%\\par$"), std::string::npos) << rtf;
    EXPECT_TRUE(rtf.ends_with("/(((((((()\\par}}")) << rtf;

    // The diagram size is held to 10..40 points; font 0 has its own letters; reversed, h1
    // comes first.
    struct Case {
        int size;
        int number;
        bool reversed;
        const char* part;
    };
    // Sizes 8 and 60 are held to 10 and 40 points, giving \fs20 and \fs80. Font 0 names Chess
    // Alpha and has its own row text. Font 7 names Chess Merida, as font 3 does.
    const Case cases[] = {{8, 3, false, "\\fs20 "},        {60, 3, false, "\\fs80 "},
                          {18, 0, false, "Chess Alpha;"},  {18, 0, false, " 4tJnWlNjT5\\par"},
                          {18, 7, false, "Chess Merida;"}, {18, 3, true, "$rNbKqBnR%\\par"}};
    for (const Case& c : cases) {
        // The same font object is renumbered for each case.
        font.SetFont(c.number);
        EXPECT_NE(GridDiagramRtf(game, start, c.reversed, font, c.size).find(c.part),
                  std::string::npos)
            << c.part;
    }
}

TEST(CopyGridDiagramToClipboard, RichTextWithTheAsciiDiagramBeside) {
    testing::TestModel model;
    SGridFrame game(model.app);
    SChessFont font;
    UiServicesRecorder ui;
    ClipboardRecorder clipboard;
    const Board start = BoardOf(kStandardStartPlacement);
    // With the default font at size 18, the rich text is the same diagram GridDiagramRtf gives.
    // The plain text beside it holds an ASCII board whose top row reads r n b q k b n r between
    // bars.
    EXPECT_TRUE(CopyGridDiagramToClipboard(ui, clipboard, game, start, false, font, 18));
    ASSERT_EQ(clipboard.kind, ClipboardRecorder::Kind::RichText);
    EXPECT_EQ(clipboard.rtf, GridDiagramRtf(game, start, false, font, 18));
    EXPECT_NE(clipboard.text.find("| r n b q k b n r | "), std::string::npos) << clipboard.text;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Diagram ( in MS Word format ) has been copied to the Windows Clipboard.");
    EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmGridRTF()");
}

// The path of LibreOffice's soffice in PATH or where Debian puts it; empty when there is none.
std::string FindSoffice() {
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Debian's program folder is appended, so it is searched after every PATH entry.
    dirs += ":/usr/lib/libreoffice/program";
    // start runs up to size inclusive, so the last entry, which has no ':' after it, is still
    // read. An empty entry, where end equals start, is skipped rather than taken as the current
    // folder.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "soffice";
        // access with X_OK takes the first candidate this process may execute.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

// input converted by soffice to format, beside input with a user profile of its own; empty
// when the conversion failed. A reader that hangs is stopped after five minutes.
std::string Convert(const std::string& soffice, const fs::path& input, const char* format,
                    const char* extension) {
    const fs::path dir = input.parent_path();
    pid_t pid = 0;
    // timeout sends a stop signal after 300 seconds and kills the process 10 seconds later.
    // UserInstallation points soffice at a profile inside the input's folder instead of the user's
    // own. If the spawn fails, an empty string is returned.
    if (SpawnProcess({"timeout", "-k", "10", "300", soffice,
                      "-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
                      "--norestore", "--convert-to", format, "--outdir", dir.string(),
                      input.string()},
                     &pid) != 0)
        return {};
    int status = 0;
    // The exit status is not checked. A failed conversion shows up as a missing output file, which
    // ReadFile reads as empty.
    waitpid(pid, &status, 0);
    // soffice writes into --outdir under the input's name with the new extension, so here
    // diagram.txt or diagram.html.
    std::string text = ReadFile(fs::path(input).replace_extension(extension));
    // UTF-8 text output may begin with a byte order mark, which is dropped so the text starts with
    // the diagram.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

TEST(GridDiagramRtf, LibreOfficeSetsTheDiagramInTheChessFont) {
    const std::string soffice = FindSoffice();
    if (soffice.empty())
        GTEST_SKIP() << "no RTF reader installed: this test needs LibreOffice Writer's soffice "
                        "(Debian package libreoffice-writer-nogui), which scripts/setup.sh "
                        "installs";
    testing::TestModel model;
    SGridFrame game(model.app);
    SChessFont font;
    // Font 1 is the one whose face, Chess Kelvadour, the HTML is checked for.
    font.SetFont(1);
    ScratchFolder folder("board-rtf");
    const fs::path input = folder.path / "diagram.rtf";
    std::ofstream(input, std::ios::binary)
        << GridDiagramRtf(game, BoardOf(kStandardStartPlacement), false, font, 18);
    // The diagram is converted twice: to UTF-8 text to see the characters, and to HTML to see the
    // font each paragraph is set in.
    const std::string text = Convert(soffice, input, "txt:Text (encoded):UTF8", ".txt");
    const std::string html = Convert(soffice, input, "html", ".html");
    ASSERT_FALSE(text.empty()) << "soffice made no text";
    // The font's own characters, not private-use ones a symbol character set would give.
    for (const char* row : {"!\"\"\"\"\"\"\"\"#", "$tMvWlVmT%", "$RnBqKbNr%", "/(((((((()"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n--- in:\n" << text;
    // Each row's paragraph sets it in the chess font.
    for (const char* row : {"$tMvWlVmT%", "$RnBqKbNr%", "/(((((((()"}) {
        const std::size_t at = html.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n--- in:\n" << html;
        // From each row, rfind goes back to the start of its paragraph tag. The face attribute
        // must appear between that tag and the row.
        const std::size_t paragraph = html.rfind("<p", at);
        ASSERT_NE(paragraph, std::string::npos) << html;
        EXPECT_NE(html.substr(paragraph, at - paragraph).find("face=\"Chess Kelvadour"),
                  std::string::npos)
            << html.substr(paragraph, at - paragraph);
    }
}

} // namespace
} // namespace varnoth
