// Tests of the shared memory block and the print hand-over, with this test in the part of the
// print program (it opens the block and posts the semaphore it is told about).
#include "support/shared_memory.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace varnoth {
namespace {

using testing::RecordedArguments;
using testing::ScratchFolder;
using testing::WriteArgumentRecorder;

// Named POSIX shared memory and semaphores show on Linux as files under /dev/shm, semaphores with
// a "sem." prefix. The name carries a leading slash, so it is appended as it is for the block and
// cut with substr(1) for the semaphore.
bool SharedObjectExists(const std::string& name) {
    return std::filesystem::exists("/dev/shm" + name) ||
           std::filesystem::exists("/dev/shm/sem." + name.substr(1));
}

TEST(PrivateSharedName, CarriesTheUserAndARandomPartAndNoSlash) {
    const std::string a = PrivateSharedName("Print/Mendwax Event");
    const std::string b = PrivateSharedName("Print/Mendwax Event");
    // The same base gives two different names, so each name has a random part.
    EXPECT_NE(a, b);
    // Slashes and spaces in the base become underscores after the single leading slash, followed
    // by the user id and a dash.
    const std::string start = "/Print_Mendwax_Event-" + std::to_string(::getuid()) + "-";
    EXPECT_EQ(a.substr(0, start.size()), start);
    // The random part is exactly 16 characters after that prefix.
    EXPECT_EQ(a.size(), start.size() + 16);
    // The search starts at 1, so only the leading slash is allowed.
    EXPECT_EQ(a.find('/', 1), std::string::npos);
    // A 1000-character base is cut so that the whole name stays within 250 characters.
    EXPECT_LE(PrivateSharedName(std::string(1000, 'x')).size(), 250u);
}

TEST(SFileMap, AnotherOpenerSeesTheDataAndTheBlockIsPrivate) {
    UiServicesRecorder ui;
    const char data[] = "board picture";
    std::string name;
    {
        SFileMap block(ui, "MendwaxMap", data, sizeof data);
        ASSERT_NE(block.View(), nullptr);
        name = block.Name();
        struct stat status {};
        ASSERT_EQ(::stat(("/dev/shm" + name).c_str(), &status), 0);
        // Only the owner may read and write the block.
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        // Opening by name maps the same memory, so a byte written through one view shows in the
        // other.
        SFileMap opened(ui, name);
        ASSERT_NE(opened.View(), nullptr);
        EXPECT_EQ(opened.Size(), sizeof data);
        EXPECT_EQ(std::memcmp(opened.View(), data, sizeof data), 0);
        static_cast<char*>(opened.View())[0] = 'B';
        EXPECT_EQ(static_cast<char*>(block.View())[0], 'B');
        EXPECT_TRUE(block.Message().empty());
    }
    // Both objects have gone out of scope, so the name must be removed.
    EXPECT_FALSE(SharedObjectExists(name));

    // Opening a removed name fails with a null view and exactly one message box, captioned with
    // the name, carrying the system error text and errno 2.
    SFileMap missing(ui, name);
    EXPECT_EQ(missing.View(), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, name);
    EXPECT_EQ(ui.boxes[0].text,
              "Could not open file mapping object\n\nNo such file or directory\nError Code is 2");
    EXPECT_EQ(ui.boxes[0].style, MB_OK);
    EXPECT_EQ(missing.Message(), ui.boxes[0].text);
}

TEST(PrintMendwax, HandsTheDataOverAndReturnsWhenSignalled) {
    ScratchFolder folder;
    WriteArgumentRecorder(folder / "printer");
    UiServicesRecorder ui;
    const std::string data = "diagram bytes";
    std::vector<std::string> seen;
    std::string received;
    // The print program's side: read the arguments, open the block, post the semaphore.
    std::thread printer([&] {
        // This waits until the recorder has written its arguments. If there are not four, the
        // thread returns without posting, leaving seen empty so that the size check fails.
        const auto arguments = RecordedArguments(folder / "printer");
        if (!arguments || arguments->size() != 4)
            return;
        seen = *arguments;
        UiServicesRecorder printerUi;
        SFileMap block(printerUi, (*arguments)[3]);
        if (block.View() != nullptr)
            received.assign(static_cast<const char*>(block.View()), block.Size());
        // An oflag of 0 opens only an existing semaphore, the one PrintMendwax made and is waiting
        // on.
        sem_t* event = ::sem_open((*arguments)[2].c_str(), 0);
        if (event != SEM_FAILED) {
            ::sem_post(event);
            ::sem_close(event);
        }
    });
    // This blocks until the thread posts the semaphore, or until one minute passes.
    PrintMendwax(ui, data.data(), data.size(), (folder / "printer").string() + " --quiet",
                 "MendwaxEvent", "MendwaxMap", std::chrono::minutes(1));
    printer.join();
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "--quiet");
    // The second argument is the data size: "diagram bytes" is 13 characters.
    EXPECT_EQ(seen[1], "13");
    EXPECT_EQ(received, data);
    // After PrintMendwax returns, neither the semaphore nor the block is left behind.
    EXPECT_FALSE(SharedObjectExists(seen[2]));
    EXPECT_FALSE(SharedObjectExists(seen[3]));
}

TEST(PrintMendwax, ReportsAMissingProgramAFailedStartAndATimeOut) {
    UiServicesRecorder ui;
    // Each of the three failures adds one box: an empty command, a program path that does not
    // exist, and a program that never posts within the 1 ms wait.
    PrintMendwax(ui, "x", 1, "", "E", "M");
    ScratchFolder folder;
    const std::string missing = (folder / "none").string();
    PrintMendwax(ui, "x", 1, missing, "E", "M");
    WriteArgumentRecorder(folder / "silent");
    PrintMendwax(ui, "x", 1, (folder / "silent").string(), "E", "M", std::chrono::milliseconds(1));
    ASSERT_EQ(ui.boxes.size(), 3u);
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.caption, "PrintMendwax()");
    EXPECT_EQ(ui.boxes[0].text, "Process name has not been specified.\r\n\r\n");
    EXPECT_EQ(ui.boxes[1].text,
              "CreateProcess( '" + missing + "' )\n\nNo such file or directory\nError Code is 2");
    EXPECT_EQ(ui.boxes[2].text, "WaitForSingleObject.  WAIT_TIMEOUT");
    EXPECT_EQ(ui.boxes[2].style, MB_OK);
    // The block and semaphore are gone after the time-out too.
    const auto arguments = RecordedArguments(folder / "silent");
    ASSERT_TRUE(arguments.has_value());
    // With no extra words in the command, the recorder gets only the size, the semaphore and the
    // block, so their names are at indices 1 and 2.
    ASSERT_EQ(arguments->size(), 3u);
    EXPECT_FALSE(SharedObjectExists((*arguments)[1]));
    EXPECT_FALSE(SharedObjectExists((*arguments)[2]));
}

} // namespace
} // namespace varnoth
