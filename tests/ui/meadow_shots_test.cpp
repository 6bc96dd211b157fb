// The meadow's fights with the bow, played with the keys and the mouse as
// the README tells. The sample's bow, taken in hand with Q in the fight
// stance, shoots the cutthroat as he comes: the left button pressed on him
// and held while the bar beside the player fills, the pointer kept on him
// as the view leans toward it, and let go on him. Once the README told
// only that a held button strikes: a newcomer held it on him as with the
// sabre, the bar filled, and no arrow ever flew (the shot leaves as the
// button comes up; a pointer held still while the view leans is off him by
// then, and the bow is lowered unshot).
#include "characters/fighting/attack_choice.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "runtime/engine_input.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/ui/sample_game_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A character's figure stands up from his foot: the pointer goes this far
// above it.
constexpr float kFigureMiddle = 30.0f;
// The bar fills in under two seconds; he lets go once it is full.
constexpr int kLongestDraw = 90;

class MeadowShots : public SampleGameIn {
protected:
    MeadowShots() : SampleGameIn("meadow") {
        // The same rolls on every run: the engine seeds them from the clock.
        SeedRandom(1);
        ResetAttackWeightFactors();
        Run(40); // the new game's fade from black
    }

    void Run(int ticks) { Ticks(ticks); }
    CEntity& Player() { return *Level()->FindPlayer(); }
    CEntity& Entity(const char* key) { return *Level()->FindEntity(key); }
    int Arrows() { return std::stoi("0" + Global("inventory_count1")); }
    int Health(CEntity& npc) { return npc.GetVariable("health_total")->GetInt(); }
    float Distance(const CEntity& a, const CEntity& b) {
        return std::hypot(a.GetPositionX() - b.GetPositionX(), a.GetPositionY() - b.GetPositionY());
    }

    // The key bound to the action goes down or up.
    void Key(int action, bool down) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    }
    // Down in one tick, up in the next.
    void Press(int action) {
        Key(action, true);
        Run(1);
        Key(action, false);
        Run(1);
    }
    void Button(bool down) { device.PushMouse({platform::MouseEvent::Kind::Button, 0, down}); }
    // The pointer on the figure, where the screen shows him now.
    void PointAt(const CEntity& figure) {
        float x = 0.0f, y = 0.0f;
        WorldToScreen(*Level(), CEngineInput::kMouseWidth, CEngineInput::kMouseHeight, figure.GetPositionX(),
                      figure.GetPositionY() + kFigureMiddle, 0.0f, x, y);
        engine->GetInput().SetMousePosition(static_cast<int>(x), static_cast<int>(y) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }
    // Ticks until the player stands ready in the state, at most a second.
    bool Ready(const char* state) {
        for (int tick = 0; tick < 60; ++tick) {
            if (Global("state") == state && Global("state_detail") == "stance")
                return true;
            Run(1);
        }
        return false;
    }
    // Space takes up the fight stance, and with the bow Q takes it in hand.
    void TakeUp(bool bow) {
        Press(kActionStateChange);
        ASSERT_TRUE(Ready("fighting"));
        if (bow) {
            Press(kActionStance);
            ASSERT_TRUE(Ready("bowaim"));
        }
    }
    // One shot as the README tells: the left button pressed on him and held
    // while the bar beside the player fills, the pointer kept on him, and
    // let go; the ticks go on until the shot has left or the bow is down.
    // Returns the ticks the button was held.
    int Shoot(const CEntity& foe) {
        PointAt(foe);
        Run(1);
        Button(true);
        // The bar starts afresh from nothing (it keeps the last shot's
        // height until the new draw shows).
        bool filling = false;
        int held = 1;
        for (; held < kLongestDraw; ++held) {
            PointAt(foe);
            Run(1);
            const CEntity* const bar = Level()->FindEntity("sfxBowBar");
            const float shown = bar ? bar->GetScaleY() : 0.0f;
            filling = filling || shown < 1.0f;
            if (filling && shown >= 1.0f)
                break;
        }
        PointAt(foe);
        Button(false);
        Run(15);
        return held;
    }
};

TEST_F(MeadowShots, TheSamplesBowShootsTheCutthroatAsHeComes) {
    CEntity& cutthroat = Entity("npc_cutthroat0");
    const float postX = cutthroat.GetPositionX(), postY = cutthroat.GetPositionY();
    // The bow in hand where he comes in, then east along the road until
    // the cutthroat comes at him.
    TakeUp(true);
    Key(kActionMoveRight, true);
    int tick = 0;
    for (; tick < 30 * 30 &&
           std::hypot(cutthroat.GetPositionX() - postX, cutthroat.GetPositionY() - postY) < 20.0f;
         ++tick)
        Run(1);
    Key(kActionMoveRight, false);
    ASSERT_LT(tick, 30 * 30) << "the cutthroat never came";
    ASSERT_GT(Distance(cutthroat, Player()), 300.0f);

    const int full = Health(cutthroat);
    int shots = 0;
    for (; shots < 3 && Health(cutthroat) == full; ++shots) {
        const int before = Arrows();
        const float from = Distance(cutthroat, Player());
        const int held = Shoot(cutthroat);
        std::printf(
            "shot %d: pressed on him %.0f off, held %d ticks, let go; %d arrows left, his health %d of %d\n",
            shots + 1, from, held, Arrows(), Health(cutthroat), full);
        EXPECT_EQ(Arrows(), before - 1) << "shot " << shots + 1 << " loosed no arrow";
        Run(30);
    }
    EXPECT_LT(Health(cutthroat), full) << "no arrow of " << shots << " struck him";
}

} // namespace
