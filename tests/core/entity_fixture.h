// Processes and entities on the sample renderers: the working directory is
// a folder of the test's own with the sample data linked in as data/
// (renderer files name their textures and sounds from there), the resource
// caches are fresh, and the process is deleted before the caches go.
// Renderers made up by a test are written as files into its save/ folder.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/maths/geometry.h"
#include "core/resources/renderer.h"
#include "tests/core/resource_fixture.h"
#include "tests/support/memory_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kSpriteRenderer = "data/specialfx/test_sprite.rs";
inline constexpr const char* kCrateRenderer = "data/models/test_crate.rs";

// A renderer of one still frame with the box and walls given ("x1 y1 x2 y2"
// for the box, "x1 y1 x2 y2 group" per wall), as the text of its file.
inline std::string WalledRenderer(const std::string& box, const std::vector<std::string>& walls) {
    std::string text = R"(1 1
"data/textures/test.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 0 0 0 0 32 32
1
1 0 "still"
1 0 0
)";
    text += box + "\n" + std::to_string(walls.size()) + "\n";
    for (const std::string& wall : walls)
        text += wall + "\n";
    return text;
}

// The walls ("x1 y1 x2 y2 0") of square rooms round the centre, one inside
// the other: the first reaching `first` units each way, each next one
// `step` units more.
inline std::vector<std::string> NestedRoomWalls(int rooms, int first, int step) {
    std::vector<std::string> walls;
    for (int r = 0; r < rooms; ++r) {
        const std::string h = std::to_string(first + step * r), m = "-" + h;
        walls.push_back(m + " " + m + " " + h + " " + m + " 0");
        walls.push_back(h + " " + m + " " + h + " " + h + " 0");
        walls.push_back(m + " " + h + " " + h + " " + h + " 0");
        walls.push_back(m + " " + m + " " + m + " " + h + " 0");
    }
    return walls;
}

class EntityTest : public ResourceTest {
protected:
    void SetUp() override {
        dir_ = std::make_unique<CTempDir>();
        std::filesystem::create_directory_symlink(SourcePath("data"), dir_->Path() / "data");
        ResourceTest::SetUp();
        process = std::make_unique<CProcess>();
    }
    void TearDown() override {
        process.reset();
        ResourceTest::TearDown();
        dir_.reset();
    }

    // A new entity of the process under the key, with the renderer.
    CEntity* Add(const std::string& key, const char* renderer = kSpriteRenderer) {
        auto* entity = new CEntity(process.get());
        entity->SetRenderer(renderer);
        process->AddEntity(key, entity);
        return entity;
    }

    // A renderer file made from text; returns its name.
    std::string MakeRenderer(const std::string& text) {
        const std::string name = "save/made" + std::to_string(madeFiles_++) + ".rs";
        dir_->Write(name, text);
        return name;
    }

public:
    // Everything a writer produced.
    template <class Write> static std::string Written(Write write) { return WrittenText(write); }

    // Runs a reader over the text.
    template <class Read> static auto ReadFrom(std::string text, Read read) {
        const CMemoryFile in(std::move(text));
        return read(in.get());
    }

protected:
    std::unique_ptr<CProcess> process;

private:
    std::unique_ptr<CTempDir> dir_;
    int madeFiles_ = 0;
};

// A process with its collision table on and a play area from -1000 to 1000
// each way (a margin of 20 inside that).
class CollisionFieldTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        FillDegreeTables();
        process->EnableCollisionList();
        for (const char* bound : {"boundx1", "boundy1"})
            process->GetVariable(bound)->SetInt(-1000);
        for (const char* bound : {"boundx2", "boundy2"})
            process->GetVariable(bound)->SetInt(1000);
    }
};
