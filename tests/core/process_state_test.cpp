#include "core/loading_progress.h"
#include "core/variables/name_reserve.h"
#include "tests/core/entity_fixture.h"

#include <cmath>

namespace {

class RecordedLoadingScreen : public CLoadingScreenHooks {
public:
    RecordedLoadingScreen() : previous_(SetLoadingScreenHooks(this)) {}
    ~RecordedLoadingScreen() override { SetLoadingScreenHooks(previous_); }
    bool IsLoadingScreenOn() const override { return true; }
    void DrawLoadingScreen(float progress) override { progress_.push_back(progress); }
    std::vector<float> progress_;

private:
    CLoadingScreenHooks* previous_;
};

class ProcessStateTest : public EntityTest {
protected:
    // A process with a bit of everything the file holds.
    void Fill() {
        process->SetView(0.25f, 0.5f, 0.5f, 0.25f, 1.5f);
        process->SetSoundDistanceFactor(2.5f);
        process->SetLight(0, 0, 1, 0.5f, 0.25f, 0.75f, 300, 4, 10, 20, -30);
        process->SetLight(63, 1, 0, 0, 0, 0.5f, 100, 0, 1, 2, 3);
        process->SetPosition(5, 6, -512);
        process->MoveTo(50, 60, -512, 10, 0);
        process->RotateTo(0.5f, 0, 0, 0.1f, 0, 0);
        process->SetSpeedDivisor(2);
        process->GetVariable("boundx2")->SetInt(2048);
        process->GetVariable("title")->SetString("a level");
        CEntity* npc = Add("npc1");
        npc->SetPosition(100, 200, 0);
        npc->SetAnimation(1);
        npc->GetVariable("health")->SetInt(7);
        Add("box", kCrateRenderer)->SetPosition(-50, 0, 0);
    }

    std::string Save(CProcess& p) {
        return Written([&](std::FILE* out) { p.SaveState(out); });
    }
    bool Load(CProcess& p, const std::string& text) {
        return ReadFrom(text, [&](std::FILE* in) { return p.LoadStateFile(in); });
    }
};

} // namespace

TEST_F(ProcessStateTest, NewProcessDefaults) {
    EXPECT_EQ(process->GetViewWidth(), 1.0f);
    EXPECT_EQ(process->GetViewAspect(), 0.75f);
    EXPECT_EQ(process->GetSoundMinDistance(), 0.1f);
    EXPECT_EQ(process->GetSoundMaxDistance(), 10.0f);
    EXPECT_FALSE(process->IsFogOn());
    EXPECT_EQ(process->GetCollisionList(), nullptr);
    for (int slot = 0; slot < CProcess::kLightSlots; ++slot)
        EXPECT_FALSE(process->IsLightEnabled(slot));
}

TEST_F(ProcessStateTest, LightIsEnabledByAnyOfItsFirstFourValues) {
    process->SetLight(3, 1, 0, 0, 0, 0, 500, 1, 1, 2, 3);
    EXPECT_FALSE(process->IsLightEnabled(3));
    EXPECT_EQ(process->GetLightValue4(3), 500);
    EXPECT_EQ(process->GetLightType(3), 1);
    process->SetLight(3, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0);
    EXPECT_TRUE(process->IsLightEnabled(3));
    process->SetLight(64, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0); // no such slot
    process->SetLight(-1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_FALSE(process->IsLightEnabled(64));
}

TEST_F(ProcessStateTest, DebugLinesStopAtCapacity) {
    for (int i = 0; i < 511; ++i)
        process->AddDebugLine(0, 0, 0, 1, 1, 1, 0xff00ff00u);
    EXPECT_EQ(process->GetDebugVertexCount(), 1022);
    process->AddDebugLine(0, 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(process->GetDebugVertexCount(), 1022);
}

TEST_F(ProcessStateTest, SaveThenLoadReproducesTheProcess) {
    Fill();
    const std::string saved = Save(*process);
    EXPECT_TRUE(saved.starts_with("ver1.3 \n"));

    CProcess copy;
    EXPECT_TRUE(Load(copy, saved));
    EXPECT_EQ(copy.GetVersion(), 1.3f);
    EXPECT_EQ(Save(copy), saved);
    EXPECT_EQ(copy.GetViewAspect(), 1.5f);
    EXPECT_EQ(copy.GetLightValue8(0), -30);
    EXPECT_EQ(copy.GetLightValue3(63), 0.5f);
    EXPECT_FALSE(copy.IsLightEnabled(0)); // enabled flags are not in the file
    EXPECT_EQ(copy.GetTargetY(), 60);
    EXPECT_EQ(copy.GetSpeedDivisor(), 2);
    EXPECT_STREQ(copy.FindVariable("title")->GetString(), "a level");
    ASSERT_EQ(copy.GetEntityCount(), 2);
    EXPECT_STREQ(copy.GetEntityKeyAt(0), "box");
    CEntity* npc = copy.FindEntity("npc1");
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetOwner(), &copy);
    EXPECT_EQ(npc->GetAnimation(), 1);
    EXPECT_TRUE(npc->IsAnimating());
    EXPECT_EQ(npc->GetBoundX1(), 68);
    EXPECT_STREQ(npc->FindVariable("health")->GetString(), "7");
    EXPECT_EQ(copy.FindEntity("box")->GetWallsInUse(), 4);
}

TEST_F(ProcessStateTest, UntaggedFileIsReadFromItsFirstByteAsTheOldestForm) {
    std::string text = "0 0 1 1 0.75 0 1\n";
    for (int slot = 0; slot < CProcess::kLightSlots; ++slot)
        text += slot == 2 ? "1 1 1 0 100 0 5 6 7\n" : "0 0 0 0 0 0 0 0 0\n";
    text += "0 0 -512 0 0 -512 0 0\n0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n"
            "{\n boundx2 \"640\"\n}\n"
            "{\ncrate\n\"data/models/test_crate.rs\"\n1 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n"
            "30 40 0 30 40 0 0 0\n0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n}\n";
    EXPECT_TRUE(Load(*process, text));
    EXPECT_EQ(process->GetVersion(), 1.0f);
    EXPECT_EQ(process->GetLightValue6(2), 5);
    EXPECT_EQ(process->GetPositionZ(), -512);
    EXPECT_STREQ(process->FindVariable("boundx2")->GetString(), "640");
    CEntity* crate = process->FindEntity("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetPositionY(), 40);
    EXPECT_FALSE(crate->Reflects());
}

TEST_F(ProcessStateTest, ShortFileKeepsWhatWasRead) {
    Fill();
    const std::string saved = Save(*process);
    // Cut inside the second entity's record.
    const std::string cut = saved.substr(0, saved.find("npc1") + 40);
    CProcess copy;
    EXPECT_FALSE(Load(copy, cut));
    EXPECT_STREQ(copy.FindVariable("title")->GetString(), "a level");
    EXPECT_NE(copy.FindEntity("box"), nullptr);

    CProcess head;
    EXPECT_FALSE(Load(head, saved.substr(0, 200)));
    EXPECT_EQ(head.GetViewAspect(), 1.5f);
    EXPECT_EQ(head.GetEntityCount(), 0);
}

// A file may hold more entities than the table: each is added as it is
// read, the first new key past the full table raises the table's fatal box
// and the others are counted in one log line, while keys already held are
// still replaced and the file is read to its end.
// A file of more entities than the table takes stops at the first key that
// finds no room, and the reader hears which: nothing is logged, no box.
TEST_F(ProcessStateTest, EntitiesPastAFullTableStopTheReadAtTheFirstThatDoesNotFit) {
    std::string text = Save(*process);
    text.resize(text.rfind('{'));
    text += "{\n";
    const auto entity = [](const std::string& key, int x) {
        return "\n" + key + "\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n" + std::to_string(x) +
               " 0 0 0 0 0 0 0\n0 0\n0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n";
    };
    for (int i = 0; i < CProcess::kEntityCapacity + 3; ++i)
        text += entity("e" + std::to_string(i), i);
    text += "}\n";

    CProcess full;
    EXPECT_FALSE(Load(full, text));
    EXPECT_EQ(full.GetEntityCount(), CProcess::kEntityCapacity);
    EXPECT_EQ(full.FindEntity("e4096"), nullptr);
    EXPECT_EQ(full.GetReadRefusal().Describe(),
              "more than a table of 4096 entries takes (full at \"e4096\")");
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(host.log, "");
}

// A process may keep room for the game's own entities and their variables.
// A state whose other entities and variables fill the rest, the game's own
// beside them, reads back whole; one entity or variable more of the others
// is refused at its name.
TEST_F(ProcessStateTest, TheGamesOwnKeysAndVariablesReadBackBesideAFullRoom) {
    static const CNameReserve keys(1, {{"player"}});
    static const CNameReserve variables(1, {{"hp"}});
    const SProcessReserves reserves{nullptr, &keys, &variables};
    CProcess level(reserves);
    for (int i = 0; i < CProcess::kEntityCapacity - 1; ++i)
        ASSERT_TRUE(level.AddEntity("e", i, new CEntity(&level)));
    EXPECT_FALSE(level.AddEntity("late", new CEntity(&level)));
    auto* const player = new CEntity(&level);
    for (int i = 0; i < CEntity::kVariableCapacity - 1; ++i)
        player->GetVariable("v", i)->SetInt(i);
    EXPECT_EQ(player->TryGetVariable("w"), nullptr);
    player->GetVariable("hp")->SetInt(3);
    ASSERT_TRUE(level.AddEntity("player", player));
    const std::string saved = Save(level);

    CProcess back(reserves);
    EXPECT_TRUE(Load(back, saved));
    EXPECT_EQ(Save(back), saved);

    const std::size_t entities = saved.rfind('}');
    const std::string oneEntityMore =
        saved.substr(0, entities) +
        "\nlate\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0\n"
        "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n}\n";
    EXPECT_FALSE(Load(back, oneEntityMore));
    EXPECT_EQ(back.GetReadRefusal().GetName(), "late");
    std::string oneVariableMore = saved;
    const std::string lastOfTheOthers = " v99 \"99\"\n";
    oneVariableMore.insert(oneVariableMore.find(lastOfTheOthers) + lastOfTheOthers.size(), " w \"1\"\n");
    EXPECT_FALSE(Load(back, oneVariableMore));
    EXPECT_EQ(back.GetReadRefusal().GetName(), "w");
    EXPECT_TRUE(host.fatalErrors.empty());
}

// An entity's room follows him through a rename: he keeps the key of the
// owner's file that gave it, and his state, written under his new key,
// reads back whole. Renamed back, he keeps none. The room is never more
// than a key of the file gives: a kept key of less room, or one more name
// than his own key's room, is refused at the first name past the room.
TEST_F(ProcessStateTest, AnEntitysRoomFollowsHimThroughARename) {
    static const CNameReserve keys(1, {{"player"}});
    static const CNameReserve variables(CEntity::kVariableCapacity - 6,
                                        {{"hp"}, {CProcess::kFileKeyVariable}});
    const SProcessReserves reserves{nullptr, &keys, &variables};
    const SOutsideRooms rooms{0, 0, 0,
                              std::make_shared<SOutsideRooms::SEntityRooms>(
                                  SOutsideRooms::SEntityRooms{{"mage", 10}, {"twin", 10}})};
    const auto keptKey = [](CEntity& entity) {
        const CVariable* const kept = entity.FindVariable(CProcess::kFileKeyVariable);
        return std::string(kept ? kept->GetString() : "<none>");
    };
    CProcess level(reserves);
    level.SetOutsideRooms(rooms);
    auto* const mage = new CEntity(&level);
    mage->SetOutsideRoom(10);
    for (int i = 0; i < 10; ++i)
        mage->GetVariable("v", i)->SetInt(i);
    ASSERT_TRUE(level.AddEntity("mage", mage));
    level.RenameEntity("mage", "flyer");
    EXPECT_EQ(keptKey(*mage), "mage");
    // A second rename keeps the key he had in the file.
    level.RenameEntity("flyer", "sfxSkill1");
    EXPECT_EQ(keptKey(*mage), "mage");
    const std::string saved = Save(level);

    CProcess back(reserves);
    back.SetOutsideRooms(rooms);
    ASSERT_TRUE(Load(back, saved)) << back.GetReadRefusal().Describe();
    CEntity* const flyer = back.FindEntity("sfxSkill1");
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->GetOutsideVariableCount(), 10);
    // Renamed onto a key of as much room, he needs none of his own.
    back.RenameEntity("sfxSkill1", "twin");
    EXPECT_EQ(keptKey(*flyer), "<none>");

    const auto replaced = [&saved](const std::string& from, const std::string& to) {
        std::string text = saved;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<std::string, std::string> refused[] = {
        {replaced(" file_key \"mage\"", " file_key \"nobody\""),
         "more than a table of 256 entries takes (6 besides the game's own names; full at \"v6\")"},
        {replaced(" v9 \"9\"\n", " v9 \"9\"\n w \"1\"\n"),
         "more than a table of 256 entries takes (10 besides the game's own names; full at \"w\")"},
    };
    for (const auto& [text, reason] : refused) {
        CProcess again(reserves);
        again.SetOutsideRooms(rooms);
        EXPECT_FALSE(Load(again, text));
        EXPECT_EQ(again.GetReadRefusal().Describe(), reason);
        EXPECT_EQ(again.GetReadStop().entity, "sfxSkill1");
    }
    EXPECT_TRUE(host.fatalErrors.empty());
}

TEST_F(ProcessStateTest, LongReadsAndWritesReportProgress) {
    Fill();
    RecordedLoadingScreen screen;
    const std::string saved = Save(*process);
    EXPECT_EQ(screen.progress_, (std::vector<float>{0.0f, 0.1f, 0.1f, 0.55f}));
    screen.progress_.clear();
    CProcess copy;
    Load(copy, saved);
    ASSERT_EQ(screen.progress_.size(), 4u);
    EXPECT_EQ(screen.progress_[1], 0.1f);
    EXPECT_FLOAT_EQ(screen.progress_[3], 0.102f);
}
