#include "tests/core/entity_fixture.h"

namespace {

std::string Record(CEntity& entity) {
    return EntityTest::Written([&](std::FILE* out) { entity.SaveState(out); });
}

} // namespace

TEST_F(EntityTest, RecordReadsBackToTheSameEntity) {
    CEntity* entity = Add("box", kCrateRenderer);
    entity->SetLit(true);
    entity->SetReflects(true);
    entity->DisableWalls();
    entity->SetTextureSet(1);
    entity->FadeAlpha(0.25f, 0.125f);
    entity->FadeColor(0.5f, 0.25f, 0.75f, 0.5f, 0.25f, 0.125f);
    entity->SetCollisionGroup(3);
    entity->SetPosition(10.5f, -20, 3);
    entity->MoveTo(40, 50, 3, 7, 0);
    entity->SetDelay(2, -4);
    entity->RotateTo(1, 0, 0.5f, 0.25f, 0, 0.125f);
    entity->ScaleTo(2, 2, 1, 0.5f, 0.5f, 0);
    entity->SetSpeedDivisor(3);
    entity->GetVariable("name")->SetString("box");
    const std::string written = Record(*entity);

    CEntity copy(process.get());
    EXPECT_TRUE(ReadFrom(written, [&](std::FILE* in) { return copy.LoadState(in, 1.3f); }));
    EXPECT_EQ(Record(copy), written);
    EXPECT_EQ(copy.GetRendererName(), kCrateRenderer);
    EXPECT_EQ(copy.GetTextureSet(), 1);
    EXPECT_TRUE(copy.Reflects());
    EXPECT_TRUE(copy.AreWallsDisabled());
    EXPECT_EQ(copy.GetWallsInUse(), 0);
    EXPECT_EQ(copy.GetDelayY(), -4);
    EXPECT_EQ(copy.GetTargetX(), 40);
    EXPECT_STREQ(copy.FindVariable("name")->GetString(), "box");
    EXPECT_TRUE(copy.IsFading());
    EXPECT_TRUE(copy.IsUpdating());
}

TEST_F(EntityTest, RecordWithoutRendererReadsBackWithoutOne) {
    CEntity entity(process.get());
    entity.SetPosition(1, 2, 3);
    CEntity copy(process.get());
    EXPECT_TRUE(ReadFrom(Record(entity), [&](std::FILE* in) { return copy.LoadState(in, 1.3f); }));
    EXPECT_EQ(copy.GetRenderer(), nullptr);
    EXPECT_EQ(copy.GetRendererName(), "");
    EXPECT_EQ(copy.GetPositionZ(), 3);
}

// Saved games bring these records: a renderer one names outside the game's
// folders is never read.
TEST_F(EntityTest, RecordNamingARendererOutsideTheGameFoldersGivesNone) {
    const std::string written = Record(*Add("box", kCrateRenderer));
    const std::string absolute = std::filesystem::current_path().string() + "/" + kCrateRenderer;
    for (const std::string& name : {absolute, "data/../" + std::string(kCrateRenderer)}) {
        std::string record = written;
        record.replace(record.find(kCrateRenderer), std::string_view(kCrateRenderer).size(), name);
        CEntity copy(process.get());
        EXPECT_TRUE(ReadFrom(record, [&](std::FILE* in) { return copy.LoadState(in, 1.3f); }));
        EXPECT_EQ(copy.GetRenderer(), nullptr) << name;
    }
}

// The delay pair is written as position plus delay and kept as the
// difference: far from the position, that difference in floats loses the
// last digits of what was read. A record reads back and writes again to the
// same text; moved, the pair keeps its place beside the position.
TEST_F(EntityTest, DelayPairWritesBackAsRead) {
    // The record of an entity without renderer at (x, x), its delay pair's
    // line (the eighth) replaced.
    const auto record = [this](float x, const std::string& delay) {
        CEntity entity(process.get());
        entity.SetPosition(x, x, 0);
        std::string text = Record(entity);
        std::size_t line = 0;
        for (int i = 0; i < 7; ++i)
            line = text.find('\n', line) + 1;
        return text.replace(line, text.find('\n', line) - line, delay + " ");
    };
    struct Case {
        float position; // x and y alike
        const char* delay;
    };
    const Case cases[] = {
        {3.5f, "-0.00914216 0.00914216"},
        {1e6f, "0.1 -3.3"},
        {-0.001f, "-1234.57 7.7e-05"},
    };
    for (const Case& c : cases) {
        const std::string written = record(c.position, c.delay);
        CEntity entity(process.get());
        ASSERT_TRUE(ReadFrom(written, [&](std::FILE* in) { return entity.LoadState(in, 1.3f); })) << c.delay;
        EXPECT_EQ(Record(entity), written) << c.delay;
        CEntity again(process.get());
        ASSERT_TRUE(ReadFrom(Record(entity), [&](std::FILE* in) { return again.LoadState(in, 1.3f); }));
        EXPECT_EQ(Record(again), written) << c.delay;
    }

    CEntity moved(process.get());
    ASSERT_TRUE(ReadFrom(record(3.5f, "3 8"), [&](std::FILE* in) { return moved.LoadState(in, 1.3f); }));
    moved.SetPosition(13.5f, -6.5f, 0);
    EXPECT_NE(Record(moved).find("\n13 -2 \n"), std::string::npos) << Record(moved);
    moved.SetPosition(3.5f, 3.5f, 0);
    moved.SetDelay(1, 1);
    EXPECT_NE(Record(moved).find("\n4.5 4.5 \n"), std::string::npos) << Record(moved);
}

// The oldest records have no reflection flag, no walls flag and no delay pair.
TEST_F(EntityTest, OldestRecordLeavesNewerFieldsAtZero) {
    const std::string record = "\"data/models/test_crate.rs\"\n"
                               "1 1 0\n"
                               "1 0\n"
                               "0 0 2 0\n"
                               "1 1 0\n"
                               "1 1 1 1 1 1 0 0 0\n"
                               "4\n"
                               "10 20 0 10 20 0 0 0\n"
                               "0 0 0 0 0 0 0 0 0\n"
                               "1 1 1 1 1 1 0 0 0\n"
                               "1 0\n"
                               "{\n kind \"crate\"\n}\n";
    CEntity entity(process.get());
    EXPECT_TRUE(ReadFrom(record, [&](std::FILE* in) { return entity.LoadState(in, 1.0f); }));
    EXPECT_TRUE(entity.IsLit());
    EXPECT_FALSE(entity.Reflects());
    EXPECT_FALSE(entity.AreWallsDisabled());
    EXPECT_EQ(entity.GetWallsInUse(), 4);
    EXPECT_EQ(entity.GetDelayX(), 0);
    EXPECT_EQ(entity.GetCollisionGroup(), 4);
    EXPECT_EQ(entity.GetFrameTime(), 0); // 2 is beyond the one-tick frame
    EXPECT_EQ(entity.GetBoundX1(), -6);
    EXPECT_STREQ(entity.FindVariable("kind")->GetString(), "crate");
}

// Records come from level files and saved games: positions the renderer
// does not have start over where a new entity starts.
TEST_F(EntityTest, RecordedAnimationOutsideTheRendererIsClamped) {
    struct Case {
        const char* renderer;
        const char* animation; // animation, frame, frame ticks, restarted
        int expectAnimation, expectFrame, expectTicks;
    };
    const Case cases[] = {
        {"\"data/specialfx/test_sprite.rs\"", "7 0 0 0", 0, 0, 0},
        {"\"data/specialfx/test_sprite.rs\"", "0 9 3 0", 0, 0, 0},
        {"\"data/specialfx/test_sprite.rs\"", "0 1 -5 0", 0, 1, 0},
        {"\"data/specialfx/test_sprite.rs\"", "1 0 6 1", 1, 0, 6},
        {"", "3 2 1 0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string record = std::string(c.renderer) + "\n1 0 0 0 0\n0 0\n" + c.animation +
                                   "\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0 \n"
                                   "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n";
        CEntity entity(process.get());
        EXPECT_TRUE(ReadFrom(record, [&](std::FILE* in) { return entity.LoadState(in, 1.3f); }))
            << c.animation;
        EXPECT_EQ(entity.GetAnimation(), c.expectAnimation) << c.animation;
        EXPECT_EQ(entity.GetFrame(), c.expectFrame) << c.animation;
        EXPECT_EQ(entity.GetFrameTime(), c.expectTicks) << c.animation;
        for (int i = 0; i < 20; ++i)
            entity.Update(false);
    }
}

// A made-up record may scale a model past anything a level can hold (which
// made the path grid's build test millions of cells for each such entity):
// scales beyond 1024 either way are taken as 1024. The bound holds for a
// record that breaks off after its scales too.
TEST_F(EntityTest, RecordedScalesAreBoundedToWhatAModelCanMean) {
    const struct {
        const char* scales; // scale x y z, target x y z, steps x y z
        const char* after;
        float x, y, z, targetX, targetY, targetZ;
    } cases[] = {
        {"1.3 -0.5 2 1024 -1024 0", "1 0", 1.3f, -0.5f, 2, 1024, -1024, 0},
        {"1000.5 1e30 -5000 1e39 -1e39 3", "1 0", 1000.5f, 1024, -1024, 1024, -1024, 3},
        {"1e30 1e30 1e30 1e30 1e30 1e30", "", 1024, 1024, 1024, 1024, 1024, 1024},
    };
    for (const auto& c : cases) {
        const std::string record =
            std::string("\"data/models/test_crate.rs\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n") +
            "1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0 \n0 0 0 0 0 0 0 0 0\n" + c.scales +
            " 0.5 0.5 1e30\n" + c.after + "\n{\n}\n";
        CEntity entity(process.get());
        EXPECT_EQ(ReadFrom(record, [&](std::FILE* in) { return entity.LoadState(in, 1.3f); }),
                  *c.after != '\0')
            << c.scales;
        EXPECT_EQ(entity.GetScaleX(), c.x) << c.scales;
        EXPECT_EQ(entity.GetScaleY(), c.y) << c.scales;
        EXPECT_EQ(entity.GetScaleZ(), c.z) << c.scales;
        EXPECT_EQ(entity.GetScaleTargetX(), c.targetX) << c.scales;
        EXPECT_EQ(entity.GetScaleTargetY(), c.targetY) << c.scales;
        EXPECT_EQ(entity.GetScaleTargetZ(), c.targetZ) << c.scales;
    }
    // The entity's bounds follow the bounded scale (the crate's box reaches
    // 16 units out).
    const std::string record = "\"data/models/test_crate.rs\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n"
                               "1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0 \n0 0 0 0 0 0 0 0 0\n"
                               "1e30 1e30 1 1e30 1e30 1 0 0 0\n1 0\n{\n}\n";
    CEntity entity(process.get());
    ASSERT_TRUE(ReadFrom(record, [&](std::FILE* in) { return entity.LoadState(in, 1.3f); }));
    EXPECT_EQ(entity.GetBoundX2(), 16.0f * 1024);
}

// Entities naming one renderer in several spellings share it, and each
// keeps and writes back the name it was given.
TEST_F(EntityTest, EntitiesNamingOneRendererTwoWaysShareItAndKeepTheirNames) {
    const std::string other = "DATA/Models/./TEST_CRATE.rs";
    CEntity* const plain = Add("plain", kCrateRenderer);
    CEntity* const spelled = Add("spelled", other.c_str());
    ASSERT_NE(spelled->GetRenderer(), nullptr);
    EXPECT_EQ(spelled->GetRenderer(), plain->GetRenderer());
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
    EXPECT_EQ(spelled->GetRendererName(), other);
    EXPECT_NE(Record(*spelled).find(other), std::string::npos);
    process->RemoveEntity("spelled");
    EXPECT_EQ(plain->GetRenderer()->GetReferenceCount(), 1);
    process->RemoveEntity("plain");
    EXPECT_EQ(g_rendererCache->CountReferences(), 0);
}
