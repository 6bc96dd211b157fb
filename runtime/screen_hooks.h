// What the engine's message boxes and input hold ask of the window and the
// graphics device: the system cursor, and presenting the flip chain so that
// a box is shown over the buffer the desktop sees. The window and graphics
// device install their implementation; with none installed these do nothing.
#pragma once

class CScreenHooks {
public:
    virtual ~CScreenHooks() = default;

    virtual void ShowSystemCursor(bool /*show*/) {}
    // Before a box: present until the buffer the desktop shows is in front.
    virtual void PresentBeforeBox() {}
    // After an OK/Cancel box: present the rest of a full round of the flip
    // chain, which restores the buffer order.
    virtual void PresentAfterBox() {}
};
