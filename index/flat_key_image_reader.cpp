// index/flat_key_image_reader.cpp: SIndexP_t<SIndexI0Data>::Find, the shared flat image search
// over the entries of kind I0 (a key alone; internal entries add the child).
#include "index/flat_image_search.h"
#include "index/flat_key_image.h"

namespace varnoth {

bool SIndexP_t<SIndexI0Data>::Find(const SIndexI0Data& record, SIndexPKeyEntry& found) const {
    using namespace flat_image_detail;
    found = SIndexPKeyEntry{};
    FlatHit hit;
    if (!FindInFlatImage(image_, length_, record.key,
                         {kFlatKeyLeafEntry, kFlatKeyInternalEntry, kFlatKeyChildAt}, hit))
        return false;
    found.data.key = U32At(hit.entry);
    found.entry = hit.entry;
    found.pageOffset = hit.pageOffset;
    return true;
}

} // namespace varnoth
