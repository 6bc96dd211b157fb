// The neighbour services: what the level (and the game object, the script
// built-ins and the clock) asks of the player's rules in player/ and the
// characters' rules in characters/, and what the player's rules ask of the
// characters' (which sit above them). Those libraries sit above the game
// world, so the level cannot call them by name: the program fills one
// CLevelServices (InstallPlayerServices, InstallCharacterServices) and
// installs it with SetLevelServices, the way it installs the game screens
// (world/game/game_screens.h).
//
// Every service takes the level it runs for, but for the player's maxima,
// which read the globals alone so that the script built-ins measuring health
// and energy answer without a level too. Each one starts as a harmless
// default that changes nothing, so a level with nothing installed (tools,
// the game world's own tests) still loads, starts and runs: no player
// entity is made, no statistic moves, no character is touched.
//
// Adding a service:
//   1. Declare it below, under its owner, as a function pointer named after
//      the operation, with a default that does nothing (and returns the
//      neutral answer when it returns one).
//   2. Write the operation in player/ or characters/ as a free function of
//      the same name and signature.
//   3. Add one line to that library's installer (player/player_services.cpp
//      or characters/character_services.cpp).
//   4. Call it as LevelServices().Name(level, ...).
// Only what a lower layer calls belongs here; the player's and the
// characters' routines call one another directly.
#pragma once

#include <string_view>

class CEntity;
class CLevel;
class CVariableTable;

// The ways a skill is started: on the caster himself, at a character, toward
// a ground point, or charged into the caster's next blow.
enum class ESkillStart { kSelf, kTarget, kMove, kFight };

struct CLevelServices {
    // ---- The player (player/) ----
    // A level was loaded: the table of gear animations by player animation
    // is filled anew.
    void (*InitPlayerGearAnimTable)(CLevel& level) = [](CLevel&) {};
    // The spawn, when the globals say a player is present: the entity
    // "player" made (when missing) with his renderer sets.
    void (*LoadPlayerRenderers)(CLevel& level) = [](CLevel&) {};
    // Statistics, equipment and everything derived from them, recomputed.
    void (*RecalcPlayerStats)(CLevel& level) = [](CLevel&) {};
    // The level start, once, with the entity "player": tint, the icons of
    // conditions no longer in force taken away, statistics, speed factor,
    // the night light and the skill holders' looks.
    void (*RefreshPlayerStateEffects)(CLevel& level, CEntity& player) = [](CLevel&, CEntity&) {};
    // The end of a cutscene: the player's script control released.
    void (*EndPlayerScriptControl)(CLevel& level) = [](CLevel&) {};
    // Health given back over the body parts; 0 points means to the maximum.
    void (*HealPlayer)(CLevel& level, int points) = [](CLevel&, int) {};
    // Chakra given back to every colour; 0 points means to the maximum.
    void (*RestoreChakra)(CLevel& level, int points) = [](CLevel&, int) {};
    // Chakra given back to one colour ("red" .. "white").
    void (*RestoreChakraColor)(CLevel& level, std::string_view colour,
                               int points) = [](CLevel&, std::string_view, int) {};
    // Health and every chakra colour at their maxima (a new game).
    void (*RestorePlayerMaxima)(CLevel& level) = [](CLevel&) {};
    // The player's greatest health and one chakra colour's ("red" ..
    // "white") greatest energy, from the globals table.
    int (*PlayerHealthMaximum)(CVariableTable& globals) = [](CVariableTable&) { return 0; };
    int (*PlayerChakraMaximum)(CVariableTable& globals,
                               std::string_view colour) = [](CVariableTable&, std::string_view) { return 0; };
    // Time passed at once: the player's timed conditions end.
    void (*ClearPlayerConditions)(CLevel& level) = [](CLevel&) {};
    // One game minute of the player's skill conditions.
    void (*TickPlayerSkillStates)(CLevel& level) = [](CLevel&) {};
    // The player's tick (control, actions, and the triggers under him while
    // no level change is asked for); cursorEntity: the cursor is over him.
    void (*UpdatePlayer)(CLevel& level, CEntity& player, bool cursorEntity) = [](CLevel&, CEntity&, bool) {};
    // The player's renderer, animation and gear lights, after the moves.
    void (*UpdatePlayerRenderer)(CLevel& level, CEntity& player) = [](CLevel&, CEntity&) {};
    // One line of the globals voice array named (such as "say_nospace"),
    // chosen at random and spoken by the player; nothing for an empty array.
    void (*PlayerSay)(CLevel& level, std::string_view array) = [](CLevel&, std::string_view) {};
    // The player's body after a blow or a trap hit him (attacker none for
    // harm without a source): knock-back, blood, flinch and sounds.
    void (*PlayerTakeHit)(CLevel& level, CEntity* attacker) = [](CLevel&, CEntity*) {};
    // The reach of the player's active weapon for that kind of blow
    // ("slash", "thrust", "bow"); 0 when nothing says otherwise.
    float (*GetPlayerWeaponRange)(CLevel& level, std::string_view kind) = [](CLevel&, std::string_view) {
        return 0.0f;
    };
    // The spawn's pass over the placed player; it changes nothing.
    void (*PlayerNoOp)(CLevel& level, CEntity& player) = [](CLevel&, CEntity&) {};
    // The level is going: nothing of the player's may point into it.
    void (*ForgetPlayerEntity)(CLevel& level) = [](CLevel&) {};

    // ---- The characters (characters/) ----
    // The level start, for each character: tint, health, speed and sight.
    void (*InitNpcStats)(CLevel& level, CEntity& npc) = [](CLevel&, CEntity&) {};
    // The spawn, for each character: what happened while the player was away.
    void (*ExpireTimedStates)(CLevel& level, CEntity& npc) = [](CLevel&, CEntity&) {};
    // Health given back over the body parts; 0 points means to the maximum.
    void (*RecalcHealth)(CLevel& level, CEntity& npc, int points) = [](CLevel&, CEntity&, int) {};
    // A character's tick, under its key in the level; cursorEntity: the
    // cursor is over it.
    void (*UpdateNpc)(CLevel& level, std::string_view key, CEntity& npc,
                      bool cursorEntity) = [](CLevel&, std::string_view, CEntity&, bool) {};
    // A skill effect's tick (keys beginning "sfxSkill").
    void (*UpdateEffects)(CLevel& level, CEntity& effect) = [](CLevel&, CEntity&) {};
    // A status icon (keys beginning "sfxIcon"): gone unless kept this tick.
    void (*RefreshStatusIcons)(CLevel& level, CEntity& icon) = [](CLevel&, CEntity&) {};
    // A character's status icons and rush step, after the moves.
    void (*UpdateStatusIcons)(CLevel& level, CEntity& npc) = [](CLevel&, CEntity&) {};
    // The level's tick while a skill is being cast (level "wait" above 0):
    // the wait counts down, only the skill's own actors move.
    void (*UpdateSkillWait)(CLevel& level) = [](CLevel&) {};
    // The level's tick while the skill-selection key is held.
    void (*UpdateSkillSelection)(CLevel& level) = [](CLevel&) {};

    // ---- The characters and skills, as the player's rules ask for them ----
    // A self skill of the caster started at the level.
    void (*StartSelfSkill)(CLevel& level, CEntity& caster, std::string_view skill,
                           int skillLevel) = [](CLevel&, CEntity&, std::string_view, int) {};
    // A skill of the caster started at a target character (or the caster
    // himself, for a skill he casts on his own side).
    void (*StartTargetSkill)(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                             int skillLevel) = [](CLevel&, CEntity&, CEntity&, std::string_view, int) {};
    // A teleport or rush of the caster started toward the ground point.
    void (*StartMoveSkill)(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel, float x,
                           float y) = [](CLevel&, CEntity&, std::string_view, int, float, float) {};
    // A fight skill charged into the caster's next blow.
    void (*ChargeFightSkill)(CLevel& level, CEntity& caster, std::string_view skill,
                             int skillLevel) = [](CLevel&, CEntity&, std::string_view, int) {};
    // Whether a start of that way knows the skill by that name (compared
    // whole, case-sensitive): any other name starts nothing.
    bool (*StartsSkill)(ESkillStart start, std::string_view skill) = [](ESkillStart, std::string_view) {
        return true;
    };
    // Whether the character (or null) is swinging a blow.
    bool (*IsNpcAttacking)(CLevel& level, CEntity* npc) = [](CLevel&, CEntity*) { return false; };
    // The player clicked a character: kind 1 use, 2 examine.
    void (*InteractWithCharacter)(CLevel& level, CEntity& player, CEntity& npc,
                                  int kind) = [](CLevel&, CEntity&, CEntity&, int) {};
    // An effect of that kind made for the source; null when none was made.
    CEntity* (*CreateEffect)(CLevel& level, CEntity& source, CEntity* target, std::string_view kind,
                             std::string_view colour) = [](CLevel&, CEntity&, CEntity*, std::string_view,
                                                           std::string_view) -> CEntity* { return nullptr; };
    // The status icon of that number kept over its owner this tick.
    void (*ShowStatusIcon)(CLevel& level, CEntity& owner, int icon) = [](CLevel&, CEntity&, int) {};
    // That status icon of the owner taken away at once.
    void (*RemoveStatusIcon)(CLevel& level, CEntity& owner, int icon) = [](CLevel&, CEntity&, int) {};
    // A new effect entity ("sfxSkill" and the next number) from the
    // renderer, living that many ticks; null when none was made.
    CEntity* (*CreateSkillEntity)(CLevel& level, std::string_view renderer, int timer) =
        [](CLevel&, std::string_view, int) -> CEntity* { return nullptr; };
    // One tick of a rush.
    void (*UpdateRush)(CLevel& level, CEntity& rusher) = [](CLevel&, CEntity&) {};
    // A character's defence against one blow.
    int (*GetDefense)(CLevel& level, CEntity& npc) = [](CLevel&, CEntity&) { return 0; };
    // A character sidesteps a blow of the attacker that missed.
    void (*BounceCharacter)(CLevel& level, CEntity& npc, CEntity& attacker) = [](CLevel&, CEntity&,
                                                                                 CEntity&) {};
    // A character's reaction to the damage it took from the source: a wound,
    // its dying or its death (whose script may remove entities).
    void (*KillOrHurtCharacter)(CLevel& level, CEntity& npc, CEntity& source) = [](CLevel&, CEntity&,
                                                                                   CEntity&) {};
    // A character's resistance to the skill ("STUN", "BLIND", ...).
    int (*GetSkillResistance)(CLevel& level, CEntity& npc,
                              std::string_view skill) = [](CLevel&, CEntity&, std::string_view) { return 0; };
    // The drain's effect: life flowing from the source to the healer.
    void (*CreateHealEffect)(CLevel& level, CEntity& healer, CEntity& source) = [](CLevel&, CEntity&,
                                                                                   CEntity&) {};
};

// Installed by the program before the first level; returns the previous set.
CLevelServices SetLevelServices(const CLevelServices& services);
// The services in force (the defaults until the program installs its own).
const CLevelServices& LevelServices();
