// app/core/rollback_params.h: SRollback_Params, the main frame's record of the loaded collection
// file's text.
#pragma once

#include <cstddef>
#include <string>

namespace varnoth {

/// The text of the loaded collection file, kept so that a game only scanned when the file was
/// opened can be read later. The main frame holds one and replaces it when another file is
/// loaded or the collection is closed; the text goes with the record.
struct SRollback_Params {
    bool kept = false;    // false: no file text is kept
    std::string text;     // the file's text as kept (bytes 0x00, 0xFE and 0xFF removed)
    std::size_t size = 0; // number of bytes of the file
};

} // namespace varnoth
