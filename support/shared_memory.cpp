// support/shared_memory.cpp: PrivateSharedName, SFileMap and PrintMendwax.
#include "support/shared_memory.h"

#include "support/process_spawn.h"
#include "support/program_setting.h"
#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

// Only ASCII letters, digits, '.', '-' and '_' survive; any '/' becomes '_', so the name keeps its
// single leading slash.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

} // namespace

// Builds the name from a slash, the first 180 characters of base cleaned up, the user id and 64
// random bits in hex. For uid 1000, "Print job" becomes "/Print_job-1000-" followed by 16 hex
// digits.
std::string PrivateSharedName(std::string_view base) {
    std::string name = "/";
    // Leave room in the system's 255 bytes for the user id, the random part and "sem.".
    for (char c : base.substr(0, 180))
        name += IsNameCharacter(c) ? c : '_';
    std::random_device random;
    const unsigned long long part = (static_cast<unsigned long long>(random()) << 32) |
                                    static_cast<unsigned long long>(random());
    return name + strformat("-%u-%016llx", static_cast<unsigned>(::getuid()), part);
}

// The exclusive create fails on a name already in use instead of sharing another process's block;
// mode 0600 limits access to this user. Any failure is shown at once and leaves View() null.
SFileMap::SFileMap(UiServices& ui, std::string_view mappingName, const void* data, std::size_t size)
    : size_(size), name_(PrivateSharedName(mappingName)) {
    const int fd = ::shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail(ui, mappingName, "Could not create file mapping object", errno);
        return;
    }
    // Set right after the block exists, so the destructor removes the name even when sizing or
    // mapping fails below.
    owner_ = true;
    // The block starts empty and must be sized before mapping, or the mapped pages would lie past
    // its end.
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        Fail(ui, mappingName, "Could not create file mapping object", errno);
        ::close(fd);
        return;
    }
    Map(ui, mappingName, fd);
    if (view_ != nullptr && data != nullptr && size > 0)
        std::memcpy(view_, data, size);
}

// Opens an existing block by its exact name and takes its size from fstat. owner_ stays false, so
// this object never removes the name.
SFileMap::SFileMap(UiServices& ui, std::string_view name) : name_(name) {
    const int fd = ::shm_open(name_.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        Fail(ui, name, "Could not open file mapping object", errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        Fail(ui, name, "Could not open file mapping object", errno);
        ::close(fd);
        return;
    }
    size_ = static_cast<std::size_t>(status.st_size);
    Map(ui, name, fd);
}

// Always closes fd, since the mapping stays valid without it. errno is saved before close, which
// may change it. A size of 0 leaves the view null without counting as a failure.
void SFileMap::Map(UiServices& ui, std::string_view caption, int fd) {
    // An empty block has nothing to map; it still exists under its name.
    void* view =
        size_ == 0 ? nullptr : ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int code = errno;
    ::close(fd);
    if (view == MAP_FAILED) {
        Fail(ui, caption, "Could not map view of file", code);
        return;
    }
    view_ = view;
}

// The text is kept in message_ as well as shown to the user.
void SFileMap::Fail(UiServices& ui, std::string_view caption, const char* what, int code) {
    message_ = strformat("%s\n\n%s\nError Code is %d", what, std::strerror(code), code);
    ui.MessageBox(message_, caption, MB_OK);
}

// Only the creator removes the name; a process that still has the block mapped keeps its view.
SFileMap::~SFileMap() {
    if (view_ != nullptr)
        ::munmap(view_, size_);
    if (owner_)
        ::shm_unlink(name_.c_str());
}

// Creates a semaphore at count 0 and a shared block holding data. It then starts program with the
// size and both names appended, and waits up to wait for it to post the semaphore. The block's
// scope ends before the semaphore is removed.
void PrintMendwax(UiServices& ui, const void* data, std::size_t size, std::string_view program,
                  std::string_view eventName, std::string_view mappingName,
                  std::chrono::milliseconds wait) {
    constexpr const char* kCaption = "PrintMendwax()";
    if (program.empty()) {
        ui.MessageBox("Process name has not been specified.\r\n\r\n", kCaption,
                      MB_OK | MB_TASKMODAL);
        return;
    }
    const std::string semaphoreName = PrivateSharedName(eventName);
    sem_t* event = ::sem_open(semaphoreName.c_str(), O_CREAT | O_EXCL, 0600, 0);
    if (event == SEM_FAILED) {
        const int code = errno;
        ui.MessageBox(strformat("CreateEvent( '%s' )\n\n%s\nError Code is %d",
                                semaphoreName.c_str(), std::strerror(code), code),
                      kCaption, MB_OK | MB_TASKMODAL);
        return;
    }
    {
        SFileMap block(ui, mappingName, data, size);
        std::vector<std::string> argv = SplitProgramSetting(program);
        argv.push_back(std::to_string(size));
        argv.push_back(semaphoreName);
        argv.push_back(block.Name());
        // Starts the program only when the data is mapped, or when there is no data to map.
        if (block.View() != nullptr || size == 0) {
            if (const int code = SpawnDetached(argv); code != 0) {
                ui.MessageBox(strformat("CreateProcess( '%.*s' )\n\n%s\nError Code is %d",
                                        static_cast<int>(program.size()), program.data(),
                                        std::strerror(code), code),
                              kCaption, MB_OK | MB_TASKMODAL);
            } else {
                // sem_timedwait takes an absolute deadline on CLOCK_REALTIME. Whole seconds are
                // carried out of the nanoseconds: tv_nsec 900,000,000 plus 250 ms gives
                // 1,150,000,000, so tv_sec goes up by 1 and tv_nsec becomes 150,000,000.
                timespec until{};
                ::clock_gettime(CLOCK_REALTIME, &until);
                const long long nanoseconds =
                    until.tv_nsec +
                    std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
                until.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
                until.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
                int waited;
                // An interrupted wait resumes against the same deadline, so signals neither
                // shorten nor lengthen the total wait.
                while ((waited = ::sem_timedwait(event, &until)) != 0 && errno == EINTR) {
                }
                if (waited != 0)
                    ui.MessageBox(errno == ETIMEDOUT ? "WaitForSingleObject.  WAIT_TIMEOUT"
                                                     : "WaitForSingleObject.  default",
                                  kCaption, MB_OK);
            }
        }
    }
    ::sem_close(event);
    ::sem_unlink(semaphoreName.c_str());
}

} // namespace varnoth
