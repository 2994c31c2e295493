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
}

void Text::onDestroy() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->forgetWidget(this);
}

namespace {

Uint8 byte(float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

TextStyle Text::style(float scale, int boxW, int boxH) const {
    TextStyle s;
    s.font = font == "Arial.ttf" ? std::string() : font;
    s.size = std::max(1, int(std::lround(float(fontSize) * scale)));
    s.bold = bold;
    s.color = {byte(color.r), byte(color.g), byte(color.b), 255};
    s.outline = outline > 0 ? std::max(1, int(std::lround(float(outline) * scale))) : 0;
    s.outlineColor = {byte(outlineColor.r), byte(outlineColor.g), byte(outlineColor.b), byte(outlineColor.a)};
    s.width = boxW;
    s.height = boxH;
    s.wrap = wrap;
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
    int w = rt && wrap ? std::max(1, int(std::lround(rt->rect().width))) : 0;
    return float(UiSystem::of(world()).text().measure(text, style(1, w, 0)).height);
}

void Text::draw(UiPainter& p, const UiMatrix& m, const UiRect& r, float groupAlpha) {
    Color c = drawColor(groupAlpha);
    if (c.a <= 0 || text.empty()) return;
    SDL_Point px = p.rasterSize(r);
    UiSystem& ui = UiSystem::of(world());
    // Drawn at the size of the text itself (fewer pixels to blend than the whole
    // box), placed by the alignment; a text larger than its box is cut at the box.
    TextStyle s = style(p.canvasScale(), wrap ? px.x : 0, 0);
    auto signature = [&](const TextStyle& s) {
        std::string sig = text;
        sig += '\x1f';
        sig += s.font + '|' + std::to_string(s.size) + '|' + std::to_string(s.bold) + '|' + std::to_string(s.color.r) +
           ',' + std::to_string(s.color.g) + ',' + std::to_string(s.color.b) + '|' + std::to_string(s.outline) + '|' +
           std::to_string(s.outlineColor.r) + ',' + std::to_string(s.outlineColor.g) + ',' +
           std::to_string(s.outlineColor.b) + ',' + std::to_string(s.outlineColor.a) + '|' + std::to_string(s.width) +
           'x' + std::to_string(s.height) + '|' + std::to_string(s.wrap) + std::to_string(alignment) + '|' +
           std::to_string(lineSpacing) + '|' + language;
        return sig;
    };
    // Measuring lays the text out: only when the text or its style changed.
    std::string key = signature(s);
    if (key != measuredKey_) {
        TextSize need = ui.text().measure(text, s);
        measuredKey_ = key;
        measuredW_ = need.width;
        measuredH_ = need.height;
    }
    bool fits = measuredW_ <= px.x && measuredH_ <= px.y;
    if (!fits) s = style(p.canvasScale(), px.x, px.y);
    std::string sig = fits ? key : signature(s);
    SDL_Texture* t = ui.widgetTexture(p.sdl(), this, sig, [&] { return ui.text().render(text, s); });
    if (!t) return;
    UiRect dst = r;
    if (fits) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        float k = p.canvasScale() > 0 ? 1.0f / p.canvasScale() : 1.0f;
        int a = std::clamp(alignment, 0, 8);
        float fx = float(a % 3) * 0.5f, fy = float(a / 3) * 0.5f;  // 0 left/top .. 1 right/bottom
        float w = float(tw) * k, h = float(th) * k;
        dst = {r.x + (r.width - w) * fx, r.y + r.height - h - (r.height - h) * fy, w, h};
    }
    // The colour is in the texture; the tint and the alpha are applied when drawing.
    p.texture(t, m, dst, {tint.r, tint.g, tint.b, c.a});
}

}  // namespace gr
