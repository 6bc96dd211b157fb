// The one OpenGL window of a test program, made at the first call and never
// closed: closing the last window unloads the GL library, which leaves
// thread-local storage behind that makes the leak checker fault at exit.
// Tests that draw skip themselves without a display.
#pragma once

#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline bool HasDisplay() {
    const char* const display = std::getenv("DISPLAY");
    return display && *display;
}

// Null (and a test failure) when the window cannot be made. The size of
// the first call holds for the whole program.
inline platform::Window* ProgramWindow(int width = 640, int height = 480) {
    static platform::Window* const window = [&] {
        platform::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.title = "korva test";
        std::string error;
        platform::Window* const made = platform::Window::Create(settings, error).release();
        EXPECT_NE(made, nullptr) << error;
        return made;
    }();
    return window;
}
