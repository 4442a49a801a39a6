// app/ui/toolkit_open_gl.h: the toolkit started without OpenGL. The program draws nothing with
// it, but GTK, choosing the visuals of its windows on an X display, loads the display's OpenGL
// driver, and with a software renderer that driver brings a code generator of some 50 MB into
// the program's memory.
#pragma once

namespace varnoth {

/// Before the toolkit starts: tells GTK not to load OpenGL (GDK_GL=disable), unless the
/// environment already names a choice of its own. Returns whether it set the variable.
bool HoldOffOpenGL();

/// Once the toolkit has started (it reads the variable only then): takes the variable away
/// again when HoldOffOpenGL set it, so that the programs this one starts get the environment it
/// was given.
void EndOpenGLHold(bool held);

} // namespace varnoth
