// support/bmp_writer.cpp: the .bmp file of an off-screen picture.
#include "support/bmp_writer.h"

#include "support/image_file_write.h"
#include "support/str_format.h"

#include <cstdint>
#include <string>

namespace varnoth {

namespace {

// Values are written little-endian, low byte first, as the bitmap headers require.
void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

void WriteBmp(const SMemoryDC& image, ByteSink& sink) {
    // The size is the whole stride times the height, padding included. 54 is the 14-byte file
    // header plus the 40-byte information header. For example, a stride of 12 and a height of 2
    // give 24 pixel bytes and a file size of 78.
    const auto imageSize = static_cast<std::uint32_t>(image.stride() * image.height());
    std::string header;
    header += "BM";
    PutU32(header, imageSize + 54);
    PutU32(header, 0); // two reserved words
    PutU32(header, 54);
    PutU32(header, 40);
    PutU32(header, static_cast<std::uint32_t>(image.width()));
    PutU32(header, static_cast<std::uint32_t>(image.height()));
    PutU16(header, 1);  // planes
    PutU16(header, 24); // bits per pixel
    PutU32(header, 0);  // uncompressed
    PutU32(header, imageSize);
    for (int i = 0; i < 4; ++i) // resolution and colour counts
        PutU32(header, 0);
    sink.Write(header.data(), header.size());
    // A positive height in the header means the rows are stored bottom-up, so the last row goes
    // first. Each row is written with its padding, stride bytes at a time.
    for (int y = image.height() - 1; y >= 0; --y)
        sink.Write(reinterpret_cast<const char*>(image.Row(y)), image.stride());
}

bool SaveAsBMP(UiServices& ui, const SMemoryDC& image, const std::filesystem::path& path,
               bool quiet) {
    // The whole file is built in memory before WriteImageFile is called, so the byte count in the
    // success message is the full file size.
    MemorySink bytes;
    WriteBmp(image, bytes);
    const std::string name = path.string();
    switch (WriteImageFile(path, bytes.bytes)) {
    case ImageWriteResult::CannotOpen:
        ui.MessageBox(strformat("'%s'\r\n\r\nUnable to open file for writing", name.c_str()),
                      "SaveAsBMP()", MB_OK | MB_TASKMODAL);
        return false;
    case ImageWriteResult::CannotWrite:
        ui.MessageBox(strformat("'%s'\r\n\r\nUnable to write the file", name.c_str()),
                      "SaveAsBMP()", MB_OK | MB_TASKMODAL);
        return false;
    case ImageWriteResult::Written:
        break;
    }
    // quiet suppresses only the success message; failures are always reported.
    if (!quiet)
        ui.MessageBox(strformat("'%s'\r\n\r\nFile created.  Bytes = %d", name.c_str(),
                                static_cast<int>(bytes.bytes.size())),
                      "SaveAsBMP()", MB_OK | MB_TASKMODAL);
    return true;
}

} // namespace varnoth
