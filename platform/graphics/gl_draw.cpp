// Drawing from client memory. Light and fog are worked out per vertex here
// (see vertex_lighting.h) and handed to OpenGL as colour and fog-coordinate
// arrays, so that lights stop at their range as the game expects.
#include "platform/graphics/gl_device.h"
#include "platform/graphics/gl_headers.h"

#include <cmath>

namespace platform::gl_detail {

namespace {

GLenum ToGL(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

} // namespace

void GLGraphicsDevice::PrepareVertices(const float* positions, std::size_t stride, int vertexCount) {
    const Matrix4 modelView = world_ * view_;
    float lightsEye[kMaxDeviceLights][3] = {};
    if (lighting_)
        for (int i = 0; i < kMaxDeviceLights; ++i) {
            float eye[4];
            TransformPoint(view_, lightingState_.lights[i].position, eye);
            lightsEye[i][0] = eye[0], lightsEye[i][1] = eye[1], lightsEye[i][2] = eye[2];
        }
    colours_.resize(static_cast<std::size_t>(vertexCount) * 4);
    fogCoords_.resize(static_cast<std::size_t>(vertexCount));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(positions);
    for (int i = 0; i < vertexCount; ++i) {
        const auto* p = reinterpret_cast<const float*>(bytes + i * stride);
        float eye[4];
        TransformPoint(modelView, p, eye);
        if (lighting_)
            LightVertex(lightingState_, lightsEye, eye, &colours_[i * 4]);
        if (fog_) {
            const float distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
            fogCoords_[i] = 1.0f - FogFactor(distance, fogStart_, fogEnd_);
        }
    }
}

void GLGraphicsDevice::Draw(PrimitiveType type, const TexturedVertex* vertices, int count) {
    const int vertexCount = VertexCount(type, count);
    if (!vertices || vertexCount <= 0)
        return;
    if (lighting_ || fog_)
        PrepareVertices(&vertices->x, sizeof(TexturedVertex), vertexCount);

    glVertexPointer(3, GL_FLOAT, sizeof(TexturedVertex), &vertices->x);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &vertices->u);
    if (lighting_) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colours_.data());
    } else {
        // Unlit vertices without a colour of their own are white.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
    }
    if (fog_) {
        glEnableClientState(GL_FOG_COORD_ARRAY);
        glFogCoordPointer(GL_FLOAT, 0, fogCoords_.data());
    } else {
        glDisableClientState(GL_FOG_COORD_ARRAY);
    }
    glDrawArrays(ToGL(type), 0, vertexCount);
}

// Coloured vertices (debug lines) carry their own colour and are not lit.
void GLGraphicsDevice::Draw(PrimitiveType type, const ColouredVertex* vertices, int count) {
    const int vertexCount = VertexCount(type, count);
    if (!vertices || vertexCount <= 0)
        return;
    if (fog_)
        PrepareVertices(&vertices->x, sizeof(ColouredVertex), vertexCount);
    colours_.resize(static_cast<std::size_t>(vertexCount) * 4);
    for (int i = 0; i < vertexCount; ++i) {
        const Colour c = vertices[i].colour;
        colours_[i * 4 + 0] = (c >> 16 & 255) / 255.0f;
        colours_[i * 4 + 1] = (c >> 8 & 255) / 255.0f;
        colours_[i * 4 + 2] = (c & 255) / 255.0f;
        colours_[i * 4 + 3] = (c >> 24) / 255.0f;
    }
    glVertexPointer(3, GL_FLOAT, sizeof(ColouredVertex), &vertices->x);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, colours_.data());
    if (fog_) {
        glEnableClientState(GL_FOG_COORD_ARRAY);
        glFogCoordPointer(GL_FLOAT, 0, fogCoords_.data());
    } else {
        glDisableClientState(GL_FOG_COORD_ARRAY);
    }
    glDrawArrays(ToGL(type), 0, vertexCount);
}

} // namespace platform::gl_detail
