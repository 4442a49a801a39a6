// support/processors.h: how many processors the program may run on, for the work it shares out
// to threads.
#pragma once

namespace varnoth {

/// The number of processors this process may run on (at least 1).
unsigned AvailableProcessors();

} // namespace varnoth
