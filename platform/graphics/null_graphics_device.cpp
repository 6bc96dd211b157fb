// The recording graphics device.
#include "platform/graphics/null_graphics_device.h"

#include <algorithm>

namespace platform {

// Every kind is stored in transforms_ by its enum value. Only World also goes into state_, the
// part each draw record copies.
void NullGraphicsDevice::SetTransform(TransformKind kind, const Matrix4& matrix) {
    transforms_[static_cast<int>(kind)] = matrix;
    if (kind == TransformKind::World)
        state_.world = matrix;
}

// Draws after this call carry these blend settings in their records.
void NullGraphicsDevice::SetBlend(bool enabled, BlendFactor source, BlendFactor dest) {
    state_.blend = enabled;
    state_.source = source;
    state_.dest = dest;
}

void NullGraphicsDevice::SetLight(int index, const PointLight& light) {
    // Indices outside 0 to 7 are ignored.
    if (index >= 0 && index < 8)
        lights_[index] = light;
}

void NullGraphicsDevice::EnableLight(int index, bool enabled) {
    if (index >= 0 && index < 8)
        enabled_[index] = enabled;
}

// Applies the OpenGL device's checks except the size limit, and counts every level at the device
// format without uploading anything.
TextureId NullGraphicsDevice::CreateTexture(const TextureImage& image) {
    if (image.levels.empty() || image.levels[0].Empty())
        return 0;
    if (IsCompressedFormat(image.deviceFormat) && !caps_.s3tc)
        return 0;
    std::int64_t bytes = 0;
    for (const Image& level : image.levels)
        bytes += static_cast<std::int64_t>(ImageDataSize(image.deviceFormat, level.width, level.height));
    // lock_ guards textures_, uploaded_ and nextId_. Releases here remove at once rather than
    // queueing, so they take the same lock.
    const std::lock_guard lock(lock_);
    const TextureId id = nextId_++;
    textures_[id] = bytes;
    uploaded_ += bytes;
    return id;
}

void NullGraphicsDevice::ReleaseTexture(TextureId texture) {
    const std::lock_guard lock(lock_);
    const auto found = textures_.find(texture);
    if (found == textures_.end())
        return;
    uploaded_ -= found->second;
    textures_.erase(found);
    // A released texture that is current is also cleared from the recorded state.
    if (state_.texture == texture)
        state_.texture = 0;
}

std::int64_t NullGraphicsDevice::UploadedTextureBytes() const {
    const std::lock_guard lock(lock_);
    return uploaded_;
}

std::int64_t NullGraphicsDevice::AvailableTextureMemory() const {
    const std::lock_guard lock(lock_);
    return std::max<std::int64_t>(0, budget_ - uploaded_);
}

void NullGraphicsDevice::Draw(PrimitiveType type, const TexturedVertex* vertices, int count) {
    if (!vertices || VertexCount(type, count) <= 0)
        return;
    // Each record copies the state at this moment. count stays in primitives, not vertices, and
    // lightsEnabled counts true entries of enabled_: lights 0 and 3 enabled give 2.
    DrawRecord record = state_;
    record.type = type;
    record.count = count;
    record.viewport = viewport_;
    record.lightsEnabled = static_cast<int>(std::count(std::begin(enabled_), std::end(enabled_), true));
    draws.push_back(record);
}

void NullGraphicsDevice::Draw(PrimitiveType type, const ColouredVertex* vertices, int count) {
    if (!vertices || VertexCount(type, count) <= 0)
        return;
    DrawRecord record = state_;
    record.type = type;
    record.count = count;
    // Marks the record as coloured-vertex drawing.
    record.coloured = true;
    record.viewport = viewport_;
    record.lightsEnabled = static_cast<int>(std::count(std::begin(enabled_), std::end(enabled_), true));
    draws.push_back(record);
}

} // namespace platform
