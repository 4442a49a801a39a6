// analysis/lzw_codec.h: SMemCompress, the program's memory-to-memory LZW codec with 12-bit codes,
// which packs the built-in opening table at build time and unpacks it at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {

// Failure codes. SMemCompress reports every failure by throwing one of these as a plain int;
// this is its interface (callers catch int and show LzwErrorText). Nothing else escapes it.

/// The packed data cannot be expanded: a decoded string would be longer than 4,094 characters,
/// a code names a string that is not defined yet, the first code is not a single byte, or the
/// data end before the end code.
inline constexpr int kLzwExpansionFailed = 0x4010;
/// A table of the object cannot be allocated.
inline constexpr int kLzwTableAllocFailed = 0x4020;
/// The compressor's output cannot be allocated or enlarged.
inline constexpr int kLzwCompressGrowFailed = 0x4030;
/// The expander's output cannot be allocated.
inline constexpr int kLzwExpandAllocFailed = 0x4040;
/// The expander's output cannot be enlarged.
inline constexpr int kLzwExpandGrowFailed = 0x4050;
/// The bytes of one written code cannot be allocated, or enlarged. Kept for the caller's message
/// table: the bytes of a code are formed in a fixed two-byte buffer, so these are never thrown.
inline constexpr int kLzwCodeAllocFailed = 0x4060;
inline constexpr int kLzwCodeGrowFailed = 0x4070;

/// The message the program shows for a code thrown by SMemCompress, e.g. "Fatal error during
/// code expansion" for 0x4010; any other code gives "\"-<code>\" is an undefined error".
std::string LzwErrorText(int code);

/// SMemCompress: an LZW codec over memory. Codes are 12 bits, packed most significant bit first:
///
///   0-255      a single byte
///   256-4094   strings defined while packing (the dictionary is never reset; it stops growing
///              once 4094 is defined)
///   4095       end of the data; the compressor follows it with code 0 to flush the last bits
///
/// Packing "ABABABA" gives the codes 65 66 256 258 4095 0, i.e. the bytes
/// 04 10 42 10 01 02 FF F0 00 (code 258 is read before it is defined: it is the previous string
/// plus its own first character). Empty input packs to the end code alone (FF F0 00).
///
/// One object may be used for any number of calls, one at a time; it is not thread-safe.
/// Every failure throws an int code above; the object keeps its tables and stays usable, and no
/// partial output is returned.
class SMemCompress {
  public:
    /// Allocates the prefix and append tables; throws kLzwTableAllocFailed when that fails.
    SMemCompress() : SMemCompress(/*failingRequest=*/0) {}

    /// Test seam: as above, but the object's failingRequest-th memory request (counting from 1
    /// over the object's life: the two tables, then per call the compressor's code table and
    /// each allocation or growth of an output buffer) fails as if memory had run out.
    /// 0 fails none.
    explicit SMemCompress(unsigned failingRequest);

    SMemCompress(const SMemCompress&) = delete;
    SMemCompress& operator=(const SMemCompress&) = delete;

    /// Expands inputSize bytes of packed codes. Returns the expanded bytes followed by one zero
    /// byte; sizeOut receives their number without that zero (the result's size() - 1). Reads
    /// no byte at or past input + inputSize (input may be null when inputSize is 0); bytes after
    /// the end code are ignored. Throws kLzwExpansionFailed for data that cannot be expanded,
    /// including data that end before the end code, and kLzwExpandAllocFailed or
    /// kLzwExpandGrowFailed when memory runs out.
    std::vector<std::uint8_t> Expand(const std::uint8_t* input, std::size_t inputSize,
                                     std::size_t& sizeOut);

    /// Packs the size bytes at input (input may be null when size is 0) and returns the packed
    /// codes; size receives their number (the result's size()). Throws kLzwTableAllocFailed when
    /// the code table cannot be had and kLzwCompressGrowFailed when the output cannot.
    std::vector<std::uint8_t> Compress(const std::uint8_t* input, std::size_t& size);

  private:
    /// An output buffer that is allocated in steps and filled from the front.
    struct Output {
        std::vector<std::uint8_t> bytes; // size() is the allocated size
        std::size_t count = 0;           // bytes filled
    };

    void Allocate(std::vector<int>& table, std::size_t size, int failureCode);
    void Allocate(std::vector<std::uint8_t>& buffer, std::size_t size, int failureCode);
    bool RequestFails();
    void Append(Output& out, std::uint8_t byte, int growFailureCode);

    std::size_t FindSlot(int prefix, std::uint8_t character) const;
    void OutputCode(int code, Output& out);
    std::size_t DecodeString(std::size_t depth, int code);

    std::vector<int> codeTable_;            // compressor only: code in each hash slot, -1 free
    std::vector<int> prefixTable_;          // by hash slot when packing, by code when expanding
    std::vector<std::uint8_t> appendTable_; // the last character of each code
    std::array<std::uint8_t, 65535> decodeStack_{}; // a decoded string, last character first
    int outputBitCount_ = 0;
    std::uint32_t outputBitBuffer_ = 0;
    int inputBitCount_ = 0;
    std::uint32_t inputBitBuffer_ = 0;

    unsigned failingRequest_ = 0;
    unsigned requests_ = 0;
};

} // namespace varnoth
