// Life cycle of the text processes: the character map, the glyph pool, the
// caret's blink, drawing what was printed, and the text settings.
#include "runtime/screens/text_process.h"

#include "core/entities/entity.h"
#include "core/files/contained_paths.h"
#include "core/files/files.h"
#include "core/resources/renderer.h"
#include "core/services.h"
#include "runtime/engine.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kDefaultLanguageFile = "data/misc/english.ini";

CTextProcess::WorldToScreenFunction g_worldToScreen = nullptr;

std::string LanguageFile() {
    return g_engine ? g_engine->GetSettings().GetLanguageFile() : kDefaultLanguageFile;
}

} // namespace

void CTextProcess::SetWorldToScreen(WorldToScreenFunction function) { g_worldToScreen = function; }

CTextProcess::CTextProcess(int maxCharacters, int viewDistance, int textureSet)
    : maxCharacters_(std::clamp(maxCharacters, 0, kMaxCharacters)), viewDistance_(viewDistance),
      textureSet_(textureSet) {}

// The entity table deletes the pool with the process.
CTextProcess::~CTextProcess() = default;

bool CTextProcess::Load() {
    printedCount_ = 0;
    blinkCounter_ = 0;
    alignment_ = 0;
    red_ = green_ = blue_ = 1.0f;
    alpha_ = alphaTarget_ = 1.0f;
    alphaStep_ = 0.0f;

    SetPosition(0.0f, 0.0f, -0.5f * static_cast<float>(viewDistance_));
    CProcess::Update();

    LoadCharMap();
    CreatePool();
    return true;
}

void CTextProcess::LoadCharMap() {
    std::string language = LanguageFile();
    if (IsVerbose())
        LogPrintf("Loading Text: %s \n", language.c_str());

    charMap_ = CCharacterMap{};
    // save/config.ini arrives with saved games shared as a folder: the file
    // it names is read only as a regular file of the game's data, and one
    // that this installation does not have gives way to the default. Only
    // the default, which the game needs, is asked for on the disc.
    const bool contained = IsContainedDataFile(language);
    EOpenFailure failure = EOpenFailure::kNone;
    UniqueFile file = contained ? OpenFile(language, "rb", &failure) : nullptr;
    if (!file && language != kDefaultLanguageFile) {
        if (contained && failure != EOpenFailure::kNotRegular)
            LogPrintf("Language file not found: %s; the default is read\n", language.c_str());
        else
            LogPrintf("Refused language file: %s\n", language.c_str());
        language = kDefaultLanguageFile;
    }
    if (!file)
        file = OpenDataFile(language, "rb");
    if (!file)
        return;
    if (!ReadCharacterMap(file.get(), charMap_))
        LogPrintf("Text Loading Failed: %s \n", language.c_str());
}

void CTextProcess::CreatePool() {
    pool_.clear();
    pool_.reserve(maxCharacters_);
    for (int i = 0; i < maxCharacters_; ++i) {
        auto* const entity = new CEntity(this);
        entity->SetOwnRenderer(charMap_.rendererName);
        entity->SetTextureSet(textureSet_);
        entity->SetVisible(false);
        if (!AddEntity(kPoolName, kPoolFirstIndex + i, entity))
            break;
        pool_.push_back(entity);
    }

    glyphX1_ = glyphY1_ = glyphX2_ = glyphY2_ = 0.0f;
    glyphCount_ = 0;
    if (!pool_.empty()) {
        const CEntity& first = *pool_.front();
        glyphX1_ = first.GetBoundX1();
        glyphY1_ = first.GetBoundY1();
        glyphX2_ = first.GetBoundX2();
        glyphY2_ = first.GetBoundY2();
        if (const CRenderer* const renderer = first.GetRenderer())
            glyphCount_ = renderer->GetAnimationCount();
    }
    glyphWidth_ = glyphX2_ - glyphX1_;
    glyphHeight_ = glyphY2_ - glyphY1_;
}

void CTextProcess::Update() {
    if (++blinkCounter_ >= kBlinkPeriod)
        blinkCounter_ = 0;
    CProcess::Update();
}

void CTextProcess::Draw() {
    CEntityHooks& hooks = GetEntityHooks();
    const int count = std::min(printedCount_, static_cast<int>(pool_.size()));
    for (int i = 0; i < count; ++i)
        hooks.DrawEntity(*this, *pool_[i]);
}

CEntity* CTextProcess::GetGlyphEntity(int index) const {
    return index >= 0 && index < static_cast<int>(pool_.size()) ? pool_[index] : nullptr;
}

void CTextProcess::SetColour(float red, float green, float blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void CTextProcess::SetAlpha(float alpha) {
    alpha_ = alphaTarget_ = alpha;
    alphaStep_ = 1.0f;
}

void CTextProcess::SetAlphaFade(float target, float step) {
    alphaTarget_ = target;
    alphaStep_ = step;
}

void CTextProcess::PrintAt(CProcess* process, float worldX, float worldY, std::string_view text, bool panel,
                           int caretIndex) {
    if (!process || !g_worldToScreen || !g_engine)
        return;
    const int halfWidth = g_engine->GetSettings().GetScreenWidth() / 2;
    const int halfHeight = g_engine->GetSettings().GetScreenHeight() / 2;
    if (halfWidth <= 0)
        return;
    float screenX = 0.0f;
    float screenY = 0.0f;
    g_worldToScreen(*process, worldX, worldY, 0.0f, screenX, screenY);
    // Both axes scale by the screen width, as text space does.
    const float distance = static_cast<float>(viewDistance_);
    const float x = (screenX - halfWidth) / (2.0f * halfWidth) * distance;
    const float y = (halfHeight - screenY) / (2.0f * halfWidth) * distance;
    Print(x, y, text, panel, caretIndex, process);
}
