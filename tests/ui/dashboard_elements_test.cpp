// The dashboard's weapon slots, portrait, status icons, hint button, skill
// arrows and read-outs, as the inventory bar's handler calls them.
#include "tests/ui/hud_panel_fixture.h"

#include "core/entities/process.h"
#include "runtime/screens/cursor_process.h"
#include "tests/ui/scan_codes.h"
#include "ui/kit/interface_screens.h"
#include "ui/menus/hints_screen.h"

namespace {

class DashboardElements : public HudPanelTest {
protected:
    // The elements are placed at fixed HUD coordinates. The read-outs test below finds the mouse
    // pixel for these same points.
    DashboardElements() {
        AddElement("equipprimary", 770, -684);
        AddElement("equipsecondary", 815, -684);
        AddElement("portrait", 100, -684);
        // All four status icons share one position. The tooltip test addresses each of them by
        // name, so the overlap does not matter.
        for (const char* status : {"statusfatigued", "statusstarving", "statuspoisoned", "statuscursed"})
            AddElement(status, 900, -650);
        AddElement("timeday", 500, -600);
        AddElement("skillleft", 400, -700);
        AddElement("skillright", 440, -700);
        // Placed at the origin so the skill-arrows test can read its target Y as 80 while the
        // skill key is held and 0 after release.
        AddElement("chakraskillslot", 0, 0);
        // The health read-out's area, and the energy bar to its right up to
        // the secondary slot.
        AddElement("sun", 200, -700);
        WriteBoxRenderer("data/bar.rs", 0, -5, 500, 5, std::vector<SBoxAnimation>(1));
        // The read-outs test expects the point (500, -700) to hit this bar and not the sun at
        // (200, -700).
        AddElement("chakrabar", 230, -700, "data/bar.rs");
        AddElement("hinthighlight", 980, -700);

        // The item types decide where a dropped item fits. Weapons go to the right hand. Shield,
        // bowlong and gun go to the left hand. Helm, body and boot armour go to the portrait. Food
        // is eaten. The cape and the tool are refused. The bread's food script counts meals in
        // "fed", and the sword's buying price is 10.
        for (const auto& [name, value] : VariableValues{
                 {"item_type_sword", "weapon"},
                 {"item_name_sword", "Sword"},
                 {"item_type_axe", "weapon"},
                 {"item_type_shield", "shield"},
                 {"item_type_longbow", "bowlong"},
                 {"item_type_pistol", "gun"},
                 {"item_type_bread", "food"},
                 {"item_foodscript_bread", "globals.fed = globals.fed + 1;"},
                 {"item_type_cap", "armorhelm"},
                 {"item_type_coat", "armorbody"},
                 {"item_type_clogs", "armorboot"},
                 {"item_type_cape", "armorcape"},
                 {"item_type_rope", "tool"},
                 {"item_price_buying_sword", "10"},
                 {"msg_errorprimary", "Not for the right hand"},
                 {"msg_errorsecondary", "Not for the left hand"},
             })
            SetGlobal(name, value);
    }

    // Both cursor globals are stored as strings; Hold("", 0) leaves the hand empty.
    void Hold(const std::string& item, int count) {
        SetGlobal("cursor_item", item);
        SetGlobal("cursor_count", std::to_string(count));
    }
    void Click(const std::string& element) { CHudPanelProbe::Click(*hud, element); }
    int GlobalInt(const std::string& name) { return game->GetVariable(name)->GetInt(); }

    // The trade panel open on a merchant holding nothing but what is given.
    CEntity& OpenMerchant() {
        // A fresh merchant entity with no container slots filled, so every stack it receives can
        // be counted from zero.
        auto* const merchant = new CEntity(Level());
        Level()->AddEntity("npc_trader", merchant);
        Level()->GetVariable("container")->SetString("npc_trader");
        // With the container marked as a vendor, is_item_players set to false makes the held stack
        // the merchant's. Dropping it then costs money.
        Level()->GetVariable("container_vend")->SetBool(true);
        hud->GetVariable("currentui")->SetString("container");
        hud->GetVariable("is_item_players")->SetBool(false);
        return *merchant;
    }
    // Sums the counts of every one of the 50 container slots holding the item. For example, slots
    // holding sword ×1 and sword ×1 give 2.
    int MerchantHas(CEntity& merchant, const std::string& item) {
        int count = 0;
        for (int i = 0; i < 50; ++i)
            if (merchant.GetVariable("container_item" + std::to_string(i))->GetString() == item)
                count += merchant.GetVariable("container_count" + std::to_string(i))->GetInt();
        return count;
    }
};

TEST_F(DashboardElements, AnItemDroppedOnASlotOrThePortraitGoesWhereItsTypeFits) {
    struct SCase {
        const char* element;
        const char* item;
        const char* equipped; // the global that takes it, or null
        const char* said;     // the voice line, or empty
        // The active hand after the drop: 1 for the right hand, 2 for the left.
        int weaponActive;     // afterwards (0: not changed)
    };
    const SCase cases[] = {
        {"equipprimary", "sword", "equip_primary", "", 1},
        {"equipprimary", "shield", nullptr, "say_notwork", 0},
        // A shield is no weapon to strike with: the player's rule hands the
        // blows back to the right hand.
        {"equipsecondary", "shield", "equip_secondary", "", 1},
        {"equipsecondary", "longbow", "equip_secondary", "", 2},
        {"equipsecondary", "pistol", "equip_secondary", "", 2},
        {"equipsecondary", "sword", nullptr, "say_notwork", 0},
        {"portrait", "sword", nullptr, "say_ouch", 0},
        {"portrait", "cap", "equip_helm", "", 0},
        {"portrait", "coat", "equip_armor", "", 0},
        {"portrait", "clogs", "equip_boot", "", 0},
        {"portrait", "cape", nullptr, "say_notwork", 0},
        {"portrait", "rope", nullptr, "say_notwork", 0},
    };
    const char* const slots[] = {"equip_primary", "equip_secondary", "equip_helm", "equip_armor",
                                 "equip_boot"};
    // Every case starts from empty slots, weapon_active 0, no error, no voice lines and no
    // recalcs, so each expectation concerns that one click only.
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.item);
        for (const char* slot : slots)
            SetGlobal(slot, "");
        SetGlobal("weapon_active", "0");
        hud->GetVariable("msg_error")->Clear();
        Said().clear();
        Recalcs() = 0;
        Hold(c.item, 1);

        Click(c.element);
        for (const char* slot : slots)
            EXPECT_EQ(Global(slot), c.equipped && std::string(c.equipped) == slot ? c.item : "") << slot;
        // A taken item empties the cursor to 0; a refused one leaves the single item held.
        EXPECT_EQ(GlobalInt("cursor_count"), c.equipped ? 0 : 1);
        EXPECT_EQ(Said(), c.said[0] ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        EXPECT_EQ(GlobalInt("weapon_active"), c.weaponActive);
        // Each accepted item triggers exactly one recalculation; a refusal triggers none.
        EXPECT_EQ(Recalcs(), c.equipped ? 1 : 0);
        // Only a weapon slot explains a refusal.
        const bool slotRefused = !c.equipped && std::string(c.element) != "portrait";
        EXPECT_EQ(Hud("msg_error"), !slotRefused                               ? ""
                                    : std::string(c.element) == "equipprimary" ? "Not for the right hand"
                                                                               : "Not for the left hand");
        // The error stays up for 90 ticks after a refused slot. The delay is reset so the next
        // case starts from 0.
        EXPECT_EQ(hud->GetVariable("msg_delay")->GetInt(), slotRefused ? 90 : 0);
        hud->GetVariable("msg_delay")->SetInt(0);
    }
}

TEST_F(DashboardElements, FoodOnThePortraitIsEatenOneAtATime) {
    // With three breads, two clicks eat two: cursor_count goes 3 to 2 to 1, and the bread's script
    // raises fed from 0 to 2.
    SetGlobal("fed", "0");
    Hold("bread", 3);
    Click("portrait");
    Click("portrait");
    EXPECT_EQ(GlobalInt("cursor_count"), 1);
    EXPECT_EQ(GlobalInt("fed"), 2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"say_gulp", "say_gulp"}));
}

TEST_F(DashboardElements, EmptyHandedClicksTakeWeaponsOffAndThePortraitAnswers) {
    // The sword comes off in a fight with a bow in the other hand: he aims.
    SetGlobal("equip_primary", "sword");
    SetGlobal("equip_secondary", "longbow");
    SetGlobal("sec_type", "bow");
    SetGlobal("state", "fighting");
    // With an empty hand the click takes the sword onto the cursor. With the bow still in the
    // other hand, the fighting state turns into bowaim.
    Hold("", 0);
    Click("equipprimary");
    EXPECT_EQ(Global("cursor_item"), "sword");
    EXPECT_EQ(GlobalInt("cursor_count"), 1);
    EXPECT_EQ(Global("equip_primary"), "");
    EXPECT_EQ(Global("state"), "bowaim");
    EXPECT_TRUE(hud->GetVariable("is_item_players")->IsTrue());

    // The bow comes off: the right hand is the active one.
    Hold("", 0);
    // Taking off the bow while it is the active weapon moves weapon_active from 2 to 1. Recalcs
    // reaches 2, one for each removal.
    SetGlobal("weapon_active", "2");
    Click("equipsecondary");
    EXPECT_EQ(Global("cursor_item"), "longbow");
    EXPECT_EQ(Global("equip_secondary"), "");
    EXPECT_EQ(GlobalInt("weapon_active"), 1);
    EXPECT_EQ(Recalcs(), 2);

    // In examine mode the slot shows its weapon and keeps it.
    Hold("", 0);
    SetGlobal("equip_primary", "sword");
    // With cursor_mode 1 the click only examines, so the sword stays and nothing comes onto the
    // cursor.
    SetGlobal("cursor_mode", "1");
    Click("equipprimary");
    EXPECT_EQ(Global("equip_primary"), "sword");
    EXPECT_EQ(GlobalInt("cursor_count"), 0);

    Said().clear();
    Click("portrait");
    EXPECT_EQ(Said(), std::vector<std::string>{"say_datsme"});
}

TEST_F(DashboardElements, AMerchantsStackDroppedOnAnEmptySlotPaysForOneAndKeepsTheRestUnpaid) {
    OpenMerchant();
    // Money 5 is below the sword's price of 10. The click is refused with say_lackmoney, and the
    // slot, stack and money stay as they were.
    SetGlobal("money", "5");
    Hold("sword", 3);
    Click("equipprimary");
    EXPECT_EQ(Said(), std::vector<std::string>{"say_lackmoney"});
    EXPECT_EQ(Global("equip_primary"), "");
    EXPECT_EQ(GlobalInt("cursor_count"), 3);
    EXPECT_EQ(GlobalInt("money"), 5);

    SetGlobal("money", "100");
    Click("equipprimary");
    EXPECT_EQ(Global("equip_primary"), "sword");
    EXPECT_EQ(GlobalInt("cursor_count"), 2);
    // One sword of the three is bought: money 100 goes to 90, and two unpaid swords stay on the
    // cursor. They are still the merchant's, so is_item_players stays false.
    EXPECT_EQ(GlobalInt("money"), 100 - hud->GetBuyPrice("sword", 1));
    EXPECT_EQ(hud->GetBuyPrice("sword", 1), 10);
    EXPECT_FALSE(hud->GetVariable("is_item_players")->IsTrue());

    // The player's own item costs nothing.
    SetGlobal("equip_primary", "");
    hud->GetVariable("is_item_players")->SetBool(true);
    Click("equipprimary");
    // With the held item marked as the player's, no price is taken and money stays at 90.
    EXPECT_EQ(GlobalInt("money"), 90);
}

TEST_F(DashboardElements, SwappingAtAMerchantSendsTheRestBackOnlyWhereItFits) {
    struct SCase {
        const char* what;
        bool merchantThere;
        bool merchantFull;
        bool swapped;
    };
    const SCase cases[] = {
        {"room at the merchant", true, false, true},
        {"merchant gone", false, false, false},
        {"merchant full", true, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case removes the previous trader and opens a fresh one, so stock, money and slots
        // never carry over.
        Level()->RemoveEntity("npc_trader");
        CEntity& merchant = OpenMerchant();
        // All 50 container slots are filled with rope, so no slot is left for the returned swords.
        if (c.merchantFull)
            for (int i = 0; i < 50; ++i) {
                merchant.GetVariable("container_item" + std::to_string(i))->SetString("rope");
                merchant.GetVariable("container_count" + std::to_string(i))->SetInt(1);
            }
        if (!c.merchantThere)
            Level()->GetVariable("container")->SetString("npc_gone");
        SetGlobal("money", "100");
        SetGlobal("equip_primary", "axe");
        Hold("sword", 3);
        Said().clear();

        Click("equipprimary");
        // In the swap, one sword is bought for 10 and equipped, and the two unpaid swords go back
        // to the merchant. The axe comes onto the cursor as the player's own item, which turns
        // is_item_players to true.
        if (c.swapped) {
            EXPECT_EQ(Global("equip_primary"), "sword");
            EXPECT_EQ(Global("cursor_item"), "axe");
            EXPECT_EQ(GlobalInt("cursor_count"), 1);
            EXPECT_EQ(MerchantHas(merchant, "sword"), 2);
            EXPECT_EQ(GlobalInt("money"), 90);
            EXPECT_TRUE(hud->GetVariable("is_item_players")->IsTrue());
        } else {
            // Without room at the merchant the whole swap is refused with say_nospace. Nothing
            // moves and nothing is paid.
            EXPECT_EQ(Said(), std::vector<std::string>{"say_nospace"});
            EXPECT_EQ(Global("equip_primary"), "axe");
            EXPECT_EQ(Global("cursor_item"), "sword");
            EXPECT_EQ(GlobalInt("cursor_count"), 3);
            EXPECT_EQ(GlobalInt("money"), 100);
            EXPECT_EQ(MerchantHas(merchant, "sword"), 0);
            EXPECT_FALSE(hud->GetVariable("is_item_players")->IsTrue());
        }
    }
}

TEST_F(DashboardElements, StatusTooltipsAnswerByHowFarTheConditionHasGone) {
    for (const auto& [name, value] : VariableValues{{"tooltip_fatigued", "Tired:"},
                                                    {"tooltip_starving", "Hungry:"},
                                                    {"tooltip_poisoned", "Poisoned:"},
                                                    {"tooltip_cursed", "Cursed:"},
                                                    {"tooltip_yes", "yes"},
                                                    {"tooltip_almost", "almost"},
                                                    {"tooltip_no", "no"}})
        SetGlobal(name, value);
    struct SCase {
        const char* element;
        const char* meter;
        int value;
        const char* shown;
    };
    // The cases pin the thresholds. Sleep at 0 or below reads yes, 1 to 89 almost, and 90 no. Food
    // at 0 reads yes, 59 almost, and 60 no. Poison above 0 and curse below 0 read yes, while 0
    // reads no for both.
    const SCase cases[] = {
        {"statusfatigued", "state_sleep", -3, "Tired:yes"},
        {"statusfatigued", "state_sleep", 0, "Tired:yes"},
        {"statusfatigued", "state_sleep", 1, "Tired:almost"},
        {"statusfatigued", "state_sleep", 45, "Tired:almost"},
        {"statusfatigued", "state_sleep", 89, "Tired:almost"},
        {"statusfatigued", "state_sleep", 90, "Tired:no"},
        {"statusstarving", "state_food", 0, "Hungry:yes"},
        {"statusstarving", "state_food", 59, "Hungry:almost"},
        {"statusstarving", "state_food", 60, "Hungry:no"},
        {"statuspoisoned", "state_poison", 3, "Poisoned:yes"},
        {"statuspoisoned", "state_poison", 0, "Poisoned:no"},
        {"statuscursed", "state_curse", -1, "Cursed:yes"},
        {"statuscursed", "state_curse", 0, "Cursed:no"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.meter) + " " + std::to_string(c.value));
        SetGlobal(c.meter, std::to_string(c.value));
        // The small text is cleared so Printed() returns only this tooltip.
        SmallText().Clear();
        CHudPanelProbe::Tooltip(*hud, c.element);
        EXPECT_EQ(Printed(), c.shown);
    }
}

TEST_F(DashboardElements, WeaponSlotAndDayTooltipsNameWhatTheyHold) {
    SetGlobal("tooltip_rightarm_slot", "Right");
    SetGlobal("tooltip_tooltip", "Drop a weapon here");
    SetGlobal("equip_primary", "sword");
    CHudPanelProbe::Tooltip(*hud, "equipprimary");
    // The slot's label is followed by the held item's name from item_name_sword. Printed() returns
    // the glyphs without spaces, as "Dropaweaponhere" shows.
    EXPECT_EQ(Printed(), "RightSword");
    SetGlobal("equip_primary", "");
    SmallText().Clear();
    CHudPanelProbe::Tooltip(*hud, "equipprimary");
    EXPECT_EQ(Printed(), "RightDropaweaponhere");

    SetGlobal("tooltip_location", "Place");
    SetGlobal("tooltip_day", "Day");
    SetGlobal("time_day", "3");
    SetGlobal("time_hour", "14");
    SetGlobal("time_description14", "afternoon");
    Level()->GetVariable("levelname")->SetString("Pine forest");
    CHudPanelProbe::Tooltip(*hud, "timeday");
    // The day tooltip goes to the world examine text, not the small text. It joins the level name
    // with the day and the description for hour 14, and shows for 20 ticks.
    EXPECT_EQ(Global("world_examine_text"), "Place: Pine forest\nDay 3:  afternoon");
    EXPECT_EQ(GlobalInt("world_examine_delay"), 20);
}

TEST_F(DashboardElements, TheHintButtonOpensTheHintsScreenOverThePlay) {
    // The second screen factory is swapped for one that builds a CHintsScreen. The previous
    // screens are restored at the end so later tests see the old ones.
    const CInterfaceScreens previous =
        SetInterfaceScreens({nullptr, []() -> CProcess* { return new CHintsScreen; }});
    SetGlobal("hint_frommenu", "1");
    SetGlobal("hint_counter", "4");
    CHudPanelProbe::Controls(*hud, "hinthighlight", kUiHovered);
    EXPECT_EQ(dynamic_cast<CHintsScreen*>(engine->FindProcess("overlay")), nullptr);

    // Hovering alone opens nothing. Activation opens the hints screen as the "overlay" process,
    // clears hint_frommenu, resets the hint counter and marks the HUD's overlay flag.
    CHudPanelProbe::Controls(*hud, "hinthighlight", kUiActivated);
    EXPECT_NE(dynamic_cast<CHintsScreen*>(engine->FindProcess("overlay")), nullptr);
    EXPECT_FALSE(game->GetVariable("hint_frommenu")->IsTrue());
    EXPECT_EQ(GlobalInt("hint_counter"), 0);
    EXPECT_TRUE(hud->GetVariable("overlay")->IsTrue());
    SetInterfaceScreens(previous);
}

TEST_F(DashboardElements, TheSkillArrowsShowOnlyWhileTheSkillKeyIsHeld) {
    HoldKey(kScanLeftShift, true);
    CHudPanelProbe::Controls(*hud, "", 0);
    EXPECT_TRUE(Element("skillleft").GetVariable("uielement")->IsTrue());
    EXPECT_TRUE(Element("skillright").GetVariable("uielement")->IsTrue());
    EXPECT_FLOAT_EQ(Element("chakraskillslot").GetTargetY(), 80.0f);

    HoldKey(kScanLeftShift, false);
    // The release is polled once so the HUD sees the key up on this call, not the held state from
    // before.
    engine->GetInput().PollInput(); // the tick after the key went up
    CHudPanelProbe::Controls(*hud, "", 0);
    EXPECT_FALSE(Element("skillleft").GetVariable("uielement")->IsTrue());
    EXPECT_FALSE(Element("skillright").GetVariable("uielement")->IsTrue());
    EXPECT_FLOAT_EQ(Element("skillleft").GetAlphaTarget(), 0.0f);
    EXPECT_FLOAT_EQ(Element("chakraskillslot").GetTargetY(), 0.0f);

    // A click on an arrow asks the level to change the skill.
    Click("skillleft");
    EXPECT_TRUE(game->GetVariable("is_skillleft")->IsTrue());
    EXPECT_FALSE(game->GetVariable("is_skillright")->IsTrue());
}

TEST_F(DashboardElements, ReadOutsStayWhileTheMouseRestsOnThemAndRunOutAfter) {
    // Finds the screen pixel over a HUD point.
    const auto mouseAt = [&](float hudX, float hudY) {
        // Scans every second pixel of a 1024 by 768 screen until the ground point under the mouse
        // lies within 3 units of the HUD point. The loop returns at the first pixel that matches.
        for (int px = 0; px < 1024; px += 2)
            for (int py = 0; py < 768; py += 2) {
                engine->GetInput().SetMousePosition(px, py);
                float x = 0, y = 0;
                if (CCursorProcess::GetGroundPoint(*hud, x, y) && std::abs(x - hudX) < 3 &&
                    std::abs(y - hudY) < 3)
                    return;
            }
        FAIL() << "no pixel over " << hudX << ", " << hudY;
    };
    mouseAt(200, -700); // on the sun
    for (int i = 0; i < 20; ++i)
        CHudPanelProbe::Controls(*hud, "", 0);
    // While the mouse rests on the sun the health timer stays at 15, even after 20 calls, and the
    // energy timer stays at 0.
    EXPECT_EQ(GlobalInt("display_health_timer"), 15);
    EXPECT_EQ(GlobalInt("display_energy_timer"), 0);

    mouseAt(500, -700); // on the energy bar, right of the sun
    CHudPanelProbe::Controls(*hud, "", 0);
    // Once the mouse leaves the sun the health timer runs down by one per call, from 15 to 14,
    // while the energy timer is set to 15.
    EXPECT_EQ(GlobalInt("display_health_timer"), 14);
    EXPECT_EQ(GlobalInt("display_energy_timer"), 15);
    for (int i = 0; i < 14; ++i)
        CHudPanelProbe::Controls(*hud, "", 0);
    EXPECT_EQ(GlobalInt("display_health_timer"), 0);
    CHudPanelProbe::Controls(*hud, "", 0);
    // Fourteen more calls bring the health timer to 0, and a further call keeps it at 0 instead of
    // going below.
    EXPECT_EQ(GlobalInt("display_health_timer"), 0);
}

} // namespace
