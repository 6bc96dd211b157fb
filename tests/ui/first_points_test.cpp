// A new game of the sample starts with skill points to spend, and says so:
// the first walk to the square, where the well and Maren are shown, lights
// the hint button on the hint that tells what the points are for and that
// K spends them, once the showing is over. Once the points stood unspent
// with nothing but their count on the chart to show for them, the hint
// coming only with Maren's gift. The hint tells whose each point is: a
// colour's points raise only that colour's skills, and it names the skills
// each point of a new game can raise. Once it named one skill of each
// colour: a newcomer spent her yellow point, wanted MARKSMAN with it, and
// took the brown point that stayed on the chart for a stale count.
#include "core/entities/entity.h"
#include "tests/ui/sample_game_fixture.h"
#include "ui/game/screens/status_overlay.h"
#include "world/level/level.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FirstPoints : public SampleGameIn {
protected:
    FirstPoints() : SampleGameIn("village") {
        // The status overlay, which the program keeps there while no screen
        // is open.
        engine->AddProcess("overlay", new CStatusOverlay);
    }
    void Tick() {
        TakeDownLoadingPicture(*engine);
        Ticks(1);
    }
};

} // namespace

TEST_F(FirstPoints, TheFirstWalkToTheSquareLightsTheHintOnThePointsANewGameStartsWith) {
    int points = 0;
    // The skills each point of a new game can raise: those learnt and not
    // at the top level, of a colour with points.
    std::vector<std::string> raised;
    for (const char* colour : {"brown", "red", "orange", "yellow", "green", "blue", "white"}) {
        const std::string c = colour;
        if (c != "brown" && std::stoi("0" + Global("chakra_" + c + "mult")) <= 0)
            continue;
        const int pool = std::stoi("0" + Global("skill_allocatable_" + c));
        points += pool;
        for (int n = 0; n < 4 && pool > 0; ++n) {
            const int level = std::stoi("0" + Global("skill_level_" + c + std::to_string(n)));
            if (level > 0 && level < 4)
                raised.push_back(Global("skill_" + c + std::to_string(n) + "_name"));
        }
    }
    ASSERT_GT(points, 0) << "a new game has no points to spend";

    // Into the trigger by the well that shows it, on the way north to the
    // square; the showing over, the hint button lights.
    CLevel& village = *Level();
    CEntity& player = *village.FindPlayer();
    player.SetPosition(800.0f, -850.0f, 0.0f);
    player.MoveTo(800.0f, -850.0f, 0.0f, 1.0f, 0.0f);
    bool shown = false;
    for (int tick = 0; tick < 30 && !shown; ++tick) {
        Tick();
        shown = village.FindEntity("cutscene") != nullptr;
    }
    ASSERT_TRUE(shown) << "the well was not shown";
    for (int tick = 0; tick < 900 && village.FindEntity("cutscene"); ++tick)
        Tick();
    ASSERT_EQ(village.FindEntity("cutscene"), nullptr) << "the showing did not end";
    const CEntity& button = *hud->FindEntity("hintbutton");
    float lit = 0.0f;
    for (int tick = 0; tick < 90; ++tick) {
        Tick();
        lit = std::max(lit, button.GetAlpha());
    }
    EXPECT_GT(lit, 0.9f) << "the hint button did not light";
    const std::string page = Global("hint_index");
    const std::string text = Global("hint_text" + page) + " " + Global("hint_text" + page + "_2");
    EXPECT_NE(Global("hint_entry" + page).find("Skill"), std::string::npos) << Global("hint_entry" + page);
    EXPECT_NE(text.find("K opens the skill chart"), std::string::npos) << text;
    EXPECT_NE(text.find("its own points"), std::string::npos) << text;
    for (const std::string& skill : raised)
        EXPECT_NE(text.find(skill), std::string::npos) << skill << " is not named in: " << text;
}
