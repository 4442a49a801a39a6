// tests/support/scratch_folder.h: what tests of files and programs share: a private folder that
// is removed afterwards, and fake programs that record the arguments they were started with.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace varnoth::testing {

/// A new empty folder under the system's temporary folder, removed with everything in it when
/// the object goes.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnoth-test-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

/// Writes an executable fake program at path that records its arguments (without argv[0]), each
/// ending in a NUL, in path + ".argv" (written whole by a rename, so a reader never sees half).
/// The fake is a shell script, but the code under test never involves a shell: the script
/// receives its arguments from exec as they were passed.
inline void WriteArgumentRecorder(const std::filesystem::path& path) {
    std::ofstream script(path);
    script << "#!/bin/sh\n"
              "PATH=/usr/bin:/bin\n"
              "out=\"$0.argv\"\n"
              "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.part\"\n"
              "mv \"$out.part\" \"$out\"\n";
    script.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

/// The arguments that the recorder at path received, once it has written them. The recorder runs
/// on its own, so this waits for its file (up to a minute, for a heavily loaded machine).
inline std::optional<std::vector<std::string>>
RecordedArguments(const std::filesystem::path& path) {
    const std::filesystem::path record = path.string() + ".argv";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(record)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> arguments;
    std::string current;
    for (char c : bytes.str()) {
        if (c == '\0') {
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return arguments;
}

/// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace varnoth::testing
