// Status icons: one per owner and number, kept while shown, swept a tick
// after the last showing, over the head or at the feet.
#include "characters/effects/status_icons.h"

#include "tests/characters/npc_fixture.h"

#include <cmath>
#include <string>

namespace {

// Fixture over NpcTest that adds a sweep helper; each call refreshes every icon entity once,
// standing in for one game tick.
class StatusIconsTest : public NpcTest {
protected:
    void Sweep() {
        // The table is walked from the end so that if RefreshStatusIcons removes an icon and later
        // entries shift down, no icon still to be visited is skipped.
        for (int i = level->GetEntityCount() - 1; i >= 0; --i)
            if (std::string(level->GetEntityKeyAt(i)).starts_with("sfxIcon"))
                RefreshStatusIcons(*level, *level->GetEntityAt(i));
    }
};

// Two showings before a sweep must give a single entity. The first sweep after a showing keeps it.
// The second sweep has no new showing before it, so it removes the icon.
TEST_F(StatusIconsTest, ShownTwiceIsOneIconThatOutlivesItsConditionByOneTick) {
    CEntity& player = *level->FindPlayer();
    ShowStatusIcon(*level, player, kIconCurse);
    ShowStatusIcon(*level, player, kIconCurse);
    // The key joins the owner's key and the icon number. Showing the same icon for the same owner
    // again finds this entity instead of adding one.
    CEntity* const icon = level->FindEntity("sfxIcon_player_7");
    ASSERT_NE(icon, nullptr);
    // The icon number is also used as the frame of the shared icons renderer.
    EXPECT_EQ(icon->GetAnimation(), 7);
    EXPECT_EQ(icon->GetRendererName(), "data/specialfx/icons/icons.rs");
    EXPECT_FALSE(icon->Reflects());
    // Every key starting with the player's icon prefix is counted, whatever the number, so a
    // duplicate under any suffix would fail the check.
    int count = 0;
    for (int i = 0; i < level->GetEntityCount(); ++i)
        count += std::string(level->GetEntityKeyAt(i)).starts_with("sfxIcon_player") ? 1 : 0;
    EXPECT_EQ(count, 1);
    Sweep(); // shown since the last sweep: kept
    ASSERT_NE(level->FindEntity("sfxIcon_player_7"), nullptr);
    Sweep(); // not shown again: gone
    EXPECT_EQ(level->FindEntity("sfxIcon_player_7"), nullptr);
}

TEST_F(StatusIconsTest, ReversalStandsAtTheFeetAndTheOthersOverTheHead) {
    CEntity& npc = AddNpc("npc_a", 300, -400);
    level->SetRotation(0.0f, 0.5f, 0.0f);
    ShowStatusIcon(*level, npc, kIconReversal);
    ShowStatusIcon(*level, npc, kIconSleep);
    CEntity* const feet = level->FindEntity("sfxIcon_npc_a_13");
    CEntity* const head = level->FindEntity("sfxIcon_npc_a_12");
    ASSERT_NE(feet, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(feet->GetPositionY(), -399.0f);
    // k is the owner's Y minus its bound Y2. With the level turned 0.5 about Y, the head icon is
    // offset by k·cos(0.5) ≈ 0.878k on Y and by k·sin(0.5) ≈ 0.479k on Z, with a further −1 on Z.
    // The feet icon sits one unit above the owner's Y (−400 gives −399).
    const float k = -400.0f - npc.GetBoundY2();
    EXPECT_FLOAT_EQ(head->GetPositionY(), -400.0f - k * std::cos(0.5f));
    EXPECT_FLOAT_EQ(head->GetPositionZ(), -k * std::sin(0.5f) - 1.0f);
    // It follows its owner.
    npc.SetPosition(320, -400, 0);
    // Showing an icon again moves the existing entity to the owner's new X. An icon therefore
    // follows its owner only as often as it is shown.
    ShowStatusIcon(*level, npc, kIconReversal);
    EXPECT_EQ(feet->GetPositionX(), 320.0f);
}

TEST_F(StatusIconsTest, RemovingTakesAShownIconAndIgnoresAnAbsentOne) {
    CEntity& npc = AddNpc("npc_a", 300, -400);
    const int before = level->GetEntityCount();
    // Removing an icon that was never shown must change nothing in the entity table.
    RemoveStatusIcon(*level, npc, kIconFocus);
    EXPECT_EQ(level->GetEntityCount(), before);
    ShowStatusIcon(*level, npc, kIconFocus);
    RemoveStatusIcon(*level, npc, kIconFocus);
    EXPECT_EQ(level->FindEntity("sfxIcon_npc_a_2"), nullptr);
}

// A key cut to the table's length would have replaced another entity.
TEST_F(StatusIconsTest, AnOwnerWhoseIconKeyIsTooLongShowsNone) {
    // The owner key is 123 characters, so "sfxIcon_" plus the key plus the number is too long for
    // the table's keys. ShowStatusIcon must add nothing rather than store a shortened key.
    const std::string longKey = "npc" + std::string(120, 'x');
    CEntity& npc = AddNpc(longKey, 300, -400);
    const int before = level->GetEntityCount();
    ShowStatusIcon(*level, npc, kIconCurse);
    EXPECT_EQ(level->GetEntityCount(), before);
}

} // namespace
