// The loading process's tick and frame: the picture's fades, the bar, and
// the progress of the texture preload read from the texture cache.
#include "runtime/screens/loading_process.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/resources/texture_cache.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"

#include <algorithm>

namespace {

int CountCachedTextures() { return g_textureCache ? g_textureCache->CountCached() : 0; }
int CountRequestedTextures() { return g_textureCache ? g_textureCache->CountRequested() : 0; }

// The core's view of the engine's loading screen. It holds nothing of a
// process: the engine finds "loading" itself.
class CEngineLoadingScreen : public CLoadingScreenHooks {
public:
    bool IsLoadingScreenOn() const override { return g_engine && g_engine->IsLoadingScreenOn(); }
    void DrawLoadingScreen(float progress) override {
        if (g_engine)
            g_engine->DrawLoadingScreen(progress);
    }
};

CEngineLoadingScreen g_engineLoadingScreen;
// Loading processes alive; a replacement is made before the one it replaces goes.
int g_liveLoadingProcesses = 0;
CLoadingScreenHooks* g_hooksBefore = nullptr;

} // namespace

CLoadingProcess::CLoadingProcess() {
    if (g_liveLoadingProcesses++ == 0)
        g_hooksBefore = SetLoadingScreenHooks(&g_engineLoadingScreen);
}

CLoadingProcess::~CLoadingProcess() {
    if (--g_liveLoadingProcesses == 0)
        SetLoadingScreenHooks(g_hooksBefore);
}

bool CLoadingProcess::Load() {
    SetPosition(0.0f, 0.0f, -512.0f);
    CGenericProcess::Update();
    for (const auto& [key, renderer] :
         {std::pair{"loading", kPictureRenderer}, std::pair{"loadingbar", kBarRenderer}}) {
        auto* const entity = new CEntity(this);
        entity->SetOwnRenderer(renderer);
        entity->SetAlpha(0.0f);
        entity->Update(false);
        AddEntity(key, entity);
    }
    return true;
}

void CLoadingProcess::PlaceBar(float x) {
    if (CEntity* const bar = FindEntity("loadingbar"))
        bar->SetPosition(x, 0.0f, 0.0f);
}

void CLoadingProcess::ResetProgress() {
    if (g_engine && !g_engine->IsLoadingScreenOn())
        g_engine->BeginLoadingScreen();
    GetVariable("progress")->SetFloat(0.0f);
    PlaceBar(BarPosition(0.0f));
}

void CLoadingProcess::SetProgress(float p) {
    GetVariable("progress")->SetFloat(p);
    if (g_engine && !g_engine->IsLoadingScreenOn())
        g_engine->BeginLoadingScreen();
    GetVariable("loadtexturesflag")->SetBool(true);
    GetVariable("loadinitflag")->SetBool(true);
    PlaceBar(BarPosition(p));
}

void CLoadingProcess::UpdatePreload(CEntity& bar) {
    if (GetVariable("loadinitflag")->IsTrue()) {
        g_engine->SetStreamingBoost();
        bar.SetAlpha(1.0f);
        GetVariable("preloaded")->SetInt(CountCachedTextures());
        GetVariable("loadinitflag")->SetBool(false);
    }
    const int preloaded = GetVariable("preloaded")->GetInt();
    const int loaded = std::max(0, CountCachedTextures() - preloaded);
    const int wanted = CountRequestedTextures() - preloaded;
    // Requests cancelled during the preload can leave fewer wanted than
    // loaded; that ends it as well rather than holding the screen forever.
    if (loaded >= wanted) {
        bar.SetPosition(0.0f, 0.0f, 0.0f);
        GetVariable("progress")->SetFloat(0.0f);
        GetVariable("loadtexturesflag")->SetBool(false);
        g_engine->SetLoadingDone(false);
        g_engine->EndLoadingScreen();
        g_engine->ClearStreamingBoost();
        return;
    }
    const float progress = GetVariable("progress")->GetFloat();
    const float x = -1000.0f + 1000.0f * progress +
                    (1000.0f - 1000.0f * progress) * static_cast<float>(loaded) / static_cast<float>(wanted);
    bar.SetPosition(x, 0.0f, 0.0f);
}

void CLoadingProcess::Update() {
    CEntity* const picture = FindEntity("loading");
    CEntity* const bar = FindEntity("loadingbar");
    if (!picture || !bar || !g_engine) {
        CGenericProcess::Update();
        return;
    }
    if (g_engine->IsLoadingScreenOn()) {
        picture->FadeAlpha(1.0f, 0.1f);
        bar->FadeAlpha(1.0f, 0.1f);
        // Exactly 1.0: the fade has arrived (it stops on its target).
        if (picture->GetAlpha() == 1.0f) {
            if (GetVariable("loadtexturesflag")->IsTrue())
                UpdatePreload(*bar);
            else
                g_engine->SetLoadingDone(true);
        }
    } else {
        picture->FadeAlpha(0.0f, 0.05f);
        bar->FadeAlpha(0.0f, 0.05f);
    }
    picture->Update(false);
    bar->Update(false);
    CGenericProcess::Update();
}

void CLoadingProcess::Draw() {
    // The bar first: it shows through the window of the picture.
    CEntityHooks& hooks = GetEntityHooks();
    if (CEntity* const bar = FindEntity("loadingbar"))
        hooks.DrawEntity(*this, *bar);
    if (CEntity* const picture = FindEntity("loading"))
        hooks.DrawEntity(*this, *picture);
}

void CLoadingProcess::SetAlphas(float alpha) {
    if (CEntity* const picture = FindEntity("loading"))
        picture->SetAlpha(alpha);
    if (CEntity* const bar = FindEntity("loadingbar"))
        bar->SetAlpha(alpha);
}

void CLoadingProcess::DrawProgress(float p) {
    SetAlphas(1.0f);
    PlaceBar(BarPosition(p));
    Draw();
}

// Not through DrawProgress, which would show the picture fully at once.
void CLoadingProcess::DrawFadeInStep(float alpha) {
    SetAlphas(alpha);
    PlaceBar(BarPosition(0.0f));
    Draw();
}

bool IsLoadingPictureVisible() {
    if (!g_engine)
        return false;
    auto* const loading = g_engine->GetLoadingScreen();
    return loading && loading->IsVisible();
}

bool CLoadingProcess::IsVisible() {
    const CEntity* const picture = FindEntity("loading");
    return picture && (picture->GetAlpha() > 0.0f || picture->GetAlphaTarget() > 0.0f);
}
