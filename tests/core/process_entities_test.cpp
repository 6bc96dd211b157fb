#include "tests/core/entity_fixture.h"

namespace {

class ProcessEntitiesTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        process->EnableCollisionList();
        for (const char* bound : {"boundx1", "boundy1"})
            process->GetVariable(bound)->SetInt(-1000);
        for (const char* bound : {"boundx2", "boundy2"})
            process->GetVariable(bound)->SetInt(1000);
    }

    // Every entry of the collision table is an entity the process holds
    // under the same key, and touching it is safe.
    void ExpectCollisionTableInStep() {
        const CList* table = process->GetCollisionList();
        for (int i = 0; i < table->GetCount(); ++i) {
            CEntity* listed = table->GetValueAs<CEntity>(i);
            EXPECT_EQ(process->FindEntity(table->GetKey(i)), listed) << table->GetKey(i);
            EXPECT_GT(listed->GetRendererWallCount(), 0);
        }
    }
};

} // namespace

TEST_F(ProcessEntitiesTest, OnlyEntitiesWithWallsEnterTheCollisionTable) {
    Add("box", kCrateRenderer);
    CEntity* sprite = Add("sprite");
    EXPECT_EQ(process->GetCollisionEntityCount(), 1);
    sprite->SetRenderer(kCrateRenderer);
    process->RefreshCollisionEntry("sprite");
    EXPECT_EQ(process->GetCollisionEntityCount(), 2);
    sprite->SetRenderer(kSpriteRenderer);
    process->RefreshCollisionEntry("sprite");
    EXPECT_EQ(process->GetCollisionEntity(1), nullptr);
    process->RefreshCollisionEntry("nobody");
    ExpectCollisionTableInStep();
}

// A full table refuses a new key with its error and deletes the entity: the
// add says so, for the caller must not touch the entity again. A key it
// holds can still take a new entity.
TEST_F(ProcessEntitiesTest, AFullTableRefusesANewKeyAndSaysSo) {
    for (int i = 0; i < CProcess::kEntityCapacity; ++i)
        ASSERT_TRUE(process->AddEntity("filler", i, new CEntity(process.get())));
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_FALSE(process->AddEntity("late", new CEntity(process.get())));
    EXPECT_EQ(process->FindEntity("late"), nullptr);
    EXPECT_EQ(process->GetEntityCount(), CProcess::kEntityCapacity);
    EXPECT_EQ(host.fatalErrors,
              std::vector<std::string>{"Maximum CList size exceeded while allocating: late"});
    EXPECT_EQ(host.log, "Maximum CList size exceeded while allocating: late (4096)\n");
    auto* const replacement = new CEntity(process.get());
    replacement->SetRenderer(kCrateRenderer);
    EXPECT_TRUE(process->AddEntity("filler", 7, replacement));
    EXPECT_EQ(process->FindEntity("filler7"), replacement);
    EXPECT_EQ(process->GetCollisionEntityCount(), 1);
    EXPECT_FALSE(process->AddEntity("nobody", nullptr));
}

TEST_F(ProcessEntitiesTest, ReplacingRenamingAndRemovingKeepTheCollisionTableInStep) {
    Add("box", kCrateRenderer);
    Add("box", kSpriteRenderer); // replaces the crate, has no walls
    EXPECT_EQ(process->GetCollisionEntityCount(), 0);
    Add("box", kCrateRenderer);
    CEntity* mover = Add("crate", kCrateRenderer);
    process->RenameEntity("crate", "box"); // deletes the entity under "box"
    EXPECT_EQ(process->GetEntityCount(), 1);
    ASSERT_EQ(process->GetCollisionEntityCount(), 1);
    EXPECT_EQ(process->GetCollisionEntity(0), mover);
    process->RenameEntity("box", 1, "crate", 2); // no "box1": nothing happens
    process->RenameEntity("box", "crate", 2);
    process->RenameEntity("box", "box"); // absent now: nothing happens
    EXPECT_STREQ(process->GetCollisionList()->GetKey(0), "crate2");
    ExpectCollisionTableInStep();
    process->RemoveEntity("crate", 2);
    EXPECT_EQ(process->GetCollisionEntityCount(), 0);
    EXPECT_EQ(process->GetEntityCount(), 0);
}

TEST_F(ProcessEntitiesTest, ReloadingEntitiesRebuildsTheCollisionTable) {
    Add("a", kCrateRenderer);
    Add("b", kCrateRenderer)->SetPosition(200, 0, 0);
    const std::string saved = Written([&](std::FILE* out) { process->SaveState(out); });
    EXPECT_TRUE(ReadFrom(saved, [&](std::FILE* in) { return process->LoadStateFile(in); }));
    EXPECT_EQ(process->GetCollisionEntityCount(), 2);
    ExpectCollisionTableInStep();
    // Moving one into the other uses the rebuilt table.
    CEntity* b = process->FindEntity("b");
    b->MoveTo(0, 0, 0, 100, 0);
    b->Update(false);
    EXPECT_EQ(b->GetPositionX(), 100);
    b->Update(false);
    EXPECT_EQ(b->GetPositionX(), 100);
    EXPECT_EQ(b->GetLastCollider(), process->FindEntity("a"));
}

// Whether an entity still stands under a key is kept between questions;
// every way the table can take it from there must show in the answer. Only
// the addresses of entities deleted meanwhile are compared, as characters
// do when they ask about themselves.
TEST_F(ProcessEntitiesTest, HeldEntityIsAskedAnewAfterEveryChangeOfTheTable) {
    CEntity* const first = Add("npc1");
    CEntity* const second = Add("npc2");
    EXPECT_TRUE(process->HoldsEntity("npc1", *first));
    EXPECT_TRUE(process->HoldsEntity("npc1", *first)) << "asked again";
    EXPECT_FALSE(process->HoldsEntity("npc1", *second));
    EXPECT_FALSE(process->HoldsEntity("npc", *first));
    EXPECT_TRUE(process->HoldsEntity(std::string_view("npc1\0x", 6), *first)) << "cut as the table cuts";

    process->RenameEntity("npc1", "npc3");
    EXPECT_FALSE(process->HoldsEntity("npc1", *first)) << "renamed away";
    EXPECT_TRUE(process->HoldsEntity("npc3", *first));
    Add("npc3"); // replaces (and deletes) first
    EXPECT_FALSE(process->HoldsEntity("npc3", *first)) << "replaced under its key";

    process->NoteHeldEntity("npc2", *second);
    EXPECT_TRUE(process->HoldsEntity("npc2", *second));
    process->RenameEntity("npc2", "npc4");
    process->RenameEntity("npc4", "npc2");
    EXPECT_TRUE(process->HoldsEntity("npc2", *second)) << "renamed back";
    process->RemoveEntity("npc2");
    EXPECT_FALSE(process->HoldsEntity("npc2", *second)) << "removed";

    CEntity* const third = Add("npc5");
    EXPECT_TRUE(process->HoldsEntity("npc5", *third));
    const std::string saved = Written([&](std::FILE* out) { process->SaveState(out); });
    EXPECT_TRUE(ReadFrom(saved, [&](std::FILE* in) { return process->LoadStateFile(in); }));
    EXPECT_EQ(process->HoldsEntity("npc5", *third), process->FindEntity("npc5") == third) << "reloaded";
    EXPECT_TRUE(process->HoldsEntity("npc5", *process->FindEntity("npc5")));
}

TEST_F(ProcessEntitiesTest, MovesEndingInWallsOrOutsideThePlayAreaAreUndone) {
    CEntity* wall = Add("wall", kCrateRenderer);
    CEntity* mover = Add("mover", kCrateRenderer);
    mover->SetPosition(100, 0, 0);
    mover->MoveTo(-100, 0, 0, 50, 0);
    for (int i = 0; i < 5; ++i)
        mover->Update(false);
    EXPECT_EQ(mover->GetPositionX(), 50);
    EXPECT_FALSE(mover->TestMoveTo(60, 300, true));
    EXPECT_TRUE(mover->TestMoveTo(0, 10, true));
    EXPECT_EQ(mover->GetLastCollider(), wall);
    EXPECT_EQ(mover->GetPositionX(), 50);

    // The play area is the bounds less 20 units.
    EXPECT_FALSE(mover->TestMoveTo(-980, 500, true));
    EXPECT_TRUE(mover->TestMoveTo(-981, 500, true));

    // Disabled walls never collide; another group never meets.
    mover->DisableWalls();
    EXPECT_FALSE(mover->TestMoveTo(0, 10, true));
    mover->EnableWalls();
    // The crate's walls take their entity's group.
    mover->SetCollisionGroup(5);
    wall->SetCollisionGroup(6);
    EXPECT_FALSE(mover->TestMoveTo(0, 10, true));
    wall->SetCollisionGroup(5);
    EXPECT_TRUE(mover->TestMoveTo(0, 10, true));
}
