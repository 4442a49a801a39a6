// app/ui/frame_edits.h: FrameEdits, what the main window keeps for its editing, annotation and
// analysis commands: the plain command objects over the shown collection, which the move-list
// pane's node menu also calls with its node.
#pragma once

#include "app/core/annotation_commands.h"
#include "app/core/branch_commands.h"

#include <memory>

namespace varnoth {

class FrameWin;

class FrameEdits {
  public:
    explicit FrameEdits(FrameWin& frame);
    ~FrameEdits();

    /// Registers every command of the editing objects with the frame's command table.
    void Register();

    /// Size Up (up) or Size Down: the square size stepped, stored, and the board laid out and
    /// painted again at the new size.
    void StepSquareSize(bool up);

    FrameWin& frame;
    AnnotationCommands annotations;
    BranchCommands branches;
};

} // namespace varnoth
