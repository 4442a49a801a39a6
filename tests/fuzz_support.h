// What the fuzz drivers share: the report of a fault found under libFuzzer and, for the builds
// without libFuzzer, the random changes that the fixed-seed mutation loops make to their seeds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace varnoth::testing {

/// The return of a libFuzzer entry: aborts (so that libFuzzer keeps the input) with fault on
/// standard error when a check found one, else 0.
inline int ReportFuzzFault(const std::string& fault) {
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

/// Makes one random change to bytes (a std::string or a std::vector<std::uint8_t>): a bit
/// flipped, a byte changed, the end cut off, a byte inserted, up to 8 bytes deleted, a stretch of
/// up to maxStretch bytes repeated elsewhere, or, when pieces are given, one of them inserted (a
/// piece of the format's syntax, to reach the corners of a reader).
template <class Bytes>
void Mutate(Bytes& bytes, std::mt19937& rng, std::size_t maxStretch = 16,
            std::span<const std::string_view> pieces = {}) {
    const auto at = [&](std::size_t extra) { return rng() % (bytes.size() + extra); };
    const auto place = [&](std::size_t extra) {
        return bytes.begin() + static_cast<std::ptrdiff_t>(at(extra));
    };
    using Byte = typename Bytes::value_type;
    switch (rng() % (pieces.empty() ? 6 : 7)) {
    case 0:
        if (!bytes.empty())
            bytes[at(0)] ^= static_cast<Byte>(1u << rng() % 8);
        break;
    case 1:
        if (!bytes.empty())
            bytes[at(0)] = static_cast<Byte>(rng());
        break;
    case 2:
        bytes.resize(at(1));
        break;
    case 3:
        bytes.insert(place(1), static_cast<Byte>(rng()));
        break;
    case 4:
        if (!bytes.empty()) {
            const auto from = place(0);
            bytes.erase(from, from + std::min<std::ptrdiff_t>(1 + rng() % 8, bytes.end() - from));
        }
        break;
    case 5:
        if (!bytes.empty()) {
            const std::size_t from = at(0);
            const std::size_t length =
                std::min<std::size_t>(1 + rng() % maxStretch, bytes.size() - from);
            const Bytes stretch(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
            bytes.insert(place(1), stretch.begin(), stretch.end());
        }
        break;
    default: {
        const std::string_view piece = pieces[rng() % pieces.size()];
        bytes.insert(place(1), piece.begin(), piece.end());
    }
    }
}

} // namespace varnoth::testing
