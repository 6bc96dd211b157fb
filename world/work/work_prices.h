// What the world's work costs in script steps: the one table of the prices
// of what built-ins, a level's start and the path grid's build do on a
// script's behalf. core/script/script_steps.h prices the executor's own
// work in the same unit, and core/script/script_work.h tells where steps
// are counted and what bounds them.
//
// A step stands for kStepNanoseconds of the processor's time (the unit is
// the core's, core/script/script_steps.h), about what the executor's
// heaviest steps take (bench/script_work_bench.cpp, its
// HeaviestTick rows), so that the tick's allowance holds no more time of
// the world's work than of the scripts' own. Each price is the time its
// work took in the benchmark named beside it, in nanoseconds, over that
// (Steps). Work that grows with the level or with what data brings is
// priced by its size: the entities walked over, the journal's entries, the
// textures and sounds of a set, the bytes of a file read, the cells and
// zones of a grid. Whoever retunes what a step stands for changes the
// core's kStepNanoseconds, and runs the benchmarks again to see each price hold.
#pragma once

#include "core/script/script_steps.h"

#include <cstdint>
#include <string_view>

namespace work_prices {

using script_steps::kStepNanoseconds;

// The steps of so many nanoseconds of work, rounded up.
constexpr std::int64_t Steps(std::int64_t nanoseconds) {
    return (nanoseconds + kStepNanoseconds - 1) / kStepNanoseconds;
}
// How many of a small piece of work, nanoseconds each, make one step.
constexpr std::int64_t PerStep(std::int64_t nanoseconds) {
    return nanoseconds >= kStepNanoseconds ? 1 : kStepNanoseconds / nanoseconds;
}

// ---- Built-ins (bench/builtin_work_bench.cpp: the Loop rows, six
// characters calling one built-in for ever on the village beside 3,000
// others, and the Tick rows of the work that grows) ----

// What a call of each built-in costs beyond its own step, whatever its
// arguments: the name found, the level and the entities and variables it
// names looked up, and its own work. A built-in whose work also grows with
// the level or with the data is charged for that besides, below.
struct SBuiltinPrice {
    std::string_view name;
    std::int64_t nanoseconds;
};
inline constexpr SBuiltinPrice kBuiltinCalls[] = {
    {"OpenBuySell", 150},
    // The inventory's 40 slots looked through, and a floating message
    // placed among the level's live ones (up to some 14 microseconds); an
    // item taken into a full inventory is put down in the level.
    {"GiveItem", 21'000},
    {"GiveItemGround", 21'000},
    {"CheckItem", 10'000},
    {"CheckItemType", 13'000},
    {"TakeItem", 40'000},
    {"GiveMoney", 14'500},
    {"TakeMoney", 14'500},
    {"CheckMoney", 100},
    {"RandomInt", 120},
    {"RandomFloat", 160},
    {"FadeOut", 80},
    {"BlackOut", 80},
    {"FadeIn", 80},
    {"Message", 150},
    // An entity deleted, its name taken out of the level's tables.
    {"RemoveEntity", 1'500},
    // The player's statistics worked out again.
    {"RecomputeStats", 20'000},
    {"Heal", 1'300},
    {"HealNpc", 1'300},
    {"Energize", 1'300},
    // The clock moved on, the player's conditions ended and what he
    // regains, with a floating message.
    {"PassTime", 26'000},
    {"Rest", 23'000},
    {"Eat", 20'000},
    {"MaxAll", 2'500},
    // An award: its message, the player's voice, the sound and an effect.
    {"StatUp", 30'000},
    {"SkillUp", 30'000},
    {"NewSkill", 30'000},
    {"StartMusic", 120},
    // The start itself is priced below, and paid as a start is.
    {"ReInit", 130},
    {"ScoreUp", 230},
    {"ActivateEntry", 400},
    {"DeactivateEntry", 400},
    {"RemapEntry", 600},
    {"CheckEntry", 100},
    {"ActivateHint", 100},
    // With a sound device: the name looked up once in the sound cache, and
    // the start it asks for guarded against one too soon after the last
    // (0.7 to 1.4 microseconds a call with the loop's own steps).
    {"PlaySoundFX", 1'200},
    {"SetTimer", 150},
    {"ScreenMessage", 200},
    {"ScreenMessageUp", 14'000},
    // What is equipped looked at (the work of a change is kEquipChange).
    {"EquipMelee", 400},
    {"EquipGun", 400},
    {"EquipBow", 400},
    {"EquipRanged", 400},
    {"EquipShield", 400},
    {"UnequipMelee", 400},
    {"UnequipSecondary", 400},
    // A trap's or a projectile's hit worked out, an arrow launched.
    {"StartTrap", 18'000},
    {"MaxLife", 1'300},
    {"MaxEnergy", 1'300},
    {"UpdateMap", 300},
    {"StopFighting", 100},
    {"ResumeFighting", 100},
    // The ambient stream opened again when the hour wants another.
    {"RestartLevel", 5'000},
    {"GetDistance", 200},
    // Who asked kept with the request (texts made of the namers, the
    // heaviest part under the sanitizers); a name of no kind that plays is
    // refused with a line in the log that names the script.
    {"PlayMovie", 1'500},
    // A skill cast: its effects made, characters summoned or moved, a
    // target put to sleep among 3,000 characters, and what its effects do
    // in the frozen ticks after it (up to some 1.4 milliseconds a cast, a
    // target healed).
    {"CastTargetGround", 1'500'000},
    {"CastTargetEntity", 1'500'000},
    {"CastNonTarget", 1'500'000},
    {"CastFighting", 1'500'000},
    {"IsType", 200},
    {"Face2Face", 400},
    {"DisablePlayerWalls", 150},
    {"EnablePlayerWalls", 150},
    {"DisableEntityWalls", 150},
    {"EnableEntityWalls", 150},
    // Pushed out of what it overlaps: collision tests, bounded by the
    // tick's allowance of collision work.
    {"Bump", 900},
    // The container's 50 slots looked through (a full one's all of them).
    {"PutItem", 11'000},
    {"GetPlayerDamage", 250},
    {"GetNpcDamage", 250},
    // Six colours' maxima worked out by the player's rules.
    {"GetPlayerDrain", 1'300},
    {"SetAnimation", 200},
    {"SetRenderer", 300},
    {"TeleportTo", 300},
    {"CacheGraphics", 200},
    // The player and four equipment entities found by name.
    {"HidePlayer", 400},
    {"ShowPlayer", 400},
    {"Round", 150},
    {"RemoveShadow", 200},
    {"RestoreShadow", 200},
};

// The steps a call of the named built-in is charged; a built-in without a
// price does not build (the table of built-ins is made at compile time).
constexpr std::int64_t BuiltinCallSteps(std::string_view name) {
    for (const SBuiltinPrice& price : kBuiltinCalls)
        if (price.name == name)
            return Steps(price.nanoseconds);
    throw "a built-in without a price";
}

// Work that grows with the level (the Tick rows: 4,000 characters):
// an entity looked at for items lying in the level;
inline constexpr std::int64_t kItemSearchesPerStep = PerStep(8);
// an entity given the lights of the hour;
inline constexpr std::int64_t kLightsPerEntity = Steps(110);
// a character whose side is switched: its two sides read, one or both
// written;
inline constexpr std::int64_t kSideSwitch = Steps(250);
// a character a trap's explosion looks at (those within its reach are
// harmed besides).
inline constexpr std::int64_t kExplosionChecksPerStep = PerStep(3);
inline constexpr std::int64_t kExplosionHarm = Steps(500);

// A change of the player's weapons: the slots looked through, an item
// given back, his statistics worked out again (the Loop rows).
inline constexpr std::int64_t kEquipChange = Steps(21'000);

// The journal of a slot that claims 8,000 entries: an entry looked at, and
// an entry moved down one place when one before it is removed.
inline constexpr std::int64_t kJournalEntry = Steps(75);
inline constexpr std::int64_t kJournalShift = Steps(225);

// A renderer of 20,000 textures a set: textures and sounds of a set taken
// or let go, and textures asked of the loading thread (each under its lock).
inline constexpr std::int64_t kSetMembersPerStep = PerStep(2);
inline constexpr std::int64_t kTextureRequest = Steps(25);
// A resource's name made uniform and looked up in its cache.
inline constexpr std::int64_t kResourceLookup = Steps(1'800);
// A name the cache does not know looked for on the disk (its letter case
// searched folder by folder, its file stamped): some tens of system calls,
// where a name the cache knows takes none (the Loop rows of 1,100
// spellings, more than the caches remember: 30 to 60 microseconds a look).
inline constexpr std::int64_t kNameLook = Steps(60'000);
// A folder read to find a name in another letter case, where its listing
// is not kept (a folder changed a moment ago is read again for every
// lookup), charged once the built-in has run: the folder opened and read,
// and each name found there (the FolderRead rows: 20 microseconds, and
// 320 to 630 nanoseconds a name, the more the larger the folder).
inline constexpr std::int64_t kFolderRead = Steps(20'000);
inline constexpr std::int64_t kFolderName = Steps(650);
// A file that is not there, asked for: looked for in every letter case
// again as the cache keys it and as it is opened, and the line that says
// it is missing (the Loop rows of missing names).
inline constexpr std::int64_t kMissingFile = Steps(200'000);
// A file looked up and opened, and the bytes of a file read and taken in:
// a renderer's text names a texture or a sound every few bytes, each
// looked up in its cache, where a sound's samples are only read into fresh
// memory and handed to the sound device, which copies them into its own
// (the SoundRead rows: 0.9 nanoseconds a byte of 64 kB, 2.4 of 32 MB).
inline constexpr std::int64_t kFileOpen = Steps(4'500);
inline constexpr std::int64_t kRendererBytesPerStep = PerStep(25);
inline constexpr std::int64_t kSoundBytesPerStep = 8;
// A sound file opened and its header read, the samples aside: found again
// on the disk, sought and checked, some twenty system calls (the Loop row
// of a renderer played as a sound, before its failure was remembered).
inline constexpr std::int64_t kSoundFileOpen = Steps(60'000);
// A sound whose file failed to load, looked at to see that it is as it was
// then, and not read: twice stamped (the Loop row of a renderer played as a
// sound: 21 microseconds a call). One whose file is not there is looked
// for again in every letter case, as a name never met is (kNameLook; the
// Loop row of a missing file: 40 microseconds).
inline constexpr std::int64_t kFailedSoundLook = Steps(20'000);

// ---- A level's start (bench/builtin_work_bench.cpp: LevelStart and
// SampleLevelStart) ----

// An entity set up (a character's statistics among it) and updated.
inline constexpr std::int64_t kStartPerEntity = Steps(800);
// A held sound's name: a lookup of its file.
inline constexpr std::int64_t kStartPerSound = Steps(600);
// The view, the camera and the textures around it.
inline constexpr std::int64_t kStartFixed = Steps(3'000);

// ---- The path grid's build (the same benchmarks) ----

// A cell made: its memory taken and set (first touches of fresh memory
// are most of it).
inline constexpr std::int64_t kGridCell = Steps(300);
// A zone's cell chosen and its links to its neighbours searched.
inline constexpr std::int64_t kGridZone = Steps(2'000);
// The zone routes grow with the cube of the zone count, a step of them
// taking well under a nanosecond.
inline constexpr std::int64_t kGridRouteStepsPerStep = 30;
// The marking of blocked cells, in its own steps of one wall looked at for
// one cell, column or row of the grid.
inline constexpr std::int64_t kGridMarkingStepsPerStep = 4;

} // namespace work_prices
