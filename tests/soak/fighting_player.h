// A newcomer in the sample game's fights, for the headless fight tests. He
// knows what the game's hints tell: Space takes up the fight stance, the
// left button held on a foe strikes (held from afar it does nothing), W A S
// D walk and step. He looks at the screen every so often (his hand's pace):
// then he takes the nearest foe who stands near, or else walks toward the
// nearest of those he came to beat. While the foe stands beyond the sabre's
// reach he walks up to him with the button let go; in reach he stops, puts
// the pointer on the foe's figure (a newcomer's aim: as far off as his hand
// goes, and it takes him a moment), and only then holds the button, putting
// the pointer back on the figure each time he looks, as the fight view's
// lean slides the foe away under it. Stopped by a stone, a tree or a body,
// he goes off some other way a while.
// With the bow in hand (Q in the fight stance takes it, in place of the
// sabre) he shoots from where he stands at a foe who stands near, as the
// README tells: he puts the pointer on the foe, presses the left button and
// holds it, keeping the pointer on the foe as the fight view leans, while
// the bar beside him fills, and lets go once it is full.
// Between the fights he walks where he means to go, out of the fight
// stance and round what stops him the same way, points at a thing and
// clicks it, and presses the keys the hints name (1 eats the bread on the
// bar's first slot).
// Everything goes through the engine's queued input device as a keyboard
// and a mouse would send it; the same seed gives the same hand.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class CEngine;
class CEntity;
class CLevel;
namespace platform {
class QueuedInputDevice;
}

class CFightingPlayer {
public:
    // His hand: he looks and moves the pointer every `lookEvery` ticks, the
    // pointer lands up to `spread` pixels off the figure's middle, and in
    // reach he aims for `aimTicks` before he holds the button. A newcomer's
    // hand: he looks twice a second, lands within a figure's half width of
    // its middle, and takes a third of a second to aim.
    struct SHand {
        int lookEvery = 15;
        int spread = 16;
        int aimTicks = 10;
    };
    // What he fights with: the sabre in his hand, or the bow in the other.
    enum class Weapon { kSabre, kBow };
    CFightingPlayer(std::uint64_t seed, SHand hand, Weapon weapon = Weapon::kSabre)
        : random_(seed), hand_(hand), weapon_(weapon) {}

    // He fights with the other weapon from now on (Q in the fight stance
    // takes it in hand).
    void SetWeapon(Weapon weapon) { weapon_ = weapon; }
    // The foes he seeks out (keys of the level's characters).
    // A new fight: he looks round afresh.
    void SetFoes(std::vector<std::string> foes) {
        foes_ = std::move(foes);
        foe_.clear();
        lastStepTick_ = -1000;
        detourTicks_ = 0;
        aimingSince_ = -1;
        drawingSince_ = -1;
    }
    // Queues this tick's input for the engine's next poll.
    void Tick(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device);
    // Every key and button let go.
    void LetGo(CEngine& engine, platform::QueuedInputDevice& device);

    // Queues this tick's input on his way to (x, y), out of the fight
    // stance; true once he stands within `reach` of it (he stops there).
    bool WalkToward(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, float x, float y,
                    float reach);
    // The key or button of the action goes down and up again.
    void Press(CEngine& engine, platform::QueuedInputDevice& device, int action);
    // Moves the pointer onto the place of the level (a little off, as his
    // hand goes).
    void PointAt(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, float x, float y);
    // Moves the pointer onto the point of the screen (the pointer's frame,
    // 1024 by 768 from the top left), as the mouse moves it.
    void PointAtScreen(CEngine& engine, platform::QueuedInputDevice& device, float x, float y);

private:
    CEntity* ChooseFoe(CLevel& level, const CEntity& player, bool& near);
    // In reach: he aims, then strikes or shoots.
    bool Aim(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, const CEntity& foe);
    void Strike(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, const CEntity& foe);
    void Shoot(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, const CEntity& foe);
    void Hold(CEngine& engine, platform::QueuedInputDevice& device, int action, bool down);
    void StepToward(CEngine& engine, platform::QueuedInputDevice& device, const CEntity& player, float x,
                    float y);
    void StandStill(CEngine& engine, platform::QueuedInputDevice& device);
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937_64 random_;
    SHand hand_;
    Weapon weapon_;
    std::vector<std::string> foes_;
    std::int64_t tick_ = 0;
    // The tick he began to aim at the foe in reach; -1 while he walks up.
    std::int64_t aimingSince_ = -1;
    // The tick he pressed the button to draw the bow; -1 while it is up.
    std::int64_t drawingSince_ = -1;
    std::vector<int> held_;
    std::string foe_;
    std::int64_t stanceAskedAt_ = -1000;
    // Going round what stopped him: ticks left, and which way.
    float lastX_ = 0.0f, lastY_ = 0.0f;
    std::int64_t lastStepTick_ = -1000;
    bool lastStepFree_ = false;
    int detourTicks_ = 0;
    float detourAngle_ = 0.0f;
};
