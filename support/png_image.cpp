// support/png_image.cpp: PngImage over libpng's read of a whole image from memory. The library
// reports errors by a long jump back into DecodePng, whose frame holds nothing that needs a
// destructor.
#include "support/png_image.h"

#include "support/image_file_read.h"

#include <cstring>
#include <png.h>

namespace varnoth {

namespace {

// The bytes being decoded and how far libpng has read into them.
struct MemoryInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t count) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // at never exceeds size, so size - at cannot wrap; a request past the end raises a libpng
    // error and the long jump.
    if (count > in->size - in->at)
        png_error(png, "read past the end of the file");
    std::memcpy(to, in->data + in->at, count);
    in->at += count;
}

// Warnings are dropped; errors still reach the jump in DecodePng.
void Quiet(png_structp, png_const_charp) {}

// pixels points at the caller's vector so the rows survive a jump out of DecodePng.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t>* pixels = nullptr;
};

// Decodes bytes into out's pixels; false on any failure of the library or the checks.
bool DecodePng(std::span<const std::uint8_t> bytes, Decoded& out) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, /*warn=*/Quiet);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryInput input{bytes.data(), bytes.size(), 0};
    // Any png_error from here on returns to this point with a nonzero value, frees both structures
    // and gives false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, ReadFromMemory);
    // libpng refuses widths or heights over 65,536 while reading the header, before the
    // pixel-count check below.
    png_set_user_limits(png, 1u << 16, 1u << 16);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The product is taken in 64 bits, so large widths and heights cannot wrap past the check.
    if (std::int64_t{width} * height > kMaxFilePixels)
        png_error(png, "picture too large");
    // Widens palette and low-depth grey pictures to 8-bit samples and turns transparency chunks
    // into an alpha channel; strip_16 then cuts 16-bit samples to 8.
    png_set_expand(png);
    png_set_strip_16(png);
    // Interlaced pictures need every row read once per pass; for others passes is 1.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // After the transforms each row must be exactly one byte per channel per pixel, in one of the
    // four colour types handled by Load.
    if ((colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA &&
         colourType != PNG_COLOR_TYPE_GRAY && colourType != PNG_COLOR_TYPE_GRAY_ALPHA) ||
        rowBytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(channels))
        png_error(png, "unexpected colour type");
    // The rows are read into the caller's vector, which outlives a long jump.
    out.pixels->assign(rowBytes * height, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, out.pixels->data() + rowBytes * y, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return channels >= 1 && channels <= 4;
}

} // namespace

bool PngImage::Load(std::span<const std::uint8_t> bytes) {
    loaded_ = false;
    width_ = height_ = 0;
    pixels_.clear();
    // Checks the 8-byte PNG signature before libpng is set up; fewer bytes are rejected outright.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    std::vector<std::uint8_t> rows;
    Decoded decoded;
    decoded.pixels = &rows;
    if (!DecodePng(bytes, decoded))
        return false;
    // Channels are recovered from the buffer's size: a 2 x 2 RGBA picture fills 16 bytes, 16 / 4 =
    // 4.
    const int channels =
        static_cast<int>(rows.size() / (static_cast<std::size_t>(decoded.width) * decoded.height));
    const std::size_t count = static_cast<std::size_t>(decoded.width) * decoded.height;
    pixels_.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = rows.data() + i * static_cast<std::size_t>(channels);
        std::uint8_t* to = pixels_.data() + i * 4;
        // Reverses red, green and blue into blue, green, red; without alpha the fourth byte is 0.
        if (channels >= 3) { // red, green, blue (, alpha)
            to[0] = in[2];
            to[1] = in[1];
            to[2] = in[0];
            to[3] = channels == 4 ? in[3] : 0;
        } else { // grey (, alpha)
            // Grey is copied into all three colour bytes.
            to[0] = to[1] = to[2] = in[0];
            to[3] = channels == 2 ? in[1] : 0;
        }
    }
    width_ = decoded.width;
    height_ = decoded.height;
    loaded_ = true;
    return true;
}

bool PngImage::Load(const std::filesystem::path& path) {
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes) {
        loaded_ = false;
        return false;
    }
    return Load(*bytes);
}

// Copies the first three bytes of each 4-byte pixel into the image's rows, dropping the alpha
// byte.
std::unique_ptr<SMemoryDC> PngImage::ToMemoryDC() const {
    if (!loaded_)
        return nullptr;
    auto image = std::make_unique<SMemoryDC>(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        std::uint8_t* to = image->Row(y);
        for (int x = 0; x < width_; ++x, in += 4, to += 3)
            std::memcpy(to, in, 3);
    }
    return image;
}

} // namespace varnoth
