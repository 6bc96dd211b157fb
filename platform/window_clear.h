// Clearing the whole drawable of a window to opaque black (colour, depth and
// stencil), bars included. Enough to show a black window until the graphics
// device draws frames of its own. Main thread, with the window's context current.
#pragma once

namespace platform {

class Window;

void ClearWindowToBlack(Window& window);

} // namespace platform
