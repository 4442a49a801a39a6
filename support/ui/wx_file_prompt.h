// support/ui/wx_file_prompt.h: WxFilePrompt, the FilePrompt over the toolkit's file dialog.
#pragma once

#include "support/file_prompt.h"

class wxWindow;

namespace varnoth {

class WxFilePrompt final : public FilePrompt {
  public:
    /// Dialogs are owned by parent (null: no owner).
    explicit WxFilePrompt(wxWindow* parent = nullptr) : parent_(parent) {}
    bool Ask(const FilePromptRequest& request, std::string& fileName, int& filterIndex) override;
    /// The toolkit's own question ("File '%s' already exists, do you really want to overwrite
    /// it?", Yes and No).
    bool ConfirmOverwrite(const std::string& path) override;

  private:
    wxWindow* parent_;
};

/// The toolkit dialog style for an Open or Save chooser with the OFN_ flags (the dialog never
/// asks whether to replace a file; see FilePrompt::Ask).
long WxFileDialogStyle(bool open, unsigned flags);

} // namespace varnoth
