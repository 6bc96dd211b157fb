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
    // Each once, in its own colour: blue, red, green.
    ASSERT_EQ(text->GetPrintedCount(), 3);
    const float colours[3][3] = {{0.2f, 0.2f, 0.9f}, {1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}};
    for (int glyph = 0; glyph < 3; ++glyph) {
        const CEntity& ink = *text->GetGlyphEntity(glyph);
        EXPECT_EQ(ink.GetRed(), colours[glyph][0]) << glyph;
        EXPECT_EQ(ink.GetGreen(), colours[glyph][1]) << glyph;
        EXPECT_EQ(ink.GetBlue(), colours[glyph][2]) << glyph;
    }
    // Fully shown while young, then risen one unit a tick.
    EXPECT_EQ(text->GetGlyphEntity(0)->GetAlpha(), 1.0f);
    EXPECT_EQ(text->GetGlyphEntity(1)->GetAlpha(), 1.0f);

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
    CTextProcess::SetWorldToScreen(nullptr);
}

// A label added near a live one lives longer by what that one has beyond
// 20 ticks: near is within 80 units across and 20 up or down of the point
// it was added at, and of several the last counts. A label of more than 90
// ticks waits unseen, so one added near a recent one shows at once unless
// a queue of them stands there; over a robber whose two foes missed him
// (the second foe's label 30 lower), a hit on him shows at once.
TEST_F(LevelTest, FloatingMessagesNearARecentOneLiveLongerByWhatItHasLeft) {
    SetGlobals({{"time_ticloop", "1000000"}});
    CLevel* const level = EnterLevel();
    struct SLabel {
        float dx, dy;
        const char* text;
        int delay;
    };
    struct SCase {
        const char* name;
        std::vector<SLabel> labels; // added in one tick, in order
    };
    const SCase cases[] = {
        {"one point", {{0, 0, "Missed", 40}, {0, 0, "Missed", 60}, {0, 0, "Hit (3)", 80}}},
        {"two Missed, the hit 16 above the first",
         {{0, 0, "Missed", 40}, {0, -30, "Missed", 40}, {0, 16, "Hit (3)", 60}}},
        {"19 above", {{0, 0, "Hit (3)", 40}, {30, 19, "Torso (2)", 60}}},
        {"20 above", {{0, 0, "Hit (3)", 40}, {30, 20, "Torso (2)", 40}}},
        {"85 to the side", {{0, 0, "Hit (3)", 40}, {85, 0, "Torso (2)", 40}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i)
            level->GetVariable("message_delay" + std::to_string(i))->SetInt(0);
        for (const SLabel& label : c.labels) {
            level->SetPosition(500.0f + label.dx, -500.0f + label.dy, 0.0f);
            level->AddFloatingMessage(nullptr, label.text, 4);
        }
        for (int i = 0; i < static_cast<int>(c.labels.size()); ++i) {
            EXPECT_EQ(Slot(*level, "message_text", i), c.labels[i].text);
            EXPECT_EQ(Slot(*level, "message_delay", i), std::to_string(c.labels[i].delay)) << i;
        }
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
