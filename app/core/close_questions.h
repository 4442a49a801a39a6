// app/core/close_questions.h: what the main window asks before it closes with unsaved changes,
// and when it may close.
#pragma once

#include <filesystem>
#include <functional>

namespace varnoth {

class UiServices;

/// Whether the collection has unsaved changes: it was modified, or it is an ECH collection
/// (format 0) whose arrows changed (arrows are not kept in PGN files).
bool HasUnsavedChanges(bool modified, bool arrowsChanged, int format);

/// The collection the window is about to close.
struct ClosingCollection {
    std::filesystem::path path;           ///< its file; empty when it has none
    std::function<bool()> unsavedChanges; ///< asked again after a save
    std::function<void()> save;           ///< the Save command; it reports its own failures
};

/// Asks the questions of closing (captions "OnClose()") and says whether the window may close.
/// Nothing is asked without unsaved changes. With a file: a write-protected file asks whether
/// to exit anyway; otherwise "Save <path>?" where Yes saves and closes only when the save left
/// no unsaved changes (a save that failed or was abandoned keeps the window and the changes),
/// No closes and Cancel keeps the window. Without a file: whether to exit and lose the changes.
bool MayClose(UiServices& ui, const ClosingCollection& collection);

} // namespace varnoth
