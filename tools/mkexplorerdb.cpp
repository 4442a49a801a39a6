// tools/mkexplorerdb.cpp: builds the Explorer games database file from a PGN collection:
//   mkexplorerdb COLLECTION.pgn OUTPUT.db
// Every game's main line is read with the program's own PGN reader; the faults it reports are
// printed, and the games go in as far as they were read.
#include "analysis/explorer_database_games.h"
#include "game/model_context.h"
#include "support/load_file.h"
#include "support/ui_services.h"

#include <cstdio>
#include <string>

namespace varnoth {
namespace {

// Message boxes become lines on stderr; a promotion without a piece letter becomes a queen.
class ConsoleUi final : public UiServices {
  public:
    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return (style & 0x0F) == MB_YESNO || (style & 0x0F) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    bool ChoosePromotion(int& result) override {
        result = 1;
        return true;
    }
};

int Run(const std::string& input, const std::string& output) {
    ConsoleUi ui;
    ModelContext app(ui);
    const std::optional<FileBytes> text = LoadCollectionFile(ui, input);
    if (!text)
        return 1;
    SExplorerDatabaseBuilder builder;
    const int games = AddCollectionToExplorerDatabase(app, *text, input, builder);
    for (const std::string& error : app.readErrors.Texts())
        std::fprintf(stderr, "%s\n", error.c_str());
    if (const std::optional<std::string> error = builder.WriteFile(output)) {
        std::fprintf(stderr, "mkexplorerdb: %s\n", error->c_str());
        return 1;
    }
    std::printf("%s: %d games, %zu positions\n", output.c_str(), games, builder.Positions());
    return 0;
}

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkexplorerdb COLLECTION.pgn OUTPUT.db\n");
        return 2;
    }
    return varnoth::Run(argv[1], argv[2]);
}
