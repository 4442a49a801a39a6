// support/file_bytes.cpp: FileBytes. Buffers from 2 MB on live in their own anonymous mapping,
// aligned to 2 MB and advised for transparent large pages; smaller ones on the heap.
#include "support/file_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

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
    // Room to start the buffer on a large-page boundary, so that the advice covers it whole.
    if (size > SIZE_MAX - kLargePage)
        return std::nullopt;
    const std::size_t length = size + kLargePage;
    void* mapping =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return std::nullopt;
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    bytes.mapping_ = mapping;
    bytes.mappedSize_ = length;
    bytes.data_ = reinterpret_cast<char*>((address + kLargePage - 1) & ~(kLargePage - 1));
    bytes.size_ = size;
    // Only advice: without large pages the buffer works the same, page by page.
    ::madvise(bytes.data_, size, MADV_HUGEPAGE);
    return bytes;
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
