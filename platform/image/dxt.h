// Decoding of DXT1/3/5 block data to RGBA8, for devices without S3TC and
// for the resizing of compressed files.
#pragma once

#include "platform/image/image.h"

namespace platform {

// Returns the picture as RGBA8; an image already uncompressed is returned
// as it is, converted to RGBA8 when it is in a 16-bit format.
Image DecompressImage(const Image& image);

} // namespace platform
