// Fresh renderer, texture and sound caches for each test, with a test host
// that records the session log.
#pragma once

#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/support/memory_file.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override { CreateResourceCaches(); }
    void TearDown() override { DestroyResourceCaches(); }

    // A renderer read from text, as if from a file of that name.
    static std::unique_ptr<CRenderer> FromText(std::string text, const char* name = "test.rs") {
        const CMemoryFile file(std::move(text));
        return std::make_unique<CRenderer>(name, file.get());
    }

    CTestHost host;
};
