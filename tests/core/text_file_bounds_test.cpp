// The engine's text files are refused by their size past a bound far above
// anything it writes: their readers keep only what their tables hold, but
// would read on to the end of a string or a word however far that lies, and
// a gigabyte of zeros costs nothing to make as a sparse file.
#include "core/entities/process.h"
#include "core/files/file_facts.h"
#include "core/files/files.h"
#include "core/resources/renderer_file.h"
#include "core/variables/variable_table.h"
#include "tests/support/memory_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace {

TEST(TextFileBounds, EachReaderTakesAFileUpToTheBoundAndRefusesOneByteMore) {
    CTestHost host;
    CTempDir dir;
    CProcess written;
    written.GetVariable("title")->SetString("a level");
    const struct {
        const char* kind;
        std::string text; // reads whole, whatever follows it
        std::function<bool(std::FILE*)> read;
    } cases[] = {
        {"variable block", "{\n a \"1\"\n}\n",
         [](std::FILE* file) {
             CVariableTable table(8);
             return table.ReadVariableBlock(file) && table.GetVariableCount() == 1;
         }},
        {"process state", WrittenText([&](std::FILE* out) { written.SaveState(out); }),
         [](std::FILE* file) {
             CProcess process;
             return process.LoadStateFile(file) &&
                    process.GetVariable("title")->GetString() == std::string("a level");
         }},
        {"renderer", WrittenText([](std::FILE* out) { WriteRendererFile(out, CRendererFile()); }),
         [](std::FILE* file) {
             CRendererFile renderer;
             std::string problem;
             return ReadRendererFile(file, renderer, problem);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const std::int64_t extra : {0, 1}) {
            dir.Write("file", c.text);
            std::filesystem::resize_file(dir.Path() / "file", kMostTextFileBytes + extra);
            const UniqueFile file = OpenFile("file", "rb");
            ASSERT_TRUE(file);
            EXPECT_EQ(c.read(file.get()), extra == 0);
        }
    }
}

} // namespace
