// support/file_prompt.h: FilePrompt, the open and save file chooser as code below the windows
// sees it, with PromptFileName and SelectProgram on top of it. The windows implement it with the
// toolkit's file dialog (support/ui/wx_file_prompt.h); tests answer it from a script.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

// Chooser flags, with the values the program's callers pass.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_EXPLORER = 0x80000;
inline constexpr unsigned OFN_LONGNAMES = 0x200000;

/// What a chooser is asked.
struct FilePromptRequest {
    bool open = true;          // an Open chooser, else a Save chooser
    std::string filter;        // "text|patterns|text|patterns||"
    int shownFilter = 0;       // the entry of filter shown first (0 for the first)
    std::string initialFolder; // empty: the chooser's own choice
    std::string title;         // the chooser's caption
    std::string defaultExtension;
    unsigned flags = 0; // OFN_ values
};

class FilePrompt {
  public:
    virtual ~FilePrompt() = default;
    /// Shows the chooser, seeded with fileName when it is not empty. True when the user chose a
    /// file; fileName then holds its full path as typed or picked, and filterIndex the entry of
    /// the request's filter shown when the choice was made (0 for the first). False (both
    /// unchanged) when cancelled. The chooser never asks whether to replace an existing file,
    /// whatever the flags: the name chosen may not be the one written.
    virtual bool Ask(const FilePromptRequest& request, std::string& fileName, int& filterIndex) = 0;
    /// Asks whether the existing file at path, the name that will be written, may be replaced.
    /// True: replace it.
    virtual bool ConfirmOverwrite(const std::string& path) = 0;
};

/// Asks prompt for a file (1 when one was chosen and stored in fileName, else 0). When
/// defaultExtension is not empty, a Save chooser's choice whose name does not end in an
/// extension that a pattern of filter names (in any case) gets one: that of the filter entry
/// chosen when its patterns name one extension ("*.ech"; "season.2024" becomes
/// "season.2024.ech"); else, for a name without any extension, defaultExtension. With
/// OFN_OVERWRITEPROMPT, when the name so settled (the one returned) is that of an existing file,
/// the user is asked whether to replace it (ConfirmOverwrite), and on No the chooser comes again
/// with that name; the chooser asks nothing about the name typed.
/// *filterIndex, when given, becomes the filter entry chosen. The chooser first shows entry
/// shownFilter of filter.
int PromptFileName(FilePrompt& prompt, bool open, std::string_view filter,
                   std::string_view initialFolder, std::string_view title,
                   std::string_view defaultExtension, std::string& fileName, unsigned flags,
                   int* filterIndex = nullptr, int shownFilter = 0);

/// The one extension that entry index of filter names ("ech" for "*.ech"), or an empty text when
/// the entry is missing or its patterns name none or several ("*.*", "*.pgn;*.ech").
std::string FilterExtension(std::string_view filter, int index);

/// Lets the user choose a program: an Open chooser over the program filter, titled title,
/// seeded with path. The classic form starts from path itself; the other starts in path's folder
/// (ExtractDirectory). The chooser first shows every file (the filter's second entry), since
/// programs here have no ".exe"; the first entry can still be picked. 1 and the chosen full path
/// in path, or 0 and path unchanged.
int SelectProgram(FilePrompt& prompt, bool classic, std::string& path, std::string_view title);

/// The filter of SelectProgram.
inline constexpr const char* kProgramFilter = "EXE Files (*.exe)|*.exe|Oth7777er Files (*.*)|*.*||";

/// filter as the toolkit takes it: the closing "||" removed, each pattern "*.ext" also offered
/// in capitals ("*.pgn;*.PGN"), since names are told apart by case here and the patterns were
/// meant for any case, and "*.*", meant as every file, as "*", which also matches names without
/// a dot.
std::string ToolkitWildcard(std::string_view filter);

} // namespace varnoth
