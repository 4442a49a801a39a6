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

/// Makes each filter of dialog (created, not yet shown) also list the files whose names are not
/// UTF-8 and whose bytes match one of its patterns: the chooser matches a pattern against the
/// name it shows, which for such a name is a stand-in ending in " (invalid encoding)", so that
/// "caf\xE9.pgn" was listed under "*" alone, never under "*.pgn".
void ListNamesThatAreNotUtf8(wxFileDialog& dialog);

} // namespace varnoth
