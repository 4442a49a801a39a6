// app/ui/toolkit_open_gl.cpp: HoldOffOpenGL and EndOpenGLHold.
#include "app/ui/toolkit_open_gl.h"

#include <cstdlib>

namespace varnoth {

namespace {

constexpr const char* kVariable = "GDK_GL";

} // namespace

bool HoldOffOpenGL() {
    // A GDK_GL the environment already holds is kept and reported as not set, so EndOpenGLHold
    // leaves it in place.
    if (std::getenv(kVariable) != nullptr)
        return false;
    return ::setenv(kVariable, "disable", /*overwrite=*/0) == 0;
}

void EndOpenGLHold(bool held) {
    // Only a variable this program set is removed.
    if (held)
        ::unsetenv(kVariable);
}

} // namespace varnoth
