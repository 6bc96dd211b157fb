// OpenGL headers with the prototypes of the 2.1 entry points, for the
// device's own sources only.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
