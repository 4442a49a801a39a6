// tools/eco_table_generator.cpp: the build-time tool that makes the program's built-in opening
// table from a PGN collection of classified openings: the table text packed with SMemCompress,
// and the flat image of its position index in the size-prefixed zlib container, each written as
// a C++ source that defines the resource's bytes.
//
// Usage: eco_table_generator OPENINGS.pgn TABLE_SOURCE.cpp POSITION_INDEX_SOURCE.cpp
#include "analysis/eco_database.h"
#include "analysis/lzw_codec.h"
#include "analysis/packed_image.h"
#include "analysis/position_hash.h"
#include "index/flat_image.h"
#include "support/md5.h"
#include "support/replacing_file.h"
#include "support/str_format.h"
#include "tools/eco_table_lines.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// Messages of the model and the table code go to the error stream; nothing is ever asked.
class ConsoleUi final : public UiServices {
  public:
    int MessageBox(std::string_view text, std::string_view caption, unsigned) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        ++messages;
        return IDOK;
    }
    bool ChoosePromotion(int&) override { return false; }
    int messages = 0;
};

std::string Md5Hex(std::string_view bytes) {
    SMD5 md5;
    md5.Update(bytes.data(), bytes.size());
    md5.Final();
    char hex[33];
    SMD5::ToHex(md5.Digest().data(), hex);
    return hex;
}

// The C++ source defining function (returning std::span<const std::uint8_t>) over bytes.
std::string ResourceSource(const char* function, const char* what,
                           const std::vector<std::uint8_t>& bytes) {
    std::string out = strformat("// Generated at build time by eco_table_generator: %s. Do not "
                                "edit.\n#include \"analysis/eco_resources.h\"\n\nnamespace "
                                "varnoth {\n\nnamespace {\nconst std::uint8_t kBytes[%zu] = {",
                                what, bytes.empty() ? std::size_t{1} : bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out += strformat("%s%u,", i % 20 == 0 ? "\n    " : "", bytes[i]);
    out += strformat("\n};\n} // namespace\n\nstd::span<const std::uint8_t> %s() {\n    return "
                     "{kBytes, %zu};\n}\n\n} // namespace varnoth\n",
                     function, bytes.size());
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    return !ReplaceFileContents(path, text).has_value();
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "eco_table_generator: %s\n", text.c_str());
    return 1;
}

int Run(int argc, char** argv) {
    if (argc != 4)
        return Fail("usage: eco_table_generator OPENINGS.pgn TABLE_SOURCE.cpp "
                    "POSITION_INDEX_SOURCE.cpp");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        return Fail(strformat("cannot open '%s'", argv[1]));
    const std::string pgn{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return Fail(strformat("cannot read '%s'", argv[1]));

    ConsoleUi ui;
    ModelContext app(ui);
    std::string error;
    const std::optional<std::string> text = TableTextFromPgn(app, pgn, &error);
    if (!text)
        return Fail(strformat("'%s': %s", argv[1], error.c_str()));

    // Resource 120: the packed text, checked by expanding it again.
    SMemCompress codec;
    std::size_t size = text->size();
    const std::vector<std::uint8_t> packedTable =
        codec.Compress(reinterpret_cast<const std::uint8_t*>(text->data()), size);
    std::size_t expandedSize = 0;
    const std::vector<std::uint8_t> expanded =
        codec.Expand(packedTable.data(), packedTable.size(), expandedSize);
    if (std::string_view(reinterpret_cast<const char*>(expanded.data()), expandedSize) != *text)
        return Fail("the packed table does not expand to the table");

    // Resource 124: the image of the index by position that the program builds from that very
    // text, so keys and payloads follow the same rules.
    EcoDatabase table(app, packedTable, {});
    if (table.StartECODatabase() != 1 || ui.messages != 0)
        return Fail("the table cannot be indexed");
    std::vector<std::uint8_t> image;
    std::int32_t pages = 0;
    if (!BuildFlatImage(*table.ByPosition(), image, pages))
        return Fail("the position index cannot be laid out");
    const std::vector<std::uint8_t> packedIndex = PackImage(image);

    // Every line's final position must be found in the image, at a line reaching it.
    EcoDatabase check(app, packedTable, packedIndex);
    if (check.StartECODatabase() != 1 || check.StartExplorerECODatabase() != 1)
        return Fail("the resources cannot be read back");
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text->size(); at = text->find('\n', at) + 1, ++lines) {
        const auto position = check.FinalPosition(static_cast<std::uint32_t>(at));
        SIndexPEntry found;
        if (!position ||
            !check.PositionIndex()->Find({HashPosition(position->first, position->second), 0},
                                         found) ||
            check.FinalPosition(found.data.payload) != position)
            return Fail(strformat("line at byte %zu is not found by its position", at));
    }

    if (!WriteFile(argv[2],
                   ResourceSource("EcoTableResource", "the packed opening table", packedTable)) ||
        !WriteFile(argv[3], ResourceSource("EcoPositionIndexResource",
                                           "the opening table's position index", packedIndex)))
        return Fail("cannot write the generated sources");

    std::printf("opening table: %zu lines, %zu bytes of text (MD5 %s), packed to %zu bytes "
                "(resource 120)\n",
                lines, text->size(), Md5Hex(*text).c_str(), packedTable.size());
    std::printf("position index: %zu entries, %zu-byte image of %d pages, packed to %zu bytes "
                "(resource 124)\n",
                check.ByPosition()->Size(), image.size(), pages, packedIndex.size());
    return 0;
}

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    try {
        return varnoth::Run(argc, argv);
    } catch (int code) {
        return varnoth::Fail(varnoth::LzwErrorText(code));
    } catch (const std::exception& e) {
        return varnoth::Fail(e.what());
    }
}
