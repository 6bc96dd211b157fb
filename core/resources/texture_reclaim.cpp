// The video memory reclaim: when an upload finds too little free video
// memory, video copies are given up in a fixed order of priority. Each copy
// gets a text key and the keys are walked in byte order:
//   "t" + priority + reference count (four digits each) + image name
// with priority "0000" for textures no renderer names, "0001" for those drawn
// at least as often as in the tick before, and (fall in draws + 2) for the
// others, so the smallest fall goes first. The keys are kept whole: a long
// image name makes them longer than any name table allows.
#include "core/resources/texture_cache.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

std::string FormatFourDigits(long long n) {
    n = std::clamp(n, 0LL, 9999LL);
    char text[8];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(n));
    return text;
}

namespace {

std::string ReclaimKey(const CTexture& texture) {
    const int references = texture.GetReferenceCount();
    const long long draws = texture.GetDraws();
    const long long previous = texture.GetPreviousDraws();
    std::string priority;
    if (references == 0)
        priority = "0000";
    else if (previous > draws)
        priority = FormatFourDigits(previous - draws + 2);
    else
        priority = "0001";
    return "t" + priority + FormatFourDigits(references) + texture.GetName();
}

} // namespace

long long CTextureCache::ReloadOrdered(long long bytesNeeded) {
    std::lock_guard lock(GetStreamingLock());
    std::vector<std::pair<std::string, CTexture*>> order;
    order.reserve(textures_.GetCount());
    for (int i = 0; i < textures_.GetCount(); ++i) {
        CTexture* const texture = textures_.GetValueAs<CTexture>(i);
        if (texture->HasVideoCopy())
            order.emplace_back(ReclaimKey(*texture), texture);
    }
    // std::string orders its bytes as unsigned char, the table's order.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    long long released = 0;
    for (const auto& [key, texture] : order) {
        released += texture->GetVideoMemorySize();
        texture->ReleaseDeviceTexture();
        if (released >= bytesNeeded)
            break;
    }
    return released;
}
