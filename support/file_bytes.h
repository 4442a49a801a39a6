// support/file_bytes.h: FileBytes, the bytes of a loaded file kept in memory for as long as the
// file is open. A large file is held in an anonymous mapping that the system may back with large
// pages, so that bringing in a file of many megabytes costs a handful of page faults, not one per
// 4 KB.
#pragma once

#include <cstddef>
#include <functional>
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
    /// As Allocate, but in a mapping of its own whatever the size (zero-filled), off the heap:
    /// for a working buffer that comes and goes beside blocks that stay on the heap, where it
    /// would leave a hole behind.
    static std::optional<FileBytes> AllocateMapped(std::size_t size);

    /// Keeps the first size bytes (no more than there are) and gives the storage beyond them
    /// back without copying the bytes kept where it can (a mapping loses its whole pages past
    /// them; a heap buffer is reallocated).
    void Shrink(std::size_t size);

    /// Fills [from, until) of the buffer; may run on several threads at once, each with a slice
    /// of its own, and must not throw.
    using SliceFill = std::function<void(std::size_t from, std::size_t until)>;

    /// Brings in the memory of the whole buffer now, sharing it out to threads (up to the
    /// processors the program may run on, each taking at least kBytesPerPopulateThread), so that
    /// filling a large buffer meets no page fault and the system's zeroing of fresh pages runs
    /// on every processor. The bytes are left as they were. With fill, each thread then calls it
    /// for the slice it brought in, so that the filling too runs on every processor: the slices
    /// cover the buffer once, in no set order. A buffer on the heap (or one too small to share
    /// out) is filled by one call on the calling thread.
    void Populate(const SliceFill& fill = {});
    static constexpr std::size_t kBytesPerPopulateThread = std::size_t{8} << 20;

    /// Gives back the memory of the whole pages inside [from, until) of a buffer in a mapping of
    /// its own: their bytes read as zero afterwards (until written again). A heap buffer, or a
    /// range past the end, is left as it is.
    void Discard(std::size_t from, std::size_t until);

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
