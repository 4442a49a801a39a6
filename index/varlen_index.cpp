// index/varlen_index.cpp: the tree operations, checks, reports and image writer of SIndexV_t,
// compiled once here for its three kinds.
#include "index/varlen_index.h"

#include "index/varlen_index_check_impl.h"
#include "index/varlen_index_image_impl.h"
#include "index/varlen_index_tree_impl.h"

namespace varnoth {

template class SIndexV_t<SIndexVI_Data>;
template class SIndexV_t<SIndexIV_Data>;
template class SIndexV_t<SIndexVV_Data>;

} // namespace varnoth
