// tools/board_snapshots.cpp: writes PNG pictures of boards drawn by the program's renderer, for
// looking at the chess fonts: the start position and a middlegame with arrows, in each font.
//
// Usage: board_snapshots FONTS_FOLDER OUTPUT_FOLDER [SQUARE_SIZE]
#include "app/core/board_picture.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <png.h>
#include <string>
#include <vector>

namespace {

using namespace varnoth;

// Writes the picture's rows as an 8-bit RGB PNG at path, and gives false when the file cannot be
// opened, libpng's structures cannot be made, or libpng reports an error.
bool WritePng(const SMemoryDC& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back to this setjmp on any later error, so this branch also frees both
    // structures and closes the file after a failure in png_write_info, png_write_row or
    // png_write_end.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png); // the picture's pixels are blue, green, red
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing can still fail while buffered bytes are flushed, so a picture counts as written only
    // when fclose succeeds.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: board_snapshots FONTS_FOLDER OUTPUT_FOLDER [SQUARE_SIZE]\n");
        return 2;
    }
    const std::string out = argv[2];
    // Square size in pixels; each picture is eight squares wide.
    const int size = argc > 3 ? std::atoi(argv[3]) : 68;

    UiServicesRecorder ui;
    ModelContext app(ui);
    SGridFrame game(app);
    // A middlegame with an arrow entry at the current node and the moves before and after it.
    Board middlegame;
    FENToBoard("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R", middlegame);
    const NodeRef root = game.root();
    app.arrows.Insert(root, std::make_unique<std::string>("c4d5:f6d5"));
    // The arrow text goes into the arrow store and the node is also marked as having arrows; both
    // are set for the root, which the next line makes the current node.
    app.pools.Node(root).setHasArrows(true);
    game.SetCurrent(root);

    bool ok = true;
    // Each font gives two pictures, and ok gathers every result, so one failed write still lets
    // the later fonts be drawn but makes the exit status 1.
    for (int number = 0; number < kChessFontCount; ++number) {
        SChessFont chess;
        chess.SetFont(number);
        SGridAttr attr(false, ChessFontSource{&chess, argv[1]});
        attr.arrowColour = MakeColour(0xD0, 0x20, 0x20);
        attr.CreatePens();
        SDynamic_Bitmap strip(attr, size, false);
        attr.DrawPieceStrip(strip);
        GridPictureRequest request;
        request.squareSize = size;
        request.arrows.colour = attr.arrowColour;
        const std::string name = ChessFontFaceOf(number).fileName;
        // Drops the font file name's last four characters, so a file named piece.ttf gives
        // OUTPUT_FOLDER/piece-start.png and OUTPUT_FOLDER/piece-middlegame.png.
        const std::string stem = out + "/" + name.substr(0, name.size() - 4);
        Board start;
        FENToBoard(kStandardStartPlacement, start);
        ok &= WritePng(*CreateGridPicture(attr, strip, start, request), stem + "-start.png");
        // request is reused, so the start picture, made before drawArrows and game are set, has no
        // arrows; only the middlegame picture shows them.
        request.drawArrows = true;
        request.game = &game;
        ok &= WritePng(*CreateGridPicture(attr, strip, middlegame, request),
                       stem + "-middlegame.png");
    }
    return ok ? 0 : 1;
}
