// support/hashes.h: the program's 32-bit hashes over bytes: the multiplicative byte hash
// (HashBytes, HashBytesContinue) that keys the opening table's move-order index and makes the
// index checksum, and lookup3's hashlittle (HashKey32) that keys board positions. The values are
// stored in indexes and files, so each is bit-exact.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnoth {

/// Hash of count bytes: h starts at 5381 and for each byte becomes (h * 33) XOR b, where b is
/// the byte taken as a signed 8-bit value widened to 32 bits (0xE9 enters as 0xFFFFFFE9), all
/// modulo 2^32. Zero bytes give 5381. Every byte is hashed, however long the run. Reentrant.
std::uint32_t HashBytes(const void* data, std::size_t count);

/// The same steps as HashBytes, starting from *running instead of 5381; stores the new value in
/// *running and returns it. Hashing a run in pieces gives the value of one call over the whole.
std::int32_t HashBytesContinue(std::int32_t* running, const void* data, std::size_t count);

/// lookup3's hashlittle (Bob Jenkins, 2006) of length bytes with seed: the little-endian form,
/// identical on every machine. Zero bytes give 0xDEADBEEF + seed, unmixed.
std::uint32_t HashKey32(const void* key, std::size_t length, std::uint32_t seed);

} // namespace varnoth
