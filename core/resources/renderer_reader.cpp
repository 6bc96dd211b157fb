/*
 * Reads one renderer file into a CRendererFile through CReader, which walks the steps in file
 * order: texture entries, sound entries, primitive kind, frames, animations, box and walls. Each
 * step begins with numbers read through StepInt or StepFloat; once one of them fails to match, the
 * shared `stopped_` flag turns every later step number into a no-op, so the remaining steps see
 * zero counts and keep their defaults. Numbers inside an item go through ItemInt and ItemFloat,
 * and any of them failing marks the file broken through Fail, which keeps the first problem.
 * Sprite frames look back at the texture entries through a name map built at the first sprite. On
 * failure the output is cleared again, so a caller never sees a partly read renderer.
 */
#include "core/resources/renderer_file.h"

#include "core/files/file_facts.h"
#include "core/services.h"
#include "core/variables/list.h"
#include "core/variables/text_scan.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Longest quoted name kept while reading; names of textures and sounds are
// then cut to what the name tables hold, animation names to their buffer.
constexpr std::size_t kMaxQuoted = 4095;

// A name as a 128-byte name field holds it: up to the first NUL, 127 bytes.
std::string ClipName(std::string name) {
    // A name with no NUL keeps its full length here, since find returns npos; "abc\0def" becomes
    // "abc".
    name = name.substr(0, name.find('\0'));
    if (name.size() > static_cast<std::size_t>(CList::kMaxNameLength))
        name.resize(CList::kMaxNameLength);
    return name;
}

class CReader {
public:
    CReader(std::FILE* file, CRendererFile& out, CRendererReadWork& work)
        : file_(file), out_(out), work_(work) {}

    bool Read();
    const std::string& Problem() const { return problem_; }

private:
    // Numbers that begin a step: when they do not match, the reading stops
    // (this and every later field keeps its value), as a scanner would that
    // can no longer match.
    bool StepInt(int& value);
    bool StepFloat(float& value);
    // Numbers inside an item: when they do not match, the file is broken.
    bool ItemInt(int& value, const char* what);
    bool ItemFloat(float& value, const char* what);
    bool Count(int value, int limit, const char* what);
    bool Fail(std::string problem);

    bool ReadTextures();
    bool ReadSounds();
    bool ReadPrimitive();
    bool ReadFrames();
    bool ReadSubFrame(CRendererSubFrame& sub);
    bool ReadSpriteVertices(CRendererSubFrame& sub);
    // The last texture entry of the name (entry `index`'s own).
    const CRendererTextureEntry& LastEntryNamedAs(int index);
    // The name of texture entry i, counted as an entry looked at.
    const std::string& EntryName(std::size_t i);
    bool ReadAnimations();
    void ReadAnimationName(CRendererAnimation& animation);
    bool ReadBox();
    bool ReadWalls();

    std::FILE* const file_;
    CRendererFile& out_;
    CRendererReadWork& work_;
    bool stopped_ = false;
    std::string problem_;
    // Each texture name with its last entry, made at the first sprite (the
    // textures are all read by then).
    std::unordered_map<std::string_view, std::size_t> lastEntries_;
};

// Once stopped, no more scanning is done: every later call returns false and leaves `value` as it
// was.
bool CReader::StepInt(int& value) {
    if (!stopped_ && !ScanInt(file_, value))
        stopped_ = true;
    return !stopped_;
}

bool CReader::StepFloat(float& value) {
    if (!stopped_ && !ScanFloat(file_, value))
        stopped_ = true;
    return !stopped_;
}

// Unlike the step readers, this ignores `stopped_` and always scans.
bool CReader::ItemInt(int& value, const char* what) {
    return ScanInt(file_, value) || Fail(std::string("missing ") + what);
}

bool CReader::ItemFloat(float& value, const char* what) {
    return ScanFloat(file_, value) || Fail(std::string("missing ") + what);
}

// Both bounds are inclusive: with a limit of 1 << 20, 1048576 passes and 1048577 fails.
bool CReader::Count(int value, int limit, const char* what) {
    if (value < 0 || value > limit)
        return Fail(std::string("bad ") + what);
    return true;
}

// Always false, so callers can write `return Fail(...)` or chain it after `||`.
bool CReader::Fail(std::string problem) {
    if (problem_.empty())
        problem_ = std::move(problem);
    return false;
}

// A stopped scan is not a failure: the steps still return true, so the later ones run with zero
// counts and read nothing.
bool CReader::Read() {
    return ReadTextures() && ReadSounds() && ReadPrimitive() && ReadFrames() && ReadAnimations() &&
           ReadBox() && ReadWalls();
}

bool CReader::ReadTextures() {
    // The per-set count is read only when the set count matched; otherwise both stay 0 and no
    // entries are read.
    if (StepInt(out_.textureSetCount))
        StepInt(out_.texturesPerSet);
    if (IsVerbose())
        LogPrintf("  %d*%d textures", out_.textureSetCount, out_.texturesPerSet);
    if (!Count(out_.textureSetCount, kMaxRendererCount, "texture set count") ||
        !Count(out_.texturesPerSet, kMaxRendererCount, "textures per set"))
        return false;
    // The product is taken in long long because two counts of up to 2^20 each could reach 2^40.
    // For example, 1024 × 1024 passes and 1025 × 1024 fails.
    const long long entries = static_cast<long long>(out_.textureSetCount) * out_.texturesPerSet;
    if (entries > kMaxRendererCount)
        return Fail("too many textures");
    for (long long i = 0; i < entries; ++i) {
        CRendererTextureEntry entry;
        if (!ScanQuoted(file_, entry.name, kMaxQuoted))
            return Fail("missing texture name");
        entry.name = ClipName(std::move(entry.name));
        // A name that clips to nothing, such as one starting with NUL, is broken.
        if (entry.name.empty())
            return Fail("empty texture name");
        if (!ItemInt(entry.width0, "texture size") || !ItemInt(entry.height0, "texture size") ||
            !ItemInt(entry.width1, "texture size") || !ItemInt(entry.height1, "texture size") ||
            !ItemInt(entry.formatKind, "texture format") || !ItemInt(entry.loadWidth, "texture size") ||
            !ItemInt(entry.loadHeight, "texture size"))
            return false;
        out_.textures.push_back(std::move(entry));
    }
    return true;
}

bool CReader::ReadSounds() {
    if (StepInt(out_.soundSetCount))
        StepInt(out_.soundsPerSet);
    if (IsVerbose())
        LogPrintf("  %d*%d sounds", out_.soundSetCount, out_.soundsPerSet);
    if (!Count(out_.soundSetCount, kMaxRendererCount, "sound set count") ||
        !Count(out_.soundsPerSet, kMaxRendererCount, "sounds per set"))
        return false;
    const long long entries = static_cast<long long>(out_.soundSetCount) * out_.soundsPerSet;
    if (entries > kMaxRendererCount)
        return Fail("too many sounds");
    for (long long i = 0; i < entries; ++i) {
        CRendererSoundEntry entry;
        if (!ScanQuoted(file_, entry.name, kMaxQuoted))
            return Fail("missing sound name");
        entry.name = ClipName(std::move(entry.name));
        if (entry.name.empty())
            return Fail("empty sound name");
        if (!ItemInt(entry.flags, "sound flags"))
            return false;
        out_.sounds.push_back(std::move(entry));
    }
    return true;
}

bool CReader::ReadPrimitive() {
    // The file ended before the kind: it stays a triangle list with 0 primitives per frame.
    if (!StepInt(out_.primitiveKind))
        return true;
    if (out_.primitiveKind < kPrimitiveTriangleList || out_.primitiveKind > kPrimitiveSprite)
        return Fail("unknown primitive kind");
    if (out_.primitiveKind == kPrimitiveSprite) {
        // Sprites have no count in the file; each one is two triangles.
        out_.primitivesPerFrame = 2;
        return true;
    }
    StepInt(out_.primitivesPerFrame);
    return Count(out_.primitivesPerFrame, kMaxPrimitivesPerFrame, "primitives per frame");
}

bool CReader::ReadFrames() {
    // Starts at 0 so that a stopped scan means no frames, not an unset count.
    int frameCount = 0;
    StepInt(frameCount);
    if (IsVerbose())
        LogPrintf("  %d*%d tris/frames\n", out_.primitivesPerFrame, frameCount);
    if (!Count(frameCount, kMaxRendererCount, "frame count"))
        return false;
    for (int f = 0; f < frameCount; ++f) {
        CRendererFrame frame;
        if (!ItemInt(frame.subFrameCount, "sub-frame count") ||
            !Count(frame.subFrameCount, kMaxRendererCount, "sub-frame count"))
            return false;
        // A fixed model (count 0) still stores one sub-frame.
        const int stored = frame.subFrameCount > 0 ? frame.subFrameCount : 1;
        for (int s = 0; s < stored; ++s) {
            CRendererSubFrame sub;
            if (!ReadSubFrame(sub))
                return false;
            frame.subFrames.push_back(std::move(sub));
        }
        out_.frames.push_back(std::move(frame));
    }
    return true;
}

bool CReader::ReadSubFrame(CRendererSubFrame& sub) {
    if (!ItemInt(sub.textureIndex, "texture index"))
        return false;
    // A renderer without textures draws untextured, whatever the index.
    if (out_.texturesPerSet > 0 && (sub.textureIndex < 0 || sub.textureIndex >= out_.texturesPerSet))
        return Fail("texture index out of range");
    if (out_.primitiveKind == kPrimitiveSprite) {
        // The texture coordinates come from the size of the texture in set 0.
        if (sub.textureIndex < 0 || sub.textureIndex >= static_cast<int>(out_.textures.size()) ||
            sub.textureIndex >= out_.texturesPerSet)
            return Fail("sprite without its texture");
        return ReadSpriteVertices(sub);
    }

    // For 4 primitives, a list takes 12 vertices, and a strip or fan takes 6.
    const long long count = out_.primitiveKind == kPrimitiveTriangleList ? 3LL * out_.primitivesPerFrame
                                                                         : out_.primitivesPerFrame + 2LL;
    for (long long i = 0; i < count; ++i) {
        CRendererVertex vertex;
        if (!ItemFloat(vertex.x, "vertex") || !ItemFloat(vertex.y, "vertex") ||
            !ItemFloat(vertex.z, "vertex") || !ItemFloat(vertex.u, "vertex") ||
            !ItemFloat(vertex.v, "vertex"))
            return false;
        sub.vertices.push_back(vertex);
    }
    return true;
}

bool CReader::ReadSpriteVertices(CRendererSubFrame& sub) {
    float x = 0, y = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!ItemFloat(x, "sprite position") || !ItemFloat(y, "sprite position") ||
        !ItemInt(left, "sprite rectangle") || !ItemInt(top, "sprite rectangle") ||
        !ItemInt(right, "sprite rectangle") || !ItemInt(bottom, "sprite rectangle"))
        return false;

    // The texture record holds the sizes of the last entry of its name.
    const CRendererTextureEntry& sizes = LastEntryNamedAs(sub.textureIndex);
    // The width1 and height1 sizes are used, not width0 and height0.
    const int width = sizes.width1, height = sizes.height1;

    // The sizes are absolute, but the texture coordinates come from the raw edges, so a rectangle
    // given right-to-left maps the texture mirrored.
    const float w = static_cast<float>(std::fabs(static_cast<double>(right) - left));
    const float h = static_cast<float>(std::fabs(static_cast<double>(bottom) - top));
    // A zero texture size gives 0 instead of dividing by zero.
    const auto ratio = [](int pixels, int size) {
        return size != 0 ? static_cast<float>(pixels) / static_cast<float>(size) : 0.0f;
    };
    // For left 0, right 32 and width 64, this gives 0 and 0.5, which the inset below turns into
    // 0.0005 and 0.4995.
    float leftU = ratio(left, width), rightU = ratio(right, width);
    float topV = ratio(top, height), bottomV = ratio(bottom, height);
    // Half a texel or so inside, unless the rectangle is the whole texture.
    if (!(leftU == 0.0f && rightU == 1.0f)) {
        leftU += 0.0005f;
        rightU -= 0.0005f;
    }
    if (!(topV == 0.0f && bottomV == 1.0f)) {
        topV += 0.0005f;
        bottomV -= 0.0005f;
    }
    sub.left = left;
    sub.top = top;
    sub.right = right;
    sub.bottom = bottom;
    // The corner order is top-left, top-right, bottom-left, bottom-right, the order a two-triangle
    // strip needs. The bottom lies `h` below `y`.
    sub.vertices = {
        {x, y, 0, leftU, topV},
        {x + w, y, 0, rightU, topV},
        {x, y - h, 0, leftU, bottomV},
        {x + w, y - h, 0, rightU, bottomV},
    };
    return true;
}

const std::string& CReader::EntryName(std::size_t i) {
    // Every call counts, so one read does one count per entry to build the map plus one per
    // sprite.
    ++work_.textureEntriesLookedAt;
    return out_.textures[i].name;
}

const CRendererTextureEntry& CReader::LastEntryNamedAs(int index) {
    const std::vector<CRendererTextureEntry>& textures = out_.textures;
    // The map is built once. Its string_view keys point into `out_.textures`, which no longer
    // changes after ReadTextures. A later entry of the same name overwrites an earlier one, so the
    // last index wins, and `at` always finds the name because every entry's name was inserted.
    if (lastEntries_.empty())
        for (std::size_t i = 0; i < textures.size(); ++i)
            lastEntries_[EntryName(i)] = i;
    return textures[lastEntries_.at(EntryName(static_cast<std::size_t>(index)))];
}

bool CReader::ReadAnimations() {
    int animationCount = 0;
    StepInt(animationCount);
    if (IsVerbose())
        LogPrintf("  %d animations", animationCount);
    if (!Count(animationCount, kMaxRendererCount, "animation count"))
        return false;
    // The frames are already read. Only the upper bound is checked below: negative frames are
    // allowed, and durations are not checked.
    const int frameCount = static_cast<int>(out_.frames.size());
    for (int a = 0; a < animationCount; ++a) {
        CRendererAnimation animation;
        int frames = 0;
        if (!ItemInt(frames, "animation frame count") ||
            !Count(frames, kMaxRendererCount, "animation frame count") ||
            !ItemInt(animation.next, "next animation"))
            return false;
        // `next` may name an animation that comes later in this file.
        if (animation.next < 0 || animation.next >= animationCount)
            return Fail("next animation out of range");
        ReadAnimationName(animation);
        for (int f = 0; f < frames; ++f) {
            CAnimationFrame frame;
            if (!ItemInt(frame.duration, "animation frame") || !ItemInt(frame.frame, "animation frame") ||
                !ItemInt(frame.value, "animation frame"))
                return false;
            if (frame.frame >= frameCount)
                return Fail("animation frame index out of range");
            animation.frames.push_back(frame);
        }
        out_.animations.push_back(std::move(animation));
    }
    return true;
}

void CReader::ReadAnimationName(CRendererAnimation& animation) {
    std::string part;
    // Each quoted part is joined with a newline, and the whole name is capped after every part. No
    // parts at all leaves `hasName` false, which is not an error.
    while (ScanQuoted(file_, part, kMaxQuoted)) {
        if (animation.hasName)
            animation.name.push_back('\n');
        animation.name += part;
        animation.hasName = true;
        if (animation.name.size() > kMaxQuoted)
            animation.name.resize(kMaxQuoted);
    }
    // An empty pair of quotes ends the list; its closing quote is still there.
    ScanLiteral(file_, '"');
}

bool CReader::ReadBox() {
    CRendererBox& box = out_.box;
    // The box is a step: a stop part-way leaves the remaining coordinates at 0 before the ordering
    // below.
    for (float* value : {&box.x1, &box.y1, &box.x2, &box.y2})
        StepFloat(*value);
    if (box.x1 > box.x2)
        std::swap(box.x1, box.x2);
    if (box.y1 > box.y2)
        std::swap(box.y1, box.y2);
    return true;
}

bool CReader::ReadWalls() {
    int wallCount = 0;
    StepInt(wallCount);
    if (IsVerbose())
        LogPrintf("  %d walls\n", wallCount);
    if (!Count(wallCount, kMaxRendererCount, "wall count"))
        return false;
    for (int w = 0; w < wallCount; ++w) {
        CRendererWall wall;
        if (!ItemFloat(wall.x1, "wall") || !ItemFloat(wall.y1, "wall") || !ItemFloat(wall.x2, "wall") ||
            !ItemFloat(wall.y2, "wall") || !ItemInt(wall.group, "wall group"))
            return false;
        // Both ends are swapped together, so the segment stays the same: (5,1)-(2,3) becomes
        // (2,3)-(5,1).
        if (wall.x1 > wall.x2 || (wall.x1 == wall.x2 && wall.y1 > wall.y2)) {
            std::swap(wall.x1, wall.x2);
            std::swap(wall.y1, wall.y2);
        }
        out_.walls.push_back(wall);
    }
    return true;
}

} // namespace

bool ReadRendererFile(std::FILE* file, CRendererFile& out, std::string& problem, CRendererReadWork* work) {
    // This clears anything left from an earlier use of `out` before the size check.
    out = CRendererFile();
    if (!FileFits(file)) {
        problem = "file too large";
        return false;
    }
    CRendererReadWork unused;
    // Without a `work` from the caller, the counting goes into a local that is discarded.
    CReader reader(file, out, work ? *work : unused);
    if (reader.Read())
        return true;
    problem = reader.Problem();
    out = CRendererFile();
    return false;
}
