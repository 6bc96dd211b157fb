// The level's tick: what an open overlay freezes, the walks over entities
// that scripts change under them, the cursor's pick, the music of the
// moment, the collision work it allows.
#include "tests/world/level_fixture.h"

#include "core/collision/collision_work.h"
#include "core/variables/list.h"
#include "runtime/screens/cursor_process.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

class LevelTickTest : public LevelTest {
protected:
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }
};

// The characters' tick as a test sees it: each visit recorded, with what
// the character's "action" variable asks for done to the level.
std::vector<std::string> g_visits;

void RecordingUpdateNpc(CLevel& level, std::string_view, CEntity& npc, bool cursorEntity) {
    const std::string key = npc.GetVariable("name")->GetString();
    g_visits.push_back(key + (cursorEntity ? "*" : ""));
    const std::string action = npc.GetVariable("action")->GetString();
    if (action == "remove self")
        level.RemoveEntity(key);
    else if (action == "remove next")
        level.RemoveEntity(npc.GetVariable("next")->GetString());
    else if (action == "add")
        for (const char* added : {"npc_c2", "npc_e"})
            level.AddEntity(added, new CEntity(&level));
}

class RecordedNpcs {
public:
    RecordedNpcs() {
        CLevelServices services = LevelServices();
        services.UpdateNpc = RecordingUpdateNpc;
        previous_ = SetLevelServices(services);
        g_visits.clear();
    }
    ~RecordedNpcs() { SetLevelServices(previous_); }

private:
    CLevelServices previous_;
};

// Characters whose turns, while greedy, each take more than a third of the
// tick's collision work, as costly searches would, and a player whose turn
// does nothing; each character's turn notes whether its work was allowed.
std::vector<std::string> g_turns;
bool g_greedy = false;

void GreedyNpc(CLevel&, std::string_view, CEntity& npc, bool) {
    const bool allowed = !g_greedy || CCollisionWork::Take(CCollisionAllowance::kTickSteps / 3 + 1);
    g_turns.push_back(std::string(npc.GetVariable("name")->GetString()) + (allowed ? "" : " refused"));
}

class GreedyNpcs {
public:
    GreedyNpcs() {
        CLevelServices services = LevelServices();
        services.UpdateNpc = GreedyNpc;
        services.UpdatePlayer = [](CLevel&, CEntity&, bool) {};
        previous_ = SetLevelServices(services);
        g_turns.clear();
        g_greedy = false;
    }
    ~GreedyNpcs() { SetLevelServices(previous_); }

private:
    CLevelServices previous_;
};

} // namespace

TEST_F(LevelTickTest, CharactersPastTheTicksCollisionWorkStandWhileThePlayerWalks) {
    GreedyNpcs npcs;
    CCollisionWork::ForgetReports();
    CLevel* const level = EnterLevel();
    level->RemoveEntity("npc_guard1");
    // Each walks past a crate, near enough that the test of his move asks
    // about its walls, far enough that they never meet his.
    std::vector<CEntity*> walkers;
    for (const char* key : {"npc_a", "npc_b", "npc_c", "npc_d"}) {
        const float y = -400.0f - 200.0f * static_cast<float>(walkers.size());
        for (const auto& [name, renderer, x, up] :
             {std::tuple{std::string(key), "data/npcs/body.rs", 1500.0f, 0.0f},
              std::tuple{std::string("struc_") + key, "data/models/test_crate.rs", 1540.0f, 40.0f}}) {
            auto* const entity = new CEntity(level);
            entity->SetRenderer(renderer);
            entity->SetPosition(x, y + up, 0.0f);
            ASSERT_TRUE(level->AddEntity(name, entity));
        }
        walkers.push_back(level->FindEntity(key));
    }
    CEntity* const player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    player->SetRenderer("data/npcs/body.rs");
    level->RefreshCollisionEntry(CLevel::kPlayerKey);
    auto* const crate = new CEntity(level);
    crate->SetRenderer("data/models/test_crate.rs");
    crate->SetPosition(player->GetPositionX() + 40.0f, player->GetPositionY() + 40.0f, 0.0f);
    ASSERT_TRUE(level->AddEntity("struc_by_player", crate));
    auto walkEast = [&] {
        for (CEntity* const entity : walkers)
            entity->MoveTo(entity->GetPositionX() + 100.0f, entity->GetPositionY(), 0.0f, 10.0f, 0.0f);
        player->MoveTo(player->GetPositionX() + 100.0f, player->GetPositionY(), 0.0f, 10.0f, 0.0f);
    };
    // Their walks are free of walls.
    const float playerX = player->GetPositionX();
    walkEast();
    Tick();
    ASSERT_EQ(player->GetPositionX(), playerX + 10.0f);
    ASSERT_EQ(walkers[3]->GetPositionX(), 1510.0f);

    // Three characters spend the tick's work: the last is refused, and no
    // character's move is tested to its end, so none moves; the player's
    // turn and move have work of their own.
    g_turns.clear();
    g_greedy = true;
    walkEast();
    Tick();
    EXPECT_EQ(g_turns, (std::vector<std::string>{"npc_a", "npc_b", "npc_c", "npc_d refused"}));
    EXPECT_EQ(player->GetPositionX(), playerX + 20.0f);
    for (CEntity* const entity : walkers)
        EXPECT_EQ(entity->GetPositionX(), 1510.0f);
    // The next tick has its work again; the log said it once.
    g_turns.clear();
    g_greedy = false;
    Tick();
    EXPECT_EQ(walkers[0]->GetPositionX(), 1520.0f);
    EXPECT_EQ(g_turns.front(), "npc_a");
    const std::string line = "Collision work: the level's tick stopped at its limit of 4194304 wall steps";
    EXPECT_NE(host->log.find(line), std::string::npos) << host->log;
    EXPECT_EQ(host->log.find(line), host->log.rfind(line));
}

TEST_F(LevelTickTest, AnOpenOverlayFreezesTheWorldButNotThePlayingTime) {
    CLevel* const level = EnterLevel();
    CEntity* const guard = level->FindEntity("npc_guard1");
    guard->MoveTo(1800.0f, -1200.0f, 0.0f, 10.0f, 0.0f);
    level->GetVariable("cursorentity")->SetString("npc_guard1");
    engine->FindProcess("ui")->GetVariable("overlay")->SetBool(true);
    level->SetStartTime(level->GetStartTime() - 2.0);
    const std::string tic = Global("time_tic");

    Tick();
    EXPECT_EQ(Global("time_tic"), tic);
    EXPECT_EQ(guard->GetPositionX(), 1200.0f);
    EXPECT_EQ(Var(*level, "cursorentity"), "");
    EXPECT_GE(Globals().GetVariable("Total_Playing_Time")->GetFloat(), 2.0f);
    EXPECT_TRUE(engine->FindProcess("cursor")->FindEntity("cursor")->IsVisible());

    // An item carried in the inventory screen is the cursor.
    engine->FindProcess("overlay")->GetVariable("name")->SetString("inventory");
    SetGlobals({{"cursor_count", "1"}});
    Tick();
    EXPECT_FALSE(engine->FindProcess("cursor")->FindEntity("cursor")->IsVisible());

    engine->FindProcess("ui")->GetVariable("overlay")->SetBool(false);
    Tick();
    EXPECT_EQ(Global("time_tic"), std::to_string(std::stoi(tic) + 1));
    EXPECT_EQ(guard->GetPositionX(), 1210.0f);
}

TEST_F(LevelTickTest, AnEntityAskedToAppearIsShownAndHandledInTheSameTick) {
    RecordedNpcs npcs;
    CLevel* const level = EnterLevel();
    CEntity* const hidden = AddEntity(*level, "npc_hidden", {{"is_enabled", "1"}, {"is_disabled", "1"}});
    hidden->SetVisible(false);
    CEntity* const gone = AddEntity(*level, "npc_gone", {{"is_disabled", "1"}, {"light_showbyday", "1"}});
    gone->SetVisible(false);

    Tick();
    EXPECT_TRUE(hidden->IsVisible());
    for (const char* name : {"is_enabled", "is_disabled"})
        EXPECT_EQ(Var(*hidden, name), "0") << name;
    EXPECT_EQ(Var(*hidden, "light_showbyday"), "1");
    EXPECT_EQ(Var(*hidden, "light_showbynight"), "1");
    EXPECT_EQ(g_visits, (std::vector<std::string>{"npc_guard1", "npc_hidden"}));
    // A hidden entity asked to go is only marked never to show.
    EXPECT_FALSE(gone->IsVisible());
    EXPECT_EQ(Var(*gone, "light_showbyday"), "0");
    EXPECT_EQ(Var(*gone, "is_disabled"), "0");
}

TEST_F(LevelTickTest, TheWalkSurvivesEntitiesRemovedAndAddedUnderIt) {
    RecordedNpcs npcs;
    CLevel* const level = EnterLevel();
    level->RemoveEntity("npc_guard1");
    AddEntity(*level, "npc_a");
    AddEntity(*level, "npc_b", {{"action", "remove self"}});
    AddEntity(*level, "npc_c", {{"action", "add"}});
    AddEntity(*level, "npc_d");
    AddEntity(*level, "npc_f");

    Tick();
    // npc_c2 sorts before npc_d, the key that followed npc_c: not this tick.
    EXPECT_EQ(g_visits, (std::vector<std::string>{"npc_a", "npc_b", "npc_c", "npc_d", "npc_e", "npc_f"}));
    EXPECT_EQ(level->FindEntity("npc_b"), nullptr);

    // Removing the entity that follows ends the walk for the tick.
    level->FindEntity("npc_c")->GetVariable("action")->Clear();
    level->FindEntity("npc_a")->GetVariable("action")->SetString("remove next");
    level->FindEntity("npc_a")->GetVariable("next")->SetString("npc_c");
    g_visits.clear();
    Tick();
    EXPECT_EQ(g_visits, (std::vector<std::string>{"npc_a"}));
}

TEST_F(LevelTickTest, TheCursorPicksItemsThenTheNearestLivingCharacterThenObjects) {
    RecordedNpcs npcs;
    CLevel* const level = EnterLevel();
    level->RemoveEntity("npc_guard1");
    // The camera settles over the player.
    Tick(60);
    ASSERT_TRUE(g_cursorOnGround);
    const float x = g_mouseWorldX, y = g_mouseWorldY;
    const auto place = [&](const std::string& key, float dy, NamedValues values = {}) {
        CEntity* const entity = AddEntity(*level, key, values);
        entity->SetRenderer("data/models/test_crate.rs");
        entity->SetPosition(x, y + dy, 0.0f);
    };
    place("obj_barrel", 0.0f);
    place("obj_chest", 0.0f, {{"is_chest", "1"}});
    place("obj_table", 0.0f);
    Tick();
    // The first usable object stays chosen.
    EXPECT_EQ(Var(*level, "cursorentity"), "obj_chest");

    place("npc_far", 5.0f);
    place("npc_near", -5.0f);
    place("npc_nearer_dead", -10.0f, {{"state", "dead"}});
    g_visits.clear();
    Tick();
    EXPECT_EQ(Var(*level, "cursorentity"), "npc_near");
    // Each routine hears whether it is the cursor's choice so far.
    EXPECT_EQ(g_visits, (std::vector<std::string>{"npc_far*", "npc_near*", "npc_nearer_dead"}));

    place("item_ring", 0.0f);
    Tick();
    EXPECT_EQ(Var(*level, "cursorentity"), "item_ring");

    // While the player is paused nothing is picked.
    level->GetVariable("pauseplayer")->SetBool(true);
    Tick();
    EXPECT_EQ(Var(*level, "cursorentity"), "");
}

TEST_F(LevelTickTest, TheCameraLeadsTowardTheCursorOnlyWhileFighting) {
    SetGlobals({{"camera_zoom", "640"}});
    CLevel* const level = EnterLevel();
    CEntity* const player = level->FindPlayer();
    player->SetPosition(1024.0f, -1024.0f, 0.0f);
    Tick(60);
    EXPECT_NEAR(level->GetTargetX(), player->GetCenterX(), 0.01f);

    SetGlobals({{"state", "bowaim"}});
    engine->GetInput().SetMousePosition(1023, 384);
    Tick();
    ASSERT_GT(g_mouseWorldX - player->GetCenterX(), 600.0f);
    EXPECT_NEAR(level->GetTargetX(), player->GetCenterX() + 300.0f, 0.01f);
}

// The level's fog: its colour from three channels kept within a byte each
// (a negative one reads as none of that colour rather than spilling into
// the others), and none while the level turns it off.
TEST_F(LevelTickTest, FogTakesItsColourFromChannelsKeptWithinAByte) {
    CLevel* const level = EnterLevel();
    const struct {
        const char *red, *green, *blue;
        std::uint32_t colour;
    } cases[] = {
        {"16", "32", "48", 0x102030u}, {"300", "255", "0", 0xFFFF00u}, {"-1", "128", "-40", 0x008000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.red) + " " + c.green + " " + c.blue);
        for (const auto& [name, value] :
             {std::pair{"fog_on", "1"}, std::pair{"fog_start", "100"}, std::pair{"fog_end", "900"},
              std::pair{"fog_red", c.red}, std::pair{"fog_green", c.green}, std::pair{"fog_blue", c.blue}})
            level->GetVariable(name)->SetString(value);
        Tick();
        EXPECT_TRUE(level->IsFogOn());
        EXPECT_EQ(level->GetFogColour(), c.colour);
        EXPECT_EQ(level->GetFogEnd(), 900.0f);
    }
    level->GetVariable("fog_on")->SetBool(false);
    Tick();
    EXPECT_FALSE(level->IsFogOn());
}

TEST_F(LevelTickTest, ATrackChangeFadesOutForTwentyTicksThenPlays) {
    g_musicChangeTicks = 0;
    CLevel* const level = EnterLevel();
    level->GetVariable("music")->SetString("theme");
    Tick();
    EXPECT_EQ(engine->GetMusicName(), "");
    Tick(19);
    EXPECT_EQ(engine->GetMusicName(), "");
    EXPECT_LT(engine->GetMusicFade(), 0.1f);
    Tick();
    EXPECT_EQ(engine->GetMusicName(), "data/music/theme.ogg");
    EXPECT_EQ(engine->GetMusicExtraTicks(), 900);
    EXPECT_EQ(Global("music"), "data/music/theme.ogg");

    // A name that does not fit is never cut to some other file's name.
    level->GetVariable("music")->SetString(std::string(140, 'x'));
    Tick(25);
    EXPECT_EQ(engine->GetMusicName(), "");
    EXPECT_NE(host->log.find("Music path too long"), std::string::npos);
}
