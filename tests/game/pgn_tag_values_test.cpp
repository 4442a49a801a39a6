// Tag values saved as they stand: brackets, quotes and backslashes in tags read from a file and in
// tags typed anew. Each goes through a save of the header alone, a save of the whole game, and a
// save as ECH read back and saved as PGN; read back, every value is the one saved, and
// pgn-extract reads the files saved with the same moves and without a complaint.
#include "game/collection_io.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_extract_peer.h"
#include "pgn_test_support.h"
#include "tests/case_names.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

// A value as it stands between its tag's quotes: "\" and "\"" escaped, nothing else.
std::string Quoted(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// A collection read from text in full, and saved as the application saves it.
struct Collection {
    testing::TestModel model;
    LoadedCollection games{model.app};
    explicit Collection(std::string_view text, int format = kFormatPgn) {
        LoadCollection(games, FileBytes(text), format == kFormatEch ? "games.ech" : "games.pgn",
                       {.readAll = true, .format = format, .threads = 1});
    }
    std::string Save(int format = -1) {
        MemorySink out;
        SaveCollection(games, out, {.format = format});
        return out.bytes;
    }
    bool Clean() const { return model.app.readErrors.IsEmpty(); }
};

enum class SaveKind { HeaderOnly, Whole, ThroughEch };

struct KindCase {
    const char* name;
    SaveKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

const KindCase kKinds[] = {
    {"header only", SaveKind::HeaderOnly},
    {"whole game", SaveKind::Whole},
    {"as ECH and back", SaveKind::ThroughEch},
};

// text read, edit made to its first game (its header, as the game information dialog changes
// it), then saved as kind says: the PGN saved.
std::string SavedAfter(SaveKind kind, std::string_view text,
                       const std::function<void(SGridFrame&)>& edit) {
    Collection read(text);
    EXPECT_EQ(read.games.size(), 1u);
    SGridFrame& game = read.games[0];
    edit(game);
    game.MarkChanged(kHeaderChanged);
    if (kind == SaveKind::Whole)
        game.MarkChanged(kTreeChanged);
    if (kind != SaveKind::ThroughEch)
        return read.Save();
    Collection ech(read.Save(kFormatEch), kFormatEch);
    EXPECT_TRUE(ech.Clean());
    return ech.Save(kFormatPgn);
}

// pgn-extract reads text as one game with the main line e4 e5 and no complaint, and writes the
// tag lines given as they stand; skipped when it is not installed.
void ExpectPgnExtractReads(const std::string& text, const std::vector<std::string>& lines) {
    const std::string pgnExtract = testing::FindPgnExtract();
    if (pgnExtract.empty())
        return;
    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-tag-values-" + std::to_string(getpid()));
    fs::create_directories(dir);
    EXPECT_EQ(testing::GamesPgnExtractReads(pgnExtract, text, dir / "saved.pgn"), 1u) << text;
    EXPECT_EQ(testing::ReadFile(dir / "saved.pgn.log"), "") << text;
    const std::string out = testing::ReadFile(dir / "saved.pgn.out");
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("1. e4 e5 *"), std::string::npos) << out;
    fs::remove_all(dir);
}

class TagValues : public ::testing::TestWithParam<KindCase> {};

// A value read from a file keeps its brackets when the tags are written anew for a change of
// another tag, and so does a value typed anew; the reader takes a value up to its closing quote,
// a "]" in it or a "\"]" (an escaped quote before a bracket) included.
TEST_P(TagValues, BracketsQuotesAndBackslashesAreSavedAsTheyStand) {
    const char* const values[] = {
        "Open [B] x]", "]",     "[",   "[Open", "Open]", "[Open]",    "a \"quoted\" word",
        "C:\\games\\", "a\"]b", "\"]", "]\"[",  "\\\"",  "x\\\"] [y",
    };
    for (const std::string value : values) {
        SCOPED_TRACE(value);
        const std::string text =
            "[Event \"" + Quoted(value) +
            "\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 *\n";
        Collection read(text);
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0].header[SSGFDetails::Event], value);
        EXPECT_TRUE(read.Clean()) << read.model.app.readErrors.FileContents();
        EXPECT_EQ(read.Save(), text); // untouched, every byte as it stood

        const std::string saved = SavedAfter(GetParam().kind, text, [&](SGridFrame& game) {
            game.header.Set(SSGFDetails::White, value);
        });
        const std::string event = "[Event \"" + Quoted(value) + "\"]";
        const std::string white = "[White \"" + Quoted(value) + "\"]";
        EXPECT_NE(saved.find(event + "\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find(white + "\r\n"), std::string::npos) << saved;
        Collection back(saved);
        ASSERT_EQ(back.games.size(), 1u);
        EXPECT_TRUE(back.Clean()) << back.model.app.readErrors.FileContents();
        EXPECT_EQ(back.games[0].header[SSGFDetails::Event], value);
        EXPECT_EQ(back.games[0].header[SSGFDetails::White], value);
        EXPECT_EQ(testing::MainLine(back.games[0]), "e2e4 e7e5");
        ExpectPgnExtractReads(saved, {event, white});
    }
}

INSTANTIATE_TEST_SUITE_P(By, TagValues, ::testing::ValuesIn(kKinds), testing::CaseName());

} // namespace
} // namespace varnoth
