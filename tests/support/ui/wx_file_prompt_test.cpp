// tests/support/ui/wx_file_prompt_test.cpp: the toolkit file dialog's style for the chooser's
// flags. The dialog must never ask itself whether to replace a file: it would ask about the name
// typed, which may yet get an extension ("bare.v2" is written as bare.v2.ech).
#include "support/ui/wx_file_prompt.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

namespace varnoth {
namespace {

TEST(WxFileDialogStyle, TheDialogNeverAsksAboutReplacingAFile) {
    const unsigned save = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES;
    EXPECT_EQ(WxFileDialogStyle(false, save), wxFD_SAVE);
    EXPECT_EQ(WxFileDialogStyle(false, 0), wxFD_SAVE);
    EXPECT_EQ(WxFileDialogStyle(true, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
              wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(WxFileDialogStyle(true, OFN_OVERWRITEPROMPT), wxFD_OPEN);
}

} // namespace
} // namespace varnoth
