// support/file_access.h: whole-file loading, checked writing and the size and time queries of
// files, each reporting its own failure in a task-modal message box through UiServices.
#pragma once

#include "support/file_bytes.h"
#include "support/file_system_calls.h"
#include "support/ui_services.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace varnoth {

/// Which caption a failed open of Load_File carries: the loaders' own, or the one of the
/// reload and import commands.
enum class LoadFileCaption { Loader, ReloadOrImport };

/// The whole file at path. Fails, with a message, when the file cannot be opened
/// ("'%s'\n%s\nError Code is %d", caption "Load_File(): CreateFile()" or "CreateFile()"), its
/// size cannot be had ("'%s'\nLoad_File(): GetFileSize failed"), it is not a regular file
/// ("'%s'\nLoad_File(): not a regular file ...": the open never waits on a named pipe), the
/// memory cannot be had ("GlobalAlloc failed!"), it is empty or reading fails ("Zero bytes
/// read"), or it yields fewer bytes than its size said ("'%s'\nLoad_File(): ReadFile read %zu of
/// %zu bytes"); the last five with caption "Load_File()". A short read is never taken for the
/// whole file.
std::optional<FileBytes> Load_File(UiServices& ui, const std::filesystem::path& path,
                                   LoadFileCaption caption = LoadFileCaption::Loader,
                                   FileSystemCalls& calls = SystemFileCalls());

/// Writes size bytes to the open file fd, carrying on after short writes. True only when every
/// byte was written; otherwise shows "WriteFile()\n%s\nError Code is  %d" (caption
/// "WriteFromPointer()").
bool WriteFromPointer(UiServices& ui, int fd, const void* data, std::size_t size,
                      FileSystemCalls& calls = SystemFileCalls());

/// The size of the file in bytes, or -1. With report set a failure shows
/// "'%s'\n%s\nError Code is %d" with caption "GetFileSize::CreateFile()" (cannot open) or
/// "GetFileSize()" (cannot query).
std::int64_t QueryFileSize(UiServices& ui, const std::filesystem::path& path, bool report = true);

/// 1 and the file's last-write time in *time, or -1 after showing
/// "'%s'\n%s\nError Code is %d" (caption "GetFileTime::CreateFile()", plain OK box).
int GetFileWriteTime(UiServices& ui, const std::filesystem::path& path, std::time_t* time);

/// 1 and the file's last-write time in nanoseconds since 1970 in *time, or 0 after showing
/// "CreateFile( '%s' )\n%s\nError Code is %d" (caption "GetModifiedTime(): CreateFile()").
int GetModifiedTime(UiServices& ui, std::uint64_t* time, const std::filesystem::path& path);

/// The first of base, base_0001, base_0002, ... (plus "." and extension when extension is not
/// empty) under which nothing exists. An empty string when the test fails for another reason
/// than a missing entry, after showing "'%s'\n%s\nError Code is  %d" (caption
/// "GetFileAttributes()"). The name is free when tested: a caller that must own it creates it
/// exclusively.
std::string FirstFreeFileName(UiServices& ui, const std::string& base,
                              const std::string& extension);

/// The local time as "YYYYMMDD HHMMSS".
std::string FormatTimeStamp(std::time_t time);

} // namespace varnoth
