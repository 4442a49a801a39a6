// support/file_bytes.h: FileBytes, the bytes of a loaded file kept in memory for as long as the
// file is open. A large file is held in an anonymous mapping that the system may back with large
// pages, so that bringing in a file of many megabytes costs a handful of page faults, not one per
// 4 KB.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnoth {

class FileBytes {
  public:
    FileBytes() = default;
    /// A copy of bytes (used where a text comes from memory, not from a file).
    explicit FileBytes(std::string_view bytes);
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    /// size bytes of writable, uninitialised storage, or nothing when the memory cannot be had.
    /// Filling it is the caller's job.
    static std::optional<FileBytes> Allocate(std::size_t size);

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }

  private:
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;    // the anonymous mapping holding a large buffer, else null
    std::size_t mappedSize_ = 0; // its length
};

} // namespace varnoth
