// index/fixed_key_index.cpp: the instantiations of SIndex_t for the two key kinds the program
// uses, so that their code is compiled once, here.
#include "index/fixed_key_index.h"

namespace varnoth {

template class SIndex_t<SIndexIIData>;
template class SIndex_t<SIndexIPData>;

} // namespace varnoth
