// support/kept_text.cpp: KeptText, packed as one zstd frame.
#include "support/kept_text.h"

#include <cstring>
#include <optional>
#include <utility>
#include <zstd.h>

namespace varnoth {

namespace {

// Fast enough to pack tens of megabytes in a fraction of a second, and about a third of the
// size of PGN text.
constexpr int kPackLevel = 3;

} // namespace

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
    plain_ = std::move(*work);
    packedSize_ = written;
    return true;
}

std::string_view KeptText::Text(FileBytes& scratch) const {
    if (!packed())
        return plain_.view();
    std::optional<FileBytes> out = FileBytes::Allocate(size_);
    if (!out)
        return {};
    const std::size_t got = ZSTD_decompress(out->data(), size_, plain_.data(), packedSize_);
    if (ZSTD_isError(got) || got != size_)
        return {};
    scratch = std::move(*out);
    return scratch.view();
}

} // namespace varnoth
