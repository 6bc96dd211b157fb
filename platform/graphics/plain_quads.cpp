/*
 * Draws one textured quad many times with raw fixed-function OpenGL. The constructor saves every
 * server and client attribute, pushes both matrices, uploads the picture and sets all drawing
 * state once. DrawFrame then only resets and translates the model-view matrix per quad before
 * drawing. The destructor pops in reverse order, so construction, drawing and destruction must all
 * run on the same current context, with no other pushes left unpopped between them.
 */
#include "platform/graphics/plain_quads.h"

#include "platform/graphics/gl_headers.h"

namespace platform {

PlainQuads::PlainQuads(const std::array<std::array<float, 5>, 4>& quad, const Image& picture, int width,
                       int height)
    : quad_(quad) {
    // Saved before anything changes, so the two pops in the destructor restore every setting and
    // the texture binding changed below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The picture must be RGBA8 with width × height × 4 bytes, since that many bytes are read from
    // its data.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.data.data());
    // Modulate with the white vertex colour set at the end leaves the texture's colours unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The origin is the screen centre. For 800 × 600, x runs from -400 to 400 and y from -300 to
    // 300.
    glOrtho(-width / 2.0, width / 2.0, -height / 2.0, height / 2.0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // The stride is five floats. Both pointers aim into the member quad_, so they stay valid only
    // while this object lives at this address, which the deleted copy operations help keep.
    glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), &quad_[0][0]);
    glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), &quad_[0][3]);
    glColor4f(1, 1, 1, 1);
}

PlainQuads::~PlainQuads() {
    // Model-view is the current mode when the constructor ends, so it is popped first; then
    // projection is popped and the mode is set back.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLuint texture = texture_;
    glDeleteTextures(1, &texture);
    glPopClientAttrib();
    glPopAttrib();
}

void PlainQuads::DrawFrame(const std::vector<std::pair<float, float>>& places) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& [x, y] : places) {
        // Reset for each quad so translations do not add up from one place to the next.
        glLoadIdentity();
        glTranslatef(x, y, 0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

} // namespace platform
