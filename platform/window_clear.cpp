/*
 * Resets the viewport to the full drawable and disables scissoring so the clear also covers the
 * bars, then clears colour to black, depth to 1 and stencil to 0.
 */
#include "platform/window_clear.h"

#include "platform/window.h"

#include <GL/gl.h>

namespace platform {

void ClearWindowToBlack(Window& window) {
    if (!window.HasGLContext())
        return;
    int width = 0, height = 0;
    window.GetDrawableSize(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace platform
