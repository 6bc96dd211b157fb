// The guide's skills, played as it tells of them: the robber curses the
// player once, within his reach, and the curse wears off; a skill a
// character casts on himself is cast only with the range -1; the Cast
// built-ins cast the skills the guide's table gives them, and a name they
// do not cast is logged as the guide quotes; and the hermit's walk to his
// bench, in a cutscene that waits for it.
#include "tests/ui/designing_guide_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using designing_guide::DesigningGuideTest;

// The rows of the guide's table of the Cast built-ins: each built-in's name
// and the skills it casts.
std::vector<std::pair<std::string, std::vector<std::string>>> GuideCastTable() {
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    const std::string guide = ReadSourceFile("DESIGNING.md");
    const std::size_t at = guide.find("| built-in | the skills it casts |");
    if (at == std::string::npos)
        return rows;
    std::istringstream lines(guide.substr(at));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with("| `Cast")) {
        const std::size_t nameEnd = line.find('(');
        std::pair<std::string, std::vector<std::string>> row{line.substr(3, nameEnd - 3), {}};
        const std::string skills = line.substr(line.find('|', 2));
        for (std::size_t open = skills.find('`'); open != std::string::npos;) {
            const std::size_t close = skills.find('`', open + 1);
            const std::string word = skills.substr(open + 1, close - open - 1);
            if (!word.empty() &&
                std::all_of(word.begin(), word.end(), [](char c) { return std::isupper(c); }))
                row.second.push_back(word);
            open = skills.find('`', close + 1);
        }
        rows.push_back(row);
    }
    return rows;
}

// A call of the built-in that casts the skill, by the caster at the robber
// or at a point by him.
std::string CastCall(const std::string& builtin, const std::string& caster, const std::string& skill) {
    if (builtin == "CastTargetEntity")
        return "CastTargetEntity('" + caster + "', 'npc_robber', '" + skill + "', 1);";
    if (builtin == "CastTargetGround")
        return "CastTargetGround('" + caster + "', '" + skill + "', 1, 700, -400);";
    return builtin + "('" + caster + "', '" + skill + "', 1);";
}

} // namespace

// Within 250 units the robber curses the player: his attributes 2 lower,
// for the curse's 180 ticks, the robber's one use spent; he never curses
// again.
TEST_F(DesigningGuideTest, TheRobberCursesThePlayerOnceWithinHisReach) {
    StartNewGame();
    Tick(40);
    CEntity* const robber = Entity("npc_robber");
    ASSERT_NE(robber, nullptr);
    EXPECT_EQ(Global("npc_skills_curse_range"), "250");
    const int strength = std::stoi(Global("stat_cur_strength"));
    const int wisdom = std::stoi(Global("stat_cur_wisdom"));
    PutPlayerAt(robber->GetPositionX() - 230.0f, robber->GetPositionY());
    ASSERT_TRUE(TickUntil(600, [&] { return std::stoi("0" + Global("state_curse")) > 0; }));
    EXPECT_EQ(std::stoi(Global("stat_cur_strength")), strength - 2);
    EXPECT_EQ(std::stoi(Global("stat_cur_wisdom")), wisdom - 2);
    EXPECT_EQ(robber->GetVariable("chakra_numtimes0")->GetInt(), 0);
    int ticks = 0;
    for (; ticks < 400 && std::stoi(Global("stat_cur_strength")) != strength; ++ticks)
        Tick();
    EXPECT_NEAR(ticks, 180, 2) << "six seconds";
    // He is out of curses; the player, kept whole, stays by him.
    for (int tick = 0; tick < 300; ++tick) {
        SetGlobal("health_total", "40");
        Tick();
        ASSERT_EQ(std::stoi("0" + Global("state_curse")), 0) << tick;
    }
}

// A skill a character casts on himself: with its range -1 he casts it;
// with a range of units he goes through the motions, spends the use, and
// nothing comes of it.
TEST_F(DesigningGuideTest, ACharactersSkillOnHimselfIsCastOnlyWithTheRangeMinusOne) {
    for (const char* range : {"-1", "300"}) {
        SCOPED_TRACE(range);
        StartNewGame();
        Tick(40);
        SetGlobal("npc_skills_focus_range", range);
        SetGlobal("npc_skills_focus_lag", "150");
        CEntity* const robber = Entity("npc_robber");
        ASSERT_NE(robber, nullptr);
        robber->GetVariable("chakra_skill0")->SetString("focus");
        robber->GetVariable("chakra_numtimes0")->SetInt(1);
        PutPlayerAt(robber->GetPositionX() - 230.0f, robber->GetPositionY());
        bool focused = false;
        for (int tick = 0; tick < 600 && robber->GetVariable("chakra_numtimes0")->GetInt() != 0; ++tick) {
            SetGlobal("health_total", "40");
            Tick();
        }
        ASSERT_EQ(robber->GetVariable("chakra_numtimes0")->GetInt(), 0) << "the use is spent";
        for (int tick = 0; tick < 200 && !focused; ++tick) {
            SetGlobal("health_total", "40");
            Tick();
            focused = robber->GetVariable("state_focus")->GetInt() > 0;
        }
        EXPECT_EQ(focused, std::string(range) == "-1");
        game.reset();
    }
}

// Each skill of the guide's table, cast by its built-in, is one the
// built-in casts: nothing is logged. In small letters, or by a built-in of
// another way, it casts nothing, and the line the guide quotes says so.
TEST_F(DesigningGuideTest, TheCastBuiltInsCastTheSkillsTheGuidesTableGivesThem) {
    const auto table = GuideCastTable();
    ASSERT_EQ(table.size(), 4u);
    StartNewGame();
    Tick(40);
    std::size_t skills = 0;
    std::set<std::string> named;
    for (const auto& [builtin, names] : table) {
        SCOPED_TRACE(builtin);
        for (const std::string& skill : names) {
            // A caster of its own for each skill: some skills take the
            // caster away (a projection), or move him.
            const std::string caster = "npc_caster" + std::to_string(++skills);
            auto* const entity = new CEntity(Level());
            entity->SetPosition(900.0f, -400.0f, 0.0f);
            Level()->AddEntity(caster, entity);
            named.insert(skill);
            std::string lower = skill;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t from = host->log.size();
            EXPECT_TRUE(RunOnLevel(CastCall(builtin, caster, lower)));
            EXPECT_NE(LoggedSince(from).find(builtin + " casts no skill \"" + lower + "\": nothing is cast"),
                      std::string::npos)
                << LoggedSince(from);
            const std::size_t right = host->log.size();
            EXPECT_TRUE(RunOnLevel(CastCall(builtin, caster, skill))) << skill;
            EXPECT_EQ(LoggedSince(right).find("casts no skill"), std::string::npos) << skill;
        }
    }
    EXPECT_EQ(named.size(), 24u) << "the whole catalogue";

    dir.Write("save/scripts/glade_cast.ai",
              "\"// A heal is cast at someone.\nCastNonTarget('npc_hermit', 'HEAL', 1);\"");
    const std::size_t from = host->log.size();
    ExecuteConsoleCommand("runscript glade_cast");
    const std::string line =
        "save/scripts/glade_cast.ai(2):  CastNonTarget casts no skill \"HEAL\": nothing is cast";
    EXPECT_NE(LoggedSince(from).find(line + "\n"), std::string::npos) << LoggedSince(from);
    std::string guide = ReadSourceFile("DESIGNING.md");
    for (char& c : guide)
        if (c == '\n')
            c = ' ';
    EXPECT_NE(
        guide.find("save/scripts/glade_cast.ai(2):  CastNonTarget casts no skill \"HEAL\": nothing is cast"),
        std::string::npos);
}

// The bench cutscene walks the hermit there with the camera on him, shows
// no panel while it waits, and lets him speak once he stands at the bench,
// his walk done.
TEST_F(DesigningGuideTest, TheBenchCutsceneWaitsForTheHermitsWalkThenLetsHimSpeak) {
    ASSERT_TRUE(designing_guide::GuideFiles().count("data/cutscenes/glade_bench.cs"));
    StartNewGame();
    Tick(40);
    CEntity* const hermit = Entity("npc_hermit");
    const CEntity* const bench = Entity("spot_bench");
    ASSERT_TRUE(hermit && bench);
    ASSERT_TRUE(RunOnLevel("this.startcutscene = 'glade_bench';"));
    ASSERT_TRUE(TickUntil(10, [&] { return Entity("cutscene") != nullptr; }));
    int waited = 0;
    for (; waited < 600 && CutsceneLine(0).empty(); ++waited) {
        Tick();
        if (!CutsceneLine(0).empty())
            break;
        ASSERT_NE(Entity("cutscene"), nullptr);
        EXPECT_EQ(std::string(Entity("cutscene")->GetVariable("camerafocus")->GetString()), "npc_hermit");
        const CEntity* const panel = Hud().FindEntity("dialogue");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetAlpha(), 0.0f) << "tick " << waited;
    }
    EXPECT_EQ(CutsceneLine(0), "My own bench again. My thanks, stranger.");
    EXPECT_GT(waited, 10) << "he walked first";
    EXPECT_LE(std::hypot(hermit->GetPositionX() - bench->GetPositionX(),
                         hermit->GetPositionY() - bench->GetPositionY()),
              10.0f);
    EXPECT_FALSE(hermit->GetVariable("script")->IsTrue());
    EXPECT_TRUE(TickUntil(200, [&] { return Entity("cutscene") == nullptr; }));
    const std::vector<std::string> errors = ErrorLines({});
    EXPECT_TRUE(errors.empty()) << errors.front();
}
