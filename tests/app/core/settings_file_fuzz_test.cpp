// Fuzz driver for the settings file as the program reads it at start-up: the lines parsed
// (ProfileFile), the sections "Settings", "Application" and "FileList" and both board previews'
// keys read into their settings, and the stored engine list. With clang it is also built as the
// libFuzzer program settings_file_fuzz; here it runs as a fixed-seed mutation loop over settings
// files the program writes.
#include "analysis/engine_record.h"
#include "app/core/app_settings.h"
#include "app/core/board_preview.h"
#include "app/core/frame_settings.h"
#include "app/core/profile_file.h"
#include "app/core/recent_files.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {
namespace {

constexpr std::string_view kProgramFolder = "/opt/varnoth";

// Every setting read from file, written into a new file; its text.
std::string SettingsRead(const ProfileFile& file) {
    AppSettings settings;
    ReadSettingsSection(file, settings);
    FrameSettings frame;
    ReadFrameSettings(file, true, frame);
    RecentFiles recent;
    recent.Read(file);
    ProfileFile written;
    WriteSettingsSection(written, settings);
    WriteFrameSettings(written, true, frame);
    recent.Write(written);
    for (const int mode : {0, 1})
        WriteBoardPreviewSettings(written, mode, ReadBoardPreviewSettings(file, mode));
    written.WriteString("Application", "UCI_Engines",
                        WriteEngineList(ReadEngineList(frame.engines, kProgramFolder)));
    return written.Text();
}

// Reads one settings file. The lines must give back the text they were read from (line ends
// made CR LF); settings read, written and read again must be the same (every value a reader
// keeps is one the writer's own text gives back); and a value written must be read back as it
// was given.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileFile file;
    file.Parse(text);
    ProfileFile again;
    again.Parse(file.Text());
    if (again.Text() != file.Text())
        return "the lines read do not read back as themselves:\n" + file.Text();

    // What the readers accept, written and read again, is read the same. A value holding a NUL
    // byte cannot be written (the program leaves its old line), so only files without one are
    // held to this.
    if (text.find('\0') == std::string_view::npos) {
        const std::string once = SettingsRead(file);
        ProfileFile written;
        written.Parse(once);
        if (const std::string twice = SettingsRead(written); twice != once)
            return "settings written read back as other settings:\n" + once + "\n----\n" + twice;
    }

    // The first line's text as a value: it survives a write and a read unless it holds a line
    // break, which a value cannot.
    const std::string_view value = text.substr(0, text.find_first_of("\r\n"));
    if (file.WriteString("Settings", "Fuzz Value", value) &&
        file.GetString("Settings", "Fuzz Value", "\n") != value)
        return "a value written reads back as another: '" + std::string(value) + "'";
    return "";
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <vector>

namespace varnoth {
namespace {

// Pieces of the settings file's syntax and of its values, to reach the readers' corners.
constexpr std::string_view kPieces[] = {"\r\n",
                                        "\n[Settings]\n",
                                        "\n[Application]\n",
                                        "\n[FileList]\n",
                                        "=",
                                        "\"",
                                        "NULL",
                                        "YES",
                                        "-1",
                                        "2147483648",
                                        "AAAA",
                                        ";/x"};

// The settings file the program writes for its defaults, with a few values set.
std::string WrittenSettings(bool changed) {
    AppSettings settings;
    FrameSettings frame;
    RecentFiles recent;
    if (changed) {
        frame.engines = "/usr/games/engine;engines/other";
        frame.lastFile = "/home/user/games.pgn";
        frame.placementValid = true;
        frame.placement.left = 10;
        frame.placement.top = 20;
        frame.placement.right = 800;
        frame.placement.bottom = 600;
        recent.Add("/home/user/a.pgn");
        recent.Add("/home/user/b.ech");
    }
    ProfileFile file;
    WriteSettingsSection(file, settings);
    WriteFrameSettings(file, true, frame);
    recent.Write(file);
    for (const int mode : {0, 1})
        WriteBoardPreviewSettings(file, mode, BoardPreviewSettings{});
    return file.Text();
}

// The libFuzzer program's seeds, the inputs of the faults it found among them (each file's
// name says its quirk), read cleanly.
TEST(SettingsFileFuzz, TheSeedsReadCleanly) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VARNOTH_TESTDATA) +
                                                                 "fuzz/settings_file_fuzz")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(ReadOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "")
            << entry.path().filename();
        ++inputs;
    }
    EXPECT_GE(inputs, 3);
}

TEST(SettingsFileFuzz, MutatedSettingsFilesReadCleanly) {
    const std::vector<std::string> seeds = {WrittenSettings(false), WrittenSettings(true),
                                            "[Settings]\r\nBackup Files = 3\r\n"};
    for (const std::string& seed : seeds)
        ASSERT_EQ(ReadOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()),
                  "");
    std::mt19937 rng(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng, 64, kPieces);
        const std::string fault =
            ReadOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ASSERT_TRUE(fault.empty()) << fault << "\nin round " << round << " on:\n" << input;
    }
}

} // namespace
} // namespace varnoth

#endif
