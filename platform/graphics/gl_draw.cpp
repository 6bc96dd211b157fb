// Drawing from client memory. Light and fog are worked out per vertex here
// (see vertex_lighting.h) and handed to OpenGL as colour and fog-coordinate
// arrays, so that lights stop at their range as the game expects.
#include "platform/graphics/gl_device.h"
#include "platform/graphics/gl_headers.h"

#include <algorithm>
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

void GLGraphicsDevice::UseArrays(const float* positions, const float* texCoords, std::size_t stride,
                                 const float* colours, const float* fogCoords) {
    const auto enable = [](GLenum array, bool on, bool& applied) {
        if (applied == on)
            return;
        applied = on;
        if (on)
            glEnableClientState(array);
        else
            glDisableClientState(array);
    };
    if (applied_.positions != positions || applied_.stride != stride) {
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), positions);
        applied_.positions = positions;
    }
    enable(GL_TEXTURE_COORD_ARRAY, texCoords != nullptr, applied_.texCoordArray);
    if (texCoords && (applied_.texCoords != texCoords || applied_.stride != stride)) {
        glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), texCoords);
        applied_.texCoords = texCoords;
    }
    applied_.stride = stride;
    enable(GL_COLOR_ARRAY, colours != nullptr, applied_.colourArray);
    if (colours && applied_.colours != colours) {
        glColorPointer(4, GL_FLOAT, 0, colours);
        applied_.colours = colours;
    }
    enable(GL_FOG_COORD_ARRAY, fogCoords != nullptr, applied_.fogArray);
    if (fogCoords && applied_.fogCoords != fogCoords) {
        glFogCoordPointer(GL_FLOAT, 0, fogCoords);
        applied_.fogCoords = fogCoords;
    }
}

void GLGraphicsDevice::Draw(PrimitiveType type, const TexturedVertex* vertices, int count) {
    const int vertexCount = VertexCount(type, count);
    if (!vertices || vertexCount <= 0)
        return;
    // Unlit vertices without a colour of their own are white; without
    // lights the lit colour is the same at every vertex, so one colour
    // serves them all and only fog needs the vertices one by one.
    float colour[4] = {1, 1, 1, 1};
    const bool perVertexColour = lighting_ && enabledLights_ > 0;
    if (lighting_ && !perVertexColour) {
        // Entities in a row mostly share their tint.
        if (!ambientLit_.known || ambientLit_.ambient != lightingState_.ambient) {
            AmbientLight(lightingState_, ambientLit_.colour);
            ambientLit_.ambient = lightingState_.ambient;
            ambientLit_.known = true;
        }
        std::copy(ambientLit_.colour, ambientLit_.colour + 4, colour);
    }
    if (perVertexColour || fog_)
        PrepareVertices(&vertices->x, sizeof(TexturedVertex), vertexCount);
    UseArrays(&vertices->x, &vertices->u, sizeof(TexturedVertex), perVertexColour ? colours_.data() : nullptr,
              fog_ ? fogCoords_.data() : nullptr);
    // The factor's blend of texture and vertex alpha is the texture's alpha
    // times the factor when the vertices have none, or at a full factor:
    // the plain product draws the same for less.
    bool interpolate = stageAlpha_ == TextureAlpha::BlendFactor;
    const float factor = static_cast<float>(applied_.textureFactor >> 24) / 255.0f;
    if (interpolate && !perVertexColour && (colour[3] == 0.0f || factor == 1.0f)) {
        interpolate = false;
        colour[3] = factor;
    }
    if (interpolate != applied_.alphaInterpolated) {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, interpolate ? GL_INTERPOLATE : GL_MODULATE);
        applied_.alphaInterpolated = interpolate;
    }
    if (!perVertexColour && !std::equal(colour, colour + 4, applied_.colour)) {
        glColor4fv(colour);
        std::copy(colour, colour + 4, applied_.colour);
    }
    glDrawArrays(ToGL(type), 0, vertexCount);
    // A draw from a colour array leaves the current colour undefined.
    if (perVertexColour)
        applied_.colour[0] = -1.0f;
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
    UseArrays(&vertices->x, nullptr, sizeof(ColouredVertex), colours_.data(),
              fog_ ? fogCoords_.data() : nullptr);
    glDrawArrays(ToGL(type), 0, vertexCount);
    applied_.colour[0] = -1.0f;
}

} // namespace platform::gl_detail
