// The parts a renderer is made of, as read from a renderer file: frames of
// vertex data (kept in system memory; the drawing code uses them as client
// arrays), animations, the bounding box and the collision walls. All in the
// renderer's own units.
#pragma once

#include <string>
#include <vector>

enum ERendererPrimitive {
    kPrimitiveTriangleList = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveTriangleFan = 2,
    kPrimitiveSprite = 3, // a textured rectangle drawn as a strip of two triangles
};

struct CRendererVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
};

struct CRendererSubFrame {
    // Index within the entity's current texture set.
    int textureIndex = 0;
    // For triangle lists 3 × primitives per frame vertices, else primitives per frame + 2.
    std::vector<CRendererVertex> vertices;
    // Sprites only: the rectangle in texture pixels the vertices were made from.
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct CRendererFrame {
    // As read: above 0 a directional sprite whose sub-frame is chosen by the
    // view angle; 0 a fixed model, which still has one sub-frame.
    int subFrameCount = 0;
    std::vector<CRendererSubFrame> subFrames; // max(subFrameCount, 1) entries
};

struct CAnimationFrame {
    int duration = 0; // ticks
    int frame = 0;    // renderer frame to draw; negative: nothing is drawn
    int value = 0;    // the sound started on this frame: an index in the sound set, negative for none
};

struct CRendererAnimation {
    int next = 0; // animation that follows the last frame
    bool hasName = false;
    std::string name; // lines joined with "\n"
    std::vector<CAnimationFrame> frames;

    int GetFrameCount() const { return static_cast<int>(frames.size()); }
};

struct CRendererBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x1 <= x2, y1 <= y2
};

struct CRendererWall {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x1 < x2, or x1 == x2 and y1 <= y2
    int group = 0;
};
