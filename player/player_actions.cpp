// The action table: one handler per action code, none for the reserved
// codes. Animation numbers are those of the renderer set in use.
#include "player/player_actions.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/climbing.h"
#include "player/player_turns.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// What every handler works on.
struct CAction {
    // Built fresh by SetPlayerAction for each request and passed by const reference, so handlers
    // keep nothing between requests; the const helpers still change the level, the player and the
    // globals through these references.
    CLevel& level;
    CEntity& player;
    CVariableTable& globals;

    std::string Text(const char* name) const { return std::string(VariableText(globals, name)); }
    int Int(const char* name) const { return VariableInt(globals, name); }
    void Set(const char* name, std::string_view value) const { globals.GetVariable(name)->SetString(value); }
    void SetInt(const char* name, int value) const { globals.GetVariable(name)->SetInt(value); }
    int RendererSet() const { return Int("renderer_index"); }
    int Anim() const { return player.GetAnimation(); }
    void Play(int animation) const { player.SetAnimation(animation); }
    // Leaves an animation that is already running alone, so a request repeated every tick does not
    // restart it; Parry instead calls Play with the running number to start its held animation
    // again.
    void PlayUnlessRunning(int animation) const {
        if (Anim() != animation)
            Play(animation);
    }
    void ShowSet(int set) const { SetRendererSet(level, player, set); }
    void Swish() const { level.PlayVariantSound(&player, Text("playersound_swish")); }
    // A prefix test on the secondary's type: any sec_type that begins with bow or shield counts as
    // that kind.
    bool SecondaryIs(std::string_view kind) const { return KeyBeginsWith(Text("sec_type"), kind); }
    bool CarriesShieldOrBow() const { return SecondaryIs("shield") || SecondaryIs("bow"); }
};

using Handler = bool (*)(const CAction&);

// The secondary gear, the helm and the boots shown or hidden (astral form).
void ShowWornGear(const CAction& a, bool visible) {
    // The weapon is not in this list, since EnterAstral removes it as weapon gear instead; a slot
    // whose gear cannot be found is skipped.
    for (const char* const variable : {"secondary_entity", "helm_entity", "boot_entity"})
        if (CEntity* const gear = FindGear(a.level, variable))
            gear->SetVisible(visible);
}

bool ChangeStance(const CAction& a) {
    // Answers false only for a state other than normal, fighting, bowaim and gunaim; each of those
    // four branches answers true.
    const std::string state = a.Text("state");
    if (state == "normal") {
        // From normal the order decides: weapon_active 1 comes first, then a secondary beginning
        // with bow; any other secondary, a shield included, leads to gunaim with the secondary's
        // gear.
        if (a.Int("weapon_active") == 1) {
            a.Play(8);
            a.Set("state", "fighting");
            MakeWeaponGear(a.level, kPrimaryHolder, true);
        } else if (a.SecondaryIs("bow")) {
            a.Play(19);
            a.Set("state", "bowaim");
        } else {
            a.Play(8);
            a.Set("state", "gunaim");
            MakeWeaponGear(a.level, kSecondaryHolder, false);
        }
        a.Set("state_detail", "change_stance");
        return true;
    }
    if (state == "fighting") {
        // last_state is what Sidestep restores when a dodge comes while he is in the normal state
        // with the fight set still shown.
        a.Set("last_state", state);
        a.Play(6);
        a.Set("state", "normal");
        a.Set("state_detail", "change_stance");
        return true;
    }
    if (state == "bowaim") {
        a.Set("last_state", state);
        // Back from bowaim the set decides: from the fight set he goes straight to the normal set
        // with detail stance, and from the bow set animation 3 starts the change; in any other set
        // only last_state is written.
        if (a.RendererSet() == kSetFight) {
            a.ShowSet(kSetNormal);
            a.Play(7);
            a.Set("state", "normal");
            a.Set("state_detail", "stance");
        } else if (a.RendererSet() == kSetBow) {
            a.Play(3);
            a.Set("state", "normal");
            a.Set("state_detail", "change_stance");
        }
        return true;
    }
    if (state == "gunaim") {
        a.Set("last_state", state);
        if (a.RendererSet() == kSetFight || a.RendererSet() == kSetGun) {
            // The put-away animation is 6 in the fight set and 4 in the gun set.
            a.Play(a.RendererSet() == kSetFight ? 6 : 4);
            a.Set("state", "normal");
            a.Set("state_detail", "change_stance");
        }
        return true;
    }
    return false;
}

bool Walk(const CAction& a) {
    // The walk animation is 4 in the normal set and 1 in the fight set; any other set refuses. A
    // player already walking gets false; otherwise the answer is true once the player reports the
    // new animation.
    const int walk = a.RendererSet() == kSetNormal ? 4 : a.RendererSet() == kSetFight ? 1 : -1;
    if (walk < 0 || a.Anim() == walk)
        return false;
    a.Play(walk);
    return a.Anim() == walk;
}

bool Stand(const CAction& a) {
    // Only animation 4, the normal-set walk, can be stopped, into the standing animation 0.
    if (a.Anim() != 4)
        return false;
    a.Play(0);
    return true;
}

bool FightMove1(const CAction& a) {
    // Step 1 starts from idle 0 or from step 2; while step 1 runs the answer is true and the step
    // is not restarted.
    if (a.Anim() == 0 || a.Anim() == 2)
        a.Play(1);
    return a.Anim() == 1;
}

bool FightMove2(const CAction& a) {
    if (a.Anim() == 0 || a.Anim() == 1)
        a.Play(2);
    return a.Anim() == 2;
}

bool FightIdle(const CAction& a) {
    // Only a fight-set step, animation 1 or 2, goes back to idle 0.
    if (a.RendererSet() != kSetFight || (a.Anim() != 1 && a.Anim() != 2))
        return false;
    a.Play(0);
    return true;
}

bool CastBegin(const CAction& a) {
    // Casting answers false in every case; the animation changes only in the normal set.
    if (a.RendererSet() == kSetNormal)
        a.Play(5);
    return false;
}

bool CastEnd(const CAction& a) {
    // The closing animation 7 follows only the cast's 5 or 6, and only in the normal set.
    if (a.RendererSet() == kSetNormal && (a.Anim() == 6 || a.Anim() == 5))
        a.Play(7);
    return false;
}

// The weapon in use decides the kind of blow: its set, and for melee the
// first animation and the swing sound.
bool Attack(const CAction& a, int attack) {
    // Attacks start only from the fight set. The weapon in hand picks the variable: weapon_active
    // 1 with attack 2 reads prim_attack2_type, and any other value reads the sec_ one.
    if (a.RendererSet() != kSetFight)
        return false;
    const char* const weapon = a.Int("weapon_active") == 1 ? "prim" : "sec";
    const std::string kind =
        a.Text((std::string(weapon) + "_attack" + std::to_string(attack) + "_type").c_str());
    // A kind that is none of these still marks the attack and answers true with the set unchanged;
    // bow and shoot switch the set without choosing an animation.
    if (kind == "slash" || kind == "thrust") {
        a.ShowSet(kind == "slash" ? kSetSlash : kSetThrust);
        a.Play(0);
        a.Swish();
    } else if (kind == "bow") {
        a.ShowSet(kSetBow);
    } else if (kind == "shoot") {
        a.ShowSet(kSetGun);
    }
    a.Set("state_detail", "attack");
    return true;
}

bool Attack1(const CAction& a) { return Attack(a, 1); }
bool Attack2(const CAction& a) { return Attack(a, 2); }

// A lunge of 25 units toward the cursor's ground point.
bool Combo(const CAction& a) {
    // A lunge is possible only inside a slash or thrust attack.
    if (a.RendererSet() != kSetSlash && a.RendererSet() != kSetThrust)
        return false;
    constexpr float kLunge = 25.0f;
    constexpr float kLungeSpeed = 5.0f;
    a.Play(2);
    const float x = a.player.GetPositionX();
    const float y = a.player.GetPositionY();
    // atan2 gives a value in (-π, π]; wrapping the negative half, so that -π/2 becomes 3π/2, keeps
    // the angle in [0, 2π) for the degree index into the tables.
    float angle = std::atan2(g_mouseWorldY - y, g_mouseWorldX - x);
    if (angle < 0.0f)
        angle += kTwoPi;
    const int degree = DegreeIndexOfRadians(angle);
    // The target point lies 25 units along the cursor's direction, at the player's own height,
    // reached at speed 5.
    a.player.MoveTo(x + kLunge * g_cosTable[degree], y + kLunge * g_sinTable[degree], a.player.GetPositionZ(),
                    kLungeSpeed, 0.0f);
    a.Swish();
    return true;
}

bool Parry(const CAction& a) {
    // Parry always answers false: from the fight set it opens the parry set at 0, and inside that
    // set animation 1 is played again so it restarts.
    if (a.RendererSet() == kSetFight) {
        a.ShowSet(kSetParry);
        a.Play(0);
    } else if (a.RendererSet() == kSetParry && a.Anim() == 1) {
        a.Play(1); // the held parry starts again
    }
    return false;
}

// Dodges and flinches: the fight set's sidestep or flinch. From the normal
// state the frame update then takes him back to the normal set.
bool Sidestep(const CAction& a, int animation, bool swish, bool inAstralForm) {
    const std::string state = a.Text("state");
    // A dead player never dodges; in astral form only the flinch goes through.
    if (state == "dead" || (state == "astral" && !inAstralForm))
        return false;
    if (state == "normal") {
        // In the normal state the first dodge only sets back_tonormal when the normal set is
        // shown, or restores last_state when the fight set is shown. Once back_tonormal is set,
        // later dodges change no state.
        if (a.Text("state_detail") != "back_tonormal") {
            if (a.RendererSet() == kSetNormal) {
                a.Set("state_detail", "back_tonormal");
            } else if (a.RendererSet() == kSetFight) {
                a.Set("state", a.Text("last_state"));
                a.Set("state_detail", "stance");
            }
        }
    } else {
        a.Set("state_detail", "stance");
        // In a weapon state the matching weapon becomes active: fighting gives 1, and bowaim or
        // gunaim, or any state ending in aim, gives 2.
        if (state == "fighting")
            a.SetInt("weapon_active", 1);
        else if (EndsInAim(state))
            a.SetInt("weapon_active", 2);
    }
    // Every dodge or flinch that gets this far plays in the fight set, and still answers false.
    a.ShowSet(kSetFight);
    a.Play(animation);
    if (swish)
        a.Swish();
    return false;
}

bool DodgeLeft(const CAction& a) { return Sidestep(a, 3, true, false); }
bool DodgeRight(const CAction& a) { return Sidestep(a, 4, true, false); }
bool Flinch(const CAction& a) { return Sidestep(a, 5, false, true); }

bool BackToNormal(const CAction& a) {
    // Serves both codes 16 and 19. Only fight-set idle, animation 0, goes back, to normal-set
    // animation 5.
    if (a.RendererSet() == kSetFight && a.Anim() == 0) {
        a.ShowSet(kSetNormal);
        a.Play(5);
        a.Set("state_detail", "stance");
    }
    return false;
}

bool SwitchWeapon(const CAction& a) {
    // A shield as secondary, or either weapon type being none, refuses the switch; a set other
    // than fight, bow or gun accepts it with nothing changed.
    if (a.Text("prim_type") == "none" || a.Text("sec_type") == "none" || a.SecondaryIs("shield"))
        return false;
    int put_away = -1;
    switch (a.RendererSet()) {
    case kSetFight:
        // These are the same put-away animations ChangeStance uses for these sets.
        put_away = 6;
        break;
    case kSetBow:
        put_away = 3;
        break;
    case kSetGun:
        put_away = 4;
        break;
    default:
        return true;
    }
    a.PlayUnlessRunning(put_away);
    a.Set("state_detail", "switch_weapon");
    return true;
}

bool Die(const CAction& a) {
    // The first request shows the dying set and answers false; any later request finds that set
    // and answers true.
    if (a.RendererSet() == kSetDying)
        return true;
    a.ShowSet(kSetDying);
    a.Play(0);
    return false;
}

// Lying and sitting put him in collision group 5 while down.
constexpr int kLyingGroup = 5;

bool LieDown(const CAction& a) {
    // He first turns toward 1.25π, and the answer stays false until his facing lies in [1.2π,
    // 1.3π].
    if (a.player.GetRotationX() > 1.3f * kPi || a.player.GetRotationX() < 1.2f * kPi) {
        TurnTo(a.player, 1.25f * kPi);
        return false;
    }
    // With a shield or bow he plays 9 and answers false until animation 15 has been set by another
    // update; without one, 15 is played here.
    if (a.CarriesShieldOrBow() && a.Anim() != 15) {
        a.PlayUnlessRunning(9); // puts the shield or bow away first
        return false;
    }
    if (!a.CarriesShieldOrBow())
        a.Play(15);
    // Each accepted request moves him by (-20, +20) to height 0 at speed 2, and GetUp moves him by
    // the opposite offset.
    a.player.MoveTo(a.player.GetPositionX() - 20.0f, a.player.GetPositionY() + 20.0f, 0.0f, 2.0f, 0.0f);
    a.player.SetCollisionGroup(kLyingGroup);
    return true;
}

bool GetUp(const CAction& a) {
    a.Play(17);
    a.player.MoveTo(a.player.GetPositionX() + 20.0f, a.player.GetPositionY() - 20.0f, 0.0f, 2.0f, 0.0f);
    return false;
}

bool Sit(const CAction& a) {
    // Animation 11 ends the sit: the collision group goes back to 0 and the answer is true; before
    // that the answer is false.
    if (a.Anim() == 11) {
        a.player.SetCollisionGroup(0);
        return true;
    }
    if (a.CarriesShieldOrBow()) {
        if (a.Anim() == 0) {
            a.Play(9);
        } else if (a.Anim() == 9 && a.player.GetFrame() == a.player.GetAnimationFrameCount(9) - 1) {
            a.Play(10);
            a.player.SetCollisionGroup(kLyingGroup);
        }
    } else {
        a.PlayUnlessRunning(10);
        a.player.SetCollisionGroup(kLyingGroup);
    }
    return false;
}

// Drawing a bow or a gun leaves the fight set for the weapon's set.
bool Draw(const CAction& a, int set) {
    // In any set but fight nothing changes, and the answer is false either way.
    if (a.RendererSet() == kSetFight) {
        a.ShowSet(set);
        a.Play(0);
    }
    return false;
}

bool BowDraw(const CAction& a) { return Draw(a, kSetBow); }
bool GunDraw(const CAction& a) { return Draw(a, kSetGun); }

// A move of the bow or gun set from one animation to another; done
// whenever that set is shown.
bool WeaponMove(const CAction& a, int set, int from, int to) {
    if (a.RendererSet() != set)
        return false;
    // A negative from means from any animation except to, so BowLower plays 3 from anything else;
    // otherwise only from leads to to, as in GunFire's 2 to 3. The answer is true whenever the set
    // is shown, whether or not an animation was played.
    if (from < 0 ? a.Anim() != to : a.Anim() == from)
        a.Play(to);
    return true;
}

bool BowFire(const CAction& a) { return WeaponMove(a, kSetBow, 1, 2); }
bool BowLower(const CAction& a) { return WeaponMove(a, kSetBow, -1, 3); }
bool GunFire(const CAction& a) { return WeaponMove(a, kSetGun, 2, 3); }
bool GunLower(const CAction& a) { return WeaponMove(a, kSetGun, 2, 4); }

bool Climb(const CAction& a) { return ClimbPlayer(a.level, a.player, true); }
bool ClimbDown(const CAction& a) { return ClimbPlayer(a.level, a.player, false); }

bool EnterAstral(const CAction& a) {
    a.Set("state", "astral");
    a.Set("state_detail", "stance");
    a.ShowSet(kSetAstral);
    // Weapon gear is removed only when a weapon entity is named; the secondary, helm and boots are
    // only hidden.
    if (!a.Text("weapon_entity").empty())
        RemoveWeaponGear(a.level, true);
    ShowWornGear(a, false);
    return true;
}

bool LeaveAstral(const CAction& a) {
    a.Set("state", "normal");
    a.Set("state_detail", "stance");
    a.ShowSet(kSetNormal);
    // Leaving shows the worn gear again; the weapon gear removed on entry is not made again here.
    ShowWornGear(a, true);
    return true;
}

// By code; null for the reserved codes (and 0).
constexpr std::array<Handler, kLastPlayerAction + 1> kActions = {
    nullptr,      ChangeStance, Walk,      Stand,        FightMove1, FightMove2, FightIdle, CastBegin,
    CastEnd,      Attack1,      Attack2,   Combo,        nullptr,    Parry,      DodgeLeft, DodgeRight,
    BackToNormal, SwitchWeapon, Flinch,    BackToNormal, Die,        LieDown,    GetUp,     Sit,
    nullptr,      nullptr,      BowDraw,   BowFire,      BowLower,   GunDraw,    GunFire,   nullptr,
    GunLower,     Climb,        ClimbDown, EnterAstral,  LeaveAstral};

} // namespace

bool SetPlayerAction(CLevel& level, int code) {
    // The range and table checks come before the player lookup, so code 0 and the reserved codes
    // fail on their null entry without a lookup.
    if (code < 0 || code > kLastPlayerAction || !kActions[code])
        return false;
    // Looked up, not remembered: a request can come before the frame update
    // of the tick (a script, a skill start on a new level).
    CEntity* const player = level.FindPlayer();
    if (!player)
        return false;
    // The CAction exists only for this call and works over the table that LevelGlobals returns.
    return kActions[code]({level, *player, LevelGlobals()});
}
