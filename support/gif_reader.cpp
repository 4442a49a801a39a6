// support/gif_reader.cpp: SBGGIF. Every read is bounded by the file's length; LZW codes beyond
// the string table are refused; images are clipped to the logical screen.
#include "support/gif_reader.h"

#include "support/image_file_read.h"
#include "support/image_raster.h"
#include "support/str_format.h"

#include <cstring>

namespace varnoth {

// Reads bytes and sub-blocks of the file, never past its end.
class SBGGIF::Cursor {
  public:
    // The span is kept as given, so the bytes must outlive the cursor; reading starts at offset 0.
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    bool Byte(std::uint8_t& b) {
        if (AtEnd())
            return false;
        b = bytes_[at_++];
        return true;
    }
    // at_ only ever advances by amounts already checked against the size, so the subtraction
    // cannot underflow; n of 0 succeeds and leaves p at the current place.
    bool Bytes(std::size_t n, const std::uint8_t*& p) {
        if (bytes_.size() - at_ < n)
            return false;
        p = bytes_.data() + at_;
        at_ += n;
        return true;
    }
    /// Skips sub-blocks up to and including the zero-length terminator.
    bool SkipSubBlocks() {
        // Each sub-block is a length byte followed by that many bytes, and a length of 0 ends the
        // run; a run cut short by the file's end gives false.
        for (std::uint8_t length = 0;;) {
            const std::uint8_t* ignored = nullptr;
            if (!Byte(length) || !Bytes(length, ignored))
                return false;
            if (length == 0)
                return true;
        }
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

namespace {

// Twelve-bit LZW codes give at most 4096 codes, which sizes the string table and the unwinding
// stack below.
constexpr int kMaxCodes = 4096;
// The frames of one file together may hold no more than this many pixels.
constexpr std::int64_t kMaxFramePixels = std::int64_t{1} << 26;

// Codes of the current width, least significant bit first, from the image's data sub-blocks.
class CodeReader {
  public:
    explicit CodeReader(SBGGIF::Cursor& in) : in_(in) {}
    enum class Result { Code, DataEnd, ReadError };

    // mask_ of 0x100 means the current byte is used up, which the initial state also forces. Bits
    // fill the code from bit 0 up, and a code may continue into the next sub-block. For example,
    // width 3 over the byte 0xB5 (10110101) takes bits 1, 0, 1 and gives code 5.
    Result Next(int width, int& code) {
        code = 0;
        for (int bit = 0; bit < width; ++bit) {
            if (mask_ == 0x100) {
                // A zero length ends the data; any bits already gathered for this code are
                // dropped, and the flag tells Finish that the terminator has been read.
                if (used_ == length_) {
                    std::uint8_t length = 0;
                    if (!in_.Byte(length) || !in_.Bytes(length, block_))
                        return Result::ReadError;
                    if (length == 0) {
                        dataEnded_ = true;
                        return Result::DataEnd;
                    }
                    length_ = length;
                    used_ = 0;
                }
                current_ = block_[used_++];
                mask_ = 1;
            }
            if (current_ & mask_)
                code |= 1 << bit;
            mask_ <<= 1;
        }
        return Result::Code;
    }

    /// After the end code: passes over the rest of the data. True when the zero terminator
    /// followed the data directly; false (a misaligned packet) otherwise.
    bool Finish() {
        // The cursor already stands past the whole current sub-block, so the next byte read is the
        // length of the following sub-block.
        if (dataEnded_)
            return true;
        std::uint8_t next = 0;
        return in_.Byte(next) && next == 0;
    }

  private:
    SBGGIF::Cursor& in_;
    const std::uint8_t* block_ = nullptr;
    std::size_t length_ = 0;
    std::size_t used_ = 0;
    unsigned current_ = 0;
    unsigned mask_ = 0x100;
    bool dataEnded_ = false;
};

} // namespace

// The whole file is read into memory first; the byte overload then does the parsing.
bool SBGGIF::Load(UiServices& ui, const std::filesystem::path& path, int& width, int& height) {
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes) {
        images_.clear();
        ui.MessageBox(strformat("'%s'\n\nRead error", path.c_str()), "ReadGIFFile_2", MB_OK);
        return false;
    }
    return Load(ui, *bytes, path.string(), width, height);
}

bool SBGGIF::Load(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name,
                  int& width, int& height) {
    // All state from an earlier Load is reset, so one reader can be used again.
    images_.clear();
    canvas_.reset();
    animated_ = false;
    lastTransparent_ = pendingTransparent_ = false;
    pendingDelay_ = 0;
    Cursor in(bytes);
    const std::uint8_t* header = nullptr;
    if (!in.Bytes(3, header) || std::memcmp(header, "GIF", 3) != 0) {
        ui.MessageBox(strformat("'%s'\n\nIs not a GIF file", name.c_str()), "ReadGIFFile_2", MB_OK);
        return false;
    }
    const auto readError = [&] {
        ui.MessageBox(strformat("'%s'\n\nRead error", name.c_str()), "ReadGIFFile_2", MB_OK);
    };
    const std::uint8_t* screen = nullptr;
    // The three version bytes are read but not checked; the 7-byte logical screen descriptor
    // follows.
    if (!in.Bytes(3, header) || !in.Bytes(7, screen)) {
        readError();
        return false;
    }
    // Fields are 16-bit little-endian, low byte first.
    screenWidth_ = screen[0] | screen[1] << 8;
    screenHeight_ = screen[2] | screen[3] << 8;
    background_ = screen[5];
    globalTable_ = (screen[4] & 0x80) != 0;
    // The table holds 2 << n entries, so n of 0 gives 2 and n of 7 gives 256, which always fits
    // the 256-entry palette.
    const int globalEntries = 2 << (screen[4] & 7);
    // A zero or oversized screen is refused before any canvas is made.
    if (screenWidth_ == 0 || screenHeight_ == 0 ||
        std::int64_t{screenWidth_} * screenHeight_ > kMaxFilePixels) {
        readError();
        return false;
    }
    if (globalTable_) {
        const std::uint8_t* table = nullptr;
        if (!in.Bytes(3 * static_cast<std::size_t>(globalEntries), table)) {
            readError();
            return false;
        }
        // Indices past the file's table then read as 0.
        globalPalette_.fill(0);
        for (int i = 0; i < globalEntries; ++i)
            globalPalette_[static_cast<std::size_t>(i)] =
                MakeColour(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
    } else {
        // Without a global table every index still maps to a colour.
        for (int i = 0; i < 256; ++i) // a grey ramp
            globalPalette_[static_cast<std::size_t>(i)] =
                MakeColour(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                           static_cast<std::uint8_t>(i));
    }

    // Reaching the end of the file stops the loop without a message; images read so far are kept.
    for (bool going = true; going;) {
        std::uint8_t block = 0;
        if (!in.Byte(block))
            break; // the end of the file ends the blocks
        switch (block) {
        // Extension: the label and the first sub-block (size byte plus data) are read before the
        // label is looked at.
        case 0x21: {
            std::uint8_t label = 0, size = 0;
            const std::uint8_t* first = nullptr;
            if (!in.Byte(label) || !in.Byte(size) || !in.Bytes(size, first)) {
                readError();
                going = false;
                break;
            }
            bool ok = true;
            // For plain text the first sub-block was the text header; the sub-blocks after it are
            // joined into the shown text.
            if (label == 0x01 && size != 0) { // plain text: header sub-block, then the text
                std::string text;
                for (std::uint8_t length = 0;;) {
                    const std::uint8_t* part = nullptr;
                    if (!in.Byte(length) || !in.Bytes(length, part)) {
                        ok = false;
                        break;
                    }
                    if (length == 0)
                        break;
                    text.append(reinterpret_cast<const char*>(part), length);
                }
                if (ok && !text.empty())
                    ui.MessageBox(strformat("Plain Text Data:\n\n%s", text.c_str()),
                                  "ReadGIFFile_2", MB_OK);
            } else {
                // Graphic control: bit 0 of the flags marks transparency, then the delay and the
                // transparent index follow; they are held until the next image uses them.
                if (label == 0xF9 && size >= 4) {
                    pendingTransparent_ = (first[0] & 1) != 0;
                    pendingDelay_ = first[1] | first[2] << 8;
                    pendingIndex_ = first[3];
                } else if (label == 0xFF && size >= 11 &&
                           std::memcmp(first, "NETSCAPE2.0", 11) == 0) {
                    animated_ = true;
                }
                // A size of 0 means the first sub-block was already the terminator, so there is
                // nothing left to skip.
                ok = size == 0 || in.SkipSubBlocks();
            }
            if (!ok) {
                readError();
                going = false;
            }
            break;
        }
        // DoImage returns true to stop reading. The pending values are cleared afterwards, so a
        // graphic control extension applies to one image only.
        case 0x2C:
            going = !DoImage(ui, in, name);
            pendingDelay_ = 0;
            pendingTransparent_ = false;
            break;
        case 0x3B: // the trailer: whatever follows is read as a block
            break;
        // Any unknown byte ends reading quietly; Load still returns true with the images read so
        // far.
        default:
            going = false;
        }
    }
    // The canvas is released here; each frame keeps its own copy.
    canvas_.reset();
    width = screenWidth_;
    height = screenHeight_;
    return true;
}

// Returns true to stop reading (after showing a message through stop) and false when the image was
// read.
bool SBGGIF::DoImage(UiServices& ui, Cursor& in, const std::string& name) {
    const auto stop = [&](const char* what) {
        ui.MessageBox(strformat(what, name.c_str()), "DoImage_2", MB_OK);
        return true;
    };
    const std::uint8_t* d = nullptr;
    if (!in.Bytes(9, d))
        return stop("'%s'\n\nRead error");
    const int left = d[0] | d[1] << 8, top = d[2] | d[3] << 8;
    const int width = d[4] | d[5] << 8, height = d[6] | d[7] << 8;
    const bool interlaced = (d[8] & 0x40) != 0;
    std::array<Colour, 256> palette = globalPalette_;
    if (d[8] & 0x80) {
        // A local table replaces the copy of the global palette for this image only.
        const int entries = 2 << (d[8] & 7);
        const std::uint8_t* table = nullptr;
        if (!in.Bytes(3 * static_cast<std::size_t>(entries), table))
            return stop("'%s'\n\nRead error");
        palette.fill(0);
        for (int i = 0; i < entries; ++i)
            palette[static_cast<std::size_t>(i)] =
                MakeColour(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
    }
    // The canvas is made at the first image, so that a file without one costs no memory.
    if (!canvas_)
        canvas_ = std::make_unique<SMemoryDC>(screenWidth_, screenHeight_);
    // The background colour is painted only before the first image, and only when a global table
    // exists.
    if (images_.empty() && globalTable_)
        FillRect(*canvas_, {0, 0, screenWidth_, screenHeight_},
                 globalPalette_[static_cast<std::size_t>(background_)]);
    // Each frame copies the whole screen, so the limit counts screen area times frames, including
    // this one. A 1024 x 1024 screen (2^20 pixels) allows 64 frames, and a 65th is refused.
    if (std::int64_t{screenWidth_} * screenHeight_ * static_cast<std::int64_t>(images_.size() + 1) >
        kMaxFramePixels)
        return stop("'%s'\n\nRead error");

    std::uint8_t minimumSize = 0;
    if (!in.Byte(minimumSize))
        return stop("'%s'\n\nRead error");
    if (minimumSize < 1 || minimumSize > 8)
        return stop("'%s'\n\nCorrupt GIF file ( OutCount )");
    // For minimum size 8, clear is 256, end is 257, the first free code is 258, and codes start 9
    // bits wide.
    const int clear = 1 << minimumSize, end = clear + 1;

    // Row advance: entry 0 for rows in order, entries 1-4 for the four interlace passes.
    static constexpr int kStep[5] = {1, 8, 8, 4, 2};
    // Interlaced rows go in four passes: rows 0, 8, 16, ...; then 4, 12, ...; then 2, 6, ...; then
    // 1, 3, 5, ....
    static constexpr int kFirstRow[5] = {0, 0, 4, 2, 1};
    int pass = interlaced ? 1 : 0, x = 0, y = 0;
    bool rowsDone = width == 0 || height == 0;
    // Each call draws one pixel and moves to the next place; pixels after the last row are
    // dropped.
    const auto put = [&](int index) {
        if (rowsDone)
            return;
        const bool hidden = pendingTransparent_ && index == pendingIndex_;
        if (!hidden)
            canvas_->SetPixel(left + x, top + y, palette[static_cast<std::size_t>(index)]);
        if (++x < width)
            return;
        x = 0;
        y += kStep[pass];
        // This is a loop because on short images a pass can start past the last row. With height
        // 1, after row 0 y becomes 8, and passes 2, 3 and 4 start at rows 4, 2 and 1, all past the
        // end, so rows are done.
        while (y >= height) {
            if (pass == 0 || pass == 4) {
                rowsDone = true;
                return;
            }
            y = kFirstRow[++pass];
        }
    };

    // Each code above end has a prefix code and a final pixel; the stack turns the strings, which
    // are walked backwards, into drawing order.
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> stack{};
    CodeReader codes(in);
    // previous of -1 marks the state right after a clear, or at the start.
    int width_bits = minimumSize + 1, freeCode = clear + 2, previous = -1;
    std::uint8_t firstOfPrevious = 0;
    for (;;) {
        int code = 0;
        const auto got = codes.Next(width_bits, code);
        if (got == CodeReader::Result::ReadError)
            return stop("'%s'\n\nRead error");
        if (got == CodeReader::Result::DataEnd || code == end)
            break;
        if (code == clear) {
            width_bits = minimumSize + 1;
            freeCode = clear + 2;
            previous = -1;
            continue;
        }
        // A code of end or clear has already been handled; codes above clear have no table entry
        // yet here.
        if (previous < 0) { // the first code after a clear is a single pixel
            if (code > clear)
                return stop("'%s'\n\nCorrupt GIF file ( OutCount )");
            put(code);
            previous = code;
            firstOfPrevious = static_cast<std::uint8_t>(code);
            continue;
        }
        // A code may be at most the next free code (the string being defined). Once the table
        // holds 4096 codes, freeCode itself can no longer be defined.
        if (code > freeCode || (code == freeCode && freeCode >= kMaxCodes))
            return stop("'%s'\n\nCorrupt GIF file ( OutCount )");
        // Unwind the string of code (or, for the code about to be made, of the previous code
        // and its own first pixel) onto the stack.
        std::size_t depth = 0;
        int walk = code;
        // The string of a code not yet made is the previous string plus its own first pixel; that
        // pixel is pushed first because the stack is emptied in reverse.
        if (code == freeCode) {
            stack[depth++] = firstOfPrevious;
            walk = previous;
        }
        // Codes below clear are literal pixels and end the walk.
        while (walk > clear) {
            if (depth >= stack.size())
                return stop("'%s'\n\nCorrupt GIF file ( OutCount )");
            stack[depth++] = suffix[static_cast<std::size_t>(walk)];
            walk = prefix[static_cast<std::size_t>(walk)];
        }
        // This bound also covers the final push of the literal.
        if (depth >= stack.size())
            return stop("'%s'\n\nCorrupt GIF file ( OutCount )");
        stack[depth++] = static_cast<std::uint8_t>(walk);
        // The first pixel of this string extends the table and serves the next code that is not
        // yet made.
        const std::uint8_t first = static_cast<std::uint8_t>(walk);
        while (depth > 0)
            put(stack[--depth]);
        // When the table is full, no entry is added and the width stays at 12 until a clear.
        if (freeCode < kMaxCodes) {
            prefix[static_cast<std::size_t>(freeCode)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(freeCode)] = first;
            ++freeCode;
            // The width grows once the next free code needs one more bit; with width 9, freeCode
            // reaching 512 makes it 10.
            if (freeCode == 1 << width_bits && width_bits < 12)
                ++width_bits;
        }
        previous = code;
        firstOfPrevious = first;
    }
    // A misaligned end is only a warning; the image is still kept.
    if (!codes.Finish())
        ui.MessageBox(strformat("'%s'\n\nWarning.  Unaligned packet.", name.c_str()), "DoImage_2",
                      MB_OK);
    // Only the last image's transparency survives for GetTransparentColour.
    lastTransparent_ = pendingTransparent_;
    lastTransparentIndex_ = pendingIndex_;
    // The frame copies the whole canvas; later images keep drawing over the same canvas.
    images_.push_back({pendingDelay_, std::make_unique<SMemoryDC>(*canvas_)});
    return false;
}

bool SBGGIF::GetTransparentColour(Colour& colour) const {
    if (lastTransparent_)
        colour = globalPalette_[static_cast<std::size_t>(lastTransparentIndex_)];
    return lastTransparent_;
}

void SBGGIF::FlipImagesVertically() {
    for (auto& image : images_)
        FlipVertically(*image.bitmap);
}

void SBGGIF::FlipImagesHorizontally() {
    for (auto& image : images_)
        MirrorHorizontally(*image.bitmap);
}

} // namespace varnoth
