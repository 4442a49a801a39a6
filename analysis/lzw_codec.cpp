// analysis/lzw_codec.cpp: SMemCompress::Compress and SMemCompress::Expand, the bit packing of
// 12-bit codes, and the messages of the codec's failure codes.
#include "analysis/lzw_codec.h"

#include "support/str_format.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace varnoth {
namespace {

constexpr int kCodeBits = 12;
constexpr int kFirstNewCode = 256;
constexpr int kLastNewCode = 4094; // the dictionary stops growing once this is defined
constexpr int kEndCode = 4095;
constexpr std::size_t kTableSize = 5021; // a prime, so every probe step visits every slot
constexpr int kHashShift = 4;
constexpr std::size_t kLongestString = 4094;
constexpr std::size_t kFirstOutputSize = 65536;
constexpr std::size_t kOutputGrowth = 65535;

// The number of whole 12-bit codes in size bytes, without overflowing for any size.
std::size_t WholeCodes(std::size_t size) {
    return size / 3 * 2 + (size % 3 == 2 ? 1 : 0);
}

} // namespace

std::string LzwErrorText(int code) {
    switch (code) {
    case kLzwExpansionFailed:
        return "Fatal error during code expansion";
    case kLzwTableAllocFailed:
        return "malloc() failure.  Unable to perform operation on memory compression object";
    case kLzwCompressGrowFailed:
        return "realloc() failure.  Unable to perform operation on memory compression object";
    case kLzwExpandAllocFailed:
        return "malloc() failure.  Unable to perform operation on memory expansion";
    case kLzwExpandGrowFailed:
        return "realloc() failure.  Unable to perform operation on memory expansion";
    case kLzwCodeAllocFailed:
        return "malloc() failure.  Unable to perform operation on memory output code";
    case kLzwCodeGrowFailed:
        return "realloc() failure.  Unable to perform operation on memory output code";
    default:
        return strformat("\"-%d\" is an undefined error", code);
    }
}

SMemCompress::SMemCompress(unsigned failingRequest) : failingRequest_(failingRequest) {
    Allocate(prefixTable_, kTableSize, kLzwTableAllocFailed);
    Allocate(appendTable_, kTableSize, kLzwTableAllocFailed);
}

bool SMemCompress::RequestFails() {
    ++requests_;
    return failingRequest_ != 0 && requests_ == failingRequest_;
}

void SMemCompress::Allocate(std::vector<int>& table, std::size_t size, int failureCode) {
    if (RequestFails())
        throw failureCode;
    try {
        table.resize(size);
    } catch (const std::bad_alloc&) {
        throw failureCode;
    } catch (const std::length_error&) {
        throw failureCode;
    }
}

void SMemCompress::Allocate(std::vector<std::uint8_t>& buffer, std::size_t size, int failureCode) {
    if (RequestFails())
        throw failureCode;
    try {
        buffer.resize(size);
    } catch (const std::bad_alloc&) {
        throw failureCode;
    } catch (const std::length_error&) {
        throw failureCode;
    }
}

// Grows the buffer as soon as it is full, so that there is always room for one more byte (the
// expander's closing zero relies on it).
void SMemCompress::Append(Output& out, std::uint8_t byte, int growFailureCode) {
    out.bytes[out.count++] = byte;
    if (out.count == out.bytes.size())
        Allocate(out.bytes, out.bytes.size() + kOutputGrowth, growFailureCode);
}

// The slot that holds (prefix, character), or the free slot where it belongs. The table never
// holds more than 3,839 of its 5,021 slots, so a free slot is always found.
std::size_t SMemCompress::FindSlot(int prefix, std::uint8_t character) const {
    int index = (character << kHashShift) ^ prefix;
    const int step = index == 0 ? 1 : static_cast<int>(kTableSize) - index;
    for (;;) {
        const auto slot = static_cast<std::size_t>(index);
        if (codeTable_[slot] == -1)
            return slot;
        if (prefixTable_[slot] == prefix && appendTable_[slot] == character)
            return slot;
        index -= step;
        if (index < 0)
            index += static_cast<int>(kTableSize);
    }
}

// Codes go most significant bit first into a 32-bit buffer; the bytes a code completes are
// collected in a small buffer and then appended to the output.
void SMemCompress::OutputCode(int code, Output& out) {
    outputBitBuffer_ |= static_cast<std::uint32_t>(code) << (32 - kCodeBits - outputBitCount_);
    outputBitCount_ += kCodeBits;
    std::array<std::uint8_t, 2> bytes{};
    std::size_t count = 0;
    while (outputBitCount_ >= 8) {
        bytes[count++] = static_cast<std::uint8_t>(outputBitBuffer_ >> 24);
        outputBitBuffer_ <<= 8;
        outputBitCount_ -= 8;
    }
    for (std::size_t i = 0; i < count; ++i)
        Append(out, bytes[i], kLzwCompressGrowFailed);
}

std::vector<std::uint8_t> SMemCompress::Compress(const std::uint8_t* input, std::size_t& size) {
    const std::size_t inputSize = size;
    // The code table lives only for one call, whatever way the call ends.
    struct ReleaseCodeTable {
        std::vector<int>& table;
        ~ReleaseCodeTable() { std::vector<int>().swap(table); }
    } release{codeTable_};
    Allocate(codeTable_, kTableSize, kLzwTableAllocFailed);
    Output out;
    Allocate(out.bytes, kFirstOutputSize, kLzwCompressGrowFailed);
    std::fill(codeTable_.begin(), codeTable_.end(), -1);
    outputBitCount_ = 0;
    outputBitBuffer_ = 0;

    // Empty input has no first string: it packs to the end code alone.
    if (inputSize > 0) {
        int nextCode = kFirstNewCode;
        int stringCode = input[0];
        for (std::size_t i = 1; i < inputSize; ++i) {
            const std::uint8_t character = input[i];
            const std::size_t slot = FindSlot(stringCode, character);
            if (codeTable_[slot] != -1) {
                stringCode = codeTable_[slot];
                continue;
            }
            if (nextCode <= kLastNewCode) {
                codeTable_[slot] = nextCode++;
                prefixTable_[slot] = stringCode;
                appendTable_[slot] = character;
            }
            OutputCode(stringCode, out);
            stringCode = character;
        }
        OutputCode(stringCode, out);
    }
    OutputCode(kEndCode, out);
    OutputCode(0, out); // flushes the end code's last bits

    out.bytes.resize(out.count);
    size = out.count;
    return std::move(out.bytes);
}

// Pushes the string of code onto the decode stack from depth on, last character first, and
// returns the new depth.
std::size_t SMemCompress::DecodeString(std::size_t depth, int code) {
    while (code >= kFirstNewCode) {
        if (depth >= kLongestString)
            throw kLzwExpansionFailed;
        decodeStack_[depth++] = appendTable_[static_cast<std::size_t>(code)];
        code = prefixTable_[static_cast<std::size_t>(code)];
    }
    if (depth >= kLongestString)
        throw kLzwExpansionFailed;
    decodeStack_[depth++] = static_cast<std::uint8_t>(code);
    return depth;
}

std::vector<std::uint8_t> SMemCompress::Expand(const std::uint8_t* input, std::size_t inputSize,
                                               std::size_t& sizeOut) {
    Output out;
    Allocate(out.bytes, kFirstOutputSize, kLzwExpandAllocFailed);
    inputBitCount_ = 0;
    inputBitBuffer_ = 0;

    // The reader fills its buffer a byte or two ahead, taking bytes past the end as zero; but a
    // code that needs a bit past the end means the end code is missing, and the data are refused
    // rather than read on for ever.
    const std::size_t codesInInput = WholeCodes(inputSize);
    std::size_t codesRead = 0;
    std::size_t position = 0;
    auto readCode = [&]() -> int {
        if (codesRead == codesInInput)
            throw kLzwExpansionFailed;
        ++codesRead;
        while (inputBitCount_ <= 24) {
            const std::uint32_t byte = position < inputSize ? input[position] : 0;
            ++position;
            inputBitBuffer_ |= byte << (24 - inputBitCount_);
            inputBitCount_ += 8;
        }
        const int code = static_cast<int>(inputBitBuffer_ >> (32 - kCodeBits));
        inputBitBuffer_ <<= kCodeBits;
        inputBitCount_ -= kCodeBits;
        return code;
    };

    int code = readCode();
    if (code != kEndCode) {
        // The first code names a single byte: nothing is defined yet.
        if (code >= kFirstNewCode)
            throw kLzwExpansionFailed;
        int previous = code;
        auto last = static_cast<std::uint8_t>(code);
        Append(out, last, kLzwExpandGrowFailed);
        int nextCode = kFirstNewCode;
        for (;;) {
            code = readCode();
            if (code == kEndCode)
                break;
            // Only the code about to be defined may be used before its definition (the previous
            // string plus its own first character); anything beyond names an undefined string.
            if (code > nextCode)
                throw kLzwExpansionFailed;
            std::size_t depth = 0;
            if (code == nextCode) {
                decodeStack_[0] = last;
                depth = DecodeString(1, previous);
            } else {
                depth = DecodeString(0, code);
            }
            last = decodeStack_[depth - 1];
            while (depth > 0)
                Append(out, decodeStack_[--depth], kLzwExpandGrowFailed);
            if (nextCode <= kLastNewCode) {
                prefixTable_[static_cast<std::size_t>(nextCode)] = previous;
                appendTable_[static_cast<std::size_t>(nextCode)] = last;
                ++nextCode;
            }
            previous = code;
        }
    }

    out.bytes[out.count] = 0;
    out.bytes.resize(out.count + 1);
    sizeOut = out.count;
    return std::move(out.bytes);
}

} // namespace varnoth
