// What the benchmarks that load levels from files of their own share: a
// silent host, a temporary working folder, files written into it, the text
// of a level whose entities name the renderers given, and the level loaded
// as the game loads one.
#pragma once

#include "core/files/files.h"
#include "core/resources/renderer_file.h"
#include "core/services.h"
#include "world/level/level.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class CSilentHost final : public CCoreHost {
public:
    void WriteLog(std::string_view) override {}
    void ShowFatalError(std::string_view) override { quitting_ = true; }
    bool IsVerbose() const override { return false; }
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view) override { quitting_ = true; }

private:
    bool quitting_ = false;
};

// A folder of its own, the working folder while the object lives.
class CBenchFolder {
public:
    CBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~CBenchFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline void WriteBenchFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An entity of the level: the renderer it names and where it stands.
struct SBenchEntity {
    std::string renderer;
    int x = 0, y = 0;
};

// A level whose play area runs from 0 to `side` across and from -side to 0
// down, holding the entities in their order.
inline std::string BenchLevelText(const std::vector<SBenchEntity>& entities, int side) {
    const std::string bound = std::to_string(side);
    std::string text = "ver1.3 \n0 0 1 0.8359375 0.626953125 0.003 0\n";
    for (int i = 0; i < 64; ++i)
        text += "0 0 0 0 0 0 0 0 0\n";
    text += "400 -400 -525 400 -400 -525 0 0 \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n"
            "{\n angle \"0\"\n boundx1 \"0\"\n boundx2 \"" +
            bound + "\"\n boundy1 \"-" + bound + "\"\n boundy2 \"0\"\n}\n\n{\n";
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const std::string at = std::to_string(entities[i].x) + " " + std::to_string(entities[i].y);
        text += "\nstruc_bench" + std::to_string(i) + "\n\"" + entities[i].renderer +
                "\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n" + at + " 0 " + at +
                " 0 0 0 \n" + at + " \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n{\n}\n";
    }
    return text + "\n}\n";
}

// A renderer of as many walls as a renderer holds (about 26 MB of text):
// 1,024 x 1,024 short diagonal walls, 4 units apart, over a box of `side`
// units around the renderer's origin, moved `shift` units across so that
// renderers of other shifts are other files.
inline std::string ManyWallsRenderer(int side, int shift = 0) {
    constexpr int kRow = 1024;
    static_assert(kRow * kRow == kMaxRendererCount);
    const std::string half = std::to_string(side / 2);
    std::string text = "0 0\n0 0\n3\n0\n0\n-" + half + " -" + half + " " + half + " " + half + "\n" +
                       std::to_string(kMaxRendererCount) + "\n";
    text.reserve(std::size_t{28} << 20);
    for (int i = 0; i < kRow; ++i) {
        const int x = i * 4 - side / 2 + shift;
        for (int j = 0; j < kRow; ++j) {
            const int y = j * 4 - side / 2;
            text += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 3) + " " +
                    std::to_string(y + 3) + " 0\n";
        }
    }
    return text;
}

// A slot's level of `count` entities that stand one over the other in its
// middle, all showing the slot's renderer of ManyWallsRenderer(side);
// the level file's path.
inline std::string WriteManyWallsLevel(int count, int side) {
    const std::string renderer = "save/save1/walls.rs";
    WriteBenchFile(renderer, ManyWallsRenderer(side));
    const std::vector<SBenchEntity> entities(count, SBenchEntity{renderer, side / 2, -side / 2});
    WriteBenchFile("save/save1/walls.ls", BenchLevelText(entities, side));
    return "save/save1/walls.ls";
}

// Reads the level's state and entities from the file, as a level is entered.
inline bool LoadBenchLevel(CLevel& level, const std::string& path) {
    level.Load();
    const UniqueFile file = OpenFile(path, "rb");
    return file && level.LoadState(file.get()) && level.LoadEntities(file.get());
}
