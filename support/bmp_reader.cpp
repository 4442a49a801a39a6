// support/bmp_reader.cpp: SBGDib. Every size and offset in the headers is checked against the
// bytes actually read before it is used.
#include "support/bmp_reader.h"

#include "support/image_file_read.h"
#include "support/str_format.h"

#include <cstring>

namespace varnoth {

namespace {

// The file header is 14 bytes ("BM", the file size, two reserved words and the pixel offset) and
// the information header that follows it must give at least the 40 bytes of fields read below.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

// Every reader message goes out with an empty caption and only an OK button.
void Say(UiServices& ui, const std::string& text) {
    ui.MessageBox(text, "", MB_OK);
}

// The channel of a 5-bit field widened to 8 bits.
std::uint8_t Widen5(unsigned v) {
    // The top three bits are copied into the low three so the ends of the range map to the ends:
    // 31 gives 248 | 7 = 255, 0 gives 0, and 16 gives 128 | 4 = 132.
    return static_cast<std::uint8_t>(v << 3 | v >> 2);
}

} // namespace

// When the file cannot be read, the message names the path, the system's text for the error and
// its number, under the caption "CreateFile()", and no picture is made.
SBGDib::SBGDib(UiServices& ui, const std::filesystem::path& path) {
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes) {
        ui.MessageBox(
            strformat("'%s'\n%s\nError Code is %d", path.c_str(), std::strerror(error), error),
            "CreateFile()", MB_OK);
        return;
    }
    // Convert runs only after ReadDib has accepted the headers, because it needs the body size
    // ReadDib set, and that size is checked against the bytes read.
    if (ReadDib(ui, *bytes, path.string()))
        Convert(ui, std::span(*bytes).subspan(kFileHeaderBytes, bodySize_));
}

SBGDib::SBGDib(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name) {
    if (ReadDib(ui, bytes, name))
        Convert(ui, bytes.subspan(kFileHeaderBytes, bodySize_));
}

// The 14-byte check also covers the read of the file size at offset 2, which is why that read is
// used without a test.
bool SBGDib::ReadDib(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < kFileHeaderBytes) {
        Say(ui, strformat("ReadDibFile: '%s': incorrect size of BITMAPFILEHEADER structure",
                          name.c_str()));
        return false;
    }
    if (bytes[0] != 'B' || bytes[1] != 'M') {
        Say(ui, strformat("ReadDibFile: file '%s' is not recognised as a BM* file", name.c_str()));
        return false;
    }
    // The body is the header's file size less the file header; it must all be there.
    const std::uint32_t fileSize = *ReadU32LE(bytes, 2);
    // Bytes past the header's file size are ignored; a size smaller than the file header or larger
    // than what was read is refused.
    if (fileSize < kFileHeaderBytes || fileSize > bytes.size()) {
        Say(ui, strformat("ReadDibFile: '%s': incorrect number of bit bytes", name.c_str()));
        return false;
    }
    bodySize_ = fileSize - kFileHeaderBytes;
    const auto body = bytes.subspan(kFileHeaderBytes, bodySize_);
    // The body may be shorter than four bytes, so this read is tested. Once a header of at least
    // 40 bytes is known to fit in the body, the reads at offsets 4 to 32 below cannot fall outside
    // it.
    const auto headerSize = ReadU32LE(body, 0);
    // The old 12-byte core header is refused, and so is a header that the body cannot hold or
    // that lacks the fields read below.
    if (!headerSize || *headerSize <= 12 || *headerSize < kInfoHeaderBytes ||
        *headerSize > body.size()) {
        Say(ui, strformat("ReadDibFile: '%s': incorrect size of info header", name.c_str()));
        return false;
    }
    headerSize_ = static_cast<int>(*headerSize);
    width_ = static_cast<std::int32_t>(*ReadU32LE(body, 4));
    height_ = static_cast<std::int32_t>(*ReadU32LE(body, 8));
    bits_ = *ReadU16LE(body, 14);
    compression_ = *ReadU32LE(body, 16);
    // The count of used colours is capped at 65536. Zero means a full table only for palette
    // depths: 8 bits gives 256 entries. For 16, 24 and 32 bits zero stays zero, so no table is
    // skipped.
    const std::uint32_t used = *ReadU32LE(body, 32);
    colours_ = static_cast<int>(used < 65536 ? used : 65536);
    if (used == 0 && (bits_ == 1 || bits_ == 4 || bits_ == 8))
        colours_ = 1 << bits_;
    return true;
}

bool SBGDib::Convert(UiServices& ui, std::span<const std::uint8_t> body) {
    // The height is widened before negating, so even the lowest int gives a positive row count.
    const std::int64_t rows = height_ < 0 ? -std::int64_t{height_} : height_;
    const bool depthKnown =
        bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32;
    // Compressed and bit-field pictures are not read.
    if (width_ <= 0 || rows == 0 || !depthKnown || compression_ != 0) {
        Say(ui, "ConvertToMemoryDC: No handle to bitmap");
        return false;
    }
    // The product is taken in 64 bits so a large width times a large height cannot wrap before the
    // limit test.
    if (std::int64_t{width_} * rows > kMaxFilePixels) {
        Say(ui, "ConvertToMemoryDC: Cannot create MemoryDC\nUnable to Create DDB");
        return false;
    }
    // The bits start after the info header and the colour table, and must all be in the body.
    const std::size_t table = static_cast<std::size_t>(headerSize_);
    // The pixels are placed right after the header and four bytes for each table entry; the pixel
    // offset in the file header is not used.
    const std::size_t bitsAt = table + 4 * static_cast<std::size_t>(colours_);
    // Each row is padded to a multiple of 4 bytes. For example, 5 pixels at 24 bits are 120 bits,
    // (120 + 31) / 32 = 4 words, so 16 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(width_) * bits_ + 31) / 32 * 4;
    // The test divides instead of multiplying rowBytes by rows, so it cannot overflow. rowBytes is
    // never zero here because the width and depth are both positive. Passing bitsAt also keeps
    // every colour table entry inside the body.
    if (bitsAt > body.size() ||
        (body.size() - bitsAt) / rowBytes < static_cast<std::size_t>(rows)) {
        Say(ui, "ConvertToMemoryDC: No handle to bitmap");
        return false;
    }
    auto image = std::make_unique<SMemoryDC>(width_, static_cast<int>(rows));
    // Table entries are stored blue, green, red, then a spare byte. An index past the table gives
    // 0 instead of reading outside it.
    const auto paletteColour = [&](unsigned index) -> Colour {
        if (index >= static_cast<unsigned>(colours_))
            return 0;
        const std::uint8_t* entry = body.data() + table + 4 * static_cast<std::size_t>(index);
        return MakeColour(entry[2], entry[1], entry[0]);
    };
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::uint8_t* in = body.data() + bitsAt + rowBytes * static_cast<std::size_t>(r);
        // With a positive height the first stored row is the bottom one, so stored row r goes to y
        // = rows - 1 - r.
        const int y = static_cast<int>(height_ < 0 ? r : rows - 1 - r);
        for (int x = 0; x < width_; ++x) {
            Colour c = 0;
            switch (bits_) {
            case 1:
                // The leftmost pixel sits in the highest bit. For example, x = 10 reads byte 1
                // shifted right by 7 - 2 = 5.
                c = paletteColour(in[x / 8] >> (7 - x % 8) & 1);
                break;
            case 4:
                // An even x takes the high nibble of its byte, an odd x the low one.
                c = paletteColour(in[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF);
                break;
            case 8:
                c = paletteColour(in[x]);
                break;
            case 16: {
                // The two bytes are little-endian 5-5-5, with red in bits 10 to 14. Bit 15 is not
                // read.
                const unsigned v = in[2 * x] | in[2 * x + 1] << 8;
                c = MakeColour(Widen5(v >> 10 & 31), Widen5(v >> 5 & 31), Widen5(v & 31));
                break;
            }
            // This case handles 24 and 32 bits, with bits_ / 8 bytes a pixel stored blue, green,
            // red. The fourth byte of a 32-bit pixel is not read.
            default: {
                const std::uint8_t* p = in + static_cast<std::size_t>(x) * (bits_ / 8);
                c = MakeColour(p[2], p[1], p[0]);
            }
            }
            image->SetPixel(x, y, c);
        }
    }
    // The picture is kept only once every row is set, so a failed read leaves memoryDC() null.
    image_ = std::move(image);
    return true;
}

} // namespace varnoth
