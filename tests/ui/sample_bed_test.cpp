// The bed in front of the village's gate house, as a newcomer uses it: at
// dusk he points at it from a step off and clicks, and, as nothing seems
// to happen at once, clicks twice more on its pillow. He sleeps eight
// hours, once: the picture goes dark, the night passes, and he wakes to
// one line. Once every click slept eight hours more, and he woke the next
// afternoon to the last line alone.
#include "core/entities/entity.h"
#include "runtime/engine_input.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/ui/sample_game_fixture.h"
#include "world/level/level.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr int kPrimaryButton = 0;

class SampleBed : public SampleGameIn {
protected:
    SampleBed() : SampleGameIn("village") {}

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            TakeDownLoadingPicture(*engine);
            Ticks(1);
        }
    }
    bool TickUntil(int most, const std::function<bool()>& done) {
        for (int i = 0; i < most && !done(); ++i)
            Tick();
        return done();
    }
    // The game's pointer moved onto the level's point, as the mouse moves it.
    void PointAt(float x, float y) {
        float sx = 0.0f, sy = 0.0f;
        WorldToScreen(*Level(), CEngineInput::kMouseWidth, CEngineInput::kMouseHeight, x, y, 0.0f, sx, sy);
        const double factor = engine->GetSettings().GetSensitivity() / 8.0 + 0.375;
        const CEngineInput& input = engine->GetInput();
        device.PushMouse(
            {platform::MouseEvent::Kind::MoveX,
             static_cast<int>(std::lround((sx - static_cast<float>(input.GetMouseX())) / factor))});
        device.PushMouse(
            {platform::MouseEvent::Kind::MoveY,
             static_cast<int>(std::lround((sy - static_cast<float>(input.GetMouseY())) / factor))});
    }
    std::string UnderThePointer() { return Level()->GetVariable("cursorentity")->GetString(); }
    void Click() {
        device.PushMouse({platform::MouseEvent::Kind::Button, kPrimaryButton, true});
        Tick();
        device.PushMouse({platform::MouseEvent::Kind::Button, kPrimaryButton, false});
        Tick();
    }
    // The clock in whole minutes from the start of day 0.
    int Minutes() {
        return (std::stoi("0" + Global("time_day")) * 24 + std::stoi("0" + Global("time_hour"))) * 60 +
               std::stoi("0" + Global("time_minute"));
    }
};

} // namespace

TEST_F(SampleBed, ClicksWhileHeSleepsStartNoSecondSleep) {
    CLevel& village = *Level();
    const CEntity& bed = *village.FindEntity("obj_bed");
    CEntity& player = *village.FindPlayer();
    // A step south of the bed, at dusk.
    player.SetPosition(bed.GetPositionX(), bed.GetPositionY() - 80.0f, 0.0f);
    player.MoveTo(bed.GetPositionX(), bed.GetPositionY() - 80.0f, 0.0f, 1.0f, 0.0f);
    SetGlobal("time_hour", "20");
    SetGlobal("time_minute", "0");
    Tick(10);

    const auto clickTheBed = [&](float along) {
        PointAt(bed.GetPositionX() + along, bed.GetPositionY() + 10.0f);
        ASSERT_TRUE(TickUntil(30, [&] { return UnderThePointer() == "obj_bed"; }))
            << "the pointer is over " << UnderThePointer();
        Click();
    };
    const int lying = Minutes();
    clickTheBed(0.0f);
    // Twice more on the pillow, at the bed's head end, where it was.
    for (int again = 0; again < 2; ++again) {
        Tick(8);
        PointAt(bed.GetPositionX() - 30.0f, bed.GetPositionY() + 10.0f);
        Tick(2);
        Click();
    }
    const auto awake = [&] { return !village.FindEntity("cutscene") && Global("smpl_message_text") != ""; };
    ASSERT_TRUE(TickUntil(600, awake)) << "he did not wake";
    const int slept = Minutes() - lying;
    EXPECT_GE(slept, 8 * 60);
    EXPECT_LT(slept, 9 * 60) << "he slept " << slept / 60 << " hours";
    EXPECT_EQ(Global("time_hour"), "4");
    EXPECT_EQ(Global("smpl_message_text"),
              "You sleep eight hours and wake in the dark of night, rested, your wounds closed.");

    // Awake, the bed sleeps him again at a click, as often as he likes.
    Tick(90);
    SetGlobal("smpl_message_text", "");
    clickTheBed(0.0f);
    ASSERT_TRUE(TickUntil(600, awake)) << "he did not sleep again";
    EXPECT_EQ(Global("time_hour"), "12");
    EXPECT_EQ(Global("smpl_message_text"),
              "You sleep eight hours and wake in the afternoon, rested, your wounds closed.");
}
