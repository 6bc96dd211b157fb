// Floating messages counted down by the clock, their cap, and sounds with
// variants.
#include "tests/world/level_fixture.h"

#include "core/entity_hooks.h"
#include "core/maths/random.h"
#include "runtime/screens/text_process.h"

#include <string>
#include <vector>

namespace {

std::string Slot(CLevel& level, const char* name, int index) {
    return level.GetVariable(name + std::to_string(index))->GetString();
}

// Every world point shows at its own coordinates.
void IdentityProjection(CProcess&, float x, float y, float, float& screenX, float& screenY) {
    screenX = x;
    screenY = y;
}

class CSoundRecorder : public CEntityHooks {
public:
    CSoundRecorder() { previous_ = SetEntityHooks(this); }
    ~CSoundRecorder() override { SetEntityHooks(previous_); }
    void PlaySound(CEntity&, std::string_view name, bool, bool, bool) override { played.emplace_back(name); }
    std::vector<std::string> played;

private:
    CEntityHooks* previous_ = nullptr;
};

} // namespace

TEST_F(LevelTest, FloatingMessagesRiseFadeAndCloseTheirGaps) {
    CTextProcess::SetWorldToScreen(IdentityProjection);
    engine->GetSettings().SetScreenSize(1024, 768);
    SetGlobals({{"time_ticloop", "1000000"}});
    CLevel* const level = EnterLevel();
    auto* const text = engine->GetSmallText();
    const struct {
        const char* delay;
        const char* text;
    } messages[] = {{"30", "A"}, {"10", "B"}, {"50", "C"}};
    for (int i = 0; i < 3; ++i) {
        level->GetVariable("message_delay" + std::to_string(i))->SetString(messages[i].delay);
        level->GetVariable("message_text" + std::to_string(i))->SetString(messages[i].text);
        level->GetVariable("message_color" + std::to_string(i))->SetInt(i);
        level->GetVariable("message_x" + std::to_string(i))->SetInt(512);
        level->GetVariable("message_y" + std::to_string(i))->SetInt(300);
    }
    level->UpdateWorldClock();
    // Each in black first, a little below and to the right, then in its
    // colour: light inks stay readable on light ground.
    ASSERT_EQ(text->GetPrintedCount(), 6);
    for (int glyph = 0; glyph < 6; glyph += 2) {
        const CEntity& shadow = *text->GetGlyphEntity(glyph);
        const CEntity& ink = *text->GetGlyphEntity(glyph + 1);
        EXPECT_EQ(shadow.GetRed() + shadow.GetGreen() + shadow.GetBlue(), 0.0f);
        EXPECT_GT(ink.GetRed() + ink.GetGreen() + ink.GetBlue(), 0.5f);
        EXPECT_GT(shadow.GetPositionX(), ink.GetPositionX());
        EXPECT_LT(shadow.GetPositionY(), ink.GetPositionY());
        EXPECT_EQ(shadow.GetAnimation(), ink.GetAnimation());
    }
    // Fully shown while young, then risen one unit a tick.
    EXPECT_EQ(text->GetGlyphEntity(1)->GetAlpha(), 1.0f);
    EXPECT_EQ(text->GetGlyphEntity(3)->GetAlpha(), 1.0f);

    for (int i = 0; i < 9; ++i)
        level->UpdateWorldClock();
    // B ran out: the later ones moved down in their order.
    EXPECT_EQ(Slot(*level, "message_text", 0), "A");
    EXPECT_EQ(Slot(*level, "message_delay", 0), "20");
    EXPECT_EQ(Slot(*level, "message_text", 1), "C");
    EXPECT_EQ(Slot(*level, "message_delay", 1), "40");
    EXPECT_EQ(Slot(*level, "message_color", 1), "2");
    EXPECT_EQ(Slot(*level, "message_delay", 2), "");

    text->Clear();
    for (int i = 0; i < 15; ++i)
        level->UpdateWorldClock();
    // A, five ticks from its end, fades.
    text->Clear();
    level->UpdateWorldClock();
    EXPECT_NEAR(text->GetGlyphEntity(0)->GetAlpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(text->GetGlyphEntity(1)->GetAlpha(), 0.5f, 1e-6f);
    CTextProcess::SetWorldToScreen(nullptr);
}

// Two labels within 80 units across are drawn 20 units apart or more, the
// later one below, however far apart the points they were added at lie up
// or down: the label over a robber and the one over the player beside him
// rose into each other when the later was added a little higher. Added at
// one point in one tick they take 40 and 60 ticks; 85 units to the side a
// label is not near.
TEST_F(LevelTest, FloatingMessagesNearAcrossAreDrawnApart) {
    SetGlobals({{"time_ticloop", "1000000"}});
    CLevel* const level = EnterLevel();
    struct SCase {
        const char* name;
        float dx, dy;
        int ticksBetween;
    };
    const SCase cases[] = {
        {"one point, one tick", 0.0f, 0.0f, 0},  {"one point, ten ticks on", 0.0f, 0.0f, 10},
        {"19 above at once", 30.0f, 19.0f, 0},   {"20 above, 20 ticks on", 30.0f, 20.0f, 20},
        {"25 below at once", -40.0f, -25.0f, 0}, {"85 to the side", 85.0f, 0.0f, 0},
    };
    const auto drawnAt = [&](int slot) {
        return level->GetVariable("message_y" + std::to_string(slot))->GetFloat() + 90.0f -
               static_cast<float>(level->GetVariable("message_delay" + std::to_string(slot))->GetInt());
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i)
            level->GetVariable("message_delay" + std::to_string(i))->SetInt(0);
        level->SetPosition(500.0f, -500.0f, 0.0f);
        level->AddFloatingMessage(nullptr, "Hit (3)", 0);
        for (int tick = 0; tick < c.ticksBetween; ++tick)
            level->UpdateWorldClock();
        level->SetPosition(500.0f + c.dx, -500.0f + c.dy, 0.0f);
        level->AddFloatingMessage(nullptr, "Torso (2)", 1);
        ASSERT_EQ(Slot(*level, "message_text", 1), "Torso (2)");
        if (c.dx >= 80.0f) {
            EXPECT_EQ(Slot(*level, "message_delay", 1), "40");
            continue;
        }
        EXPECT_GE(drawnAt(0) - drawnAt(1), 20.0f) << drawnAt(0) << " and " << drawnAt(1);
        if (c.dx == 0.0f && c.dy == 0.0f && c.ticksBetween == 0)
            EXPECT_EQ(Slot(*level, "message_delay", 1), "60");
        // They rise together: still apart some ticks on.
        for (int tick = 0; tick < 15; ++tick)
            level->UpdateWorldClock();
        EXPECT_GE(drawnAt(0) - drawnAt(1), 20.0f);
    }
}

TEST_F(LevelTest, ASwarmOfFloatingMessagesIsCapped) {
    CLevel* const level = EnterLevel();
    for (int i = 0; i < CLevel::kMaxFloatingMessages + 10; ++i) {
        level->SetPosition(static_cast<float>(i * 1000), 0.0f, 0.0f);
        level->AddFloatingMessage(nullptr, "hit", 1);
    }
    EXPECT_EQ(Slot(*level, "message_delay", CLevel::kMaxFloatingMessages - 1), "40");
    EXPECT_EQ(level->FindVariable("message_delay" + std::to_string(CLevel::kMaxFloatingMessages)), nullptr);
    EXPECT_TRUE(host->fatalErrors.empty());
    // As one expires, the next one finds its place.
    level->GetVariable("message_delay5")->SetInt(1);
    level->UpdateWorldClock();
    level->AddFloatingMessage(nullptr, "late", 4);
    EXPECT_EQ(Slot(*level, "message_text", CLevel::kMaxFloatingMessages - 1), "late");
}

TEST_F(LevelTest, AVariantSoundFallsBackToTheNextLowerNumberOnDisc) {
    CSoundRecorder sounds;
    CLevel* const level = EnterLevel();
    std::filesystem::remove(dir.Path() / "data" / "soundfx");
    dir.Write("data/soundfx/step1.wav", "x");
    dir.Write("data/soundfx/step2.wav", "x");
    // A seed whose first roll starts at variant 4.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        if (Random() % 4 == 3)
            break;
    }
    SeedRandom(seed);
    CEntity* const player = level->FindPlayer();
    level->PlayVariantSound(player, "step");
    level->PlayVariantSound(player, "none");
    level->PlayVariantSound(player, "");
    level->PlayVariantSound(player, "missing");
    level->PlayVariantSound(nullptr, "step");
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"data/soundfx/step2.wav"}));
}
