/*
 * Draws a string by having the text engine render it to a picture, which the UI system keeps per
 * widget. style() turns the fields into engine settings at a pixel scale, drawStyle() lowers the
 * size when best fit is on, and signature() condenses text and style into the key that tells
 * whether a picture still matches. draw() joins these and paints the result, straight into the
 * frame where possible and as an SDL texture otherwise. The preferred sizes use the same style at
 * scale 1, so they come out in canvas units.
 */
#include "platform/ui/Text.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/text/TextEngine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Text);

void Text::fields(FieldVisitor& v) {
    declareGraphicFields(*this, v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("bold", bold);
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
    v("outline", outline);
    v("outlineColor", outlineColor);
    v("language", language);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
}

void Text::onDestroy() {
    // draw() hands this pointer to the UI system as the owner of its pictures, so they must be
    // released before the address goes out of use.
    if (UiSystem* ui = world().system<UiSystem>()) ui->forgetWidget(this);
}

namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 byte(float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

TextStyle Text::style(float scale, int boxW, int boxH) const {
    TextStyle s;
    s.font = font == "Arial.ttf" ? std::string() : font;
    // Never below one pixel: size 24 at scale 1.5 gives 36, and a tiny scale still gives 1.
    s.size = std::max(1, int(std::lround(float(fontSize) * scale)));
    s.bold = bold;
    // Alpha is fixed at 255 because draw() applies the fade, so fading does not change the
    // signature.
    s.color = {byte(color.r), byte(color.g), byte(color.b), 255};
    // A requested outline survives small scales: 1 at scale 0.4 rounds to 0 and is raised to 1.
    s.outline = outline > 0 ? std::max(1, int(std::lround(float(outline) * scale))) : 0;
    s.outlineColor = {byte(outlineColor.r), byte(outlineColor.g), byte(outlineColor.b), byte(outlineColor.a)};
    s.width = boxW;
    s.height = boxH;
    s.wrap = wrap;
    // Column is the remainder by 3 and row the quotient: 5 gives 2 and 1, right and middle. Values
    // outside 0 to 8 take the nearest end.
    int a = std::clamp(alignment, 0, 8);
    s.align = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
    s.verticalAlign = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    s.lineSpacing = lineSpacing;
    s.language = language;
    return s;
}

float Text::preferredWidth() {
    TextStyle s = style(1, 0, 0);
    s.wrap = false;
    return float(UiSystem::of(world()).text().measure(text, s).width);
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // Without wrapping the width is passed as 0, and only line breaks in the text itself should
    // add height.
    int w = rt && wrap ? std::max(1, int(std::lround(rt->rect().width))) : 0;
    return float(UiSystem::of(world()).text().measure(text, style(1, w, 0)).height);
}

namespace {

// Each style field that alters the picture has to appear here; one left out would let an old
// picture be reused after that field changed. The text's alpha is missing because style() fixes
// it.
std::string signature(const std::string& text, const TextStyle& s) {
    std::string sig = text;
    sig += '\x1f';
    sig += s.font + '|' + std::to_string(s.size) + '|' + std::to_string(s.bold) + '|' + std::to_string(s.color.r) +
           ',' + std::to_string(s.color.g) + ',' + std::to_string(s.color.b) + '|' + std::to_string(s.outline) + '|' +
           std::to_string(s.outlineColor.r) + ',' + std::to_string(s.outlineColor.g) + ',' +
           std::to_string(s.outlineColor.b) + ',' + std::to_string(s.outlineColor.a) + '|' + std::to_string(s.width) +
           'x' + std::to_string(s.height) + '|' + std::to_string(s.wrap) + std::to_string(int(s.align)) +
           std::to_string(int(s.verticalAlign)) + '|' + std::to_string(s.lineSpacing) + '|' + s.language;
    return sig;
}

}  // namespace

TextStyle Text::drawStyle(float scale, int boxW, int boxH) {
    TextStyle s = style(scale, boxW, boxH);
    if (!bestFit || text.empty()) return s;
    // The search lays the text out a few times: only when the text or its box changed.
    const std::string key = signature(text, s) + '|' + std::to_string(minFontSize);
    // The key is built with the size before fitting, so it covers the scale, the box and the upper
    // limit; minFontSize is added since the style does not hold it.
    if (key != fittedKey_) {
        TextEngine& engine = UiSystem::of(world()).text();
        const int largest = s.size;
        // Capped at `largest`, so a minimum above fontSize cannot enlarge the text.
        const int smallest = std::clamp(int(std::lround(float(minFontSize) * scale)), 1, largest);
        auto fitsAt = [&](int size) {
            TextStyle t = s;
            t.size = size;
            return engine.layout(text, t).fits();
        };
        // The largest size that fits; the smallest when none does.
        int lo = smallest, hi = largest;
        if (fitsAt(hi)) lo = hi;
        while (lo < hi) {
            // Rounded up so that `lo = mid` always advances; with 10 and 11 a rounded-down middle
            // would stay at 10 forever. For 10 to 24 where 17 is the largest fit, the tries are
            // 24, 17, 21, 19, 18.
            const int mid = (lo + hi + 1) / 2;
            if (fitsAt(mid)) lo = mid;
            else hi = mid - 1;
        }
        fittedKey_ = key;
        fittedSize_ = lo;
    }
    s.size = fittedSize_;
    return s;
}

void Text::draw(UiPainter& p, const UiMatrix& m, const UiRect& r, float groupAlpha) {
    Color c = drawColor(groupAlpha);
    if (c.a <= 0 || text.empty()) return;
    SDL_Point px = p.rasterSize(r);
    UiSystem& ui = UiSystem::of(world());
    // Laid out in the whole box, so the engine places it (centred text by its
    // glyphs' real extent); what does not fit is cut at the box.
    TextStyle s = drawStyle(p.canvasScale(), px.x, px.y);
    // Taken after fitting, so a picture is keyed by the size it is really drawn at.
    const std::string sig = signature(text, s);
    auto make = [&] { return ui.text().render(text, s); };
    // The colour is in the picture; the tint and the alpha are applied when drawing.
    const Color drawn{tint.r, tint.g, tint.b, c.a};
    if (p.drawsDirect())
        if (const SoftImage* img = ui.widgetImage(this, sig, make))
            if (p.picture(*img, m, r, drawn)) return;
    // Reached when there is no direct drawing, no software image, or picture() declined, as it
    // does for a rotated widget.
    SDL_Texture* t = ui.widgetTexture(p.sdl(), this, sig, make);
    if (!t) return;
    p.texture(t, m, r, drawn);
}

}  // namespace gr
