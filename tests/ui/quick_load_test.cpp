// A quick load in the sample village puts the player back where the quick
// save found him, standing: the real HUD takes F5 and F9, the keyboard walks
// him (W, north from the entry, out of every hostile character's sight:
// their blows and his dodges would move him), and after the load he must
// neither walk on nor drift, whether W was let go before F9 or during the
// fade to black.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "tests/support/loading_picture.h"
#include "tests/ui/scan_codes.h"
#include "runtime/screens/loading_process.h"
#include "core/maths/random.h"
#include "player/player_actions.h"
#include "player/player_attack.h"
#include "player/player_turns.h"
#include "tests/world/game_fixture.h"

#include <cmath>
#include <vector>
#include <string>

namespace {

// The walk animation of his normal look.
constexpr int kWalkAnimation = 4;

struct Spot {
    float x = 0, y = 0;
};

class QuickLoadTest : public GameTest {
protected:
    QuickLoadTest() {
        LinkShippedStart();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        Tick();
    }

    // One tick of the program. Nothing streams textures in here, so the
    // loading picture (which holds the world and the HUD) goes at once.
    void Tick() {
        TakeDownLoadingPicture(*engine);
        engine->GetInput().PollInput();
        engine->UpdateProcesses();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    // Down in one tick, up in the next.
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
    void WalkNorth(int ticks) {
        device.PushKey(platform::scan::kW, true);
        Ticks(ticks);
        device.PushKey(platform::scan::kW, false);
        Ticks(10);
    }

    CEntity* Player() { return Level() ? Level()->FindPlayer() : nullptr; }
    Spot Where() {
        CEntity* const player = Player();
        return player ? Spot{player->GetPositionX(), player->GetPositionY()} : Spot{};
    }
    // Position, walk target, look and the nearest hostile, for messages.
    std::string Describe() {
        CEntity* const player = Player();
        if (!player)
            return "no player";
        std::string text =
            "at " + std::to_string(player->GetPositionX()) + ", " + std::to_string(player->GetPositionY()) +
            " heading for " + std::to_string(player->GetTargetX()) + ", " +
            std::to_string(player->GetTargetY()) + ", animation " + std::to_string(player->GetAnimation()) +
            ", state " + Global("state") + "/" + Global("state_detail");
        float nearest = 1e9f;
        std::string hostile;
        for (int i = 0; i < Level()->GetEntityCount(); ++i) {
            CEntity& npc = *Level()->GetEntityAt(i);
            if (std::string(npc.GetVariable("side")->GetString()) != "hostile")
                continue;
            const float distance =
                std::sqrt(npc.DistanceSquared(player->GetPositionX(), player->GetPositionY()));
            if (distance < nearest) {
                nearest = distance;
                hostile = Level()->GetEntityKeyAt(i);
            }
        }
        if (!hostile.empty())
            text += "; nearest hostile " + hostile + " " + std::to_string(nearest) + " away";
        return text;
    }

    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;
};

TEST_F(QuickLoadTest, HeStandsWhereTheQuickSaveFoundHim) {
    ASSERT_EQ(Global("currentlevel"), "village");
    const struct {
        const char* name;
        bool heldThroughF9;
    } cases[] = {{"W let go before F9", false}, {"W let go during the fade", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalkNorth(15);
        const Spot saved = Where();
        Press(kScanF5);
        Tick();
        ASSERT_TRUE(game->SaveSlotExists("quicksave"));

        // Further north, then the quick load.
        if (c.heldThroughF9) {
            device.PushKey(platform::scan::kW, true);
            Ticks(20);
            const Spot walked = Where();
            ASSERT_GT(walked.y, saved.y + 100.0f) << Describe();
            Press(kScanF9);
            Ticks(3);
            device.PushKey(platform::scan::kW, false);
        } else {
            WalkNorth(20);
            ASSERT_GT(Where().y, saved.y + 100.0f) << Describe();
            Press(kScanF9);
        }
        int ticks = 0;
        while (engine->FindProcess("ui") == hud && ticks++ < 60)
            Tick();
        ASSERT_NE(engine->FindProcess("ui"), hud) << "no load";

        // Two seconds of the loaded game.
        for (int tick = 0; tick < 60; ++tick) {
            Tick();
            CEntity* const player = Player();
            ASSERT_NE(player, nullptr);
            ASSERT_NEAR(player->GetPositionX(), saved.x, 0.5f) << "tick " << tick << ": " << Describe();
            ASSERT_NEAR(player->GetPositionY(), saved.y, 0.5f) << "tick " << tick << ": " << Describe();
            ASSERT_EQ(player->GetTargetX(), player->GetPositionX()) << Describe();
            ASSERT_EQ(player->GetTargetY(), player->GetPositionY()) << Describe();
            ASSERT_NE(player->GetAnimation(), kWalkAnimation) << "tick " << tick << ": " << Describe();
        }
        EXPECT_EQ(Global("state"), "normal");

        // The next round plays on a HUD of its own.
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        Tick();
    }
}

} // namespace

namespace {

// The meadow's road fight, as a newcomer meets it: he stands on the road
// with the poacher below him, the cutthroat comes at him and he strikes
// back in the fight stance.
class QuickLoadInFightTest : public QuickLoadTest {
protected:
    // What a quick save keeps of a character that the eye and the fight
    // go by: where he stands and where he is heading, his look and his
    // target.
    struct SFoe {
        float x = 0, y = 0, targetX = 0, targetY = 0;
        int animation = 0;
        std::string target;
    };
    SFoe Foe(const std::string& key) {
        CEntity* const foe = Level()->FindEntity(key);
        if (!foe)
            return {};
        return {foe->GetPositionX(), foe->GetPositionY(), foe->GetTargetX(),
                foe->GetTargetY(),   foe->GetAnimation(), foe->GetVariable("target_entity")->GetString()};
    }
    static std::string Describe(const SFoe& foe) {
        return "at " + std::to_string(foe.x) + ", " + std::to_string(foe.y) + " heading for " +
               std::to_string(foe.targetX) + ", " + std::to_string(foe.targetY) + ", animation " +
               std::to_string(foe.animation) + ", target " + foe.target;
    }
    // A new game in the meadow, its first second played, the random
    // numbers the same on every run.
    void StartInTheMeadow() {
        SeedRandom(kSeed);
        SetGlobal("startlevel_male", "meadow");
        game->NewGame();
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        Ticks(30);
    }
    // F9, and the ticks until the load has put up a new HUD: false when
    // none came within two seconds.
    bool QuickLoad() {
        Press(kScanF9);
        for (int ticks = 0; engine->FindProcess("ui") == hud && ticks < 60; ++ticks)
            Tick();
        return engine->FindProcess("ui") != hud;
    }
    // A tick of the fight: he faces the cutthroat, steps up to him and
    // swings, each blow resolved at its strike as the held button does.
    void FightTick() {
        CEntity* const me = Player();
        CEntity* const foe = Level()->FindEntity(kFoe);
        if (me && foe) {
            Level()->GetVariable("cursor_entity")->SetString(kFoe);
            TurnToward(*me, foe->GetPositionX(), foe->GetPositionY());
            const float distance = std::hypot(foe->GetPositionX() - me->GetPositionX(),
                                              foe->GetPositionY() - me->GetPositionY());
            if (distance > kStepUp)
                me->MoveTo(foe->GetPositionX(), foe->GetPositionY(), 0.0f, kStepSpeed, 0.0f);
            if (distance < kSwing) {
                SetPlayerAction(*Level(), kPlayerAttack1);
                if (me->GetFrame() == 0 && me->GetFrameTime() == 0 && me->GetAnimation() >= 1 &&
                    me->GetAnimation() <= 3)
                    ResolvePlayerHit(*Level(), *foe, "slash");
            }
        }
        Tick();
    }

    static constexpr const char* kFoe = "npc_cutthroat0";
    static constexpr float kStepUp = 60.0f, kStepSpeed = 6.0f, kSwing = 90.0f;
    static constexpr int kNpcWalk = 5;
    // A character's blow (or shot) of its first attack.
    static constexpr int kShotAnimation = 9;
    static constexpr unsigned kSeed = 1;
};

} // namespace

// F5 in the fight, F9 four seconds later: every character of the meadow
// stands where the save found him, heading where he was heading, in the
// same look and after the same target (the load's first step of the
// level aside: a walker is a step further on).
TEST_F(QuickLoadInFightTest, AQuickSaveInTheRoadsFightLoadsWithEveryFoeWhereHeStood) {
    StartInTheMeadow();
    ASSERT_EQ(Global("currentlevel"), "meadow");
    const CEntity* const poacher = Level()->FindEntity("npc_poacher0");
    ASSERT_NE(poacher, nullptr);
    CEntity* const player = Player();
    player->SetPosition(poacher->GetPositionX(), poacher->GetPositionY() + 250.0f, 0.0f);
    player->Update(false);
    SetGlobal("health_total", "300");
    SetPlayerAction(*Level(), kPlayerChangeStance);
    // Into the fight, up to a moment when the cutthroat walks.
    for (int tick = 0; tick < 10 || (Foe(kFoe).animation != kNpcWalk && tick < 600); ++tick)
        FightTick();
    std::vector<std::string> keys;
    for (int i = 0; i < Level()->GetEntityCount(); ++i)
        if (std::string(Level()->GetEntityKeyAt(i)).rfind("npc", 0) == 0)
            keys.emplace_back(Level()->GetEntityKeyAt(i));
    ASSERT_EQ(keys.size(), 2u);
    ASSERT_EQ(Foe(kFoe).target, "player");
    ASSERT_EQ(Foe(kFoe).animation, kNpcWalk) << "the cutthroat walks";

    // The save is written in the second tick of the key, after the level's.
    Press(kScanF5);
    std::vector<SFoe> saved;
    for (const std::string& key : keys)
        saved.push_back(Foe(key));
    for (int tick = 0; tick < 120; ++tick)
        FightTick();
    ASSERT_TRUE(QuickLoad()) << "no load";

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SFoe loaded = Foe(keys[i]);
        SCOPED_TRACE(keys[i] + " saved " + Describe(saved[i]) + ", loaded " + Describe(loaded));
        // A step of the cutthroat's speed, 5.
        EXPECT_NEAR(loaded.x, saved[i].x, 5.5f);
        EXPECT_NEAR(loaded.y, saved[i].y, 5.5f);
        EXPECT_NEAR(loaded.targetX, saved[i].targetX, 0.1f);
        EXPECT_NEAR(loaded.targetY, saved[i].targetY, 0.1f);
        EXPECT_EQ(loaded.animation, saved[i].animation);
        EXPECT_EQ(loaded.target, saved[i].target);
    }
}

// F5 with the poacher below the player in the fight stance, the pointer
// left of him (the view leads toward it); he walks off east, and F9: the
// first frame after the load shows the fight where the quick save showed
// it, the view only drawing in from its start further off. It led toward
// the point the pointer had found on the ground before the load, where the
// walk ended: the poacher and the player stood far to the side, and slid
// back over a second.
TEST_F(QuickLoadInFightTest, AQuickLoadAfterAWalkShowsTheFightWhereTheQuickSaveShowedIt) {
    StartInTheMeadow();
    ASSERT_EQ(Global("currentlevel"), "meadow");
    const CEntity* const poacher = Level()->FindEntity("npc_poacher0");
    ASSERT_NE(poacher, nullptr);
    CEntity* const player = Player();
    player->SetPosition(poacher->GetPositionX(), poacher->GetPositionY() + 120.0f, 0.0f);
    SetGlobal("health_total", "300");
    engine->GetInput().SetMousePosition(200, 330);
    Press(platform::scan::kSpace);
    Ticks(60);
    ASSERT_EQ(Global("state"), "fighting");

    Press(kScanF5);
    const std::vector<std::string> keys = {"npc_cutthroat0", "npc_poacher0", "player"};
    std::vector<SFoe> saved;
    for (const std::string& key : keys)
        saved.push_back(Foe(key));
    const float cameraX = Level()->GetPositionX(), cameraY = Level()->GetPositionY();
    ASSERT_LT(Level()->GetPositionX(), Player()->GetPositionX() - 150.0f)
        << "the view leads toward the pointer";

    device.PushKey(kScanD, true);
    Ticks(60);
    device.PushKey(kScanD, false);
    Ticks(60);
    ASSERT_EQ(Global("currentlevel"), "meadow");
    ASSERT_GT(Level()->GetPositionX(), cameraX + 200.0f) << "the view went along";
    ASSERT_TRUE(QuickLoad()) << "no load";

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SFoe loaded = Foe(keys[i]);
        SCOPED_TRACE(keys[i] + " saved " + Describe(saved[i]) + ", loaded " + Describe(loaded));
        EXPECT_NEAR(loaded.x, saved[i].x, 5.5f);
        EXPECT_NEAR(loaded.y, saved[i].y, 5.5f);
        EXPECT_NEAR(loaded.targetX, saved[i].targetX, 0.1f);
        EXPECT_NEAR(loaded.targetY, saved[i].targetY, 0.1f);
    }
    // The first frame shows the place the quick save showed; in the second
    // after it, as the view draws in, its lead toward the pointer (a share
    // of the pointer's distance on the ground) sways a little.
    EXPECT_NEAR(Level()->GetPositionX(), cameraX, 3.0f);
    EXPECT_NEAR(Level()->GetPositionY(), cameraY, 3.0f);
    for (int tick = 0; tick < 30; ++tick) {
        Tick();
        ASSERT_NEAR(Level()->GetPositionX(), cameraX, 25.0f) << "tick " << tick;
        ASSERT_NEAR(Level()->GetPositionY(), cameraY, 25.0f) << "tick " << tick;
    }
}

// F5 as the poacher looses an arrow at the player just above him, F9 after a
// walk away: the arrow flies on from where it was, toward where it flew,
// and the poacher stands in the same shot.
TEST_F(QuickLoadInFightTest, AnArrowInFlightAtTheQuickSaveFliesOnFromWhereItWas) {
    StartInTheMeadow();
    CEntity* const poacher = Level()->FindEntity("npc_poacher0");
    ASSERT_NE(poacher, nullptr);
    Player()->SetPosition(poacher->GetPositionX(), poacher->GetPositionY() + 95.0f, 0.0f);
    SetGlobal("health_total", "300");
    Press(platform::scan::kSpace);
    for (int tick = 0; tick < 300 && poacher->GetAnimation() != kShotAnimation; ++tick)
        Tick();
    ASSERT_EQ(poacher->GetAnimation(), kShotAnimation) << "no shot";

    Press(kScanF5);
    std::string arrow;
    for (int i = 0; i < Level()->GetEntityCount(); ++i)
        if (Level()->GetEntityAt(i)->GetRendererName() == "data/specialfx/arrow.rs")
            arrow = Level()->GetEntityKeyAt(i);
    ASSERT_FALSE(arrow.empty()) << "no arrow in flight at the save";
    const SFoe shot = Foe(arrow), shooter = Foe("npc_poacher0");
    const int frame = poacher->GetFrame();

    device.PushKey(platform::scan::kW, true);
    Ticks(60);
    device.PushKey(platform::scan::kW, false);
    Ticks(60);
    ASSERT_TRUE(QuickLoad()) << "no load";

    const SFoe loaded = Foe(arrow);
    SCOPED_TRACE("arrow saved " + Describe(shot) + ", loaded " + Describe(loaded));
    ASSERT_NE(Level()->FindEntity(arrow), nullptr);
    // The load's first step of the level: one flight step (its speed, 14).
    EXPECT_NEAR(loaded.x, shot.x, 14.5f);
    EXPECT_NEAR(loaded.y, shot.y, 14.5f);
    EXPECT_GT(std::hypot(loaded.x - shot.x, loaded.y - shot.y), 1.0f) << "it does not fly on";
    EXPECT_EQ(loaded.targetX, shot.targetX);
    EXPECT_EQ(loaded.targetY, shot.targetY);
    const SFoe bowman = Foe("npc_poacher0");
    EXPECT_EQ(bowman.x, shooter.x);
    EXPECT_EQ(bowman.y, shooter.y);
    EXPECT_EQ(bowman.animation, kShotAnimation);
    // The poacher read from the quick save: the one before it went with the level the load left.
    const CEntity* const loadedPoacher = Level()->FindEntity("npc_poacher0");
    ASSERT_NE(loadedPoacher, nullptr);
    EXPECT_EQ(loadedPoacher->GetFrame(), frame);
    EXPECT_EQ(bowman.target, "player");
}
