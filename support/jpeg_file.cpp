// support/jpeg_file.cpp: JpegFile over libjpeg's decompression from memory and compression to
// memory. The library reports fatal errors through an exit routine that long-jumps back to the
// operation; the frames it jumps over hold nothing that needs a destructor.
#include "support/jpeg_file.h"

#include "support/image_file_read.h"
#include "support/image_file_write.h"
#include "support/str_format.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace varnoth {

namespace {

// Caption of the message boxes below.
constexpr const char* kAppCaption = "Varnoth";

// The library's standard error manager with the exit routine replaced: the message is kept and
// the operation's error point is jumped to.
struct ErrorManager {
    // First member, so the library's jpeg_error_mgr pointer can be cast back to the whole
    // ErrorManager in ExitToErrorPoint.
    jpeg_error_mgr standard;
    std::jmp_buf back;
    // Receives format_message's text; JMSG_LENGTH_MAX is the library's bound for it.
    char message[JMSG_LENGTH_MAX];
};

// Never returns to the library: the message is stored, then setjmp in Decode or Encode returns 1,
// which destroys the object and reports false.
void ExitToErrorPoint(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

void NoOutput(j_common_ptr) {}

// Must run before jpeg_create_*, which requires info.err to be set; the message starts empty for
// failures found outside the library.
jpeg_error_mgr* SetUpErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitToErrorPoint;
    errors.standard.output_message = NoOutput; // warnings about damaged data stay quiet
    errors.message[0] = '\0';
    return &errors.standard;
}

// rgb points at the caller's vector; it stays null for a size-only read, which never reaches the
// pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t>* rgb = nullptr;
};

// Decodes bytes into out (red, green, blue); false with errors.message set on failure.
bool Decode(std::span<const std::uint8_t> bytes, Picture& out, ErrorManager& errors,
            bool sizeOnly) {
    jpeg_decompress_struct info;
    info.err = SetUpErrors(errors);
    // Nonzero only when ExitToErrorPoint jumps back here from any library call below.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // TRUE demands an image, so a stream holding only tables is a fatal error that jumps back.
    jpeg_read_header(&info, TRUE);
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);
    if (sizeOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // 64-bit product so that width times height cannot wrap; checked before any pixel memory is
    // taken.
    if (std::int64_t{info.image_width} * info.image_height > kMaxFilePixels) {
        std::snprintf(errors.message, sizeof errors.message, "Image too large (%u x %u)",
                      info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Any other component count asks the library to convert to RGB; if the output still has
    // neither 1 nor 3 components, it is refused below.
    if (info.num_components != 1 && info.num_components != 3)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3) {
        std::snprintf(errors.message, sizeof errors.message, "Unsupported components (%d)",
                      components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t width = info.output_width;
    // The output size is only known after jpeg_start_decompress; every pixel starts as zero.
    out.rgb->assign(width * info.output_height * 3, 0);
    std::vector<std::uint8_t>& rgb = *out.rgb;
    // One scanline buffer from the library's own pool, released with the object.
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(width * components), 1);
    // y is read before jpeg_read_scanlines, which advances output_scanline by one.
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, line, 1);
        std::uint8_t* to = rgb.data() + y * width * 3;
        if (components == 3) {
            std::memcpy(to, line[0], width * 3);
        } else {
            // Grey is spread into three equal bytes, so callers always get three bytes a pixel.
            for (std::size_t x = 0; x < width; ++x)
                to[3 * x] = to[3 * x + 1] = to[3 * x + 2] = line[0][x];
        }
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// jpeg_mem_dest allocates and grows buffer with malloc, so the caller releases it with std::free.
struct Encoded {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool Encode(const std::uint8_t* pixels, int width, int height, int components, int quality,
            Encoded& out, ErrorManager& errors) {
    jpeg_compress_struct info;
    info.err = SetUpErrors(errors);
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.buffer, &out.size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so it must come after that is set.
    jpeg_set_defaults(&info);
    // TRUE keeps quantisation values within the baseline range.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * components;
    while (info.next_scanline < info.image_height) {
        // The library's row type is not const, but jpeg_write_scanlines only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(pixels + rowBytes * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Division avoids overflow. For example, 30 bytes with rowBytes 6 fit 5 rows but not 6; a zero
// width or height never fits.
bool Fits(std::size_t available, int width, int height, std::size_t rowBytes) {
    return width > 0 && height > 0 && available / rowBytes >= static_cast<std::size_t>(height);
}

} // namespace

std::optional<std::vector<std::uint8_t>> JpegFile::ReadRGB(UiServices& ui,
                                                           std::span<const std::uint8_t> bytes,
                                                           const std::string& name, int& width,
                                                           int& height) {
    std::vector<std::uint8_t> rgb;
    Picture picture;
    picture.rgb = &rgb;
    ErrorManager errors;
    // On failure errors.message holds the library's text or the size or component refusal, and is
    // shown before the second box.
    if (!Decode(bytes, picture, errors, /*sizeOnly=*/false)) {
        ui.MessageBox(errors.message, "JPEG Fatal Error", MB_OK);
        ui.MessageBox(strformat("JPEG :\nsetjmp error.\n\n%s\n", name.c_str()), kAppCaption, MB_OK);
        return std::nullopt;
    }
    width = picture.width;
    height = picture.height;
    return rgb;
}

// A file that cannot be read shows only the "Can't open" box; its bytes then go to the span
// overload.
std::optional<std::vector<std::uint8_t>>
JpegFile::ReadRGB(UiServices& ui, const std::filesystem::path& path, int& width, int& height) {
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes) {
        ui.MessageBox(strformat("JPEG :\nCan't open %s\n", path.c_str()), kAppCaption, MB_OK);
        return std::nullopt;
    }
    return ReadRGB(ui, *bytes, path.string(), width, height);
}

// Reads only the header and shows no boxes, so it can be used for probing.
bool JpegFile::ReadSize(const std::filesystem::path& path, int& width, int& height) {
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes)
        return false;
    Picture picture;
    ErrorManager errors;
    if (!Decode(*bytes, picture, errors, /*sizeOnly=*/true))
        return false;
    width = picture.width;
    height = picture.height;
    return true;
}

std::optional<std::string> JpegFile::EncodeRGB(std::span<const std::uint8_t> rgb, int width,
                                               int height, bool colour, int quality) {
    // 65500 is libjpeg's JPEG_MAX_DIMENSION; Fits then checks that rgb holds width x 3 bytes for
    // every row.
    if (width <= 0 || height <= 0 || width > 65500 || height > 65500 ||
        !Fits(rgb.size(), width, height, static_cast<std::size_t>(width) * 3))
        return std::nullopt;
    std::vector<std::uint8_t> grey;
    if (!colour) {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        grey.resize(count);
        // Truncated luma: pure red (255, 0, 0) gives 76.
        for (std::size_t i = 0; i < count; ++i)
            grey[i] = static_cast<std::uint8_t>(rgb[3 * i] * 0.299 + rgb[3 * i + 1] * 0.587 +
                                                rgb[3 * i + 2] * 0.114);
    }
    Encoded encoded;
    ErrorManager errors;
    const bool ok = Encode(colour ? rgb.data() : grey.data(), width, height, colour ? 3 : 1,
                           quality, encoded, errors);
    std::optional<std::string> result;
    if (ok)
        result.emplace(reinterpret_cast<const char*>(encoded.buffer), encoded.size);
    // Freed whether or not Encode succeeded; when nothing was allocated, buffer is null and free
    // does nothing.
    std::free(encoded.buffer);
    return result;
}

bool JpegFile::WriteRGB(UiServices& ui, const std::filesystem::path& path,
                        std::span<const std::uint8_t> rgb, int width, int height, bool colour,
                        int quality) {
    const auto bytes = EncodeRGB(rgb, width, height, colour, quality);
    if (!bytes)
        return false;
    const ImageWriteResult written = WriteImageFile(path, *bytes);
    // Only the failure to open the file shows a box here; any other failure just returns false.
    if (written == ImageWriteResult::CannotOpen)
        ui.MessageBox(strformat("JpegFile :\nCan't open %s\n", path.c_str()), kAppCaption, MB_OK);
    return written == ImageWriteResult::Written;
}

std::optional<std::vector<std::uint8_t>> JpegFile::PadRows(std::span<const std::uint8_t> buffer,
                                                           int width, int height,
                                                           std::size_t& stride) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (!Fits(buffer.size(), width, height, rowBytes))
        return std::nullopt;
    // For example, width 5 gives 151 / 32 = 4, times 4 = 16 bytes: 15 pixel bytes and one pad
    // byte.
    stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
    // Pad bytes stay zero because the vector starts zeroed.
    std::vector<std::uint8_t> padded(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(padded.data() + stride * y, buffer.data() + rowBytes * y, rowBytes);
    return padded;
}

std::optional<std::vector<std::uint8_t>> JpegFile::UnpadRows(std::span<const std::uint8_t> buffer,
                                                             int width, std::size_t stride,
                                                             int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // stride below width x 3 would cut rows, so it is refused; Fits checks height rows of stride
    // bytes.
    if (stride < rowBytes || !Fits(buffer.size(), width, height, stride))
        return std::nullopt;
    std::vector<std::uint8_t> packed(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.data() + rowBytes * y, buffer.data() + stride * y, rowBytes);
    return packed;
}

bool JpegFile::FlipRows(std::span<std::uint8_t> buffer, std::size_t rowBytes, int rows) {
    if (rowBytes == 0 || rows <= 0 || buffer.size() / rowBytes < static_cast<std::size_t>(rows))
        return false;
    // With an odd count the middle row stays where it is.
    for (int i = 0; i < rows / 2; ++i)
        std::swap_ranges(buffer.begin() + static_cast<std::ptrdiff_t>(rowBytes * i),
                         buffer.begin() + static_cast<std::ptrdiff_t>(rowBytes * (i + 1)),
                         buffer.begin() + static_cast<std::ptrdiff_t>(rowBytes * (rows - 1 - i)));
    return true;
}

bool JpegFile::SwapRedBlue(std::span<std::uint8_t> buffer, int width, int height) {
    if (!Fits(buffer.size(), width, height, static_cast<std::size_t>(width) * 3))
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        std::swap(buffer[3 * i], buffer[3 * i + 2]);
    return true;
}

bool JpegFile::ToGrey(std::span<std::uint8_t> buffer, int width, int height) {
    if (!Fits(buffer.size(), width, height, static_cast<std::size_t>(width) * 3))
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        const auto grey = static_cast<std::uint8_t>(
            buffer[3 * i] * 0.299 + buffer[3 * i + 1] * 0.587 + buffer[3 * i + 2] * 0.114);
        buffer[3 * i] = buffer[3 * i + 1] = buffer[3 * i + 2] = grey;
    }
    return true;
}

// Each pixel's three bytes are reversed, so the row's third byte becomes the first (red) byte that
// WriteRGB expects.
bool SaveAsJPEG(UiServices& ui, const SMemoryDC& image, const std::filesystem::path& path,
                bool colour, int quality) {
    // Packed rows, red first.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.Row(y);
        std::uint8_t* to = rgb.data() + static_cast<std::size_t>(y) * image.width() * 3;
        for (int x = 0; x < image.width(); ++x, in += 3, to += 3) {
            to[0] = in[2];
            to[1] = in[1];
            to[2] = in[0];
        }
    }
    // An empty buffer, meaning a zero-sized image, gets the same "Write Error" box as a failed
    // write.
    if (rgb.empty() ||
        !JpegFile::WriteRGB(ui, path, rgb, image.width(), image.height(), colour, quality)) {
        ui.MessageBox("Write Error", "SaveAsJPEG()", MB_OK);
        return false;
    }
    return true;
}

} // namespace varnoth
