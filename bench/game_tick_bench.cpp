// The sample game's levels run by the whole program, as the soak test runs
// it (engine, standard processes, game object, both worker threads, OpenAL's
// null output), with every character of the level fighting: each is made
// hostile with a fight behaviour and a sight that reaches across the level,
// and the player stands among them; between ticks, outside the time
// measured, everyone is healed and the player put back on his spot. The
// characters are given a few seconds to close in before the measure.
// Measured:
//   GameTick        one tick (input poll, every process: the level's
//                   characters, collisions, effects, the HUD; audio);
//   GameTickFrame   one tick and a frame drawn on the null graphics device;
//   GameTickFrameGL one tick and a frame drawn through the program's OpenGL
//                   device in a window of the configured 640x480 and
//                   presented (only under a display, e.g. Mesa's software
//                   renderer under Xvfb), by the wall clock;
//   PlainGLQuads    the sprite benchmark's minimal GL loop in that window;
//                   the frame's ratios to it are printed at the end.
// Reported per tick, as ticks per second and as a share of the tick's 33 ms
// (budget_%, printed with the library's "s" of a time); "fighting" counts
// the characters whose target is the player at the end, "near" those
// within reach of him; "steps/tick", "steps/search" and "steps/test" are
// the most collision work (wall steps, core/collision/collision_work.h) one
// tick, one path search and one collision test took while measured.
//
//   ./bench/game_tick_bench
//   DISPLAY=:1 ./bench/game_tick_bench
#include "app/program_hooks.h"
#include "bench/plain_gl_loop.h"
#include "bench/ratio_reporter.h"
#include "characters/fighting/character_health.h"
#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "platform/window.h"
#include "player/health_chakra.h"
#include "runtime/engine.h"
#include "runtime/media/audio_media_hooks.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/media_hooks.h"
#include "runtime/screens/loading_process.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_seams.h"
#include "tests/soak/headless_game.h"
#include "ui/game/hud/game_ui.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr double kTickSeconds = 1.0 / 30.0;
// The characters' time to see the player and close in.
constexpr int kWarmUpTicks = 600;
// A level that is not up after this long failed to load.
constexpr std::chrono::seconds kMostLoading{120};
constexpr float kSight = 4000.0f;
// Within a melee blow or two of the player.
constexpr float kNear = 250.0f;
constexpr int kHealthMultiplier = 100;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kMidday = 12;

// Where the player stands in each level: beside one of its characters.
struct SFight {
    const char* level;
    const char* beside;
    float dx, dy;
};
// The village has the most characters (seven, four of them peaceful as
// shipped); the hollow is the robbers' camp (four, all hostile).
constexpr std::array<SFight, 3> kFights = {{
    {"village", "npc_guard", 90.0f, 0.0f},
    {"hollow", "npc_hannu", 90.0f, 0.0f},
    {"meadow", "npc_cutthroat0", 90.0f, 0.0f},
}};

platform::Window* g_window = nullptr;

bool IsCharacter(std::string_view key) { return key.starts_with("npc"); }

// What a peaceful character is given to fight with: a plain melee blow.
void MakeFighter(CEntity& npc) {
    npc.GetVariable("side")->SetString("hostile");
    npc.GetVariable("original_side")->SetString("hostile");
    npc.GetVariable("sight_distance")->SetFloat(kSight);
    const std::string behaviour(VariableText(npc, "behavior"));
    if (!behaviour.ends_with("fight"))
        npc.GetVariable("behavior")->SetString("melee_fight");
    if (VariableInt(npc, "num_attacks") > 0)
        return;
    for (const auto& [name, value] : {std::pair{"num_attacks", "1"},
                                      {"attack_rating0", "10"},
                                      {"attack_mindamage0", "1"},
                                      {"attack_maxdamage0", "3"},
                                      {"attack_range0", "60"},
                                      {"attack_lag0", "30"},
                                      {"is_killable", "1"}})
        npc.GetVariable(name)->SetString(value);
    if (VariableInt(npc, "speed") <= 0)
        npc.GetVariable("speed")->SetInt(4);
}

// Health many times over (the player's in the globals, a character's in
// its own variables): no tick's blows reach the bottom of it, nor of a part.
void Strengthen(CVariableTable& table) {
    const auto strengthen = [&table](std::string_view part) {
        CVariable* const multiplier = table.GetVariable("health_" + std::string(part) + "mult");
        multiplier->SetInt(multiplier->GetInt() * kHealthMultiplier);
    };
    strengthen("total");
    for (const std::string_view part : kBodyParts)
        strengthen(part);
}

class CFightingLevel {
public:
    CFightingLevel(const SFight& fight, platform::Window* window) : fight_(fight) {
        pass_ = std::make_unique<CHeadlessPass>(window);
        if (!pass_->Running()) {
            error_ = "the program did not start";
            return;
        }
        for (int tick = 0; tick < 10; ++tick)
            pass_->Step();
        if (!g_game) {
            error_ = "no game object";
            return;
        }
        g_game->NewGame();
        if (!WaitForLevel())
            return;
        if (Current() != fight.level) {
            g_game->GetVariable("spawnx")->SetInt(0);
            g_game->GetVariable("nextlevel")->SetString(fight.level);
            if (!WaitForLevel())
                return;
        }
        if (Current() != fight.level) {
            error_ = "the game is in " + Current() + ", not in " + fight.level;
            return;
        }
        StartFight();
        for (int tick = 0; tick < kWarmUpTicks && error_.empty(); ++tick) {
            pass_->Step();
            Restore();
        }
    }

    const std::string& Error() const { return error_; }
    CHeadlessPass& Pass() { return *pass_; }

    // Between ticks, outside the time measured: the player healed and back
    // on his spot (blows and the crowd push him about, and a push through a
    // gate would take him to another level), every character healed (stray
    // arrows fell the weaker ones, who would leave the fight), and the clock
    // held at midday (nightfall plays a movie, during which the program
    // draws the movie alone).
    void Restore() {
        CLevel* const level = Level();
        CEntity* const player = level ? level->FindPlayer() : nullptr;
        if (!player || Current() != fight_.level) {
            error_ = std::string("the game left ") + fight_.level;
            return;
        }
        HealPlayer(*level, 0);
        if (CVariable* const hour = g_game->GetVariable("time_hour"); hour->GetInt() != kMidday)
            hour->SetInt(kMidday);
        const std::string state(VariableText(*g_game, "state"));
        if (state == "dead" || state == "dying")
            error_ = "the player fell";
        if (g_moviePlaying)
            error_ = "a movie plays";
        if (player->GetPositionX() != spotX_ || player->GetPositionY() != spotY_)
            player->SetPosition(spotX_, spotY_, 0.0f);
        for (int i = 0; i < level->GetEntityCount(); ++i)
            if (CEntity* const npc = level->GetEntityAt(i); npc && IsCharacter(level->GetEntityKeyAt(i)))
                RecalcHealth(*level, *npc, 0);
    }

    void Report(benchmark::State& state) {
        state.counters["budget_%"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kTickSeconds / 100.0,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["ticks/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        int characters = 0, fighting = 0, near = 0;
        CLevel* const level = Level();
        CEntity* const player = level ? level->FindPlayer() : nullptr;
        for (int i = 0; player && i < level->GetEntityCount(); ++i) {
            CEntity* const npc = level->GetEntityAt(i);
            if (!npc || !IsCharacter(level->GetEntityKeyAt(i)) || VariableText(*npc, "state") == "dead")
                continue;
            ++characters;
            fighting += VariableText(*npc, "target_entity") == CLevel::kPlayerKey;
            near += std::sqrt(npc->DistanceSquared(player->GetPositionX(), player->GetPositionY())) < kNear;
        }
        state.counters["characters"] = characters;
        state.counters["fighting"] = fighting;
        state.counters["near"] = near;
        state.counters["entities"] = level ? level->GetEntityCount() : 0;
        const auto most = [](ECollisionAllowance kind) {
            return static_cast<double>(CCollisionWork::GetMostSpent(kind));
        };
        state.counters["steps/tick"] = most(ECollisionAllowance::Tick);
        state.counters["steps/search"] = most(ECollisionAllowance::Search);
        state.counters["steps/test"] = most(ECollisionAllowance::Test);
    }

private:
    static std::string Current() { return std::string(VariableText(*g_game, "currentlevel")); }

    CLevel* Level() {
        if (!FindGameUi())
            return nullptr;
        return dynamic_cast<CLevel*>(pass_->Engine().FindProcess("game"));
    }
    bool Loading() {
        CLoadingProcess* const loading = pass_->Engine().GetLoadingScreen();
        return loading && loading->IsVisible();
    }
    // Steps until a level runs with the loading screen gone. The streaming
    // thread loads the level's pictures meanwhile: the steps are paced to
    // leave it the processor, and the wait is one of wall time.
    bool WaitForLevel() {
        const auto deadline = std::chrono::steady_clock::now() + kMostLoading;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!pass_->Step()) {
                error_ = "the program quit";
                return false;
            }
            if (Level() && !Loading() && VariableText(*g_game, "nextlevel").empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        error_ = "no level came up";
        return false;
    }

    void StartFight() {
        CLevel& level = *Level();
        CEntity* const player = level.FindPlayer();
        CEntity* const beside = level.FindEntity(fight_.beside);
        if (!player || !beside) {
            error_ = std::string("no player or no ") + fight_.beside;
            return;
        }
        spotX_ = beside->GetPositionX() + fight_.dx;
        spotY_ = beside->GetPositionY() + fight_.dy;
        Strengthen(*g_game);
        for (int i = 0; i < level.GetEntityCount(); ++i)
            if (CEntity* const npc = level.GetEntityAt(i); npc && IsCharacter(level.GetEntityKeyAt(i))) {
                MakeFighter(*npc);
                Strengthen(*npc);
            }
        Restore();
    }

    SFight fight_;
    float spotX_ = 0.0f, spotY_ = 0.0f;
    std::unique_ptr<CHeadlessPass> pass_;
    std::string error_;
};

// One tick timed; the frame after it and the healing are not.
void GameTick(benchmark::State& state) {
    CFightingLevel level(kFights[static_cast<std::size_t>(state.range(0))], nullptr);
    CCollisionWork::ForgetMostSpent();
    for (auto _ : state) {
        if (!level.Error().empty())
            break;
        level.Pass().Tick();
        state.PauseTiming();
        level.Pass().Frame();
        level.Restore();
        state.ResumeTiming();
    }
    if (!level.Error().empty())
        state.SkipWithError(level.Error().c_str());
    else
        level.Report(state);
}

void TickAndFrame(benchmark::State& state, platform::Window* window) {
    CFightingLevel level(kFights[static_cast<std::size_t>(state.range(0))], window);
    CCollisionWork::ForgetMostSpent();
    for (auto _ : state) {
        if (!level.Error().empty())
            break;
        level.Pass().Step();
        state.PauseTiming();
        level.Restore();
        state.ResumeTiming();
    }
    if (!level.Error().empty())
        state.SkipWithError(level.Error().c_str());
    else
        level.Report(state);
}

void GameTickFrame(benchmark::State& state) { TickAndFrame(state, nullptr); }

void GameTickFrameGL(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no display");
        return;
    }
    TickAndFrame(state, g_window);
}

// The sprite benchmark's minimal OpenGL loop in the same window: 500 (as
// many as a screen of sprites holds) and 100 quads (about what a level's
// frame shows).
void PlainGLQuads(benchmark::State& state) {
    if (!g_window) {
        state.SkipWithError("no display");
        return;
    }
    CPlainGLLoop loop(*g_window, static_cast<int>(state.range(0)), kWidth, kHeight);
    if (!loop.IsReady()) {
        state.SkipWithError("no test texture or sprite frame");
        return;
    }
    for (auto _ : state)
        loop.DrawFrame();
}

void LevelArguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("level");
    for (std::size_t i = 0; i < kFights.size(); ++i)
        benchmark->Arg(static_cast<int>(i));
}

BENCHMARK(GameTick)->Apply(LevelArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameTickFrame)->Apply(LevelArguments)->Unit(benchmark::kMicrosecond);
// The software renderer draws on threads of its own: these are timed by the
// wall clock.
BENCHMARK(GameTickFrameGL)->Apply(LevelArguments)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainGLQuads)->Arg(500)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The game's frame and the minimal loop's in turns, a few frames each, so
// that both see the same machine (other work on it slows both alike): the
// seconds of one frame of each, by the wall clock and by the processor time
// of every thread. The game's frames include the healing between them.
struct SInterleaved {
    SFrameTimes game, plain;
    int frames = 0;
};

SInterleaved InterleavedFrames(const SFight& fight, int quads) {
    constexpr int kRounds = 12, kFrames = 20;
    SInterleaved times;
    CFightingLevel level(fight, g_window);
    for (int round = 0; round < kRounds && level.Error().empty(); ++round) {
        times.game += TimeFrames(kFrames, [&level] {
            level.Pass().Step();
            level.Restore();
        });
        // Its own states on the window's context while it lives.
        CPlainGLLoop loop(*g_window, quads, kWidth, kHeight);
        if (!loop.IsReady())
            return {};
        loop.DrawFrame();
        times.plain += TimeFrames(kFrames, [&loop] { loop.DrawFrame(); });
        times.frames += kFrames;
    }
    if (!level.Error().empty())
        return {};
    return times;
}

void PrintInterleaved(const CRatioReporter& reporter) {
    for (std::size_t i = 0; i < kFights.size(); ++i) {
        if (!reporter.times.contains("GameTickFrameGL/level:" + std::to_string(i) + "/real_time"))
            continue;
        for (const int quads : {500, 100}) {
            const SInterleaved times = InterleavedFrames(kFights[i], quads);
            if (times.frames == 0)
                continue;
            const double frames = times.frames;
            std::printf("  %s and %d quads in turns: frame %.2f ms / %.2f ms = %.2f (by processor time %.2f "
                        "ms / %.2f ms = %.2f)\n",
                        kFights[i].level, quads, 1000.0 * times.game.wall / frames,
                        1000.0 * times.plain.wall / frames, times.game.wall / times.plain.wall,
                        1000.0 * times.game.processor / frames, 1000.0 * times.plain.processor / frames,
                        times.game.processor / times.plain.processor);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the game's files, seeing the sample data; the
    // logo and prologue seen, a 640x480 window.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "korva_game_tick_bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "save");
    std::filesystem::create_directory_symlink(std::filesystem::path(KORVA_SOURCE_DIR) / "data",
                                              scratch / "data");
    std::filesystem::current_path(scratch);
    std::ofstream("save/config.ini")
        << "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n";
    // A box that asks is answered at once; no sound card.
    setenv("KORVA_MSGBOX", "cancel", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    std::unique_ptr<platform::Window> window;
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        platform::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.title = "Korva";
        std::string error;
        window = platform::Window::Create(settings, error);
        if (!window)
            std::printf("game_tick_bench: no window (%s), no OpenGL frame measured\n", error.c_str());
    }
    g_window = window.get();

    InstallProgramHooks();
    g_runFailed = false;
    CreateRunObjects();
    CAudioMediaHooks media;
    SetMediaHooks(&media);

    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter(CRatioReporter::ETime::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_window) {
        std::printf("Frame time (wall clock) over the minimal GL loop's:\n");
        for (std::size_t i = 0; i < kFights.size(); ++i) {
            const std::string frame = "GameTickFrameGL/level:" + std::to_string(i) + "/real_time";
            for (const char* quads : {"500", "100"})
                reporter.PrintRatio(std::string(kFights[i].level) + " / " + quads + " quads", frame,
                                    std::string("PlainGLQuads/") + quads + "/real_time");
        }
        PrintInterleaved(reporter);
    }

    CloseAudio();
    SetMediaHooks(nullptr);
    DestroyRunObjects();
    g_window = nullptr;
    window.reset();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
