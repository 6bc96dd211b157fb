// CTextProcess: a screen process that shows text. It owns a fixed pool of
// glyph entities (keys "text10000", "text10001", ...) that all use the glyph
// renderer named by the character map of the Language setting, one
// animation per glyph. Printing positions the next free entities of the
// pool, one per visible character, plus a panel behind the text and a
// blinking caret when asked; nothing is allocated per print.
//
// Text is immediate-mode: the engine empties the text processes at the
// start of every tick and whoever shows text prints it again in that tick.
//
// Text space: the camera stands at (0, 0, -D/2), so at z = 0 x runs from
// -D/2 (left edge of the screen) to D/2 and y from 0.375 D (top) to
// -0.375 D (bottom), D being the view distance.
//
// The code is split by subject: text_process.cpp (life cycle, character
// map, tick and frame, settings) and text_process_print.cpp (layout).
#pragma once

#include "core/entities/process.h"
#include "runtime/screens/character_map.h"

#include <string>
#include <string_view>
#include <vector>

class CEntity;

class CTextProcess : public CProcess {
public:
    static constexpr int kMaxCharacters = 4096;
    static constexpr const char* kPoolName = "text";
    static constexpr int kPoolFirstIndex = 10000;
    // The caret shows while the blink counter is below kBlinkShown.
    static constexpr int kBlinkPeriod = 15;
    static constexpr int kBlinkShown = 7;

    // Alignment flags; without left or right the text is centred
    // horizontally, without top or bottom vertically.
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignTop = 4;
    static constexpr int kAlignBottom = 8;
    // Added to the alignment: a text printed at a point inside the view (or
    // the clip process's view) that would cross an edge of it moves in from
    // it, so that all of it shows; a text wider or taller than the view
    // keeps its left or top. A text printed at a point outside the view is
    // clipped as always.
    static constexpr int kKeepInView = 16;

    // Projects a world point through a process's camera to screen pixels.
    // The drawing side installs it; without it PrintAt places nothing.
    using WorldToScreenFunction = void (*)(CProcess& process, float x, float y, float z, float& screenX,
                                           float& screenY);
    static void SetWorldToScreen(WorldToScreenFunction function);

    // The pool size is kept to 0..4096.
    CTextProcess(int maxCharacters, int viewDistance, int textureSet);
    ~CTextProcess() override;

    // Resets the settings, places the camera, reads the character map and
    // creates the glyph pool. Always true.
    bool Load() override;
    // Blink counter, then the camera's step.
    void Update() override;
    // The glyph entities printed since the last Clear, in pool order.
    void Draw() override;

    void LoadCharMap();

    // ---- Printing ----
    void Clear() { printedCount_ = 0; }
    // Prints at (x, y) in text space. A line feed starts a new line. panel
    // puts a panel behind the text; caretIndex is the character index the
    // caret stands at (-1: none; the text's length: after the last
    // character). A clip process limits the text to its view rectangle.
    void Print(float x, float y, std::string_view text, bool panel = false, int caretIndex = -1,
               CProcess* clip = nullptr);
    // Prints at a world point of a process, clipped to its view.
    void PrintAt(CProcess* process, float worldX, float worldY, std::string_view text, bool panel = false,
                 int caretIndex = -1);

    // ---- Settings kept until changed (Load resets them) ----
    void SetAlignment(int flags) { alignment_ = flags; }
    // Channels from 0 to 1.
    void SetColour(float red, float green, float blue);
    // Every glyph shows this alpha at once.
    void SetAlpha(float alpha);
    // Glyphs move toward the target by the step each time they are printed.
    void SetAlphaFade(float target, float step);

    int GetAlignment() const { return alignment_; }
    float GetRed() const { return red_; }
    float GetGreen() const { return green_; }
    float GetBlue() const { return blue_; }
    float GetAlpha() const { return alpha_; }
    float GetAlphaTarget() const { return alphaTarget_; }
    float GetAlphaStep() const { return alphaStep_; }

    // ---- What was built and printed ----
    int GetMaxCharacters() const { return maxCharacters_; }
    int GetViewDistance() const { return viewDistance_; }
    int GetTextureSet() const { return textureSet_; }
    int GetPrintedCount() const { return printedCount_; }
    int GetBlinkCounter() const { return blinkCounter_; }
    // Pool entity i (0 = "text10000"), or null outside the pool.
    CEntity* GetGlyphEntity(int index) const;
    float GetGlyphWidth() const { return glyphWidth_; }
    float GetGlyphHeight() const { return glyphHeight_; }
    const CCharacterMap& GetCharacterMap() const { return charMap_; }

private:
    struct ClipRect {
        float left, right, top, bottom;
    };
    ClipRect GetClipRect(const CProcess* clip) const;
    // Moves the print position of a block of so many columns and lines so
    // that all of it lies in the view.
    void MoveIntoView(const ClipRect& view, int columns, int lines, float& x, float& y) const;
    // The glyph of a byte, or kNoGlyph when it has none the renderer can show.
    int FindGlyph(unsigned char code) const;
    // The next free pool entity, or null when the pool is used up.
    CEntity* TakeGlyphEntity();
    // Shows a glyph with the text's alpha fade and one tick of update.
    void PlaceGlyph(CEntity& entity, int glyph, float x, float y, float red, float green, float blue,
                    float scaleX, float scaleY);
    void PlaceCaret(float x, float y);
    void PlacePanel(float x, float y, int columns, int lines);
    void CreatePool();

    int maxCharacters_;
    int viewDistance_;
    int printedCount_ = 0;
    int alignment_ = 0;
    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    float alpha_ = 1.0f, alphaTarget_ = 1.0f, alphaStep_ = 0.0f;
    float glyphX1_ = 0, glyphY1_ = 0, glyphX2_ = 0, glyphY2_ = 0;
    float glyphWidth_ = 0, glyphHeight_ = 0;
    int blinkCounter_ = 0;
    int textureSet_;
    // Glyph animations the renderer has; glyph numbers past it show nothing.
    int glyphCount_ = 0;
    CCharacterMap charMap_;
    // The pool in index order; the entity table owns the entities.
    std::vector<CEntity*> pool_;
};
