// bench/bench_support.h: what the benchmarks share: running a peer program with its processor
// time, finding Debian's pgn-extract, and the master-games collection unpacked once.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace varnoth::bench {

/// Runs argv (argv[0] a full path; never through a shell) with standard output to outPath and
/// standard error dropped. Returns the exit status (-1 when it did not exit normally) and the
/// child's processor time (user and system) in *cpuSeconds.
inline int RunProgram(const std::vector<std::string>& argv, const char* outPath = "/dev/null",
                      double* cpuSeconds = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath, O_WRONLY | O_TRUNC | O_CREAT, 0600);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds)
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Debian's pgn-extract, which lives outside PATH (/usr/games): the package's file list says
/// where. Empty when it is not installed. Looked up once.
inline std::string LookUpPgnExtract() {
    char listing[] = "/tmp/varnoth-dpkg-list-XXXXXX";
    const int fd = mkstemp(listing);
    if (fd < 0)
        return {};
    close(fd);
    std::string found;
    if (RunProgram({"/usr/bin/dpkg", "-L", "pgn-extract"}, listing) == 0) {
        std::ifstream files(listing);
        for (std::string line; std::getline(files, line);)
            if (struct stat info{}; found.empty() && line.size() >= 12 &&
                                    line.compare(line.size() - 12, 12, "/pgn-extract") == 0 &&
                                    stat(line.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                                    access(line.c_str(), X_OK) == 0)
                found = line;
    }
    std::remove(listing);
    return found;
}

inline const std::string& FindPgnExtract() {
    static const std::string path = LookUpPgnExtract();
    return path;
}

/// The master-games collection (../shared/data beside the repository, or the file named by
/// VARNOTH_MASTER_GAMES_XZ), unpacked once into the temporary folder and removed at exit.
/// path and text are empty when it is missing.
struct MasterGames {
    std::string path;
    std::string text;

    MasterGames() {
        std::string packed = VARNOTH_SHARED_DATA "master-games.pgn.xz";
        if (const char* env = std::getenv("VARNOTH_MASTER_GAMES_XZ"))
            packed = env;
        if (access(packed.c_str(), R_OK) != 0)
            return;
        char name[] = "/tmp/varnoth-master-games-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        close(fd);
        path = name;
        if (RunProgram({"/usr/bin/xz", "-dc", packed}, path.c_str()) != 0) {
            std::remove(path.c_str());
            path.clear();
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
    }
    ~MasterGames() {
        if (!path.empty())
            std::remove(path.c_str());
    }
    MasterGames(const MasterGames&) = delete;
    MasterGames& operator=(const MasterGames&) = delete;
};

inline MasterGames& TheMasterGames() {
    static MasterGames games;
    return games;
}

} // namespace varnoth::bench
