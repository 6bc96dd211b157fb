/*
 * Checks how the engine reads and writes save/config.ini: the settings lines, the Controls line
 * and the brace block of named variables, layered over data/misc/config.ini when that file exists.
 * Each test builds a CSaveFolder and may write files into it, then constructs a CEngine, which
 * reads the configuration as it is built and writes it back as it is destroyed. Scoped blocks end
 * an engine so the written file can be read afterwards. Expected texts are compared byte for byte,
 * so key order, spacing and the trailing space after the Controls numbers all matter.
 */
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/tree_contents.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The exact text a fresh engine writes: one line per setting in a fixed order, a Controls line
// with one key code per rebindable action, each followed by a space, then an empty variable block.
// Other tests compare against it byte for byte, and the shipped-file test compares only its part
// before the brace.
const char* const kDefaultConfig =
    "CDPath = \"\"\n"
    "Language = \"data/misc/english.ini\"\n"
    "DisplayResolution = 1\n"
    "DisplayMode = 1\n"
    "TextureMode = 1\n"
    "TextureQuality = 1\n"
    "TextureFilter = 2\n"
    "DisplayMethod = 0\n"
    "ShadowReflect = 1\n"
    "Gamma = 5\n"
    "Sensitivity = 5\n"
    "SoundVolume = 7\n"
    "VoiceVolume = 7\n"
    "MusicVolume = 7\n"
    "MovieVolume = 7\n"
    "VerboseMode = 0\n"
    "FpsCounter = 0\n"
    "Controls = 28 42 41 43 3 4 27 68 29 70 71 72 2 1 13 14 15 16 17 18 19 20 21 "
    "22 26 12 53 61 48 34 47 74 78 194 89 85 \n"
    "{\n"
    "}\n";

} // namespace

// With no save/config.ini the engine starts on defaults, and leaving the scope writes them out;
// the result must equal kDefaultConfig, and the temporary file must be gone afterwards.
TEST(EngineConfig, MissingFileKeepsDefaultsAndTheEngineWritesThemOnDeletion) {
    CSaveFolder dir;
    {
        CEngine engine;
        EXPECT_FALSE(engine.IsQuitting());
        EXPECT_EQ(engine.GetSettings().GetLanguageFile(), "data/misc/english.ini");
        EXPECT_EQ(engine.GetSettings().GetTextureFilter(), 2);
        EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionScreenshot), 194);
    }
    // The file is read after the scope, so it was the destructor, not an explicit call, that did
    // the saving.
    EXPECT_EQ(dir.Read("save/config.ini"), kDefaultConfig);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "save/config.ini.new"));
}

// A shared save folder may hold links at the names the engine writes: the
// settings, their temporary and the session log. None is read or written
// through; the engine makes files of its own in their place.
TEST(EngineConfig, NoSettingOrLogLineGoesThroughALinkInTheSaveFolder) {
    namespace fs = std::filesystem;
    CSaveFolder dir;
    dir.Write("outside/config.ini", "Gamma = 9\n{\n}\n");
    dir.Write("outside/temporary", "outside temporary");
    dir.Write("outside/log", "outside log");
    // A snapshot of the whole outside tree, compared at the end to show that nothing was written
    // through the links.
    const auto outside = TreeContents("outside");
    // These relative paths rest on the working folder being the save folder's root; each link
    // points out of save/ into outside/.
    fs::create_symlink("../outside/config.ini", "save/config.ini");
    fs::create_symlink("../outside/temporary", "save/config.ini.new");
    fs::create_symlink("../outside/log", "save/session.log");
    {
        CEngine engine;
        EXPECT_FALSE(engine.IsQuitting());
        // Gamma stays at the default 5, not the 9 in the linked file, so the linked settings were
        // not read.
        EXPECT_EQ(engine.GetSettings().GetGamma(), 5);
        LogPrintf("a line of the session\n");
    }
    EXPECT_EQ(TreeContents("outside"), outside);
    for (const char* own : {"save/config.ini", "save/session.log"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(own))) << own;
    // No temporary is left behind, not even the link that stood at its name.
    EXPECT_FALSE(fs::exists(fs::symlink_status("save/config.ini.new")));
    EXPECT_EQ(dir.Read("save/config.ini"), kDefaultConfig);
    // The log holds only the line written during the session, not the text of the outside file.
    EXPECT_EQ(dir.Log(), "a line of the session\n");
}

TEST(EngineConfig, EverySettingBindingAndVariableSurvivesARoundTrip) {
    CSaveFolder dir;
    std::string written;
    {
        CEngine engine;
        engine.GetSettings().SetCdPath("E:/games/");
        // Six display settings in one call; the written file shows them as resolution 3, mode 0,
        // texture mode 2, quality 0, filter 3 and method 1.
        engine.GetSettings().SetDisplaySettings(3, 0, 2, 0, 3, 1);
        engine.GetSettings().SetShadowReflect(2);
        engine.GetSettings().SetGamma(9);
        engine.GetSettings().SetSensitivity(10);
        engine.GetSettings().SetSoundVolume(0);
        engine.GetSettings().SetVoiceVolume(10);
        engine.GetSettings().SetMusicVolume(3);
        engine.GetSettings().SetMovieVolume(4);
        // Both toggles start from the default 0, so the file shows 1 for each.
        engine.GetSettings().ToggleVerbose();
        engine.GetSettings().ToggleFpsCounter();
        // 266 is the highest code the key-name table accepts, and 0 leaves the action unbound.
        engine.GetInput().SetKeyBinding(kActionMoveForward, 266);
        engine.GetInput().SetKeyBinding(kActionNumMinus, 0);
        engine.GetVariable("consolebuffer0")->SetString("runscript test");
        // After Restart, the written block also holds noerase_currentgame "1", which the engine
        // adds itself next to the variable set above.
        engine.Restart();
    }
    written = dir.Read("save/config.ini");
    // The Controls line differs from the default only in its first and last numbers: the
    // move-forward and Num minus actions, the first and last rebindable ones.
    EXPECT_EQ(written, "CDPath = \"E:/games/\"\n"
                       "Language = \"data/misc/english.ini\"\n"
                       "DisplayResolution = 3\n"
                       "DisplayMode = 0\n"
                       "TextureMode = 2\n"
                       "TextureQuality = 0\n"
                       "TextureFilter = 3\n"
                       "DisplayMethod = 1\n"
                       "ShadowReflect = 2\n"
                       "Gamma = 9\n"
                       "Sensitivity = 10\n"
                       "SoundVolume = 0\n"
                       "VoiceVolume = 10\n"
                       "MusicVolume = 3\n"
                       "MovieVolume = 4\n"
                       "VerboseMode = 1\n"
                       "FpsCounter = 1\n"
                       "Controls = 266 42 41 43 3 4 27 68 29 70 71 72 2 1 13 14 15 16 17 18 19 20 21 "
                       "22 26 12 53 61 48 34 47 74 78 194 89 0 \n"
                       "{\n"
                       " consolebuffer0 \"runscript test\"\n"
                       " noerase_currentgame \"1\"\n"
                       "}\n");
    {
        CEngine engine;
        EXPECT_EQ(engine.GetCdPath(), "E:/games/");
        EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 3);
        EXPECT_EQ(engine.GetSettings().GetDisplayMode(), 0);
        EXPECT_EQ(engine.GetSettings().GetTextureMode(), 2);
        EXPECT_EQ(engine.GetSettings().GetTextureQuality(), 0);
        EXPECT_EQ(engine.GetSettings().GetTextureFilter(), 3);
        EXPECT_EQ(engine.GetSettings().GetDisplayMethod(), 1);
        EXPECT_EQ(engine.GetSettings().GetShadowReflect(), 2);
        EXPECT_EQ(engine.GetSettings().GetGamma(), 9);
        EXPECT_EQ(engine.GetSettings().GetSensitivity(), 10);
        EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 0);
        EXPECT_EQ(engine.GetSettings().GetVoiceVolume(), 10);
        EXPECT_EQ(engine.GetSettings().GetMusicVolume(), 3);
        EXPECT_EQ(engine.GetSettings().GetMovieVolume(), 4);
        EXPECT_TRUE(engine.IsVerbose());
        EXPECT_TRUE(engine.GetSettings().IsFpsCounterOn());
        EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 266);
        EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionNumMinus), 0);
        EXPECT_STREQ(engine.FindVariable("noerase_currentgame")->GetString(), "1");
        // Reading noerase_currentgame back from the file does not put the new engine into a
        // restart.
        EXPECT_FALSE(engine.IsRestarting());
    }
    // The second engine's destructor writes the same bytes it read, so a read followed by a write
    // is stable.
    EXPECT_EQ(dir.Read("save/config.ini"), written);
}

// Carriage returns inside quotes are kept as data rather than taken as line ends. The value is
// written, read back, written again by the first pass's destructor and read once more in the
// second pass.
TEST(EngineConfig, QuotedSettingsKeepTheirCarriageReturns) {
    CSaveFolder dir;
    {
        CEngine engine;
        engine.GetSettings().SetCdPath("E:\r\r\n/");
    }
    for (int pass = 0; pass < 2; ++pass) {
        CEngine engine;
        EXPECT_EQ(engine.GetCdPath(), "E:\r\r\n/") << pass;
    }
}

// Lines may end in CR LF, come in any order, lack spaces around the equals sign or name unknown
// keys; a missing Controls line keeps every default binding.
TEST(EngineConfig, ReadsCrLfFilesInAnyOrderWithUnknownKeysAndNoControls) {
    CSaveFolder dir;
    dir.Write("save/config.ini", "Gamma = 2\r\n"
                                 "Resolution = big\r\n"
                                 "VerboseMode = 7\r\n"
                                 "Language = \"data/misc/finnish.ini\"\r\n"
                                 "MusicVolume=4\r\n"
                                 "{\r\n"
                                 " level \"town\"\r\n"
                                 "}\r\n");
    CEngine engine;
    EXPECT_EQ(engine.GetSettings().GetGamma(), 2);
    // VerboseMode = 7, not just 1, reads as on.
    EXPECT_TRUE(engine.IsVerbose());
    EXPECT_EQ(engine.GetSettings().GetLanguageFile(), "data/misc/finnish.ini");
    EXPECT_EQ(engine.GetSettings().GetMusicVolume(), 4);
    // The unknown Resolution key leaves DisplayResolution at its default 1.
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 1);
    for (int action = 0; action < kActionCount; ++action)
        EXPECT_EQ(engine.GetInput().GetKeyBinding(action), g_defaultKeyBindings[action]) << action;
    ASSERT_NE(engine.FindVariable("level"), nullptr);
    EXPECT_STREQ(engine.FindVariable("level")->GetString(), "town");
    // The fresh folder has no shipped data/misc/config.ini, so level is the only variable.
    EXPECT_EQ(engine.GetVariableCount(), 1);
}

// An empty quoted value must not swallow the lines after it: the Language and Gamma lines and the
// block are still read.
TEST(EngineConfig, EmptyQuotedCdPathKeepsTheSettingsAndVariablesAfterIt) {
    CSaveFolder dir;
    dir.Write("save/config.ini", "CDPath = \"\"\nLanguage = \"lang.ini\"\nGamma = 8\n{\n a \"1\"\n}\n");
    CEngine engine;
    EXPECT_EQ(engine.GetCdPath(), "");
    EXPECT_EQ(engine.GetSettings().GetLanguageFile(), "lang.ini");
    EXPECT_EQ(engine.GetSettings().GetGamma(), 8);
    ASSERT_NE(engine.FindVariable("a"), nullptr);
}

// A value outside its range is dropped for the default rather than clamped; 99999999999 is beyond
// a 32-bit int and falls back too.
TEST(EngineConfig, OutOfRangeSettingsFallBackToTheirDefaults) {
    CSaveFolder dir;
    dir.Write("save/config.ini", "DisplayResolution = 8\n"
                                 "DisplayMode = -1\n"
                                 "TextureMode = 3\n"
                                 "TextureQuality = 2\n"
                                 "TextureFilter = 99999999999\n"
                                 "DisplayMethod = 2\n"
                                 "ShadowReflect = 3\n"
                                 "Gamma = 11\n"
                                 "Sensitivity = -3\n"
                                 "SoundVolume = 11\n"
                                 "VoiceVolume = -1\n"
                                 "MusicVolume = 100\n"
                                 "MovieVolume = 10\n"
                                 "Controls = 300 -5 41\n");
    CEngine engine;
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 1);
    EXPECT_EQ(engine.GetSettings().GetDisplayMode(), 1);
    EXPECT_EQ(engine.GetSettings().GetTextureMode(), 1);
    EXPECT_EQ(engine.GetSettings().GetTextureQuality(), 1);
    EXPECT_EQ(engine.GetSettings().GetTextureFilter(), 2);
    EXPECT_EQ(engine.GetSettings().GetDisplayMethod(), 0);
    EXPECT_EQ(engine.GetSettings().GetShadowReflect(), 1);
    EXPECT_EQ(engine.GetSettings().GetGamma(), 5);
    EXPECT_EQ(engine.GetSettings().GetSensitivity(), 5);
    EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 7);
    EXPECT_EQ(engine.GetSettings().GetVoiceVolume(), 7);
    EXPECT_EQ(engine.GetSettings().GetMusicVolume(), 7);
    // 10 is within the volume range, so MovieVolume = 10 is kept while SoundVolume = 11 is not.
    EXPECT_EQ(engine.GetSettings().GetMovieVolume(), 10);
    // Key codes are clamped into the table instead.
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 266);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveBack), 0);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveLeft), 41);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveRight), 43);
}

// Each damaged text must leave the engine running with both text settings within kMaxTextLength;
// two further cases then check what is still read from partly broken lines.
TEST(EngineConfig, BrokenFilesReadWithoutFaults) {
    const std::string longText(600, 'x');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only a brace", "{"},
        {"unterminated quote", "CDPath = \"abc"},
        {"key without value", "Gamma"},
        {"no equals sign", "Gamma 3\nSoundVolume = 2\n"},
        {"words in controls", "Controls = 1 2 x y\nGamma = 4\n"},
        {"long texts",
         "CDPath = \"" + longText + "\"\nLanguage = \"" + longText + "\"\n" + longText + " = 1\n"},
        {"stray equals", "= = =\n"},
        {"binary", std::string("\0\xff{\"}\n", 6)},
    };
    for (const auto& c : cases) {
        CSaveFolder dir;
        dir.Write("save/config.ini", c.text);
        CEngine engine;
        EXPECT_FALSE(engine.IsQuitting()) << c.name;
        EXPECT_LE(engine.GetCdPath().size(), CEngine::kMaxTextLength) << c.name;
        EXPECT_LE(engine.GetSettings().GetLanguageFile().size(), CEngine::kMaxTextLength) << c.name;
    }
    {
        CSaveFolder dir;
        // "Gamma 3" without an equals sign still sets 3. Controls stops at the first word, so only
        // its first two numbers bind actions and the rest are not read.
        dir.Write("save/config.ini", "Gamma 3\nSoundVolume = 2\nControls = 1 2 x y\nMusicVolume = 4\n");
        CEngine engine;
        EXPECT_EQ(engine.GetSettings().GetGamma(), 3);
        EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 2);
        EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveBack), 2);
        EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveLeft), 41); // the rest keep their bindings
    }
    {
        CSaveFolder dir;
        dir.Write("save/config.ini", "CDPath = \"" + longText + "\"\nGamma = 4\n");
        CEngine engine;
        // A 600-character CD path is cut to its first 127 characters, and the Gamma line after it
        // is still read.
        EXPECT_EQ(engine.GetCdPath(), longText.substr(0, 127));
        EXPECT_EQ(engine.GetSettings().GetGamma(), 4);
    }
}

// A directory at the temporary's name stops the save before the old file is touched.
TEST(EngineConfig, ASaveThatCannotBeWrittenLeavesTheOldFile) {
    CSaveFolder dir;
    dir.Write("save/config.ini", "Gamma = 3\n");
    auto engine = std::make_unique<CEngine>();
    // A folder in the way of the temporary file: nothing is written.
    std::filesystem::create_directory(dir.Path() / "save/config.ini.new");
    EXPECT_FALSE(engine->SaveConfigFile());
    // Destroying the engine tries to save again; that save fails the same way, so the file still
    // holds its one original line.
    engine.reset();
    EXPECT_EQ(dir.Read("save/config.ini"), "Gamma = 3\n");
}

// The configuration shipped with the data stands under save/config.ini: a
// text the file lacks or holds empty keeps the shipped words, one it sets
// replaces them.
TEST(EngineConfig, ShippedTextsStandUnderTheSavedOnes) {
    CSaveFolder dir;
    dir.Write("data/misc/config.ini", "Gamma = 8\n{\n menu_video \"Video\"\n menu_audio \"Audio\"\n"
                                      " msg_errorsound \"No sound card\"\n}\n");
    dir.Write("save/config.ini",
              "Gamma = 3\n{\n menu_video \"Picture\"\n menu_audio \"\"\n saveseed \"9\"\n}\n");
    CEngine engine;
    // The saved Gamma wins over the shipped Gamma = 8.
    EXPECT_EQ(engine.GetSettings().GetGamma(), 3);
    EXPECT_STREQ(engine.GetVariable("menu_video")->GetString(), "Picture");
    // An empty saved value keeps the shipped text.
    EXPECT_STREQ(engine.GetVariable("menu_audio")->GetString(), "Audio");
    EXPECT_STREQ(engine.GetVariable("msg_errorsound")->GetString(), "No sound card");
    // A name found only in save/ is kept as well.
    EXPECT_STREQ(engine.GetVariable("saveseed")->GetString(), "9");
}

// The configuration shipped with the data begins with the settings as a
// fresh engine writes them, ahead of the menus' texts: `make run` copies it
// to save/config.ini, where a window instead of the full screen is a change
// of one line. (Shipped with the texts alone, a DisplayMode line added
// after them was never read: the settings stop at the block.)
TEST(EngineConfig, TheShippedFileHoldsTheSettingsAsWrittenAndOneLineChangesTheDisplayMode) {
    // Read in binary so line ends are compared exactly as they are stored in the source tree.
    std::ifstream file(SourcePath("data/misc/config.ini"), std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string shipped = read.str();
    const std::string defaults = kDefaultConfig;
    // Only the settings part, up to the first brace, must match what a fresh engine writes; the
    // menu texts after it are free.
    EXPECT_EQ(shipped.substr(0, shipped.find('{')), defaults.substr(0, defaults.find('{')));

    std::string edited = shipped;
    const std::size_t line = edited.find("\nDisplayMode = 1\n");
    ASSERT_NE(line, std::string::npos);
    // 16 characters are the leading newline plus "DisplayMode = 1", so the trailing newline stays
    // and the number of lines is unchanged.
    edited.replace(line, 16, "\nDisplayMode = 0");
    CSaveFolder dir;
    dir.Write("data/misc/config.ini", shipped);
    dir.Write("save/config.ini", edited);
    CEngine engine;
    EXPECT_EQ(engine.GetSettings().GetDisplayMode(), 0);
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 1);
    // controlname17 comes from the block that follows the settings, so the texts are still read
    // after the edited line.
    EXPECT_STREQ(engine.GetVariable("controlname17")->GetString(), "Walk up");
}

// Random bytes in save/config.ini: the menus keep their words, and no name
// with a control or non-ASCII byte is kept or written back.
TEST(EngineConfig, ADamagedFileKeepsTheShippedTextsAndNoGarbageNames) {
    // The block opens with names holding control, non-ASCII and tab bytes and an empty menu_video;
    // 4096 random bytes follow.
    std::string garbage = "{\n \x01\x7f\xe4name \"x\"\n tab\tname \"y\"\n menu_video \"\"\n";
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A linear congruential step from a fixed seed, so every run gets the same bytes; bits 16
        // to 23 of the state give each byte.
        state = state * 214013u + 2531011u;
        garbage.push_back(static_cast<char>((state >> 16) & 0xff));
    }
    // Whether char is signed or not, any byte outside '!' to '~' fails one of the two tests: bytes
    // above 0x7f are either negative or above '~'.
    const auto printable = [](const std::string& name) {
        for (const char c : name)
            if (c <= ' ' || c > '~')
                return false;
        return true;
    };
    CSaveFolder dir;
    dir.Write("data/misc/config.ini", "{\n menu_video \"Video\"\n msg_errorsound \"No sound card\"\n}\n");
    dir.Write("save/config.ini", garbage);
    {
        CEngine engine;
        EXPECT_FALSE(engine.IsQuitting());
        // Neither the empty menu_video in save/ nor the garbage replaces the shipped text.
        EXPECT_STREQ(engine.GetVariable("menu_video")->GetString(), "Video");
        EXPECT_STREQ(engine.GetVariable("msg_errorsound")->GetString(), "No sound card");
        for (int i = 0; i < engine.GetVariableCount(); ++i)
            EXPECT_TRUE(printable(engine.GetVariableName(i))) << i;
    }
    // What was written reads back as a clean block with the shipped texts.
    const std::string written = dir.Read("save/config.ini");
    // The block starts at the first brace, and line then points past the "{" line.
    const std::string block = written.substr(written.find('{'));
    std::size_t line = block.find('\n') + 1;
    // Each line is a space, the name, a space and a quoted value: the name runs from line + 1 up
    // to the space and quote, and the value ends at a quote and a newline. The loop stops at the
    // "}" line.
    while (line < block.size() && block[line] != '}') {
        const std::size_t nameEnd = block.find(" \"", line + 1);
        ASSERT_NE(nameEnd, std::string::npos);
        EXPECT_TRUE(printable(block.substr(line + 1, nameEnd - line - 1)));
        const std::size_t valueEnd = block.find("\"\n", nameEnd + 2);
        ASSERT_NE(valueEnd, std::string::npos);
        // Step past the closing quote and newline to the start of the next line.
        line = valueEnd + 2;
    }
    EXPECT_NE(block.find(" menu_video \"Video\"\n"), std::string::npos);
    EXPECT_NE(block.find(" msg_errorsound \"No sound card\"\n"), std::string::npos);
}

// save/ comes from anyone: a block of more names than any table of the
// engine holds keeps the shipped texts and room for them, and ends nothing.
// What the file brings fills the engine's table only as far as its room
// for them: the engine's own names (a restart that keeps the game, the
// console's history) still find theirs.
TEST(EngineConfig, ABlockOfMoreNamesThanTheTablesHoldEndsNothing) {
    // Builds 5000 entries, aname0 to aname4999, ahead of a menu_video override at the end.
    std::string block = "{\n";
    for (int i = 0; i < 5000; ++i)
        block += " aname" + std::to_string(i) + " \"x\"\n";
    CSaveFolder dir;
    dir.Write("data/misc/config.ini", "{\n menu_video \"Video\"\n}\n");
    dir.Write("save/config.ini", block + " menu_video \"Picture\"\n}\n");
    CEngine engine;
    EXPECT_FALSE(engine.IsQuitting());
    // The table's overflow message must not appear in the log.
    EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
    // The menu_video override comes after the room for outside names is full, so the shipped Video
    // stays.
    EXPECT_STREQ(engine.GetVariable("menu_video")->GetString(), "Video");
    // The file's names fill exactly the room the engine sets aside for them, and no more.
    EXPECT_EQ(engine.GetVariableCount(), engine.GetOutsideRoom());
    engine.Restart();
    // The variable the restart adds still finds its place.
    EXPECT_TRUE(engine.FindVariable("noerase_currentgame")->IsTrue());
    // GetVariable with a number appends it to the name, giving consolebuffer30.
    engine.GetVariable("consolebuffer", 30)->SetString("help");
    EXPECT_STREQ(engine.FindVariable("consolebuffer30")->GetString(), "help");
    // The log has no "Not kept" line, so every name the engine makes itself was stored.
    EXPECT_EQ(dir.Log().find("Not kept"), std::string::npos) << dir.Log();
}
