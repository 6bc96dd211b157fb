// What the world's work costs in script steps: the one table of the prices
// of what built-ins, a level's start and the path grid's build do on a
// script's behalf. core/script/script_steps.h prices the executor's own
// work in the same unit, and core/script/script_work.h tells where steps
// are counted and what bounds them.
//
// A step stands for about thirty nanoseconds of the processor's time: each
// price is the time of its work as the bench named beside it measures it,
// over that. Work that grows with the level or with what data brings is
// priced by its size (the entities walked over, the journal's entries, the
// textures and sounds of a set, the bytes of a file read). Whoever retunes
// what a step stands for finds every price of the world here.
#pragma once

#include <cstdint>

namespace work_prices {

// ---- Built-ins, beyond the one step of the call itself
// (bench/builtin_work_bench.cpp) ----

// An entity of the level looked at in a walk, a few of its variables read
// or written (more than a script step: the entities lie all over memory).
inline constexpr std::int64_t kPerEntity = 6;
// A character whose side is switched (StopFighting, ResumeFighting): its
// two sides read and one or both written.
inline constexpr std::int64_t kPerSideSwitch = 10 * kPerEntity;
// An entry of the journal looked at.
inline constexpr std::int64_t kPerJournalEntry = 3;
// An entry moved down one place when an entry before it is removed.
inline constexpr std::int64_t kPerJournalShift = 9;
// Textures and sounds of a set taken or let go, and textures asked of the
// loading thread (each under its lock).
inline constexpr std::int64_t kSetMembersPerStep = 10;
inline constexpr std::int64_t kTextureRequestsPerStep = 1;
// A resource's name made uniform and looked up in its cache.
inline constexpr std::int64_t kResourceLookup = 60;
// A file looked up and opened, and the bytes of a file read and taken in:
// a renderer's text names a texture or a sound every few bytes, each
// looked up in its cache, where a sound's samples are only copied.
inline constexpr std::int64_t kFileOpen = 150;
inline constexpr std::int64_t kRendererBytesPerStep = 1;
inline constexpr std::int64_t kSoundBytesPerStep = 64;
// A few variables of the player read and written (health, energy).
inline constexpr std::int64_t kPlayerValues = 45;
// The cursor and the inventory's 40 slots looked through.
inline constexpr std::int64_t kItemSlots = 150;
// The player's statistics worked out again.
inline constexpr std::int64_t kPlayerStats = 300;
// A floating message placed among the level's live ones.
inline constexpr std::int64_t kFloatingMessage = 450;
// The clock moved on, the player's conditions ended and what he regains.
inline constexpr std::int64_t kTimePass = 210;
// An award: its message, the player's voice, the sound and an effect made.
inline constexpr std::int64_t kAward = 1200;
// A trap's or a projectile's hit worked out.
inline constexpr std::int64_t kTrapHit = 600;
// A skill cast: its effects made, characters summoned or moved, a target
// slowed (up to some 150 microseconds).
inline constexpr std::int64_t kSkillCast = 4500;

// ---- A level's start (bench/builtin_work_bench.cpp: LevelStart and
// SampleLevelStart) ----

// An entity set up and updated: about half a microsecond.
inline constexpr std::int64_t kStartPerEntity = 6;
// A held sound's name: a lookup of its file.
inline constexpr std::int64_t kStartPerSound = 20;
// The view, the camera and the textures around it.
inline constexpr std::int64_t kStartFixed = 100;

// ---- The path grid's build (the same benchmarks) ----

// A cell made takes a few nanoseconds, a zone's searches some
// microseconds, and a step of the zone routes under a nanosecond.
inline constexpr std::int64_t kGridCellsPerStep = 4;
inline constexpr std::int64_t kGridPerZone = 40;
inline constexpr std::int64_t kGridRouteStepsPerStep = 100;
// The marking of blocked cells, in its own steps of one wall looked at
// for one cell, column or row of the grid.
inline constexpr std::int64_t kGridMarkingStepsPerStep = 4;

} // namespace work_prices
