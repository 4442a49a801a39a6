// support/kept_text.cpp: KeptText, packed as one zstd frame, or as one frame for each stretch
// packed while the text was read.
#include "support/kept_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/mman.h>
#include <utility>
// The packing context's memory is obtained through functions of ours (ZSTD_customMem).
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

namespace varnoth {

namespace {

// Fast enough to pack tens of megabytes in a fraction of a second, and about a third of the
// size of PGN text. Levels 4 to 6 pack PGN text 1.5 to 9 per cent smaller, but their packing
// context is two to three times as large (2.5 to 3.5 MB against 1.3 MB), and a read on many
// threads holds one for each thread while it reads: on all cores that costs more memory at the
// read's peak than the smaller text saves, and levels 5 and 6 pack at half the speed or less.
constexpr int kPackLevel = 3;

// The packing context's memory, in mappings of their own, each headed by its length.
constexpr std::size_t kMappedHead = 64; // keeps what follows aligned for any use

void* MapForPacker(void*, std::size_t size) {
    if (size > SIZE_MAX - kMappedHead)
        return nullptr;
    const std::size_t length = size + kMappedHead;
    void* mapping =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    std::memcpy(mapping, &length, sizeof length);
    return static_cast<char*>(mapping) + kMappedHead;
}

void UnmapForPacker(void*, void* address) {
    if (address == nullptr)
        return;
    char* const mapping = static_cast<char*>(address) - kMappedHead;
    std::size_t length = 0;
    std::memcpy(&length, mapping, sizeof length);
    ::munmap(mapping, length);
}

} // namespace

StretchPacker::~StretchPacker() {
    ZSTD_freeCCtx(context_);
}

bool KeptText::Pack() {
    if (packed() || size_ == 0)
        return false;
    const std::size_t bound = ZSTD_compressBound(size_);
    if (ZSTD_isError(bound))
        return false;
    std::optional<FileBytes> work = FileBytes::Allocate(bound);
    if (!work)
        return false;
    const std::size_t written =
        ZSTD_compress(work->data(), bound, plain_.data(), size_, kPackLevel);
    if (ZSTD_isError(written) || written >= size_)
        return false;
    // The working buffer becomes the packed form: what was not written goes back, and no second
    // copy of the packed bytes is ever held beside the plain text.
    work->Shrink(written);
    parts_.push_back({std::move(*work), size_});
    plain_ = FileBytes();
    packedSize_ = written;
    return true;
}

std::optional<PackedStretch> KeptText::PackStretch(std::size_t from, std::size_t until,
                                                   std::size_t releaseFrom,
                                                   std::size_t releaseUntil) {
    StretchPacker packer;
    return PackStretch(packer, from, until, releaseFrom, releaseUntil);
}

std::optional<PackedStretch> KeptText::PackStretch(StretchPacker& packer, std::size_t from,
                                                   std::size_t until, std::size_t releaseFrom,
                                                   std::size_t releaseUntil) {
    if (packed() || from >= until || until > plain_.size())
        return std::nullopt;
    const std::size_t size = until - from;
    const std::size_t bound = ZSTD_compressBound(size);
    if (ZSTD_isError(bound))
        return std::nullopt;
    if (packer.context_ == nullptr) {
        packer.context_ = ZSTD_createCCtx_advanced({MapForPacker, UnmapForPacker, nullptr});
        if (packer.context_ == nullptr)
            return std::nullopt;
    }
    if (packer.work_.size() < bound) {
        packer.work_ = FileBytes();
        std::optional<FileBytes> work = FileBytes::AllocateMapped(bound);
        if (!work)
            return std::nullopt;
        packer.work_ = std::move(*work);
    }
    const std::size_t written = ZSTD_compressCCtx(packer.context_, packer.work_.data(), bound,
                                                  plain_.data() + from, size, kPackLevel);
    if (ZSTD_isError(written))
        return std::nullopt;
    std::optional<FileBytes> packed = FileBytes::Allocate(written);
    if (!packed)
        return std::nullopt;
    std::memcpy(packed->data(), packer.work_.data(), written);
    PackedStretch stretch{from, until, std::move(*packed), false};
    if (releaseFrom < releaseUntil && releaseUntil <= plain_.size()) {
        plain_.Discard(releaseFrom, releaseUntil);
        stretch.released = true;
    }
    return stretch;
}

void KeptText::GiveBack(PackedStretch& stretch, std::size_t until) {
    if (packed() || stretch.from >= stretch.until || stretch.until > plain_.size())
        return;
    plain_.Discard(stretch.from, std::min(until, stretch.until));
    stretch.released = true;
}

bool KeptText::Restore(PackedStretch& stretch) {
    if (!stretch.released)
        return true;
    if (packed() || stretch.from >= stretch.until || stretch.until > plain_.size())
        return false;
    const std::size_t size = stretch.until - stretch.from;
    const std::size_t got = ZSTD_decompress(plain_.data() + stretch.from, size,
                                            stretch.packed.data(), stretch.packed.size());
    if (ZSTD_isError(got) || got != size)
        return false;
    stretch.released = false;
    return true;
}

bool KeptText::AdoptPackedStretches(std::vector<PackedStretch>& stretches) {
    if (packed() || size_ == 0)
        return false;
    std::size_t at = 0;
    for (const PackedStretch& stretch : stretches) {
        if (stretch.from != at || stretch.until <= stretch.from || stretch.packed.empty())
            return false;
        at = stretch.until;
    }
    if (at != size_)
        return false;
    std::vector<PackedPart> parts;
    parts.reserve(stretches.size());
    std::size_t packedSize = 0;
    for (PackedStretch& stretch : stretches) {
        packedSize += stretch.packed.size();
        parts.push_back({std::move(stretch.packed), stretch.until - stretch.from});
    }
    stretches.clear();
    parts_ = std::move(parts);
    plain_ = FileBytes();
    packedSize_ = packedSize;
    return true;
}

std::string_view KeptText::Text(FileBytes& scratch) const {
    if (!packed())
        return plain_.view();
    std::optional<FileBytes> out = FileBytes::Allocate(size_);
    if (!out)
        return {};
    std::size_t at = 0;
    for (const PackedPart& part : parts_) {
        if (part.size > size_ - at)
            return {};
        const std::size_t got =
            ZSTD_decompress(out->data() + at, part.size, part.bytes.data(), part.bytes.size());
        if (ZSTD_isError(got) || got != part.size)
            return {};
        at += part.size;
    }
    if (at != size_)
        return {};
    scratch = std::move(*out);
    return scratch.view();
}

} // namespace varnoth
