// analysis/explorer_games.cpp: loading the Explorer's games database and finding its records.
#include "analysis/explorer_games.h"

#include "analysis/packed_image.h"
#include "support/load_file.h"
#include "support/ui_services.h"

#include <new>
#include <span>
#include <string>

namespace varnoth {

// image_ is declared before reader_, so it is built first and the reader is set over the storage
// the member has just taken over.
SExplorerGames::SExplorerGames(std::vector<std::uint8_t> image)
    : image_(std::move(image)), reader_(image_.data(), image_.size()) {}

std::optional<SExplorerRecord> SExplorerGames::Find(std::uint32_t key) const {
    SIndexIV_Data record;
    // Only the key is set before the search; the reader fills in data and dataLength when it finds
    // the entry.
    record.key = key;
    // A found entry with no data or a negative length counts as absent, so the cast below only
    // ever sees a non-negative length.
    if (!reader_.Find(record) || record.data == nullptr || record.dataLength < 0)
        return std::nullopt;
    return DecodeExplorerRecord(record.data, static_cast<std::size_t>(record.dataLength));
}

std::unique_ptr<SExplorerGames> LoadExplorerDatabase(UiServices& ui,
                                                     const std::filesystem::path& explorerFolder,
                                                     const char* fileName) {
    const std::filesystem::path path = explorerFolder / fileName;
    // When the file cannot be read, nothing more is shown here and the caller gets null.
    const std::optional<FileBytes> file = LoadFile(ui, path);
    if (!file)
        return nullptr;
    std::string error;
    std::optional<std::vector<std::uint8_t>> image;
    // Running out of memory while unpacking, for example for a large declared size, becomes the
    // reason in the damaged-database message and is not thrown to the caller.
    try {
        image = UnpackImage(std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t*>(file->data()), file->size()),
                            &error);
    } catch (const std::bad_alloc&) {
        // image stays empty, so the message below follows with this reason.
        error = "memory ran out";
    }
    if (!image) {
        std::string text = "'";
        text.append(path.string()).append("'\n\nThe games database is damaged: ").append(error);
        ui.MessageBox(text, "LoadExplorerDatabase", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return std::make_unique<SExplorerGames>(std::move(*image));
}

} // namespace varnoth
