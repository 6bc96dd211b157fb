// The standard processes of a pass with the interface's screens in place,
// headless: an engine with a queued input device, the repository's data/
// reachable from a temporary working folder, a 1024 x 768 screen for the
// text placed at world points, and tick and key helpers.
#pragma once

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/resources/resource_caches.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "ui/kit/interface_screens.h"
#include "ui/menus/game_menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A globals table for scripts and screens, installed while it lives.
using CScriptGlobals = CGlobalsOnlyGame;

// A rectangle of the 1024 x 768 screen (x 0 to 1024, y 0 at the top to
// -768 at the bottom), as the screens place their elements.
struct CScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const CScreenBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    bool Inside(const CScreenBox& other) const {
        return left >= other.left && right <= other.right && top <= other.top && bottom >= other.bottom;
    }
};

inline CScreenBox BoxOf(const CEntity& element) {
    return {element.GetBoundX1(), element.GetBoundY2(), element.GetBoundX2(), element.GetBoundY1()};
}

// Where the glyphs printed on a text process from `first` on (up to `end`,
// all by default) lie on the screen: the text space spans the view
// distance across the screen's 1024 pixels, centred, with its top 0.375 of
// it above the centre.
inline CScreenBox PrintedBox(const CTextProcess& text, int first = 0, int end = -1) {
    const float scale = 1024.0f / static_cast<float>(text.GetViewDistance());
    CScreenBox box{1e9f, -1e9f, -1e9f, 1e9f};
    for (int i = first; i < (end < 0 ? text.GetPrintedCount() : end); ++i) {
        const CEntity& glyph = *text.GetGlyphEntity(i);
        box.left = std::min(box.left, glyph.GetBoundX1() * scale + 512.0f);
        box.right = std::max(box.right, glyph.GetBoundX2() * scale + 512.0f);
        box.top = std::max(box.top, glyph.GetBoundY2() * scale - 384.0f);
        box.bottom = std::min(box.bottom, glyph.GetBoundY1() * scale - 384.0f);
    }
    return box;
}

// The character that printed glyph `index` of a text process shows, or 0
// for one that shows none of the character map (the panel behind a text,
// the caret).
inline char PrintedCharacter(const CTextProcess& text, int index) {
    const std::vector<int>& table = text.GetCharacterMap().table;
    const int glyph = text.GetGlyphEntity(index)->GetAnimation();
    for (std::size_t code = 1; code < table.size(); ++code)
        if (table[code] == glyph && code != ' ')
            return static_cast<char>(code);
    return 0;
}

// Where `text` stands among the glyphs printed on the process from `first`
// on: the run of glyphs showing its characters (blanks and line breaks
// show none); nullopt when some of them were not printed, cut off at an
// edge of the view.
inline std::optional<CScreenBox> FindPrinted(const CTextProcess& process, const std::string& text,
                                             int first = 0) {
    std::string shown;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            shown += c;
    const int count = process.GetPrintedCount();
    for (int start = first; start + static_cast<int>(shown.size()) <= count; ++start) {
        int at = start;
        std::size_t matched = 0;
        for (; at < count && matched < shown.size(); ++at) {
            const char c = PrintedCharacter(process, at);
            if (c == 0 && at != start)
                continue; // a panel or caret among the glyphs
            if (c != shown[matched])
                break;
            ++matched;
        }
        if (matched == shown.size())
            return PrintedBox(process, start, at);
    }
    return std::nullopt;
}

inline std::ostream& operator<<(std::ostream& out, const CScreenBox& box) {
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

class CStandardScreens : public ::testing::Test {
protected:
    explicit CStandardScreens(const CScreenFactories& screens) {
        dir.LinkData();
        CreateResourceCaches();
        previous_ = SetScreenFactories(screens);
        previousInterface_ = SetInterfaceScreens({[]() -> CProcess* { return new CGameMenuScreen; }});
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine.GetSettings().SetScreenSize(1024, 768);
        engine.GetInput().SetInputDevice(&device);
        engine.GetInput().AddMouseHold();
        engine.GetInput().PollInput();
        engine.CreateProcesses();
    }
    ~CStandardScreens() override {
        engine.DestroyProcesses();
        CTextProcess::SetWorldToScreen(nullptr);
        SetInterfaceScreens(previousInterface_);
        SetScreenFactories(previous_);
        DestroyResourceCaches();
    }

    CProcess& Process(const char* name) { return *engine.FindProcess(name); }
    // The texts a player sees: the engine was made before data/ was linked.
    void ReadShippedTexts() {
        UniqueFile file = OpenFile(CEngine::kShippedConfigPath, "r");
        ASSERT_TRUE(file);
        engine.ReadConfig(file.get());
    }
    virtual void Tick() {
        engine.GetInput().PollInput();
        engine.UpdateProcesses();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    // Down in one tick, up in the next.
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }

    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;

private:
    CInstalledLevelServices levelServices_;
    CScreenFactories previous_{};
    CInterfaceScreens previousInterface_{};
};
