// support/file_bytes.cpp: FileBytes. Buffers from 2 MB on live in their own anonymous mapping,
// aligned to 2 MB and advised for transparent large pages; smaller ones on the heap.
#include "support/file_bytes.h"

#include "support/processors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace

FileBytes::FileBytes(std::string_view bytes) {
    std::optional<FileBytes> copy = Allocate(bytes.size());
    if (!copy)
        throw std::bad_alloc();
    if (!bytes.empty())
        std::memcpy(copy->data(), bytes.data(), bytes.size());
    *this = std::move(*copy);
}

std::optional<FileBytes> FileBytes::Allocate(std::size_t size) {
    FileBytes bytes;
    if (size == 0)
        return bytes;
    if (size < kLargePage) {
        bytes.data_ = static_cast<char*>(std::malloc(size));
        if (bytes.data_ == nullptr)
            return std::nullopt;
        bytes.size_ = size;
        return bytes;
    }
    return AllocateMapped(size);
}

std::optional<FileBytes> FileBytes::AllocateMapped(std::size_t size) {
    FileBytes bytes;
    if (size == 0)
        return bytes;
    // A large buffer gets room to start on a large-page boundary, so that the advice covers it
    // whole; a smaller one is mapped as it is.
    const bool large = size >= kLargePage;
    if (size > SIZE_MAX - kLargePage)
        return std::nullopt;
    const std::size_t length = large ? size + kLargePage : size;
    void* mapping =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return std::nullopt;
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    bytes.mapping_ = mapping;
    bytes.mappedSize_ = length;
    bytes.size_ = size;
    if (!large) {
        bytes.data_ = static_cast<char*>(mapping);
        return bytes;
    }
    bytes.data_ = reinterpret_cast<char*>((address + kLargePage - 1) & ~(kLargePage - 1));
    // Only advice: without large pages the buffer works the same, page by page.
    ::madvise(bytes.data_, size, MADV_HUGEPAGE);
    return bytes;
}

void FileBytes::Shrink(std::size_t size) {
    if (size >= size_)
        return;
    if (size == 0) {
        Release();
        return;
    }
    if (mapping_ == nullptr) {
        // A smaller heap block; should none be had, the old one stays whole.
        if (void* smaller = std::realloc(data_, size))
            data_ = static_cast<char*>(smaller);
        size_ = size;
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(mapping_);
    const std::uintptr_t keep =
        (reinterpret_cast<std::uintptr_t>(data_) + size + page - 1) & ~(page - 1);
    if (keep < start + mappedSize_ &&
        ::munmap(reinterpret_cast<void*>(keep), start + mappedSize_ - keep) == 0)
        mappedSize_ = keep - start;
    size_ = size;
}

void FileBytes::Populate(const SliceFill& fill) {
    if (mapping_ == nullptr) {
        // Heap storage is small, or in use already.
        if (fill && size_ != 0)
            fill(0, size_);
        return;
    }
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t most = size_ / kBytesPerPopulateThread;
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>(most, AvailableProcessors()));
    // Slices that begin on large-page boundaries (the buffer does), so that no large page is
    // brought in by two threads.
    const std::size_t slice = (size_ / threads + kLargePage - 1) & ~(kLargePage - 1);
    // The system brings the pages in writable, as a first write would; where it cannot be
    // asked to, reading and writing back a byte of each page does the same and changes nothing.
    const auto touch = [this, page, &fill](std::size_t from, std::size_t until) {
        if (::madvise(data_ + from, until - from, MADV_POPULATE_WRITE) != 0) {
            volatile char* bytes = data_;
            for (std::size_t at = from; at < until; at += page)
                bytes[at] = bytes[at];
        }
        if (fill)
            fill(from, until);
    };
    std::vector<std::thread> workers;
    for (std::size_t from = slice; from < size_; from += slice) {
        try {
            workers.emplace_back(touch, from, std::min(size_, from + slice));
        } catch (const std::system_error&) {
            touch(from, std::min(size_, from + slice)); // no thread to be had: here then
        }
    }
    touch(0, std::min(size_, slice));
    for (std::thread& worker : workers)
        worker.join();
}

void FileBytes::Discard(std::size_t from, std::size_t until) {
    if (mapping_ == nullptr || from >= until || until > size_)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(data_);
    const std::uintptr_t first = (base + from + page - 1) & ~(page - 1);
    const std::uintptr_t last = (base + until) & ~(page - 1);
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

FileBytes::~FileBytes() {
    Release();
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappedSize_ = std::exchange(other.mappedSize_, 0);
    }
    return *this;
}

void FileBytes::Release() {
    if (mapping_ != nullptr)
        ::munmap(mapping_, mappedSize_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = 0;
    mapping_ = nullptr;
    mappedSize_ = 0;
}

} // namespace varnoth
