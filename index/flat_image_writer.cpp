// index/flat_image_writer.cpp: BuildFlatImage and CreateDBFile, which lay a fixed-key index of
// kind II out as a flat image and write it to a file that is either complete or absent.
#include "index/flat_image.h"
#include "support/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace varnoth {

namespace {

using Page = SIndex00Page<SIndexIIData>;

std::size_t PageBytes(const Page& page) {
    return kFlatPageHeader + page.count * (page.IsLeaf() ? kFlatLeafEntry : kFlatInternalEntry);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Calls visit(page) for every page in image order: the root, then each lower level along its
// right links, the first page of a level being the lower-left child of the level above's first.
// Stops (false) when visit does.
template <class Visit> bool WalkLevels(const Page* root, Visit visit) {
    for (const Page* first = root; first != nullptr;
         first = first->IsLeaf() ? nullptr : first->lowerLeft) {
        for (const Page* page = first; page != nullptr; page = page->right)
            if (!visit(*page))
                return false;
    }
    return true;
}

} // namespace

bool BuildFlatImage(const SIndex_t<SIndexIIData>& tree, std::vector<std::uint8_t>& out,
                    std::int32_t& pageCount) {
    out.clear();
    pageCount = 0;
    const Page* root = tree.Root();
    if (root == nullptr) {
        out.assign(kFlatPageHeader, 0);
        pageCount = 1;
        return true;
    }

    // First pass: the offset of every page, by page identity. A page met twice means the level
    // lists loop (a damaged tree).
    std::unordered_map<const Page*, std::uint32_t> offsets;
    std::uint64_t running = 0;
    const bool walked = WalkLevels(root, [&](const Page& page) {
        if (running > std::numeric_limits<std::uint32_t>::max())
            return false;
        if (!offsets.emplace(&page, static_cast<std::uint32_t>(running)).second)
            return false;
        running += PageBytes(page);
        return true;
    });
    if (!walked || running > std::numeric_limits<std::uint32_t>::max())
        return false;

    // Second pass: the page images, with every child named by its offset.
    out.resize(static_cast<std::size_t>(running));
    std::size_t at = 0;
    int pages = 0;
    const auto offsetOf = [&](const Page* child, std::uint32_t& offset) {
        const auto found = offsets.find(child);
        if (found == offsets.end())
            return false;
        offset = found->second;
        return true;
    };
    const bool written = WalkLevels(root, [&](const Page& page) {
        std::uint8_t* image = out.data() + at;
        image[kFlatCountAt] = page.count;
        image[kFlatLevelAt] = page.level;
        std::uint32_t lowerLeft = 0;
        if (!page.IsLeaf() && !offsetOf(page.lowerLeft, lowerLeft))
            return false;
        PutU32(image + kFlatLowerLeftAt, lowerLeft);
        std::uint8_t* entry = image + kFlatPageHeader;
        for (int i = 0; i < page.count; ++i) {
            const SIndexIIData& data = page.Data(i);
            PutU32(entry + kFlatKeyAt, data.key);
            PutU32(entry + kFlatPayloadAt, data.payload);
            if (page.IsLeaf()) {
                entry += kFlatLeafEntry;
                continue;
            }
            std::uint32_t child = 0;
            if (!offsetOf(page.Internal().entries[i].child, child))
                return false;
            PutU32(entry + kFlatChildAt, child);
            entry += kFlatInternalEntry;
        }
        at += PageBytes(page);
        ++pages;
        return true;
    });
    if (!written || pages > std::numeric_limits<std::int32_t>::max()) {
        out.clear();
        return false;
    }
    pageCount = pages;
    return true;
}

bool CreateDBFile(const SIndex_t<SIndexIIData>& tree, const std::filesystem::path& fileName,
                  std::int32_t& totalBytes, std::int32_t& pageCount) {
    std::vector<std::uint8_t> image;
    std::int32_t pages = 0;
    if (!BuildFlatImage(tree, image, pages) ||
        image.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;

    // Written beside the target and renamed over it once complete and on the disk.
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (const std::optional<FileFailure> failure = ReplaceFileContents(fileName, bytes)) {
        std::fprintf(stderr, "%s: %s\n", failure->caption.c_str(), failure->text.c_str());
        return false;
    }

    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error)
        std::fprintf(stderr, "%s: %s\n", fileName.c_str(), error.message().c_str());
    else
        std::printf("CreateDBFile  '%s'  statbuf.st_size  = %d\n", fileName.c_str(),
                    static_cast<int>(size));
    totalBytes = static_cast<std::int32_t>(image.size());
    pageCount = pages;
    return true;
}

} // namespace varnoth
