// support/shared_memory.h: SFileMap, a named block of shared memory, and PrintMendwax, which
// hands a block of data to an external print program through one and waits for the program's
// signal on a named semaphore.
//
// Names are never fixed: a block or semaphore made here is named after the caller's name, the
// user id and a random part, created exclusively with owner-only permissions, so that no other
// user can make or read it first. The print program learns the names from its arguments.
#pragma once

#include "support/ui_services.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

/// A system-wide name for an object made from base: "/<base>-<uid>-<random hex>", with '/' and
/// characters other than letters, digits, '.', '-' and '_' in base replaced by '_'.
std::string PrivateSharedName(std::string_view base);

class SFileMap {
  public:
    /// Creates a new block of size bytes under PrivateSharedName(mappingName) (exclusive, mode
    /// 0600) and maps it; copies size bytes of data into it when data is not null. Failures are
    /// shown in plain OK boxes captioned mappingName ("Could not create file mapping
    /// object\n\n%s\nError Code is %d", "Could not map view of file\n\n%s\nError Code is %d"),
    /// kept in Message(), and leave View() null. The block's name is removed when the object
    /// goes; programs that opened it keep it until they close it.
    SFileMap(UiServices& ui, std::string_view mappingName, const void* data, std::size_t size);
    /// Opens the existing block named name (as Name() gave it to the other program) for reading
    /// and writing and maps it whole. Failures as above, with "Could not open file mapping
    /// object\n\n%s\nError Code is %d".
    SFileMap(UiServices& ui, std::string_view name);
    ~SFileMap();
    SFileMap(const SFileMap&) = delete;
    SFileMap& operator=(const SFileMap&) = delete;

    /// The mapped block, or null when it could not be made.
    void* View() const { return view_; }
    std::size_t Size() const { return size_; }
    /// The system's name of the block, to hand to another program.
    const std::string& Name() const { return name_; }
    /// The text of the last failure, empty when none.
    const std::string& Message() const { return message_; }

  private:
    void Fail(UiServices& ui, std::string_view caption, const char* what, int code);
    void Map(UiServices& ui, std::string_view caption, int fd);

    void* view_ = nullptr;
    std::size_t size_ = 0;
    std::string name_;
    std::string message_;
    bool owner_ = false;
};

/// The print hand-over: with no program shows "Process name has not been specified.\r\n\r\n";
/// otherwise makes a semaphore from eventName and an SFileMap from mappingName holding the size
/// bytes of data, starts program (a setting, split by SplitProgramSetting) with the size in
/// decimal, the semaphore's name and the block's name as three more arguments, and waits up to
/// wait for the program to post the semaphore: on time-out "WaitForSingleObject.  WAIT_TIMEOUT",
/// on another failure "WaitForSingleObject.  default" (plain OK boxes). A failed start shows
/// "CreateProcess( '%s' )\n\n%s\nError Code is %d" (the program); a semaphore that cannot be
/// made "CreateEvent( '%s' )\n\n%s\nError Code is %d" (its name). All captioned "PrintMendwax()".
/// The semaphore and the block's names are removed before returning.
void PrintMendwax(UiServices& ui, const void* data, std::size_t size, std::string_view program,
                  std::string_view eventName, std::string_view mappingName,
                  std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

} // namespace varnoth
