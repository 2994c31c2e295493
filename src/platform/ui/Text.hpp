#pragma once
// A text widget: UTF-8 text in any of the game's scripts (the text engine's
// font chain), laid out in the widget's rectangle.
//
// alignment is the anchor of the text in the box: 0 upper left, 1 upper centre,
// 2 upper right, 3 middle left, 4 middle centre, 5 middle right, 6 lower left,
// 7 lower centre, 8 lower right. fontSize and outline are canvas units; the text
// is rasterised at the canvas scale so it stays sharp. What does not fit the
// rectangle is cut off. font "Arial.ttf" (or empty) is the game's default chain.
//
// bestFit shrinks the text from fontSize down to minFontSize until it fits its
// rectangle with no word cut between its letters (captions in every language
// keep their words whole). Centred text sits by the rows its glyphs cover.
#include <string>

#include "platform/ui/Graphic.hpp"

namespace gr {

struct TextStyle;

class Text : public Graphic {
    GR_COMPONENT(Text)
public:
    std::string text;
    std::string font = "Arial.ttf";
    int fontSize = 24;
    bool bold = false;
    int alignment = 0;
    bool wrap = true;
    float lineSpacing = 1;
    int outline = 0;
    Color outlineColor{0, 0, 0, 1};
    std::string language;  // CJK regional forms ("ja", "zh-TW", ...); empty: from the text
    bool bestFit = false;
    int minFontSize = 10;

    void fields(FieldVisitor& v) override;
    void onDestroy() override;
    void draw(UiPainter& p, const UiMatrix& m, const UiRect& r, float groupAlpha) override;

    void setText(const std::string& t) { text = t; }
    // Size the text needs at its font size (canvas units); the width wraps at the
    // rectangle's width when wrap is on.
    float preferredWidth();
    float preferredHeight();

    // The text engine style for a box of w x h pixels at a pixel scale.
    TextStyle style(float scale, int boxW, int boxH) const;
    // The style it is drawn with: style(), at the best-fit size when bestFit is on.
    TextStyle drawStyle(float scale, int boxW, int boxH);

private:
    std::string fittedKey_;
    int fittedSize_ = 0;
};

}  // namespace gr
