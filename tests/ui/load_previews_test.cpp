// The load page's previews: each saved game's screenshot is read within an
// account of its own, so that a page of many saved games looked at one
// after the other at the main menu, where no level is held, shows every
// one of them.
#include "core/files/save_reads.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "core/resources/texture_cache.h"
#include "platform/graphics/null_graphics_device.h"
#include "runtime/graphics/graphics_texture_device.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/slot_page.h"

#include "tests/ui/slot_screen_fixture.h"

#include <cstdint>
#include <string>

namespace {

// A small screenshot as the game writes one: a 24-bit uncompressed TGA.
std::string ScreenshotPicture(int width, int height, std::uint8_t shade) {
    std::string tga(18, '\0');
    tga[2] = 2; // uncompressed true colour
    tga[12] = static_cast<char>(width & 0xff);
    tga[13] = static_cast<char>(width >> 8);
    tga[14] = static_cast<char>(height & 0xff);
    tga[15] = static_cast<char>(height >> 8);
    tga[16] = 24;
    tga.append(static_cast<std::size_t>(width) * height * 3, static_cast<char>(shade));
    return tga;
}

// The slot's preview renderer, as a save writes it.
std::string PreviewRenderer(const std::string& slot) {
    return "1 1\n  \"save/" + slot +
           "/screenshot.tga\" 256 192 256 192 0 256 192\n0 0\n3 1\n  0\n    0\n"
           "      -328.0 96.0 0 0 256 192\n1\n  1 0\n    1 0 -1\n0.0 0.0 0.0 0.0\n0\n";
}

class LoadPreviews : public SlotScreenTest {
protected:
    LoadPreviews()
        : textures_(card_, *g_textureCache, STextureSettings{}), most_(SetMostSaveReadBytes(kAccountBytes)) {
        g_textureCache->SetDevice(&textures_);
    }
    ~LoadPreviews() override {
        g_textureCache->UnloadAll();
        g_textureCache->SetDevice(nullptr);
        SetMostSaveReadBytes(most_);
    }

    // A saved game's folder as the load page reads it.
    void WriteSlot(int slot) {
        const std::string name = SlotName(slot);
        dir.Write("save/" + name + "/globals.gs", "{\n}\n");
        dir.Write("save/" + name + "/description.txt", "slot " + std::to_string(slot));
        dir.Write("save/" + name + "/screenshot.tga", ScreenshotPicture(kWidth, kHeight, 40));
        dir.Write("save/" + name + "/screenshot.rs", PreviewRenderer(name));
    }

    // The slot selected on its page and its preview's picture read, as the
    // streaming thread reads it for the frame that shows it.
    bool ShowsPreview(int slot) {
        SetSaveSeed(slot / kSlotRows * kSlotRows);
        SelectSlot(Overlay(), slot, slot % kSlotRows);
        const CRenderer* const renderer = Element("screenshot").GetRenderer();
        if (!renderer ||
            Element("screenshot").GetRendererName() != "save/" + SlotName(slot) + "/screenshot.rs")
            return false;
        CTexture* const picture = renderer->GetTexture(0, 0);
        if (!picture)
            return false;
        picture->Load();
        // A picture that could not be read is drawn without an image.
        return picture->GetMemorySize() > static_cast<std::size_t>(CTexture::kRecordSize);
    }

    // Screenshots of 160 x 120, 57 kB each: the account takes only a few
    // of them together (the game's takes 36 of 1280 x 960).
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr std::int64_t kAccountBytes = 400 * 1024;

private:
    platform::NullGraphicsDevice card_;
    CGraphicsTextureDevice textures_;
    std::int64_t most_;
};

TEST_F(LoadPreviews, SixtySavedGamesEachShowTheirScreenshot) {
    constexpr int kSlots = 60;
    for (int slot = 1; slot <= kSlots; ++slot)
        WriteSlot(slot);
    Ui().GetVariable("overlay")->SetBool(true);
    Open(new CLoadScreen);
    Enter();
    for (int slot = 1; slot <= kSlots; ++slot)
        EXPECT_TRUE(ShowsPreview(slot)) << slot;
    EXPECT_EQ(dir.Log().find("not read"), std::string::npos) << dir.Log();

    // The level's account is not the previews': a level read from save/
    // afterwards starts with nothing charged.
    EXPECT_EQ(GetSaveReadBytes(), 0);
}

} // namespace
