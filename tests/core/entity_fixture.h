// Processes and entities on the sample renderers: the working directory is
// the source tree (renderer files name their textures and sounds from
// there), the resource caches are fresh, and the process is deleted before
// the caches go. Renderers made up by a test are written as files under
// the system's temporary folder.
#pragma once

#include "core/entity.h"
#include "core/process.h"
#include "core/renderer.h"
#include "tests/core/resource_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

inline constexpr const char* kSpriteRenderer = "data/specialfx/test_sprite.rs";
inline constexpr const char* kCrateRenderer = "data/models/test_crate.rs";

class EntityTest : public ResourceTest {
protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVA_SOURCE_DIR);
        ResourceTest::SetUp();
        process = std::make_unique<CProcess>();
    }
    void TearDown() override {
        process.reset();
        ResourceTest::TearDown();
        std::filesystem::current_path(previousDirectory_);
        for (const std::string& file : madeFiles_)
            std::filesystem::remove(file);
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
        const std::string name =
            (std::filesystem::temp_directory_path() /
             ("korva_entity_" + std::to_string(::getpid()) + "_" + std::to_string(madeFiles_.size()) + ".rs"))
                .string();
        std::ofstream(name) << text;
        madeFiles_.push_back(name);
        return name;
    }

public:
    // Everything a writer produced.
    template <class Write> static std::string Written(Write write) {
        char* data = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&data, &size);
        write(out);
        std::fclose(out);
        std::string text(data, size);
        std::free(data);
        return text;
    }

    // Runs a reader over the text.
    template <class Read> static auto ReadFrom(std::string text, Read read) {
        if (text.empty())
            text.push_back(' ');
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        auto result = read(in);
        std::fclose(in);
        return result;
    }

protected:
    std::unique_ptr<CProcess> process;

private:
    std::filesystem::path previousDirectory_;
    std::vector<std::string> madeFiles_;
};
