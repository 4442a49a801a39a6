// index/fixed_key_index.cpp: the instantiations of SIndex_t for every key kind, so that their
// code is compiled once, here.
#include "index/fixed_key_index.h"

namespace varnoth {

template class SIndex_t<SIndexIIData>;
template class SIndex_t<SIndexIPData>;
template class SIndex_t<SIndexDIData>;
template class SIndex_t<SIndexIDData>;
template class SIndex_t<SIndexI0Data>;
template class SIndex_t<SIndexD0Data>;
template class SIndex_t<SIndexISData>;
template class SIndex_t<SIndexSIData>;
template class SIndex_t<SIndexFFData>;

} // namespace varnoth
