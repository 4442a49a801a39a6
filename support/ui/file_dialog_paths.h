// support/ui/file_dialog_paths.h: the files chosen in the toolkit's file dialog, as the file
// system names them.
#pragma once

#include <string>
#include <vector>

class wxFileDialog;

namespace varnoth {

/// The full paths chosen in dialog (after ShowModal gave wxID_OK), one for a single choice, as
/// the bytes of their names on disk: a name that is not UTF-8 (a folder or file named in Latin-1,
/// say) comes back whole, where the toolkit's own GetPath and GetPaths give an empty text.
std::vector<std::string> ChosenPaths(wxFileDialog& dialog);

} // namespace varnoth
