// support/gif_reader.h: SBGGIF, the reader of GIF files, including every image of an animated
// GIF. Frames are composed on a canvas of the logical screen by drawing each image over the
// last; each frame keeps the whole canvas as it stood after its image.
#pragma once

#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnoth {

/// One image of a GIF file: its delay and the composed frame.
struct SGIFImage_Details {
    int delay = 0; // hundredths of a second, from the graphic control extension; 0 when none
    std::unique_ptr<SMemoryDC> bitmap;
};

class SBGGIF {
  public:
    /// Reads the GIF file at path. Messages go to ui with the captions "ReadGIFFile_2",
    /// "DoImage_2". False when the file could not be read or is no GIF; true otherwise, with
    /// the images found up to any damage in the list. width and height receive the logical
    /// screen size.
    bool Load(UiServices& ui, const std::filesystem::path& path, int& width, int& height);
    /// The same over a file's bytes; name is the file name for the messages.
    bool Load(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name,
              int& width, int& height);

    /// The images read, in file order.
    const std::vector<SGIFImage_Details>& images() const { return images_; }
    /// True when a looping application extension was seen and there is more than one image.
    bool IsAnimated() const { return animated_ && images_.size() > 1; }
    /// True when the last image read had a transparent index; colour then receives the global
    /// palette's entry at that index.
    bool GetTransparentColour(Colour& colour) const;
    /// The frame of image index, or null when there is none.
    SMemoryDC* GetImageBitmap(std::size_t index) const {
        return index < images_.size() ? images_[index].bitmap.get() : nullptr;
    }
    /// Turn every frame upside down, or mirror every frame left to right.
    void FlipImagesVertically();
    void FlipImagesHorizontally();

    /// The bounded reader of a file's bytes and sub-blocks (defined with the reader).
    class Cursor;

  private:
    bool DoImage(UiServices& ui, Cursor& in, const std::string& name);

    std::vector<SGIFImage_Details> images_;
    bool animated_ = false;
    bool globalTable_ = false;
    std::array<Colour, 256> globalPalette_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int background_ = 0;
    int pendingDelay_ = 0;
    bool pendingTransparent_ = false;
    int pendingIndex_ = 0;
    bool lastTransparent_ = false;
    int lastTransparentIndex_ = 0;
    std::unique_ptr<SMemoryDC> canvas_;
};

} // namespace varnoth
