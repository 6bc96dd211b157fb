// A new game of the sample starts with skill points to spend, and says so:
// the hint button lights at once on the hint that tells what they are for
// and that K spends them. Once the points stood unspent with nothing but
// their count on the chart to show for them, the hint coming only with
// Maren's gift.
#include "core/entities/entity.h"
#include "tests/ui/sample_game_fixture.h"
#include "ui/game/screens/status_overlay.h"

#include <algorithm>
#include <string>

namespace {

class FirstPoints : public SampleGameIn {
protected:
    FirstPoints() : SampleGameIn("village") {
        // The status overlay, which the program keeps there while no screen
        // is open.
        engine->AddProcess("overlay", new CStatusOverlay);
    }
};

} // namespace

TEST_F(FirstPoints, ANewGameWithPointsToSpendLightsTheHintOnThem) {
    int points = 0;
    for (const char* colour : {"brown", "red", "orange", "yellow", "green", "blue", "white"})
        if (std::stoi("0" + Global(std::string("chakra_") + colour + "mult")) > 0 ||
            colour == std::string("brown"))
            points += std::stoi("0" + Global(std::string("skill_allocatable_") + colour));
    ASSERT_GT(points, 0) << "a new game has no points to spend";

    const CEntity& button = *hud->FindEntity("hintbutton");
    float shown = 0.0f;
    for (int tick = 0; tick < 90; ++tick) {
        TakeDownLoadingPicture(*engine);
        Ticks(1);
        shown = std::max(shown, button.GetAlpha());
    }
    EXPECT_GT(shown, 0.9f) << "the hint button did not light";
    const std::string page = Global("hint_index");
    const std::string text = Global("hint_text" + page) + " " + Global("hint_text" + page + "_2");
    EXPECT_NE(Global("hint_entry" + page).find("Skill"), std::string::npos) << Global("hint_entry" + page);
    EXPECT_NE(text.find("K opens the skill chart"), std::string::npos) << text;
}
