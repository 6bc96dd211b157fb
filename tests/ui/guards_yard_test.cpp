// The village's guards and their yard, in a new game played with the keys:
// walked at from every side, the guard calls out, on the screen at the
// zooms of 640 x 480 and 800 x 600, two seconds of walking or more before
// any of the three turns on the player; a player who turns back at the call
// is not hurt, and one who leaves after a blow is let go at the yard's
// edge, not hunted through the village, and the three go back to their
// posts. Once the call came as the guard already walked at him, over the
// guard's head off the screen, and the guard followed him across the
// square; once a player came up from the south, under the yard, where no
// band lay, was called a quarter of a second before they turned on him,
// and left the same way with the guard and the healer behind him. A guard
// struck by an arrow from the band round the yard answers, and none of the
// three follows him out of the band; once he is gone they forget the blow,
// and coming back he is called again. The leash holds with the fighters'
// choice of blows as the program starts and as an earlier fight leaves it.
#include "characters/fighting/attack_choice.h"
#include "core/maths/random.h"
#include "core/script/script_work.h"
#include "player/player_attack.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/support/level_triggers.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/screens/status_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kCall = "A guard calls out: Halt! This yard is guarded. Turn back!";
constexpr const char* kGuards[] = {"npc_guard", "npc_archer", "npc_healer"};
// Two seconds of the game's ticks.
constexpr int kTwoSeconds = 60;
// The zooms a new game starts with at 640 x 480 and 800 x 600.
constexpr float kZooms[] = {320.0f, 400.0f};
// How far apart two of a level's touching rectangles may lie.
constexpr float kSeam = 1.0f;
// Where he stands in the band north of the yard, on the way in from the
// north; how far north of the yard a step out of it takes him; and where
// he is out of the band and of the ring round it, north of them.
constexpr float kInTheBand = -1520.0f, kStepOut = 30.0f, kOutOfTheBand = -1240.0f;

// A way into the yard: where the walk begins, out of reach of the call,
// and the keys held until he stands in the yard; a second leg's keys take
// over once he has come down to `turnY` or across to `turnX` (0: one leg).
struct SWay {
    const char* name;
    float x, y;
    std::vector<int> keys;
    float turnY;
    std::vector<int> secondKeys = {};
    float turnX = 0.0f;
};

// Clear of the houses, the trees, the traps and the gate on their way; the
// east ones inside the village's east wall.
const SWay kWays[] = {
    {"west", 450.0f, -1800.0f, {kActionMoveRight}, 0.0f},
    {"south-west, under the yard", 450.0f, -2000.0f, {kActionMoveRight}, 0.0f, {kActionMoveForward}, 1200.0f},
    {"north-west", 600.0f, -1330.0f, {kActionMoveBack, kActionMoveRight}, 0.0f},
    {"north", 1100.0f, -1270.0f, {kActionMoveBack}, 0.0f},
    {"north-east", 1840.0f, -1270.0f, {kActionMoveBack}, -1420.0f, {kActionMoveBack, kActionMoveLeft}},
    {"east", 1840.0f, -1270.0f, {kActionMoveBack}, -1800.0f, {kActionMoveLeft}},
};

class GuardsYard : public SampleGameIn {
protected:
    GuardsYard() : SampleGameIn("village") {
        // The status overlay, which the program keeps there while no screen
        // is open: it shows the screen's messages.
        engine->AddProcess("overlay", new CStatusOverlay);
        // Nobody else about who might stand in his way.
        for (const char* key : {"npc_walker", "npc_villager", "npc_merchant", "npc_maren"})
            Level()->RemoveEntity(key);
        // The same blows and rolls on every run: the engine seeds its
        // random numbers from the clock.
        SeedRandom(kSeed);
        // The fighters' choice of blows as at the program's start, whatever
        // fights ran before in this process.
        ResetAttackWeightFactors();
    }
    static constexpr unsigned kSeed = 1;

    CEntity& Player() { return *Level()->FindPlayer(); }
    CEntity& Entity(const std::string& key) { return *Level()->FindEntity(key); }
    int Health() { return std::stoi("0" + Global("health_total")); }

    void Hold(int action, bool down) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    }
    void HoldAll(const std::vector<int>& keys, bool down) {
        for (const int key : keys)
            Hold(key, down);
    }

    // Whether his walls touch the yard, as its triggers test them.
    bool PlayerInYard() {
        CEntity& player = Player();
        for (int w = 0; w < player.GetWallsInUse(); ++w) {
            float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
            player.GetWall(w, x1, y1, x2, y2);
            for (const SLevelTrigger& rect : yard_)
                if (std::min(x1, x2) <= rect.x2 && std::max(x1, x2) >= rect.x1 &&
                    std::min(y1, y2) <= rect.y2 && std::max(y1, y2) >= rect.y1)
                    return true;
        }
        return false;
    }

    // Whether one of the three has turned on him.
    bool Turned() {
        for (const char* key : kGuards)
            if (Entity(key).GetVariable("target_entity")->GetString() == std::string("player"))
                return true;
        return false;
    }
    bool Called() {
        return Global("smpl_message_text") == kCall && std::stoi("0" + Global("smpl_message_delay")) > 0;
    }
    // The least alpha of the glyphs printed this tick for the text (its
    // blanks print none); -1 when it was not printed whole.
    float PrintedAlpha(const std::string& text) {
        const CTextProcess& small = *engine->GetSmallText();
        std::string shown;
        for (const char c : text)
            if (c != ' ')
                shown += c;
        for (int start = 0; start + static_cast<int>(shown.size()) <= small.GetPrintedCount(); ++start) {
            float least = 1.0f;
            std::size_t matched = 0;
            for (int at = start; at < small.GetPrintedCount() && matched < shown.size(); ++at, ++matched) {
                if (PrintedCharacter(small, at) != shown[matched])
                    break;
                least = std::min(least, small.GetGlyphEntity(at)->GetAlpha());
            }
            if (matched == shown.size())
                return least;
        }
        return -1.0f;
    }
    // A cast holds the world still: nobody moves and no trigger runs.
    bool WorldFrozen() { return Level()->GetVariable("wait")->GetInt() > 0; }
    // How far the farthest of the three stands from his post.
    float FarthestFromPost() {
        float farthest = 0.0f;
        for (const char* key : kGuards) {
            CEntity& guard = Entity(key);
            CEntity& post = Entity(guard.GetVariable("follow_entity")->GetString());
            farthest = std::max(farthest, std::hypot(guard.GetPositionX() - post.GetPositionX(),
                                                     guard.GetPositionY() - post.GetPositionY()));
        }
        return farthest;
    }

    // He stands in the band north of the yard, where the guard calls out,
    // and an arrow of his strikes the guard: the ticks until the guard
    // turns on him.
    void StrikeTheGuardFromTheBand(int& answeredIn) {
        SetGlobal("camera_zoom", std::to_string(static_cast<int>(kZooms[0])));
        Player().SetPosition(kWays[3].x, kInTheBand, 0.0f);
        Ticks(30);
        ASSERT_TRUE(Called());
        CEntity& guard = Entity("npc_guard");
        const auto targetsHim = [&] {
            return guard.GetVariable("target_entity")->GetString() == std::string("player");
        };
        ASSERT_FALSE(targetsHim());
        ASSERT_TRUE(Level()->GetVariable("player_neutral")->IsTrue());
        // The bow in hand, its arrow on the guard. The game's rolls from here
        // on are those of a fixed seed, one whose roll lets the arrow strike
        // (a miss only bounces him).
        SetGlobal("weapon_active", "2");
        const int unhurt = guard.GetVariable("health_total")->GetInt();
        SeedRandom(2);
        ResolvePlayerHit(*Level(), guard, "bow");
        ASSERT_LT(guard.GetVariable("health_total")->GetInt(), unhurt) << "the arrow missed";
        for (answeredIn = 0; answeredIn < 120; ++answeredIn) {
            Ticks(1);
            if (targetsHim())
                return;
        }
        FAIL() << "the guard did not answer";
    }
    // He walks off north with the key held until he is out of the band and
    // of the ring round it, none of the three following him out of the
    // band: the ticks walked.
    int WalkOffNorth() {
        HoldAll({kActionMoveForward}, true);
        int walked = 0;
        for (; walked < 300 && Player().GetPositionY() < kOutOfTheBand; ++walked) {
            Ticks(1);
            EXPECT_TRUE(GuardsWithinTheBand()) << "a guard followed him out of the band";
        }
        HoldAll({kActionMoveForward}, false);
        Ticks(1);
        EXPECT_GE(Player().GetPositionY(), kOutOfTheBand) << "he did not get out";
        return walked;
    }
    // Into the level's way out (at its "spot_gate") and through it to the
    // level named, as a walk into it takes him.
    void GoThroughTheGate(const char* level) {
        const CEntity* const gate = Level()->FindEntity("spot_gate");
        ASSERT_NE(gate, nullptr);
        Player().SetPosition(gate->GetPositionX(), gate->GetPositionY(), 0.0f);
        Player().Update(false);
        Level()->CheckTriggers(Player());
        ASSERT_EQ(Global("nextlevel"), level);
        game->ChangeLevel();
        ASSERT_EQ(Global("currentlevel"), level);
        // The loading screen ends as the level's first frame shows.
        engine->EndLoadingScreen();
        TakeDownLoadingPicture(*engine);
    }

    // Puts him at the way's start, at the zoom, and lets the view settle.
    void StartAt(const SWay& way, float zoom) {
        SetGlobal("camera_zoom", std::to_string(static_cast<int>(zoom)));
        Player().SetPosition(way.x, way.y, 0.0f);
        Ticks(30);
        ASSERT_FALSE(Called()) << way.name << ": the call came where the walk begins";
    }

    // Walks the way until he stands in the yard (or the ticks run out);
    // `onTick` is asked after every tick and stops the walk when it says
    // so. The ticks walked.
    template <class OnTick> int Walk(const SWay& way, OnTick onTick, int most = 600) {
        HoldAll(way.keys, true);
        bool second = false;
        int tick = 0;
        for (; tick < most && !PlayerInYard(); ++tick) {
            const bool turn = (way.turnY != 0.0f && Player().GetPositionY() <= way.turnY) ||
                              (way.turnX != 0.0f && Player().GetPositionX() >= way.turnX);
            if (!second && turn) {
                // A key both legs hold stays down.
                for (const int key : way.keys)
                    if (std::find(way.secondKeys.begin(), way.secondKeys.end(), key) == way.secondKeys.end())
                        Hold(key, false);
                for (const int key : way.secondKeys)
                    if (std::find(way.keys.begin(), way.keys.end(), key) == way.keys.end())
                        Hold(key, true);
                second = true;
            }
            Ticks(1);
            if (!onTick())
                break;
        }
        HoldAll(second ? way.secondKeys : way.keys, false);
        Ticks(1);
        return tick;
    }

    // Whether each of the three stands in the yard or in the band round it:
    // nothing draws them further.
    bool GuardsWithinTheBand() {
        for (const char* key : kGuards) {
            CEntity& guard = Entity(key);
            const auto in = [&](const std::vector<SLevelTrigger>& rects) {
                // The level's rectangles meet with seams a unit wide.
                return std::any_of(rects.begin(), rects.end(), [&](const SLevelTrigger& rect) {
                    return rect.Contains(guard.GetPositionX(), guard.GetPositionY(), kSeam);
                });
            };
            if (!in(yard_) && !in(band_)) {
                std::printf("%s at %.0f, %.0f\n", key, guard.GetPositionX(), guard.GetPositionY());
                return false;
            }
        }
        return true;
    }

    // The union of the rectangles of the triggers that run the yard's script,
    // and of those of the band round it.
    std::vector<SLevelTrigger> yard_ = LevelTriggers(*Level(), "guard_yard");
    std::vector<SLevelTrigger> band_ = LevelTriggers(*Level(), "guard_call");
    // The rectangle round the whole yard.
    SLevelTrigger yardBounds_ = [this] {
        SLevelTrigger bounds = yard_.empty() ? SLevelTrigger{} : yard_.front();
        for (const SLevelTrigger& rect : yard_) {
            bounds.x1 = std::min(bounds.x1, rect.x1);
            bounds.x2 = std::max(bounds.x2, rect.x2);
            bounds.y1 = std::min(bounds.y1, rect.y1);
            bounds.y2 = std::max(bounds.y2, rect.y2);
        }
        return bounds;
    }();
};

// The fighters' choice of blows is shared by every character and kept for
// the whole run of the program: the first melee choice of any fight
// doubles the weight of the shortest blow for every later one. The yard
// keeps its leash either way.
enum class Blows { AsAtTheStart, AfterAnEarlierFight };

class GuardsYardLeash : public GuardsYard, public ::testing::WithParamInterface<Blows> {
protected:
    GuardsYardLeash() {
        if (GetParam() == Blows::AfterAnEarlierFight)
            // A fighter's choice with nothing armed: only the weights change.
            ChooseNpcAttack(*Level(), Entity("npc_guard"), Player(), nullptr, FightStyle::Melee, false,
                            false);
    }
    void SetUp() override {
        GuardsYard::SetUp();
        bool changed = false;
        for (int slot = 0; slot < 3; ++slot)
            changed = changed || GetAttackWeightFactor(slot) != 1.0f;
        ASSERT_EQ(changed, GetParam() == Blows::AfterAnEarlierFight);
    }
};

INSTANTIATE_TEST_SUITE_P(Blows, GuardsYardLeash,
                         ::testing::Values(Blows::AsAtTheStart, Blows::AfterAnEarlierFight),
                         [](const ::testing::TestParamInfo<Blows>& info) {
                             return info.param == Blows::AsAtTheStart ? std::string("AsAtTheStart")
                                                                      : std::string("AfterAnEarlierFight");
                         });

// From each way, at each zoom: the call shows on the screen whole and at
// once, and comes at least two seconds of walking before any of the three
// turns on him; walked on into the yard, they turn on him.
TEST_F(GuardsYard, TheCallShowsOnTheScreenTwoSecondsOfWalkingBeforeAnyOfThemTurnsOnHim) {
    ASSERT_FALSE(yard_.empty()) << "no yard";
    CScriptWork::ForgetMost();
    for (const float zoom : kZooms)
        for (const SWay& way : kWays) {
            SCOPED_TRACE(std::string("from the ") + way.name + " at zoom " + std::to_string(zoom));
            StartAt(way, zoom);
            int tick = 0, calledAt = -1, turnedAt = -1;
            const auto watch = [&] {
                ++tick;
                if (calledAt < 0 && Called()) {
                    calledAt = tick;
                    const std::optional<CScreenBox> shown = FindPrinted(*engine->GetSmallText(), kCall);
                    EXPECT_TRUE(shown) << "the call is not printed whole";
                    if (shown)
                        std::printf("from the %s at zoom %.0f: the call shows at (%.0f, %.0f)-(%.0f, %.0f)\n",
                                    way.name, zoom, shown->left, -shown->top, shown->right, -shown->bottom);
                    EXPECT_GE(PrintedAlpha(kCall), 0.99f) << "the call does not show at once";
                }
                if (turnedAt < 0 && Turned())
                    turnedAt = tick;
                return true;
            };
            Walk(way, watch);
            ASSERT_TRUE(PlayerInYard())
                << "he stands at " << Player().GetPositionX() << ", " << Player().GetPositionY();
            // In the yard they turn on him.
            for (int wait = 0; wait < 120 && turnedAt < 0; ++wait) {
                Ticks(1);
                watch();
            }
            ASSERT_GE(calledAt, 0) << "no call";
            ASSERT_GE(turnedAt, 0) << "nobody turned on him";
            std::printf(
                "from the %s at zoom %.0f: the call %d ticks before the first of them turned on him\n",
                way.name, zoom, turnedAt - calledAt);
            EXPECT_GE(turnedAt - calledAt, kTwoSeconds);
            // Back on the road, let go as the band round the yard would on his
            // way out, and the three back at their posts, for the next walk.
            Player().SetPosition(1000.0f, -1250.0f, 0.0f);
            Level()->GetVariable("player_neutral")->SetBool(true);
            for (const char* key : kGuards)
                Entity(key).GetVariable("target_entity")->Clear();
            Ticks(300);
        }
    // What the yard's scripts cost, for the budgets' table.
    std::printf("the most script work in one tick %lld steps, in one run %lld\n",
                static_cast<long long>(CScriptWork::GetMostInTick()),
                static_cast<long long>(CScriptWork::GetMostInRun()));
}

// He turns back at the call and walks away: nobody comes for him, he is
// not hurt, and the three never leave their posts.
TEST_F(GuardsYard, APlayerWhoTurnsBackAtTheCallIsNotHurtAndTheGuardsStayAtTheirPosts) {
    const int health = Health();
    const SWay& north = kWays[3];
    StartAt(north, kZooms[0]);
    Walk(north, [&] { return !Called(); });
    ASSERT_TRUE(Called());
    float farthest = 0.0f;
    HoldAll({kActionMoveForward}, true);
    for (int tick = 0; tick < 90; ++tick) {
        Ticks(1);
        EXPECT_FALSE(Turned());
        farthest = std::max(farthest, FarthestFromPost());
    }
    HoldAll({kActionMoveForward}, false);
    for (int tick = 0; tick < 300; ++tick) {
        Ticks(1);
        EXPECT_FALSE(Turned());
        farthest = std::max(farthest, FarthestFromPost());
    }
    EXPECT_EQ(Health(), health);
    EXPECT_LT(farthest, 30.0f);
}

// He stands in the yard by its north edge until a blow lands (a blow that
// knocks him out of it puts him back), steps out north into the band and
// walks off: none of the three comes for him once he is out of the yard,
// no blow or arrow lands once he is on his way, and all three are back at
// their posts in half a minute.
TEST_P(GuardsYardLeash, APlayerWhoLeavesAfterABlowIsLetGoAndTheGuardsGoBackToTheirPosts) {
    SetGlobal("camera_zoom", std::to_string(static_cast<int>(kZooms[0])));
    const float x = kWays[3].x, inYard = yardBounds_.y2 - 10.0f;
    Player().SetPosition(x, inYard, 0.0f);
    const int whole = Health();
    for (int waited = 0; waited < 900 && Health() == whole; ++waited) {
        if (!PlayerInYard())
            Player().SetPosition(x, inYard, 0.0f);
        Ticks(1);
    }
    ASSERT_LT(Health(), whole) << "no blow landed in the yard";

    // A step out north, clear of the three, and off north out of the band.
    Player().SetPosition(x, yardBounds_.y2 + kStepOut, 0.0f);
    HoldAll({kActionMoveForward}, true);
    int outFor = 0, afterOut = -1, lowest = whole;
    for (int tick = 0; tick < 600 && Player().GetPositionY() < kOutOfTheBand; ++tick) {
        ASSERT_GT(Health(), 0) << "he died";
        Ticks(1);
        EXPECT_TRUE(GuardsWithinTheBand()) << "a guard followed him out of the band";
        // Out of the yard this many ticks on end in which the world moved
        // (it stands still while a skill is cast: the triggers round the
        // yard do not run then).
        if (PlayerInYard())
            outFor = 0;
        else if (!WorldFrozen())
            ++outFor;
        if (outFor > 1) {
            EXPECT_FALSE(Turned()) << "hunted at " << Player().GetPositionX() << ", "
                                   << Player().GetPositionY();
        }
        // A blow or an arrow on its way as he steps out may still land.
        if (outFor == 30)
            afterOut = Health();
        if (afterOut >= 0)
            lowest = std::min(lowest, Health());
    }
    HoldAll({kActionMoveForward}, false);
    ASSERT_GE(Player().GetPositionY(), kOutOfTheBand) << "he did not get out";
    ASSERT_GE(afterOut, 0);
    EXPECT_GE(lowest, afterOut) << "struck on his way out";
    float farthest = 0.0f;
    for (int tick = 0; tick < 900; ++tick) {
        Ticks(1);
        EXPECT_FALSE(Turned());
        EXPECT_TRUE(GuardsWithinTheBand()) << "a guard followed him out of the band";
        lowest = std::min(lowest, Health());
        if (tick >= 600)
            farthest = std::max(farthest, FarthestFromPost());
    }
    EXPECT_GE(lowest, afterOut) << "struck after he left";
    EXPECT_LT(farthest, 30.0f) << "not back at their posts";
}

// From the band north of the yard, where the guard calls out, an arrow of
// his strikes the guard: the three answer as struck characters do and come
// for him (the band's script sees the guard's sight doubled by the blow;
// the game itself lifts no level's hold on its characters); he walks off
// north, and at the band's edge they let him go: none of them follows him
// out of the band, and they go back to their posts.
TEST_P(GuardsYardLeash, AGuardStruckFromTheBandAnswersAndNoneFollowsHimOutOfIt) {
    int answeredIn = -1;
    ASSERT_NO_FATAL_FAILURE(StrikeTheGuardFromTheBand(answeredIn));
    Ticks(60);
    CEntity& guard = Entity("npc_guard");
    const float came = std::hypot(guard.GetPositionX() - Entity("post_guard").GetPositionX(),
                                  guard.GetPositionY() - Entity("post_guard").GetPositionY());
    EXPECT_GT(came, 30.0f) << "the guard did not come for him";

    const int walked = WalkOffNorth();
    int letGo = 0;
    for (; letGo < 300 && Turned(); ++letGo) {
        Ticks(1);
        EXPECT_TRUE(GuardsWithinTheBand()) << "a guard followed him out of the band";
    }
    EXPECT_FALSE(Turned()) << "he is hunted at " << Player().GetPositionX() << ", "
                           << Player().GetPositionY();
    std::printf(
        "the guard answered in %d ticks; out of the band after %d ticks of walking off, at %.0f, %.0f, "
        "let go %d ticks later\n",
        answeredIn, walked, Player().GetPositionX(), Player().GetPositionY(), letGo);
    for (int tick = 0; tick < 900; ++tick) {
        Ticks(1);
        EXPECT_FALSE(Turned());
        EXPECT_TRUE(GuardsWithinTheBand()) << "a guard followed him out of the band";
    }
    EXPECT_LT(FarthestFromPost(), 30.0f) << "not back at their posts";
}

// After a blow struck from the band, once he is gone and the three have
// stood down, they have forgotten it: walked off north out of the band
// (across the ring round it) or away to the meadow and back (the village's
// start puts the guard's sight back), coming back from the north into the
// band he hears the guard call out two seconds of walking or more before
// any of them turns on him, as the first time. Once the guard's doubled
// sight stayed until he set foot in the yard itself, and all three turned
// on him as soon as he came back into the band, with no call.
enum class Away { OffNorth, ToTheMeadowAndBack };

class GuardsYardAfterABlow : public GuardsYard, public ::testing::WithParamInterface<Away> {};

INSTANTIATE_TEST_SUITE_P(Away, GuardsYardAfterABlow,
                         ::testing::Values(Away::OffNorth, Away::ToTheMeadowAndBack),
                         [](const ::testing::TestParamInfo<Away>& info) {
                             return info.param == Away::OffNorth ? std::string("OffNorth")
                                                                 : std::string("ToTheMeadowAndBack");
                         });

TEST_P(GuardsYardAfterABlow, TheCallComesAgainWhenHeComesBackIntoTheBand) {
    const auto sight = [&] {
        return std::string(Entity("npc_guard").GetVariable("sight_distance")->GetString());
    };
    const std::string own = sight();
    int answeredIn = -1;
    ASSERT_NO_FATAL_FAILURE(StrikeTheGuardFromTheBand(answeredIn));
    ASSERT_NE(sight(), own) << "the blow left the guard's sight as it was";
    if (GetParam() == Away::OffNorth) {
        WalkOffNorth();
    } else {
        for (const char* level : {"meadow", "village"})
            ASSERT_NO_FATAL_FAILURE(GoThroughTheGate(level));
        // The village's start has put it back (before his first steps there).
        EXPECT_EQ(sight(), own) << "the guard's sight as he comes back";
    }
    // Long enough for the three to stand down and the guard's call to end.
    Ticks(600);
    ASSERT_FALSE(Turned());

    // Back from the north, the way he came the first time, from beyond the
    // ring round the band.
    const SWay& north = kWays[3];
    Player().SetPosition(north.x, kOutOfTheBand, 0.0f);
    Ticks(1);
    int tick = 0, calledAt = -1, turnedAt = -1;
    const auto watch = [&] {
        ++tick;
        if (calledAt < 0 && Called())
            calledAt = tick;
        if (turnedAt < 0 && Turned())
            turnedAt = tick;
        return true;
    };
    Walk(north, watch);
    ASSERT_TRUE(PlayerInYard()) << "he stands at " << Player().GetPositionX() << ", "
                                << Player().GetPositionY();
    for (int wait = 0; wait < 120 && turnedAt < 0; ++wait) {
        Ticks(1);
        watch();
    }
    ASSERT_GE(turnedAt, 0) << "nobody turned on him";
    ASSERT_GE(calledAt, 0) << "no call; the first of them turned on him after " << turnedAt
                           << " ticks of walking";
    std::printf("coming back after a blow (%s): the call %d ticks before the first of them turned on him\n",
                GetParam() == Away::OffNorth ? "off north" : "to the meadow and back", turnedAt - calledAt);
    EXPECT_GE(turnedAt - calledAt, kTwoSeconds);
}

} // namespace
