// index/flat_image_reader.cpp: SIndexP_t<SIndexIIData>::Find, the shared flat image search over
// the entries of kind II (key and payload; internal entries add the child).
#include "index/flat_image.h"
#include "index/flat_image_search.h"

namespace varnoth {

bool SIndexP_t<SIndexIIData>::Find(const SIndexIIData& record, SIndexPEntry& found) const {
    using namespace flat_image_detail;
    found = SIndexPEntry{};
    FlatHit hit;
    if (!FindInFlatImage(image_, length_, record.key,
                         {kFlatLeafEntry, kFlatInternalEntry, kFlatChildAt}, hit))
        return false;
    found = SIndexPEntry{{U32At(hit.entry + kFlatKeyAt), U32At(hit.entry + kFlatPayloadAt)},
                         hit.entry,
                         hit.pageOffset};
    return true;
}

} // namespace varnoth
