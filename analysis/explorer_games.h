// analysis/explorer_games.h: the Explorer's games database as the program reads it: the file
// Varnoth.db in the Explorer folder, unpacked once and searched in place by position key.
#pragma once

#include "analysis/explorer_database.h"
#include "index/varlen_image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace varnoth {

class UiServices;

/// The name of the games database file in the Explorer folder.
inline constexpr const char* kExplorerDatabaseName = "Varnoth.db";

/// The unpacked image of the games database and its reader. Records found point into the image,
/// which lives as long as this object.
class SExplorerGames {
  public:
    explicit SExplorerGames(std::vector<std::uint8_t> image);
    SExplorerGames(const SExplorerGames&) = delete;
    SExplorerGames& operator=(const SExplorerGames&) = delete;

    /// The record of the position with this key; nothing when the key is absent or its entry is
    /// damaged (move words announced past the entry's data).
    std::optional<SExplorerRecord> Find(std::uint32_t key) const;
    /// The size of the unpacked image in bytes.
    std::size_t ImageSize() const { return image_.size(); }

  private:
    std::vector<std::uint8_t> image_;
    SIndexVP_t<SIndexIV_Data> reader_;
};

/// Reads explorerFolder / fileName whole and unpacks it: a little-endian u32 unpacked size, then
/// a zlib stream. A file that cannot be read is reported by LoadFile (caption "::LoadFile"); a
/// damaged one (shorter than its size field, a size beyond the limit, a stream that does not
/// unpack to exactly the size declared) by "'<path>'\n\nThe games database is damaged: <why>"
/// under caption "LoadExplorerDatabase". Both give nothing.
std::unique_ptr<SExplorerGames> LoadExplorerDatabase(UiServices& ui,
                                                     const std::filesystem::path& explorerFolder,
                                                     const char* fileName = kExplorerDatabaseName);

} // namespace varnoth
