// Writing a renderer file from its plain data: the tools and tests make
// renderer files with it, and reading its output gives the same renderer.
#include "core/resources/renderer_file.h"
#include "core/variables/numbers.h"
#include "core/variables/text_scan.h"

#include <string>

namespace {

// Joins each value it is given into one line of tokens. `first_` records whether a separating
// space is needed. For example, Int(2).Int(3).EndLine() writes "2 3\n".
class CWriter {
public:
    explicit CWriter(std::FILE* file) : file_(file) {}

    CWriter& Int(int value) { return Text(FormatInt(value)); }
    CWriter& Float(float value) { return Text(FormatFloatG(value)); }
    // Names are written as one quoted string, line ends included.
    CWriter& Quoted(const std::string& text) { return Text(QuoteText(text)); }
    // Resets `first_`, so the next line's first token gets no leading space.
    void EndLine() {
        std::fputc('\n', file_);
        first_ = true;
    }

private:
    // Every token passes through here. A space goes before each token except the first on a line.
    CWriter& Text(const std::string& text) {
        if (!first_)
            std::fputc(' ', file_);
        std::fwrite(text.data(), 1, text.size(), file_);
        first_ = false;
        return *this;
    }

    std::FILE* const file_;
    bool first_ = true;
};

} // namespace

// Writes whitespace-separated text, one record per line, in this order: the texture header and
// entries, the sound header and entries, the primitive line, the frames, the animations, the box,
// and the walls. Each header count comes from the renderer's fields. The frame, animation and wall
// counts come from the vector sizes.
void WriteRendererFile(std::FILE* file, const CRendererFile& renderer) {
    CWriter out(file);
    out.Int(renderer.textureSetCount).Int(renderer.texturesPerSet).EndLine();
    for (const CRendererTextureEntry& entry : renderer.textures) {
        out.Quoted(entry.name).Int(entry.width0).Int(entry.height0).Int(entry.width1).Int(entry.height1);
        out.Int(entry.formatKind).Int(entry.loadWidth).Int(entry.loadHeight).EndLine();
    }
    out.Int(renderer.soundSetCount).Int(renderer.soundsPerSet).EndLine();
    for (const CRendererSoundEntry& entry : renderer.sounds)
        out.Quoted(entry.name).Int(entry.flags).EndLine();

    // For a sprite, the primitive line leaves out primitivesPerFrame. Each sub-frame is then one
    // line holding only its first vertex's x and y and its rectangle.
    const bool sprite = renderer.primitiveKind == kPrimitiveSprite;
    out.Int(renderer.primitiveKind);
    if (!sprite)
        out.Int(renderer.primitivesPerFrame);
    out.EndLine();
    out.Int(static_cast<int>(renderer.frames.size())).EndLine();
    for (const CRendererFrame& frame : renderer.frames) {
        out.Int(frame.subFrameCount).EndLine();
        for (const CRendererSubFrame& sub : frame.subFrames) {
            out.Int(sub.textureIndex);
            if (sprite) {
                // A sprite sub-frame with no vertices writes a default-built vertex in place of
                // the first one.
                const CRendererVertex topLeft = sub.vertices.empty() ? CRendererVertex() : sub.vertices[0];
                out.Float(topLeft.x).Float(topLeft.y).Int(sub.left).Int(sub.top).Int(sub.right).Int(
                    sub.bottom);
                out.EndLine();
                continue;
            }
            // For any other primitive, the texture index stands alone on its line. Then each
            // vertex gets a line of x y z u v.
            out.EndLine();
            for (const CRendererVertex& v : sub.vertices)
                out.Float(v.x).Float(v.y).Float(v.z).Float(v.u).Float(v.v).EndLine();
        }
    }

    out.Int(static_cast<int>(renderer.animations.size())).EndLine();
    for (const CRendererAnimation& animation : renderer.animations) {
        // The line holds the frame count, the next animation and the quoted name, followed by one
        // line of duration, frame and value per frame.
        out.Int(animation.GetFrameCount()).Int(animation.next);
        // An empty pair of quotes stands for no name (and keeps the reader
        // from taking the first frame number for one).
        out.Quoted(animation.hasName ? animation.name : std::string()).EndLine();
        for (const CAnimationFrame& frame : animation.frames)
            out.Int(frame.duration).Int(frame.frame).Int(frame.value).EndLine();
    }

    out.Float(renderer.box.x1).Float(renderer.box.y1).Float(renderer.box.x2).Float(renderer.box.y2).EndLine();
    out.Int(static_cast<int>(renderer.walls.size())).EndLine();
    // Each wall is one line: x1 y1 x2 y2 and its group.
    for (const CRendererWall& wall : renderer.walls)
        out.Float(wall.x1).Float(wall.y1).Float(wall.x2).Float(wall.y2).Int(wall.group).EndLine();
}
