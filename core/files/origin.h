// Where what the game reads and does came from, and what each origin is
// given. This is the one place that says it; every table's insert, every
// loader's missing file and the movies follow from it.
//
// There are three origins:
// - the game's own data: data/ as shipped, and the names the game's code
//   makes of itself (its screens' pictures, its effects);
// - what this run wrote of a game that is the game's own: a new game's
//   globals and level states in save/current/, read back as the player
//   comes into a level again or as a restart keeps the game;
// - outside input: a saved game from anyone and all it holds (a slot, the
//   running game's folder found at the program's start, a loaded game's
//   globals and levels and what its scripts name), and any file below save/.
//
// What follows from it:
// - A new name that does not fit a table or a cache (core/variables/list.h):
//   the game's own, data or what this run wrote, takes Insert, whose full
//   table is the fatal box, as the data's first reading would have met it;
//   outside input takes TryInsert, which refuses the name to its caller.
// - A file that is missing (core/files/files.h, AskForMissingFile): the
//   game's own, data or what this run wrote, is asked for on the disc;
//   outside input's is logged with who named it and left out.
// - A movie of no kind or one that cannot start: the game's own ends with
//   the fatal box; outside input's is logged and left out.
//
// The game object and the level hold the origins (the running game's, and
// the level's file's); they open origin scopes round what they do, and the
// loaders below ask for the origin of the moment. Beneath every scope of a
// thread lies its ground: the origin of the running game, whose globals
// name what the HUD, the screens and the pointer draw and play. The
// screens' own pictures stand in place of it as the game's own data.
#pragma once

#include <string_view>

enum class EOrigin { kGameData, kWrittenThisRun, kOutside };

// The origin of two things together: the further of the two from the
// game's own data.
constexpr EOrigin Outermost(EOrigin a, EOrigin b) { return a > b ? a : b; }

constexpr bool IsOutsideInput(EOrigin origin) { return origin == EOrigin::kOutside; }
// A name that does not fit: the full table's box (Insert), or refused to
// the caller (TryInsert).
constexpr bool TakesFullTableBox(EOrigin origin) { return origin != EOrigin::kOutside; }
// A file that is missing: asked for on the disc, or left out.
constexpr bool AsksForMissingFile(EOrigin origin) { return origin != EOrigin::kOutside; }
// A movie that cannot play: the fatal box, or left out.
constexpr bool EndsWithFatalBox(EOrigin origin) { return origin != EOrigin::kOutside; }

// What a file comes to by where it lies, named from `namedFrom`: a file
// below save/ (a renderer or a script of a saved game's own) is outside
// input whoever names it.
EOrigin OriginOfFile(std::string_view path, EOrigin namedFrom);

// The origin of what the calling thread does now: its innermost scope, or
// its ground where it has none.
EOrigin CurrentOrigin();

// How a scope meets what is around it.
enum class EOriginScope {
    // Outermost with what is around it: what a level or a script does is
    // outside input while the game or the file round it is.
    kWithAround,
    // In place of what is around it: the code's own names, the game's
    // starting globals, and a request taken up later with the origin it was
    // made with.
    kInPlace,
};

// While it lives, what the thread does comes from its origin. Scopes nest
// on the stack of their thread.
class COriginScope {
public:
    explicit COriginScope(EOrigin origin, EOriginScope how = EOriginScope::kWithAround);
    ~COriginScope();
    COriginScope(const COriginScope&) = delete;
    COriginScope& operator=(const COriginScope&) = delete;

    // What is done within it comes from.
    EOrigin GetOrigin() const { return origin_; }

private:
    const COriginScope* outer_;
    EOrigin origin_;
};

// The ground of the calling thread: the running game's origin, which its
// game object keeps here (the game's own data where there is none).
void SetGroundOrigin(EOrigin origin);
EOrigin GetGroundOrigin();
