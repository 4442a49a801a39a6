// A real RTF reader opens the document: LibreOffice Writer, run headless, converts it to text, in
// which the moves, variations, comments, header values and diagrams must stand as written, and to
// HTML, in which the diagram must be set in the chess font. Skipped, saying why, when LibreOffice
// is not installed.
#include "rtf_test_games.h"
#include "support/process_spawn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using testing::AnnotatedGame;
using testing::AttachText;
using testing::RtfDocument;

// The path of LibreOffice's "soffice" in PATH or where Debian puts it; empty when there is none.
std::string FindSoffice() {
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/lib/libreoffice/program";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "soffice";
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The document input converted by soffice to format (a --convert-to target) whose files end in
// extension, beside input and with a user profile of its own there (so that tests may run side
// by side); empty when the conversion failed. A reader that hangs is stopped, with the processes
// it started, after five minutes (a loaded machine needs one at most).
std::string Convert(const std::string& soffice, const fs::path& input, const char* format,
                    const char* extension) {
    const fs::path dir = input.parent_path();
    pid_t pid = 0;
    const int error = SpawnProcess({"timeout", "-k", "10", "300", soffice,
                                    "-env:UserInstallation=file://" + (dir / "profile").string(),
                                    "--headless", "--norestore", "--convert-to", format, "--outdir",
                                    dir.string(), input.string()},
                                   &pid);
    if (error != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::string text = ReadFile(fs::path(input).replace_extension(extension));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

TEST(RtfReader, LibreOfficeReadsTheMovesCommentsAndDiagrams) {
    const std::string soffice = FindSoffice();
    if (soffice.empty())
        GTEST_SKIP() << "no RTF reader installed: this test needs LibreOffice Writer's soffice "
                        "(Debian package libreoffice-writer-nogui), which scripts/setup.sh "
                        "installs";

    AnnotatedGame g;
    ModelSettings& settings = g.model.app.settings;
    settings.printOptions.twoColumns = 0;
    settings.chessFontType = 3;
    settings.chessFontCharset = 0;
    AttachText(g.model.app.comments, g.model.app, g.e5, "C:\\par {x} = \xC3\xA9t\xC3\xA9");
    AttachText(g.model.app.preTexts, g.model.app, g.bb5, "Caf\xE9 {au} lait"); // Windows-1252
    g.model.app.pools.Node(g.bb5).setAssessment(5);
    g.game.header.Set(SSGFDetails::White, "M\xC3\xB6rphy {W}");
    g.game.header.Set(SSGFDetails::Event, "Paris }{ 1858");

    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-rtf-reader-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path input = dir / "game.rtf";
    std::ofstream(input, std::ios::binary) << RtfDocument(g.game, "/games/{a}.pgn");
    const std::string text = Convert(soffice, input, "txt:Text (encoded):UTF8", ".txt");
    const std::string html = Convert(soffice, input, "html", ".html");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    ASSERT_FALSE(text.empty()) << "soffice made no text";

    for (const char* part : {
             "Varnoth v16.3 Portable",
             "File: \t/games/{a}.pgn",
             "Players: \tM\xC3\xB6rphy {W}, (null)",
             "Event: \tParis }{ 1858",
             "1.\te2-e4\te7-e5",
             // (the reader shows a double blank in its own way)
             "[ 1...c5",
             "2.Nf3 [ 2.c3 ]",
             "2...d6 ]",
             "C:\\par {x} = \xC3\xA9t\xC3\xA9",
             "Good move",
             "Caf\xC3\xA9 {au} lait",
             "3.\tBf1-b5 \xC2\xB1", // the assessment sign U+00B1
             "1-0",
             // The top and bottom frame of a diagram as the chess font's own characters (under
             // the symbol character set they would become private-use characters, which a font
             // mapped by Unicode does not show).
             "!\"\"\"\"\"\"\"\"#",
             "/(((((((()",
             "Varnoth Game Editor",
             "[ Generated by Varnoth ]",
         })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n--- in:\n" << text;

    // The diagram is set in the chess font.
    const std::size_t face = html.find("face=\"Chess Merida");
    ASSERT_NE(face, std::string::npos) << html;
    const std::size_t frame = html.find("!&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;#", face);
    ASSERT_NE(frame, std::string::npos) << html;
    EXPECT_EQ(html.find("</font>", face), html.find("</font>", frame)) << html.substr(face, 300);
}

} // namespace
} // namespace varnoth
