// Speed of the texture loading path that the streaming thread runs: decoding,
// box resizing with mip levels, 16-bit conversion and DXT decoding.
#include "platform/image/dxt.h"
#include "platform/image/image_ops.h"
#include "platform/image/texture_image.h"
#include "platform/image/tga_writer.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Fills every byte of the image from a 32-bit linear congruential sequence with a fixed seed, so
// each run times identical pixel data.
Image Noise(int width, int height) {
    Image image = MakeImage(width, height);
    std::uint32_t state = 12345;
    for (auto& byte : image.data) {
        state = state * 1103515245 + 12345;
        // The shift drops the low 16 bits of the state, and the cast keeps only the next 8, so
        // each byte is bits 16 to 23 of the state.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return image;
}

void DecodeTga(benchmark::State& state) {
    // The file is encoded once before the loop, so only DecodeImage is timed.
    const Image picture = Noise(512, 512);
    const std::vector<std::uint8_t> file = EncodeTga24(512, 512, picture.data);
    for (auto _ : state) {
        DecodedImage decoded;
        benchmark::DoNotOptimize(DecodeImage(file, decoded));
    }
    // Throughput is counted against the encoded file's bytes, not the decoded pixels.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(DecodeTga);

void PrepareSixteenBitTexture(benchmark::State& state) {
    DecodedImage decoded;
    decoded.levels.push_back(Noise(512, 512));
    TextureRequest request;
    // The 512x512 source is halved to 256x256, with three mip levels, each converted to RGBA5551.
    request.width = request.height = 256;
    request.mipLevels = 3;
    request.format = PixelFormat::RGBA5551;
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareTexture(decoded, request));
}
BENCHMARK(PrepareSixteenBitTexture);

void ResizeUneven(benchmark::State& state) {
    // Each axis is scaled by a different amount: 640 shrinks to 512 while 480 grows to 512.
    const Image picture = Noise(640, 480);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResizeImage(picture, 512, 512));
}
BENCHMARK(ResizeUneven);

void DecodeDxt5(benchmark::State& state) {
    Image blocks = Noise(512, 256); // 512x512 DXT5 takes as many bytes as 512x256 RGBA
    // Only the size and format fields change. The noise bytes are then read as DXT5 blocks, so the
    // decoded colours are arbitrary.
    blocks.width = blocks.height = 512;
    blocks.format = PixelFormat::DXT5;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompressImage(blocks));
}
BENCHMARK(DecodeDxt5);

} // namespace
