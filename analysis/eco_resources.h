// analysis/eco_resources.h: the built-in opening table's two resources, generated at build time
// by tools/eco_table_generator from Debian's list of classified openings and compiled in.
#pragma once

#include <cstdint>
#include <span>

namespace varnoth {

/// The opening table's text packed with SMemCompress (see EcoDatabase for its lines).
std::span<const std::uint8_t> EcoTableResource();

/// The flat image of the table's index by position: a little-endian u32 unpacked size, then a
/// zlib stream.
std::span<const std::uint8_t> EcoPositionIndexResource();

} // namespace varnoth
