// support/gif_encoder.cpp: SGIFFile. Colours are counted in the order they are first met and
// then ordered by frequency; the compressor is the classic LZW of GIF with a 5,003-slot
// open-addressing string table and data sub-blocks of 254 bytes.
#include "support/gif_encoder.h"

#include "support/str_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace varnoth {

namespace {

constexpr int kMaxBits = 12;
constexpr int kMaxCode = 1 << kMaxBits; // 4,096 codes
constexpr int kHashSize = 5003;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFree = 258;
constexpr std::size_t kBlockBytes = 254;

// From colour (blue in bits 0-7, green 8-15, red 16-23) to a small number: open addressing over
// a power-of-two table that doubles when half full. It only speeds up what the format fixes by a
// linear search of the colour table; the answers are the same.
class ColourMap {
  public:
    ColourMap() : keys_(512, kEmpty), values_(512) {}

    // The value of colour, or -1.
    int Find(std::uint32_t colour) const {
        for (std::size_t i = Slot(colour);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == colour)
                return values_[i];
            if (keys_[i] == kEmpty)
                return -1;
        }
    }

    void Add(std::uint32_t colour, int value) {
        if (2 * (count_ + 1) > keys_.size())
            Grow();
        std::size_t i = Slot(colour);
        while (keys_[i] != kEmpty && keys_[i] != colour)
            i = (i + 1) & (keys_.size() - 1);
        count_ += keys_[i] == kEmpty;
        keys_[i] = colour;
        values_[i] = value;
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour has it

    std::size_t Slot(std::uint32_t colour) const {
        return (colour * 0x9E3779B1u >> 7) & (keys_.size() - 1);
    }

    void Grow() {
        std::vector<std::uint32_t> keys(keys_.size() * 2, kEmpty);
        std::vector<int> values(keys.size());
        std::swap(keys, keys_);
        std::swap(values, values_);
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty)
                Add(keys[i], values[i]);
    }

    std::vector<std::uint32_t> keys_;
    std::vector<int> values_;
    std::size_t count_ = 0;
};

std::uint32_t PixelColour(const std::uint8_t* p) {
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

// Packs codes least significant bit first into data sub-blocks of at most 254 bytes.
class CodeWriter {
  public:
    explicit CodeWriter(ByteSink& sink) : sink_(sink) {}

    void Put(int code, int width) {
        accumulator_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += width;
        while (bitCount_ >= 8) {
            PutByte(static_cast<std::uint8_t>(accumulator_));
            accumulator_ >>= 8;
            bitCount_ -= 8;
        }
    }

    void Finish() {
        if (bitCount_ > 0)
            PutByte(static_cast<std::uint8_t>(accumulator_));
        accumulator_ = 0;
        bitCount_ = 0;
        FlushBlock();
    }

  private:
    void PutByte(std::uint8_t byte) {
        block_[1 + used_++] = byte;
        if (used_ == kBlockBytes)
            FlushBlock();
    }

    void FlushBlock() {
        if (used_ == 0)
            return;
        block_[0] = static_cast<std::uint8_t>(used_);
        sink_.Write(reinterpret_cast<const char*>(block_.data()), used_ + 1);
        used_ = 0;
    }

    ByteSink& sink_;
    std::uint32_t accumulator_ = 0;
    int bitCount_ = 0;
    std::array<std::uint8_t, kBlockBytes + 1> block_{};
    std::size_t used_ = 0;
};

// The variable-length-code LZW compressor. Its state lives here, so that two pictures can be
// written on two threads at once.
class Compressor {
  public:
    explicit Compressor(ByteSink& sink) : out_(sink) { ClearTable(); }

    void Start(int first) {
        Output(kClearCode);
        prefix_ = first;
    }

    void Next(int index) {
        const std::int32_t key = (index << kMaxBits) + prefix_;
        int slot = (index << 4) ^ prefix_;
        if (slots_[static_cast<std::size_t>(slot)].key == key) {
            prefix_ = slots_[static_cast<std::size_t>(slot)].code;
            return;
        }
        if (slots_[static_cast<std::size_t>(slot)].key >= 0) {
            const int step = slot == 0 ? 1 : kHashSize - slot;
            do {
                slot -= step;
                if (slot < 0)
                    slot += kHashSize;
                if (slots_[static_cast<std::size_t>(slot)].key == key) {
                    prefix_ = slots_[static_cast<std::size_t>(slot)].code;
                    return;
                }
            } while (slots_[static_cast<std::size_t>(slot)].key >= 0);
        }
        Output(prefix_);
        prefix_ = index;
        if (freeCode_ < kMaxCode) {
            slots_[static_cast<std::size_t>(slot)].code = freeCode_++;
            slots_[static_cast<std::size_t>(slot)].key = key;
        } else {
            ClearTable();
            freeCode_ = kFirstFree;
            clearPending_ = true;
            Output(kClearCode);
        }
    }

    void Finish() {
        Output(prefix_);
        Output(kEndCode);
        out_.Finish();
    }

  private:
    void ClearTable() { slots_.fill({-1, 0}); }

    void Output(int code) {
        out_.Put(code, width_);
        // The width grows once the free code passes the largest code of the current width; it
        // returns to 9 bits after a clear code.
        if (clearPending_) {
            width_ = 9;
            largest_ = (1 << width_) - 1;
            clearPending_ = false;
        } else if (freeCode_ > largest_) {
            ++width_;
            largest_ = width_ == kMaxBits ? kMaxCode : (1 << width_) - 1;
        }
    }

    CodeWriter out_;
    // Each slot holds its key (-1 when empty) and the string's code side by side, so that one
    // load brings both.
    struct Slot {
        std::int32_t key;
        std::int32_t code;
    };
    std::array<Slot, kHashSize> slots_;
    int freeCode_ = kFirstFree;
    int width_ = 9;
    int largest_ = (1 << 9) - 1;
    bool clearPending_ = false;
    int prefix_ = 0;
};

} // namespace

SGIFFile::SGIFFile(bool transparent, int width, int height, std::string application,
                   std::string version)
    : width_(width), height_(height), transparent_(transparent), version_(std::move(version)),
      application_(std::move(application)) {}

void SGIFFile::CountColours() {
    table_.clear();
    places_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    ColourMap where;
    std::uint32_t last = 0;
    std::uint32_t lastAt = 0;
    std::uint32_t run = 0; // pixels of the last colour not yet counted in its entry
    std::uint32_t* place = places_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = pixels_.bytes.data() + pixels_.stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            const std::uint32_t colour = PixelColour(p);
            if (colour != last || table_.empty()) {
                if (!table_.empty())
                    table_[lastAt].count += run;
                run = 0;
                const int at = where.Find(colour);
                if (at < 0) {
                    lastAt = static_cast<std::uint32_t>(table_.size());
                    where.Add(colour, static_cast<int>(lastAt));
                    table_.push_back({colour, 0, 0, lastAt});
                } else {
                    lastAt = static_cast<std::uint32_t>(at);
                }
                last = colour;
            }
            ++run;
            *place++ = lastAt;
        }
    }
    table_[lastAt].count += run;
    // Most frequent first; colours of equal count keep the order in which they were first met.
    std::stable_sort(table_.begin(), table_.end(),
                     [](const ColourEntry& a, const ColourEntry& b) { return a.count > b.count; });
}

void SGIFFile::MapRareColours() {
    // Palette places 254 and 255 stay unused; every colour from place 254 on takes the nearest
    // of the first 254, the more frequent winning ties.
    if (table_.size() < 255)
        return;
    int channels[254][3];
    for (std::size_t j = 0; j < 254; ++j)
        for (int k = 0; k < 3; ++k)
            channels[j][k] = static_cast<int>(table_[j].colour >> (8 * k) & 0xFF);
    for (std::size_t i = 254; i < table_.size(); ++i) {
        const std::uint32_t c = table_[i].colour;
        const int b = static_cast<int>(c & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
                  r = static_cast<int>(c >> 16 & 0xFF);
        int best = 196609;
        std::uint32_t bestIndex = 0;
        for (std::uint32_t j = 0; j < 254; ++j) {
            const int db = b - channels[j][0], dg = g - channels[j][1], dr = r - channels[j][2];
            const int distance = db * db + dg * dg + dr * dr;
            if (distance < best) {
                best = distance;
                bestIndex = j;
            }
        }
        table_[i].mapped = bestIndex;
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
    compressor.Start(index[places_[0]]);
    bool first = true;
    const auto row = [&](int y) {
        const std::uint32_t* place = places_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = first ? 1 : 0; x < width_; ++x)
            compressor.Next(index[place[x]]);
        first = false;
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
    places_.clear();
    places_.shrink_to_fit();
    sink_ = nullptr;
}

} // namespace varnoth
