// support/gif_encoder.h: SGIFFile, which writes one 24-bit picture as a GIF file through a byte
// sink: a palette made of the picture's own colours (most frequent first), interlaced rows, and
// the variable-length-code LZW compression of the GIF standard.
#pragma once

#include "support/byte_sink.h"
#include "support/colour_index_map.h"
#include "support/memory_dc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {

class SGIFFile {
  public:
    /// A writer for a width x height picture: 8 bits a pixel, GIF89a, interlaced. With
    /// transparent set, palette index 0 (the most frequent colour) is declared transparent.
    /// application and version go into the comment written at the end.
    SGIFFile(bool transparent, int width, int height, std::string application, std::string version);

    /// Writes "GIF87a" or "GIF89a", the logical screen descriptor and the global colour table of
    /// pixels to sink. False, with nothing written, when pixels is not of the writer's size or
    /// the size does not fit the format's 16-bit fields (or is zero). sink and pixels must
    /// outlive the writer's use of them.
    bool Initialise(ByteSink& sink, ImageBytes pixels);

    /// Writes the picture: in GIF89a mode a graphic control extension with delay (hundredths of
    /// a second), then the image descriptor and the compressed rows.
    void WriteImage(int delay);

    /// Writes the comment extension (GIF89a mode) and the trailer ";", and releases the colour
    /// table.
    void Terminate();

    /// Writes "GIF87a" and no extensions instead (before Initialise).
    void SetGif87a(bool on) { gif87a_ = on; }
    /// Writes the rows in their order instead of interlaced (before WriteImage).
    void SetInterlaced(bool on) { interlaced_ = on; }

    /// Distinct colours found by Initialise.
    int colourCount() const { return static_cast<int>(table_.size()); }

  private:
    struct ColourEntry {
        std::uint32_t colour; // blue in bits 0-7, green 8-15, red 16-23
        std::uint32_t count;
        std::uint32_t mapped;   // palette index of entries from position 254 on
        std::uint32_t firstMet; // the entry's place before ordering
    };

    void CountColours();
    void MapRareColours();
    void Put(const void* data, std::size_t size) {
        sink_->Write(static_cast<const char*>(data), size);
    }

    ImageBytes pixels_;
    int width_;
    int height_;
    int bits_ = 8;
    ByteSink* sink_ = nullptr;
    bool gif87a_ = false;
    bool interlaced_ = true;
    bool transparent_;
    std::string version_;
    std::string application_;
    std::vector<ColourEntry> table_; // most frequent first after Initialise
    ColourIndexMap places_;          // each colour's place in table_ before ordering
};

} // namespace varnoth
