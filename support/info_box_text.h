// support/info_box_text.h: the documents of the information box: the program's text store, the
// expansion of a topic's placeholders, the scaling of its font sizes, and the reading of the
// rich text into styled runs that a text control can show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// Entries of the program's text store: the titles of the four boxes, the document header and
/// trailer, and the four topics.
enum InfoTextEntry : int {
    kTitleFolders = 0,
    kTitleBookmarks = 1,
    kTitleCompose = 2,
    kTitleAbout = 3,
    kTextHeader = 9,
    kTopicCompose = 10,
    kTopicBookmarks = 11,
    kTopicFolders = 12,
    kTopicAbout = 13,
    kTextTrailer = 14,
};

/// The text of entry in the program's text store; empty for a number it does not hold.
std::string_view InfoText(int entry);

/// The replacements of the size words "fs18", "fs20" and "fs32" for a screen whose dialog base
/// units are unitHeight pixels high ("fs%d" of 360, 400 and 640 divided by it); empty when the
/// height is 20 (or not positive), where the texts are shown unchanged.
std::vector<std::string> ScaledSizeWords(int unitHeight);

/// The topic with "%%V", "%%D", "%%T" and "%%B" replaced by version, build date, build time and
/// body (inserted text is not scanned again) and, when sizeWords holds three words, "fs18",
/// "fs20" and "fs32" replaced by them.
std::string ExpandTopic(std::string_view topic, std::string_view version,
                        std::string_view buildDate, std::string_view buildTime,
                        std::string_view body, const std::vector<std::string>& sizeWords);

/// Every "fs18" of header replaced by the first size word, when there are any.
std::string ScaleHeader(std::string_view header, const std::vector<std::string>& sizeWords);

/// A stretch of text in one style.
struct TextRun {
    std::string text; ///< bytes of the document (a \'hh escape gives byte hh)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24; ///< font size in half points ("\fs")
};

/// The visible text of a rich-text document as runs: paragraphs ("\par") and line breaks
/// ("\line") become '\n', "\tab" '\t'; groups keep their style; font, colour and style tables,
/// document information and "\*" destinations are left out; other control words are ignored.
/// Any input is read without harm: unbalanced braces and a trailing backslash end quietly, and
/// groups nested deeper than 100 levels share the style of the 100th.
std::vector<TextRun> ReadRichTextRuns(std::string_view document);

} // namespace varnoth
