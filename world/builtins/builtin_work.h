// What the work of a built-in costs in script steps (core/script/script_work.h),
// beyond the one step of the call itself. A script's own steps take up to
// some tens of nanoseconds each; a built-in is charged about a step for
// every thirty nanoseconds of its work, as bench/builtin_work_bench.cpp
// measures it ("ns/step"), so that a tick's allowance holds no more time of
// built-in work than of script work. Work that grows with the level or with what
// data brings is charged by its size: the entities walked over, the
// journal's entries, the textures and sounds of a set, the bytes of a file
// read. Calls whose work is about that of a step are not charged more.
#pragma once

#include <cstdint>

namespace builtin_work {

// An entity of the level looked at in a walk, a few of its variables read
// or written (more than a script step: the entities lie all over memory).
inline constexpr std::int64_t kPerEntity = 6;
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

} // namespace builtin_work
