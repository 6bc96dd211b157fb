// Text layout: lines, alignment, the panel behind the text, the caret and
// clipping to a process's view. Every character advances by the glyph
// width and every line by the glyph height, whether it was placed or not;
// characters without a glyph leave a gap.
#include "runtime/screens/text_process.h"

#include "core/entities/entity.h"

#include <algorithm>

// Builds a text-space rectangle: the whole screen, or the clip process's view given as fractions
// of the screen.
CTextProcess::ClipRect CTextProcess::GetClipRect(const CProcess* clip) const {
    const float distance = static_cast<float>(viewDistance_);
    ClipRect rect{-0.5f * distance, 0.5f * distance, 0.375f * distance, -0.375f * distance};
    if (!clip)
        return rect;
    const float vx = clip->GetViewX();
    const float vy = clip->GetViewY();
    const float vw = clip->GetViewWidth();
    const float vh = clip->GetViewHeight();
    // An edge moves only when the view stops short of it. With D = 1024, vx = 0.25 and vw = 0.5:
    // left = 256 - 512 = -256 and right = 512 - 0.25 * 1024 = 256.
    if (vx > 0.0f)
        rect.left = vx * distance - 0.5f * distance;
    if (vx + vw < 1.0f)
        rect.right = 0.5f * distance - (1.0f - (vx + vw)) * distance;
    // Vertical fractions scale by 0.75 D, the text-space height. With vy = 0.1 and D = 1024 the
    // top is 384 - 76.8 = 307.2.
    if (vy > 0.0f)
        rect.top = 0.375f * distance - vy * distance * 0.75f;
    if (vy + vh < 1.0f)
        rect.bottom = (1.0f - (vy + vh)) * distance * 0.75f - 0.375f * distance;
    return rect;
}

int CTextProcess::FindGlyph(unsigned char code) const {
    const int glyph = charMap_.GetGlyph(code);
    // Glyph numbers outside 0..glyphCount_-1 count as none.
    return glyph >= 0 && glyph < glyphCount_ ? glyph : CCharacterMap::kNoGlyph;
}

CEntity* CTextProcess::TakeGlyphEntity() {
    // Hands out pool entities in order, so printedCount_ is also what Draw shows. When the pool is
    // used up the result is null and nothing is placed.
    if (printedCount_ >= static_cast<int>(pool_.size()))
        return nullptr;
    return pool_[printedCount_++];
}

void CTextProcess::PlaceGlyph(CEntity& entity, int glyph, float x, float y, float red, float green,
                              float blue, float scaleX, float scaleY) {
    entity.SetVisible(true);
    // The fade uses the text's current target and step, applied on each print.
    entity.FadeAlpha(alphaTarget_, alphaStep_);
    entity.SetColor(red, green, blue);
    entity.SetAnimation(glyph);
    entity.SetPosition(x, y, 0.0f);
    entity.SetScale(scaleX, scaleY, 1.0f);
    // One update step applies the new settings before this tick's draw.
    entity.Update(false);
}

void CTextProcess::PlaceCaret(float x, float y) {
    const int glyph = charMap_.caretGlyph;
    // The caret shows for counter values 0..6 of the 15-tick period, and each time it uses up a
    // pool entity.
    if (blinkCounter_ >= kBlinkShown || glyph < 0 || glyph >= glyphCount_)
        return;
    if (CEntity* const entity = TakeGlyphEntity())
        PlaceGlyph(*entity, glyph, x, y, red_, green_, blue_, 1.0f, 1.0f);
}

void CTextProcess::PlacePanel(float x, float y, int columns, int lines) {
    const int glyph = charMap_.panelGlyph;
    if (glyph < 0 || glyph >= glyphCount_)
        return;
    CEntity* const entity = TakeGlyphEntity();
    if (!entity)
        return;
    // Example: 10 columns of glyph width 8 give halfWidth 40, so a left-aligned panel is centred
    // at x + 40.
    const float halfWidth = static_cast<float>(columns) * glyphWidth_ / 2.0f;
    const float halfHeight = static_cast<float>(lines) * glyphHeight_ / 2.0f;
    float px = x;
    if (alignment_ & kAlignLeft)
        px = x + halfWidth;
    else if (alignment_ & kAlignRight)
        px = x - halfWidth;
    float py = y;
    if (alignment_ & kAlignTop)
        py = y - halfHeight;
    else if (alignment_ & kAlignBottom)
        py = y + halfHeight;
    // Sized to the block plus a margin: columns + 1 glyphs wide and lines + 0.5 tall, drawn in
    // white.
    PlaceGlyph(*entity, glyph, px, py, 1.0f, 1.0f, 1.0f, static_cast<float>(columns) + 1.0f,
               static_cast<float>(lines) + 0.5f);
}

void CTextProcess::MoveIntoView(const ClipRect& view, int columns, int lines, float& x, float& y) const {
    // The block's edges as the layout below places it: the widest line's
    // first and last glyph, the first and last line.
    const float width = static_cast<float>(columns - 1) * glyphWidth_;
    // Centred: the first glyph sits half the widest line's span to the left of x.
    float first = x - width / 2.0f;
    if (alignment_ & kAlignLeft)
        first = x - glyphX1_;
    else if (alignment_ & kAlignRight)
        first = x - glyphX2_ - width;
    const float height = static_cast<float>(lines - 1) * glyphHeight_;
    float top = y + height / 2.0f;
    if (alignment_ & kAlignTop)
        top = y - glyphY2_;
    else if (alignment_ & kAlignBottom)
        top = y - glyphY1_ + height;
    // The edges add the glyph's own bounds around the first and last glyph centres.
    const float left = first + glyphX1_, right = first + width + glyphX2_;
    const float upper = top + glyphY2_, lower = top - height + glyphY1_;
    // The left edge takes priority. A right shift is capped at the room on the left, so a block
    // wider than the view keeps its left edge. E.g. with view.left -512 and left -530, x moves
    // right by 18.
    if (left < view.left)
        x += view.left - left;
    else if (right > view.right)
        x -= std::min(right - view.right, left - view.left);
    // Likewise the top edge takes priority over the bottom, so a block taller than the view keeps
    // its top in view.
    if (upper > view.top)
        y -= upper - view.top;
    else if (lower < view.bottom)
        y += std::min(view.bottom - lower, view.top - upper);
}

void CTextProcess::Print(float x, float y, std::string_view text, bool panel, int caretIndex,
                         CProcess* clip) {
    const ClipRect clipRect = GetClipRect(clip);

    // A counting pass: "ab\ncde" gives 2 lines and 3 columns, and empty text gives 1 line and 0
    // columns.
    int lines = 1;
    int columns = 0;
    int lineLength = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            lineLength = 0;
        } else {
            columns = std::max(columns, ++lineLength);
        }
    }

    const float w = glyphWidth_;
    const float h = glyphHeight_;
    // Only a text whose anchor shows moves in: one about something off the
    // view is clipped like any other.
    const bool anchorShows =
        x >= clipRect.left && x <= clipRect.right && y >= clipRect.bottom && y <= clipRect.top;
    if ((alignment_ & kKeepInView) && anchorShows)
        MoveIntoView(clipRect, columns, lines, x, y);
    // Centred vertically: the first line sits (lines - 1) * h / 2 above y. E.g. 3 lines of height
    // 10 start at y + 10.
    float lineY = y + static_cast<float>(lines - 1) * h / 2.0f;
    if (alignment_ & kAlignTop)
        lineY = y - glyphY2_;
    else if (alignment_ & kAlignBottom)
        lineY = y - glyphY1_ + static_cast<float>(lines - 1) * h;

    // The panel takes its pool entity before any glyph does, so it is drawn first, behind the
    // text.
    if (panel)
        PlacePanel(x, y, columns, lines);

    const int length = static_cast<int>(text.size());
    int start = 0;
    // Uses <= so that the text after the last line feed is also laid out; after a trailing line
    // feed that is an empty line.
    while (start <= length) {
        int end = start;
        while (end < length && text[end] != '\n')
            ++end;
        const int n = end - start;

        // Centred: with n = 3 and w = 10 the glyphs sit at x - 10, x and x + 10.
        float charX = x - static_cast<float>(n - 1) * w / 2.0f;
        if (alignment_ & kAlignLeft)
            charX = x - glyphX1_;
        else if (alignment_ & kAlignRight)
            charX = x - glyphX2_ - static_cast<float>(n - 1) * w;

        // Clipping tests only glyph centres: the line's y here and each character's x below.
        const bool lineInside = lineY >= clipRect.bottom && lineY <= clipRect.top;
        for (int i = start; i < end; ++i, charX += w) {
            // Skipped characters still advance charX, so later characters keep their columns. A
            // caret on a skipped character is not placed.
            if (!lineInside || charX < clipRect.left || charX > clipRect.right)
                continue;
            const int glyph = FindGlyph(static_cast<unsigned char>(text[i]));
            if (glyph != CCharacterMap::kNoGlyph)
                if (CEntity* const entity = TakeGlyphEntity())
                    PlaceGlyph(*entity, glyph, charX, lineY, red_, green_, blue_, 1.0f, 1.0f);
            // The caret marks a place, so it shows on a blank too.
            if (i == caretIndex)
                PlaceCaret(charX, lineY);
        }
        // A caret after the line's last character sits where charX stopped, one glyph width past
        // that character.
        if (end == caretIndex)
            PlaceCaret(charX, lineY);

        lineY -= h;
        // Steps over the line feed that ended this line.
        start = end + 1;
    }
}
