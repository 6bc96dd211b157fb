// The sample village's trader and chest, whose wares and contents name the
// pictures the trade and container panel shows: one the installation lacks
// is asked for on the disc as the panel opens, and the prompt's line names
// the trader or the chest beside the item, so that the designer knows
// whose list to mend.
#include "core/entities/entity.h"
#include "tests/ui/sample_game_fixture.h"
#include "world/level/level.h"

#include <cstdio>
#include <string>

namespace {

struct SWaresOwner {
    const char* label;
    const char* key;
    bool trading;
    const char* namedBy;
};
void PrintTo(const SWaresOwner& owner, std::ostream* out) { *out << owner.label; }

class SampleTradePictures : public SampleGameIn, public ::testing::WithParamInterface<SWaresOwner> {
protected:
    SampleTradePictures() : SampleGameIn("village") {}
};

} // namespace

TEST_P(SampleTradePictures, AMissingPictureOfWhatIsOnOfferNamesItsOwner) {
    const SWaresOwner& owner = GetParam();
    CLevel& village = *Level();
    CEntity* const holder = village.FindEntity(owner.key);
    ASSERT_NE(holder, nullptr);
    ASSERT_GT(holder->GetVariable("container_count0")->GetInt(), 0) << "nothing on offer";
    holder->GetVariable("container_item0")->SetString("lamp_lost");
    // As a click on the chest, or a talk with the trader, opens the panel.
    village.GetVariable("container")->SetString(owner.key);
    village.GetVariable("container_vend")->SetBool(owner.trading);
    for (int tick = 0; tick < 20 && host->fileErrors.empty(); ++tick) {
        TakeDownLoadingPicture(*engine);
        Ticks(1);
    }
    ASSERT_EQ(host->fileErrors.size(), 1u);
    EXPECT_EQ(host->fileErrors[0], "data/items/icon/lamp_lost.rs");
    EXPECT_NE(host->fileNamers[0].find(std::string(owner.namedBy) + ", item lamp_lost"), std::string::npos)
        << host->fileNamers[0];
    std::printf("asked for on the disc: %s, named by %s\n", host->fileErrors[0].c_str(),
                host->fileNamers[0].c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Village, SampleTradePictures,
    ::testing::Values(SWaresOwner{"TuomasTheTrader", "npc_merchant", true, "character npc_merchant"},
                      SWaresOwner{"TheChest", "obj_chest1", false, "chest obj_chest1"}),
    [](const ::testing::TestParamInfo<SWaresOwner>& info) { return std::string(info.param.label); });
