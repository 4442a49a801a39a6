// support/gif_encoder.cpp: SGIFFile. Colours are counted in the order they are first met and
// then ordered by frequency; the compressor is the classic LZW of GIF (a clear code when the
// 4,096 codes are used up) with its string table in an open-addressing hash, and data
// sub-blocks of 254 bytes.
#include "support/gif_encoder.h"

#include "support/str_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace varnoth {

namespace {

constexpr int kMaxBits = 12;
constexpr std::uint32_t kMaxCode = 1 << kMaxBits; // 4,096 codes
constexpr std::uint32_t kClearCode = 256;
constexpr std::uint32_t kEndCode = 257;
constexpr std::uint32_t kFirstFree = 258;
constexpr std::size_t kBlockBytes = 254;

// The colour of the pixel at p (blue, green, red): blue in bits 0-7, green 8-15, red 16-23.
std::uint32_t PixelColour(const std::uint8_t* p) {
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

// Calls f(colour, length) for each run of pixels of one colour in a row of width pixels (width
// 1 or more). A pixel differs from the one before it where a byte differs from the byte three
// before it, so the row is compared with itself shifted by a pixel, eight bytes at a time.
template <typename F> void ForEachRun(const std::uint8_t* row, int width, F f) {
    const std::size_t end = 3 * static_cast<std::size_t>(width);
    std::size_t start = 0; // the run's first pixel
    std::size_t at = 3;    // the first byte not yet compared with the byte three before it
    while (at < end) {
        std::size_t differs = end; // the first byte that does, or end
        for (; at + 8 <= end; at += 8) {
            std::uint64_t here, before;
            std::memcpy(&here, row + at, 8);
            std::memcpy(&before, row + at - 3, 8);
            if (here != before) {
                if constexpr (std::endian::native == std::endian::little) {
                    differs = at + static_cast<std::size_t>(std::countr_zero(here ^ before)) / 8;
                } else {
                    differs = at;
                    while (row[differs] == row[differs - 3])
                        ++differs;
                }
                break;
            }
        }
        if (differs == end)
            for (; at < end; ++at)
                if (row[at] != row[at - 3]) {
                    differs = at;
                    break;
                }
        if (differs == end)
            break;
        const std::size_t pixel = differs / 3;
        f(PixelColour(row + 3 * start), static_cast<int>(pixel - start));
        start = pixel;
        at = 3 * pixel + 3;
    }
    f(PixelColour(row + 3 * start), static_cast<int>(static_cast<std::size_t>(width) - start));
}

// Packs codes least significant bit first and hands them to the sink in data sub-blocks of 254
// bytes (the last one shorter), many blocks to a write.
class CodeWriter {
  public:
    explicit CodeWriter(ByteSink& sink)
        : sink_(sink), packed_(kPackedBytes + 8), framed_(kFramed) {}

    void Put(std::uint32_t code, int width) {
        accumulator_ |= static_cast<std::uint64_t>(code) << bitCount_;
        bitCount_ += width;
        if (bitCount_ >= 32) {
            std::uint8_t* out = packed_.data() + used_;
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(accumulator_ >> (8 * k));
            used_ += 4;
            accumulator_ >>= 32;
            bitCount_ -= 32;
            if (used_ >= kPackedBytes)
                WriteBlocks(false);
        }
    }

    void Finish() {
        for (; bitCount_ > 0; bitCount_ -= 8, accumulator_ >>= 8)
            packed_[used_++] = static_cast<std::uint8_t>(accumulator_);
        accumulator_ = 0;
        bitCount_ = 0;
        WriteBlocks(true);
    }

  private:
    static constexpr std::size_t kBlocksAWrite = 64;
    static constexpr std::size_t kPackedBytes = kBlockBytes * kBlocksAWrite;
    // Room for one more block: Finish may add up to four bytes to a buffer that was nearly full.
    static constexpr std::size_t kFramed = (kBlockBytes + 1) * (kBlocksAWrite + 1);

    // Writes the packed bytes as sub-blocks: all of them, or only whole blocks, keeping the rest.
    void WriteBlocks(bool all) {
        std::size_t at = 0, framed = 0;
        while (used_ - at >= kBlockBytes || (all && at < used_)) {
            const std::size_t n = std::min(kBlockBytes, used_ - at);
            framed_[framed] = static_cast<std::uint8_t>(n);
            std::memcpy(framed_.data() + framed + 1, packed_.data() + at, n);
            framed += n + 1;
            at += n;
        }
        if (framed > 0)
            sink_.Write(reinterpret_cast<const char*>(framed_.data()), framed);
        std::memmove(packed_.data(), packed_.data() + at, used_ - at);
        used_ -= at;
    }

    ByteSink& sink_;
    std::uint64_t accumulator_ = 0;
    int bitCount_ = 0;
    std::vector<std::uint8_t> packed_; // codes packed, not yet written
    std::size_t used_ = 0;
    std::vector<std::uint8_t> framed_;
};

// The variable-length-code LZW compressor. Its state lives here, so that two pictures can be
// written on two threads at once.
class Compressor {
  public:
    explicit Compressor(ByteSink& sink) : out_(sink), table_(kSlots, 0), lastChild_(kMaxCode, 0) {}

    // Starts the code stream with the first pixel's index.
    void Start(std::uint32_t first) {
        Output(kClearCode);
        prefix_ = first;
    }

    // Goes on with count more indices.
    void Compress(const std::uint8_t* indices, std::size_t count) {
        std::uint32_t prefix = prefix_;
        std::uint32_t* const table = table_.data();
        std::uint32_t* const lastChild = lastChild_.data();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t index = indices[i];
            // Pictures repeat themselves: the string that followed a prefix last time is
            // likely to follow it again, and is found without hashing.
            const std::uint32_t child = lastChild[prefix];
            if (child >> kMaxBits == index + 1) {
                prefix = child & (kMaxCode - 1);
                continue;
            }
            // A slot holds the string's key (its prefix code and last index) above its code;
            // codes of strings are never 0, so 0 marks an empty slot.
            const std::uint32_t key = (prefix << 8 | index) << kMaxBits;
            std::uint32_t slot = (key * 0x9E3779B1u) >> (32 - kSlotBits);
            std::uint32_t entry = table[slot];
            // entry - key is the code, 1..4,095, only when the keys agree.
            while (entry - key - 1 >= kMaxCode - 1) {
                if (entry == 0)
                    break;
                slot = (slot + 1) & (kSlots - 1);
                entry = table[slot];
            }
            if (entry != 0) {
                lastChild[prefix] = (index + 1) << kMaxBits | (entry - key);
                prefix = entry - key;
                continue;
            }
            Output(prefix);
            if (freeCode_ < kMaxCode) {
                table[slot] = key | freeCode_;
                lastChild[prefix] = (index + 1) << kMaxBits | freeCode_;
                ++freeCode_;
            } else {
                std::fill(table_.begin(), table_.end(), 0);
                std::fill(lastChild_.begin(), lastChild_.end(), 0);
                freeCode_ = kFirstFree;
                clearPending_ = true;
                Output(kClearCode);
            }
            prefix = index;
        }
        prefix_ = prefix;
    }

    void Finish() {
        Output(prefix_);
        Output(kEndCode);
        out_.Finish();
    }

  private:
    // At most 4,096 - 258 strings in 8,192 slots: probe sequences stay short.
    static constexpr int kSlotBits = 13;
    static constexpr std::uint32_t kSlots = 1 << kSlotBits;

    void Output(std::uint32_t code) {
        out_.Put(code, width_);
        // The width grows once the free code passes the largest code of the current width; it
        // returns to 9 bits after a clear code.
        if (clearPending_) {
            width_ = 9;
            largest_ = (1 << width_) - 1;
            clearPending_ = false;
        } else if (freeCode_ > largest_) {
            ++width_;
            largest_ = width_ == kMaxBits ? kMaxCode : (1u << width_) - 1;
        }
    }

    CodeWriter out_;
    std::vector<std::uint32_t> table_;
    // For each code, the string that last followed it: (its last index + 1) above its code, or 0.
    std::vector<std::uint32_t> lastChild_;
    std::uint32_t freeCode_ = kFirstFree;
    int width_ = 9;
    std::uint32_t largest_ = (1 << 9) - 1;
    bool clearPending_ = false;
    std::uint32_t prefix_ = 0;
};

} // namespace

SGIFFile::SGIFFile(bool transparent, int width, int height, std::string application,
                   std::string version)
    : width_(width), height_(height), transparent_(transparent), version_(std::move(version)),
      application_(std::move(application)) {}

void SGIFFile::CountColours() {
    table_.clear();
    places_.Clear();
    // The entry of the last run's colour, so that a run continuing on the next row is not
    // looked up again.
    std::uint32_t last = 0, lastAt = 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row =
            pixels_.bytes.data() + pixels_.stride * static_cast<std::size_t>(y);
        ForEachRun(row, width_, [&](std::uint32_t colour, int length) {
            if (colour != last || table_.empty()) {
                const int at = places_.Find(colour);
                if (at < 0) {
                    lastAt = static_cast<std::uint32_t>(table_.size());
                    places_.Set(colour, static_cast<int>(lastAt));
                    table_.push_back({colour, 0, 0, lastAt});
                } else {
                    lastAt = static_cast<std::uint32_t>(at);
                }
                last = colour;
            }
            table_[lastAt].count += static_cast<std::uint32_t>(length);
        });
    }
    // Most frequent first; colours of equal count keep the order in which they were first met.
    std::stable_sort(table_.begin(), table_.end(),
                     [](const ColourEntry& a, const ColourEntry& b) { return a.count > b.count; });
}

void SGIFFile::MapRareColours() {
    // Palette places 254 and 255 stay unused; every colour from place 254 on takes the nearest
    // of the first 254, the more frequent winning ties.
    if (table_.size() < 255)
        return;
    // The channels of the 254 places, one array each so that the distances to all of them are
    // worked out side by side (in floating point, where these sums of squares are exact);
    // places 254 and 255 lie far beyond any colour.
    constexpr int kPlaces = 256;
    constexpr float kFar = 4096;
    alignas(32) float blue[kPlaces], green[kPlaces], red[kPlaces], distance[kPlaces];
    for (int j = 0; j < kPlaces; ++j) {
        const std::uint32_t c = j < 254 ? table_[static_cast<std::size_t>(j)].colour : 0;
        blue[j] = j < 254 ? static_cast<float>(c & 0xFF) : kFar;
        green[j] = j < 254 ? static_cast<float>(c >> 8 & 0xFF) : kFar;
        red[j] = j < 254 ? static_cast<float>(c >> 16 & 0xFF) : kFar;
    }
    for (std::size_t i = 254; i < table_.size(); ++i) {
        const std::uint32_t c = table_[i].colour;
        const auto b = static_cast<float>(c & 0xFF), g = static_cast<float>(c >> 8 & 0xFF),
                   r = static_cast<float>(c >> 16 & 0xFF);
        for (int j = 0; j < kPlaces; ++j) {
            const float db = b - blue[j], dg = g - green[j], dr = r - red[j];
            distance[j] = db * db + dg * dg + dr * dr;
        }
        // The smallest distance, eight lanes side by side, then the first place that has it.
        float lanes[8];
        std::copy_n(distance, 8, lanes);
        for (int j = 8; j < kPlaces; j += 8)
            for (int k = 0; k < 8; ++k)
                lanes[k] = distance[j + k] < lanes[k] ? distance[j + k] : lanes[k];
        const float best = *std::min_element(lanes, lanes + 8);
        std::uint32_t first = 0;
        while (distance[first] != best)
            ++first;
        table_[i].mapped = first;
    }
}

bool SGIFFile::Initialise(ByteSink& sink, ImageBytes pixels) {
    if (width_ <= 0 || height_ <= 0 || width_ > 0xFFFF || height_ > 0xFFFF ||
        pixels.width != width_ || pixels.height != height_ ||
        pixels.stride < static_cast<std::size_t>(width_) * 3 ||
        pixels.bytes.size() / pixels.stride < static_cast<std::size_t>(height_))
        return false;
    pixels_ = pixels;
    sink_ = &sink;
    Put(gif87a_ ? "GIF87a" : "GIF89a", 6);
    CountColours();
    int p = 2;
    while (p < 8 && table_.size() > (std::size_t{1} << p))
        ++p;
    const std::uint8_t screen[7] = {
        static_cast<std::uint8_t>(width_),
        static_cast<std::uint8_t>(width_ >> 8),
        static_cast<std::uint8_t>(height_),
        static_cast<std::uint8_t>(height_ >> 8),
        static_cast<std::uint8_t>(0x80 | (bits_ - 1) << 4 | (p - 1)),
        0, // background index
        0, // aspect
    };
    Put(screen, sizeof screen);
    MapRareColours();
    std::vector<std::uint8_t> palette(3 * (std::size_t{1} << p), 0xFF);
    for (std::size_t i = 0; i < std::min<std::size_t>(table_.size(), 256); ++i) {
        palette[3 * i] = static_cast<std::uint8_t>(table_[i].colour >> 16);
        palette[3 * i + 1] = static_cast<std::uint8_t>(table_[i].colour >> 8);
        palette[3 * i + 2] = static_cast<std::uint8_t>(table_[i].colour);
    }
    Put(palette.data(), palette.size());
    return true;
}

void SGIFFile::WriteImage(int delay) {
    if (sink_ == nullptr)
        return;
    if (!gif87a_) {
        const std::uint8_t control[8] = {0x21,
                                         0xF9,
                                         0x04,
                                         static_cast<std::uint8_t>(transparent_ ? 1 : 0),
                                         static_cast<std::uint8_t>(delay),
                                         static_cast<std::uint8_t>(delay >> 8),
                                         0,
                                         0};
        Put(control, sizeof control);
    }
    const std::uint8_t descriptor[10] = {0x2C,
                                         0,
                                         0,
                                         0,
                                         0,
                                         static_cast<std::uint8_t>(width_),
                                         static_cast<std::uint8_t>(width_ >> 8),
                                         static_cast<std::uint8_t>(height_),
                                         static_cast<std::uint8_t>(height_ >> 8),
                                         static_cast<std::uint8_t>(interlaced_ ? 0x40 : 0)};
    Put(descriptor, sizeof descriptor);
    const std::uint8_t codeSize = static_cast<std::uint8_t>(std::max(bits_, 2));
    Put(&codeSize, 1);

    // Palette index of each colour, by the place where counting first met it: its place in the
    // ordered table, or the mapped index.
    std::vector<std::uint8_t> index(table_.size());
    for (std::size_t i = 0; i < table_.size(); ++i)
        index[table_[i].firstMet] = static_cast<std::uint8_t>(i < 254 ? i : table_[i].mapped);

    Compressor compressor(*sink_);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width_));
    std::uint32_t last = 0;
    std::uint8_t lastIndex = 0;
    bool first = true;
    const auto row = [&](int y) {
        // The row's palette indices, a run at a time, then through the compressor.
        std::uint8_t* out = indices.data();
        ForEachRun(pixels_.bytes.data() + pixels_.stride * static_cast<std::size_t>(y), width_,
                   [&](std::uint32_t colour, int length) {
                       if (colour != last || first) {
                           lastIndex = index[static_cast<std::size_t>(places_.Find(colour))];
                           last = colour;
                       }
                       std::memset(out, lastIndex, static_cast<std::size_t>(length));
                       out += length;
                   });
        if (first) {
            compressor.Start(indices[0]);
            compressor.Compress(indices.data() + 1, indices.size() - 1);
            first = false;
        } else {
            compressor.Compress(indices.data(), indices.size());
        }
    };
    if (interlaced_) {
        static constexpr int kFirst[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kFirst[pass]; y < height_; y += kStep[pass])
                row(y);
    } else {
        for (int y = 0; y < height_; ++y)
            row(y);
    }
    compressor.Finish();
    const std::uint8_t terminator = 0;
    Put(&terminator, 1);
}

void SGIFFile::Terminate() {
    if (sink_ == nullptr)
        return;
    if (!gif87a_) {
        const std::string text = strformat("Image created using version %s of the %s application",
                                           version_.c_str(), application_.c_str());
        const std::uint8_t label[2] = {0x21, 0xFE};
        Put(label, 2);
        // A text longer than one sub-block (255 bytes) goes on in further sub-blocks.
        for (std::size_t at = 0; at < text.size(); at += 255) {
            const std::uint8_t length =
                static_cast<std::uint8_t>(std::min<std::size_t>(255, text.size() - at));
            Put(&length, 1);
            Put(text.data() + at, length);
        }
        const std::uint8_t terminator = 0;
        Put(&terminator, 1);
    }
    Put(";", 1);
    table_.clear();
    table_.shrink_to_fit();
    places_.Clear();
    sink_ = nullptr;
}

} // namespace varnoth
