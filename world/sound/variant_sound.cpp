// Sound effects with variants: "data/soundfx/<prefix>1.wav" to
// "<prefix>4.wav". One is chosen at random; a missing one falls back to the
// next lower number, so a prefix with only its first variants on disc
// still plays.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/maths/random.h"
#include "core/variables/numbers.h"

#include <string>

namespace {

constexpr int kSoundVariants = 4;

} // namespace

void CLevel::PlayVariantSound(CEntity* entity, std::string_view prefix) {
    if (prefix.empty() || prefix == "none")
        return;
    for (int n = Random() % kSoundVariants + 1; n > 0; --n) {
        const std::string path = "data/soundfx/" + std::string(prefix) + FormatInt(n) + ".wav";
        if (OpenFile(path, "rb") && entity) {
            entity->PlaySound(path, false, false, false);
            return;
        }
    }
}
