/*
 * Turns UTF-8 text and a style into a positioned layout, and a layout into an SDL surface. Layout
 * cleans the text, splits each paragraph into font runs, wraps them by measured width, and then
 * places lines inside the box. Rendering draws those runs into a fill layer and, if asked, an
 * outline layer, and composes the two with their colours. The string overload of render puts a
 * cache in front of both steps. The font library and line breaker are created by start and dropped
 * by shutdown, and methods that need them call start first.
 */
#include "platform/text/TextEngine.hpp"

#include <SDL_ttf.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/Log.hpp"
#include "platform/text/FontLibrary.hpp"
#include "platform/text/LineBreaker.hpp"
#include "platform/text/RunSplitter.hpp"
#include "platform/text/TextRaster.hpp"
#include "platform/text/Utf8.hpp"

namespace gr {

namespace {

// Accepted as a style's font name without a log line; the files actually opened come from the
// catalog.
constexpr const char* kBuiltInFont = "Arial.ttf";

// Brings a caller's style into the range the layout arithmetic expects. Width and height of 0 mean
// that the box takes its size from the content.
TextStyle clamped(const TextStyle& in) {
    TextStyle s = in;
    s.size = std::clamp(s.size, 1, 512);
    s.outline = std::clamp(s.outline, 0, 64);
    s.width = std::max(s.width, 0);
    s.height = std::max(s.height, 0);
    // Written as a negated comparison so that NaN, which fails every comparison, also falls back
    // to 1.
    if (!(s.lineSpacing > 0.0f) || !std::isfinite(s.lineSpacing)) s.lineSpacing = 1.0f;
    return s;
}

bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Picks the regional glyph forms: a recognised language tag decides, otherwise the text itself
// does. Case and underscores are normalised first, so "zh_TW" is compared as "zh-tw" and gives
// TraditionalChinese.
CjkFace chooseCjkFace(const std::string& language, std::string_view text) {
    std::string lang;
    for (char ch : language) lang += ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto starts = [&](std::string_view p) { return lang.compare(0, p.size(), p) == 0; };
    if (starts("ja")) return CjkFace::Japanese;
    if (starts("ko")) return CjkFace::Korean;
    if (starts("zh-hk")) return CjkFace::HongKong;
    if (starts("zh-tw") || starts("zh-hant") || starts("zh-mo")) return CjkFace::TraditionalChinese;
    // Has to follow the longer zh tests, since this prefix matches those tags as well.
    if (starts("zh")) return CjkFace::SimplifiedChinese;
    bool hangul = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = utf8::next(text, i);
        // One kana settles it at once, even after Hangul, while Hangul only counts once the whole
        // text has been scanned without finding kana.
        if (isKana(c)) return CjkFace::Japanese;
        hangul = hangul || isHangul(c);
    }
    return hangul ? CjkFace::Korean : CjkFace::SimplifiedChinese;
}

// Width of text[begin, end) drawn as part of run.
int pieceWidth(FontChain& chain, CjkFace face, const TextRun& run, std::string_view text, std::size_t begin,
               std::size_t end) {
    TTF_Font* f = chain.font(run.slot, face);
    if (!f || begin >= end) return 0;
    // The TTF_Font is shared by runs of different scripts, so the script is set again before each
    // use.
    TTF_SetFontScriptName(f, run.script.data());
    // SDL_ttf wants a null-terminated string, which a slice of the view is not.
    const std::string piece(text.substr(begin, end - begin));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, piece.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The runs of one paragraph with their full widths, so that measuring a
// candidate line only shapes the runs cut by its ends.
struct Paragraph {
    std::string_view text;
    std::vector<TextRun> runs;
    FontChain& chain;
    CjkFace face;

    // Runs wholly inside the range add their stored width, and only runs cut by an end are shaped
    // again. With runs [0,5) and [5,9), width(0,7) takes the first from storage and measures bytes
    // 5 to 7 of the second.
    int width(std::size_t begin, std::size_t end) const {
        int w = 0;
        for (const TextRun& r : runs) {
            if (r.end <= begin || r.begin >= end) continue;
            if (r.begin >= begin && r.end <= end)
                w += r.width;
            else
                w += pieceWidth(chain, face, r, text, std::max(r.begin, begin), std::min(r.end, end));
        }
        return w;
    }

    // Builds the final line from the same rule as width, so a line chosen by the wrapper gets the
    // width it was measured with. Each piece keeps its run's slot and script, and its x counts
    // from the start of the line.
    TextLine line(std::size_t begin, std::size_t end) const {
        TextLine line;
        line.begin = begin;
        line.end = end;
        for (const TextRun& r : runs) {
            if (r.end <= begin || r.begin >= end) continue;
            TextRun piece = r;
            piece.begin = std::max(r.begin, begin);
            piece.end = std::min(r.end, end);
            if (piece.begin != r.begin || piece.end != r.end)
                piece.width = pieceWidth(chain, face, r, text, piece.begin, piece.end);
            piece.x = line.width;
            line.width += piece.width;
            line.runs.push_back(piece);
        }
        return line;
    }
};

// Whether a run holds marks that the shaper stacks or moves (Thai vowels and
// tones, Devanagari signs): their boxes alone do not say where they land.
bool hasPlacedMarks(std::string_view text, const TextRun& r) {
    for (std::size_t i = r.begin; i < r.end && i < text.size();) {
        const auto c = static_cast<UChar32>(utf8::next(text, i));
        // Nonspacing and spacing combining marks both count.
        if (U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_MC_MASK)) return true;
    }
    return false;
}

// Rows [top, bottom) of a shaped run that hold a visible pixel, relative to the
// run's baseline; false when nothing is visible.
bool shapedInk(TTF_Font* f, const TextRun& r, std::string_view text, int& top, int& bottom) {
    // Renders the run and scans its alpha, which costs more than reading glyph boxes but shows
    // where the shaper really put the marks.
    TTF_SetFontScriptName(f, r.script.data());
    const std::string piece(text.substr(r.begin, r.end - r.begin));
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    int first = -1, last = -1;
    if (SDL_LockSurface(glyphs) == 0) {
        for (int y = 0; y < glyphs->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
            for (int x = 0; x < glyphs->w; ++x)
                if ((row[x] & glyphs->format->Amask) != 0) {
                    // The first visible pixel settles a row, so the scan moves on to the next one.
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        }
        SDL_UnlockSurface(glyphs);
    }
    SDL_FreeSurface(glyphs);
    // Still -1 when the surface could not be locked or held no visible pixel.
    if (first < 0) return false;
    // Row 0 of the rendered surface lies one font ascent above the baseline. With an ascent of 20,
    // ink in rows 4 to 22 gives top -16 and bottom 3.
    top = first - TTF_FontAscent(f);
    bottom = last + 1 - TTF_FontAscent(f);
    return true;
}

// The rows the visible glyphs of a laid-out block cover: from each glyph's own
// box, or from the shaped run where marks are placed by the shaper.
void inkExtent(TextLayout& L, FontChain& chain) {
    int top = 0, bottom = 0;
    bool any = false;
    // The first range replaces the initial zeros; otherwise row 0 would always count as covered.
    auto cover = [&](int t, int b) {
        top = any ? std::min(top, t) : t;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    };
    const std::string_view text = L.text;
    for (const TextLine& line : L.lines)
        for (const TextRun& r : line.runs) {
            TTF_Font* f = chain.font(r.slot, L.cjkFace);
            if (!f || r.begin >= r.end) continue;
            if (hasPlacedMarks(text, r)) {
                int t = 0, b = 0;
                if (shapedInk(f, r, text, t, b)) cover(line.baseline + t, line.baseline + b);
                continue;
            }
            for (std::size_t i = r.begin; i < r.end && i < text.size();) {
                const char32_t c = utf8::next(text, i);
                if (u_isWhitespace(static_cast<UChar32>(c))) continue;
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
                // A glyph with an empty box leaves no ink and must not stretch the extent.
                if (maxy <= miny) continue;
                // Glyph metrics grow upwards while rows grow downwards: with baseline 30, maxy 12
                // and miny -3, the glyph covers rows 18 to 33.
                cover(line.baseline - maxy, line.baseline - miny);
            }
        }
    if (!any) return;
    // The boxes come from the chain without outline, so the outline is added here on both sides.
    L.inkTop = top - L.style.outline;
    L.inkBottom = bottom + L.style.outline;
}

// How far above the baseline the letters of a font's script reach without
// accents (the cap height of Latin and Cyrillic), and below it (ideographs sit
// on the whole em box).
std::pair<int, int> letterBody(TTF_Font* f, FontSlot slot) {
    // One representative glyph stands for the whole font. If it is missing or empty, the full
    // ascent is used with nothing below the baseline.
    const char32_t probe = slot == FontSlot::Cjk ? U'\u56FD' : U'H';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(probe), &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny)
        return {TTF_FontAscent(f), 0};
    return {maxy, slot == FontSlot::Cjk ? std::max(0, -miny) : 0};
}

void appendNumber(std::string& key, long long v) {
    // A 64-bit number needs at most 20 characters with its sign, so to_chars cannot run out of
    // room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    key.append(buf, res.ptr);
    // The comma keeps neighbouring values apart: 1 and 23 must not read the same as 12 and 3.
    key += ',';
}

// Every style field that affects the picture must be part of this key, or a changed style would
// return an old surface. The strings are closed by a separator character, and the numbers follow
// in a fixed order.
std::string cacheKey(std::string_view text, const TextStyle& s) {
    std::string key;
    key.reserve(text.size() + s.font.size() + s.language.size() + 64);
    key.append(text);
    key += '\x1f';
    key += s.font;
    key += '\x1f';
    key += s.language;
    key += '\x1f';
    // A red of 128 or more reaches the sign bit of int; the mask turns the result into a plain
    // 32-bit value, so opaque white is 4294967295 rather than -1.
    auto rgba = [](SDL_Color c) { return (c.r << 24 | c.g << 16 | c.b << 8 | c.a) & 0xFFFFFFFFll; };
    for (long long v : {static_cast<long long>(s.size), static_cast<long long>(s.bold), rgba(s.color),
                        static_cast<long long>(s.outline), rgba(s.outlineColor), static_cast<long long>(s.width),
                        static_cast<long long>(s.height), static_cast<long long>(s.wrap),
                        static_cast<long long>(s.align), static_cast<long long>(s.verticalAlign),
                        static_cast<long long>(std::lround(s.lineSpacing * 10000.0f))})
        appendNumber(key, v);
    return key;
}

}  // namespace

TextEngine::TextEngine(FontCatalog catalog) : catalog_(std::move(catalog)) { start(); }

TextEngine::~TextEngine() { shutdown(); }

// Does nothing when already started, so any method may call it, and a call after shutdown brings
// the fonts back.
void TextEngine::start() {
    if (started_) return;
    started_ = true;
    if (TTF_Init() != 0) Log::error(logLine("Text: TTF_Init failed: ", TTF_GetError()));
    fonts_ = std::make_unique<FontLibrary>(catalog_);
    breaker_ = std::make_unique<LineBreaker>();
    if (!hasShaping()) Log::error("Text: SDL_ttf has no HarfBuzz; Thai and Devanagari are drawn unshaped");
}

void TextEngine::shutdown() {
    if (!started_) return;
    // Cached surfaces go first, and the library must close its fonts while SDL_ttf is still
    // initialised, hence TTF_Quit at the end. Surfaces that callers still hold stay alive through
    // their shared pointers.
    cache_.clear();
    fonts_.reset();
    breaker_.reset();
    TTF_Quit();
    started_ = false;
}

bool TextEngine::hasShaping() {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    // SDL_ttf reports version 0.0.0 when it was built without HarfBuzz.
    return major != 0 || minor != 0 || patch != 0;
}

bool TextEngine::knownFont(const std::string& name) {
    if (name.empty() || name == kBuiltInFont) return true;
    // The set of names seen keeps a style used every frame from filling the log.
    if (reportedFonts_.insert(name).second)
        Log::error(logLine("Text: unknown font \"", name, "\", using the default font"));
    return false;
}

std::string TextEngine::fontFile(FontSlot slot, bool bold) {
    start();
    const auto& files = fonts_->files().slots[static_cast<std::size_t>(slot)];
    // Without a bold file this gives the regular one, which is also what the chain opens for
    // synthetic bold. The result is empty when the slot has no font.
    return bold && !files.bold.empty() ? files.bold : files.regular;
}

void TextEngine::setCacheLimits(std::size_t maxEntries, std::size_t maxBytes) { cache_.setLimits(maxEntries, maxBytes); }

void TextEngine::clearCache() { cache_.clear(); }

// Works in a fixed order: lines are broken and measured, then the block's size is known, then
// lines get positions, and last the whole block is shifted vertically. Lines and runs hold byte
// offsets into the layout's own cleaned text, not into the caller's string.
TextLayout TextEngine::layout(std::string_view utf8, const TextStyle& style) {
    start();
    knownFont(style.font);
    TextLayout L;
    L.text = utf8::sanitize(utf8);
    L.style = clamped(style);
    L.cjkFace = chooseCjkFace(L.style.language, L.text);
    const TextStyle& s = L.style;
    const std::string_view text = L.text;
    // Measuring uses the chain without outline; the outline enters only as a margin around the
    // block.
    FontChain& chain = fonts_->chain(s.size, s.bold, 0);
    const int o = s.outline;
    // 0 means no wrapping. The outline takes room on both sides, so a width of 200 with an outline
    // of 3 leaves 194 for text.
    const int wrapWidth = s.wrap && s.width > 0 ? std::max(1, s.width - 2 * o) : 0;

    // Each pass handles one paragraph and adds at least one line, so empty text gives one empty
    // line and "a\n" gives two lines.
    for (std::size_t p = 0;;) {
        const std::size_t nl = text.find('\n', p);
        const std::size_t pe = nl == std::string_view::npos ? text.size() : nl;
        Paragraph para{text, splitRuns(text, p, pe, *fonts_, s.bold), chain, L.cjkFace};
        // The full run widths must be filled in before the paragraph is measured, since width and
        // line add them up unchanged.
        for (TextRun& r : para.runs) r.width = pieceWidth(chain, L.cjkFace, r, text, r.begin, r.end);
        if (wrapWidth > 0) {
            auto measure = [&para](std::size_t b, std::size_t e) { return para.width(b, e); };
            for (const LineSpan& span : breaker_->wrap(text, p, pe, wrapWidth, measure)) {
                L.lines.push_back(para.line(span.begin, span.end));
                L.wordCut = L.wordCut || span.cut;
            }
        } else {
            L.lines.push_back(para.line(p, LineBreaker::trimEnd(text, p, pe)));
        }
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }

    // One ascent and descent for the whole block keeps the baselines evenly spaced.
    int ascent = 0, descent = 0;
    bool anyFont = false;
    auto useFont = [&](TTF_Font* f) {
        if (!f) return;
        anyFont = true;
        ascent = std::max(ascent, TTF_FontAscent(f));
        // TTF_FontDescent is negative below the baseline, so the sign is flipped.
        descent = std::max(descent, -TTF_FontDescent(f));
    };
    for (const TextLine& line : L.lines)
        for (const TextRun& r : line.runs) useFont(chain.font(r.slot, L.cjkFace));
    // Text without runs still gets the height of a real line from the primary font.
    if (!anyFont) useFont(chain.font(fonts_->primary(), L.cjkFace));
    if (!anyFont) {
        // With no font at all the size is split four to one: 30 gives an ascent of 24 and a
        // descent of 6.
        ascent = s.size * 4 / 5;
        descent = s.size - ascent;
    }
    L.ascent = ascent;
    L.lineHeight = ascent + descent;
    // The spacing stretches the distance between baselines, not the last line's own height. A line
    // height of 40 at 1.5 gives a pitch of 60, so three lines with an outline of 2 are 2 * 60 + 40
    // + 4 = 164 high.
    const int pitch = std::max(1, static_cast<int>(std::lround(L.lineHeight * s.lineSpacing)));
    const int n = static_cast<int>(L.lines.size());
    int widest = 0;
    for (const TextLine& line : L.lines) widest = std::max(widest, line.width);
    L.contentWidth = widest + 2 * o;
    L.contentHeight = (n - 1) * pitch + L.lineHeight + 2 * o;
    L.width = s.width > 0 ? s.width : L.contentWidth;
    L.height = s.height > 0 ? s.height : L.contentHeight;
    // A side that takes its size from the content cannot overflow; only a fixed width or height
    // can.
    L.overflow = L.contentWidth > L.width || L.contentHeight > L.height;

    for (int i = 0; i < n; ++i) {
        TextLine& line = L.lines[static_cast<std::size_t>(i)];
        line.y = o + i * pitch;
        line.baseline = line.y + ascent;
        // Left and right alignment keep the outline's margin free, while centring needs no margin
        // because it is equal on both sides.
        line.x = s.align == HAlign::Left     ? o
                 : s.align == HAlign::Center ? (L.width - line.width) / 2
                                             : L.width - o - line.width;
    }
    // Needs the baselines set above, and its rows are still those of a block starting at the top
    // of the box.
    inkExtent(L, chain);

    // Centred text sits by the body of its letters, so words of one font share a
    // baseline whatever their accents or descenders; fonts such as Devanagari
    // reserve far more room above than their letters use. Devanagari and Thai,
    // whose marks above and below are much of the word, sit by their glyphs'
    // whole extent. Accents that stick out are kept inside the box where there is room.
    const bool hasInk = L.inkBottom > L.inkTop;
    // Negative when the content is taller than a bottom or middle aligned box, which lets it stick
    // out above. For middle alignment this is only the fallback for text without ink.
    int top = s.verticalAlign == VAlign::Top ? 0 : s.verticalAlign == VAlign::Bottom ? L.height - L.contentHeight
                                                                                      : (L.height - L.contentHeight) / 2;
    if (s.verticalAlign == VAlign::Middle && hasInk && n > 0) {
        int above = 0, below = 0;
        bool anyBody = false, marked = false;
        // A single Thai or Devanagari run switches the whole block to centring by ink.
        for (const TextLine& line : L.lines)
            for (const TextRun& r : line.runs) marked = marked || r.slot == FontSlot::Thai || r.slot == FontSlot::Devanagari;
        // Only the first line's top and the last line's bottom bound the block. With one line both
        // pointers are equal and the second pass changes nothing.
        for (const TextLine* line : {&L.lines.front(), &L.lines.back()})
            for (const TextRun& r : line->runs)
                if (TTF_Font* f = marked ? nullptr : chain.font(r.slot, L.cjkFace)) {
                    auto [up, down] = letterBody(f, r.slot);
                    if (line == &L.lines.front()) above = std::max(above, up);
                    if (line == &L.lines.back()) below = std::max(below, down);
                    anyBody = true;
                }
        if (anyBody) {
            const int bodyTop = L.lines.front().baseline - above - o;
            const int bodyBottom = L.lines.back().baseline + below + o;
            // Centres the span from letter tops to the last baseline or below. With height 60,
            // baseline 30 and letters 20 high without outline, the body is rows 10 to 30, so top
            // is 20 - 10 = 10 and the letters end up in rows 20 to 40.
            top = (L.height - (bodyBottom - bodyTop)) / 2 - bodyTop;
        } else {
            top = (L.height - (L.inkBottom - L.inkTop)) / 2 - L.inkTop;
        }
        // Aims for one free row above the ink, but moves down no further than the room below
        // allows. With ink from -3 to 47 in a height of 50, 4 rows are wanted and 2 are free, so
        // it moves by 2. The other branch mirrors this at the bottom.
        if (L.inkTop + top < 1) top += std::max(0, std::min(1 - (L.inkTop + top), L.height - 1 - (L.inkBottom + top)));
        else if (L.inkBottom + top > L.height - 1)
            top -= std::max(0, std::min(L.inkBottom + top - (L.height - 1), L.inkTop + top - 1));
    }
    // One shift for all lines keeps their spacing; the ink rows below have to move with them.
    for (TextLine& line : L.lines) {
        line.y += top;
        line.baseline += top;
    }
    if (hasInk) {
        L.inkTop += top;
        L.inkBottom += top;
    }
    return L;
}

TextSize TextEngine::measure(std::string_view utf8, const TextStyle& style) {
    const TextLayout L = layout(utf8, style);
    // This is the size of the content with its outline, even when the style fixes a larger or
    // smaller box.
    return {L.contentWidth, L.contentHeight};
}

// Draws a finished layout without measuring again, using the chain for the same size and weight so
// that the glyphs match the stored positions.
SurfacePtr TextEngine::render(const TextLayout& L) {
    start();
    const TextStyle& s = L.style;
    // An empty layout still gives a surface of at least 1 by 1.
    const int w = std::max(1, L.width), h = std::max(1, L.height);
    CoverageLayer fill(w, h);
    std::unique_ptr<CoverageLayer> outline;
    if (s.outline > 0) outline = std::make_unique<CoverageLayer>(w, h);
    FontChain& chain = fonts_->chain(s.size, s.bold, 0);
    FontChain* outlineChain = s.outline > 0 ? &fonts_->chain(s.size, s.bold, s.outline) : nullptr;
    const SDL_Color white{255, 255, 255, 255};

    // Glyphs are rendered in white because the style's colours are applied later, in composeText.
    auto draw = [&](TTF_Font* f, const TextRun& r, const std::string& piece, CoverageLayer& layer, int x, int y) {
        if (!f) return;
        TTF_SetFontScriptName(f, r.script.data());
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.c_str(), white)) {
            layer.add(glyphs, x, y);
            SDL_FreeSurface(glyphs);
        }
    };
    for (const TextLine& line : L.lines) {
        // A line wholly outside the surface would be clipped away: skip its shaping.
        if (line.y + L.lineHeight + 2 * s.outline < 0 || line.y - 2 * s.outline >= h) continue;
        for (const TextRun& r : line.runs) {
            TTF_Font* f = chain.font(r.slot, L.cjkFace);
            if (!f || r.begin >= r.end) continue;
            const std::string piece = L.text.substr(r.begin, r.end - r.begin);
            const int x = line.x + r.x;
            // Each font's own ascent is taken off, so fonts of different heights share the
            // baseline: at baseline 40, ascents of 24 and 30 start at rows 16 and 10.
            const int y = line.baseline - TTF_FontAscent(f);
            draw(f, r, piece, fill, x, y);
            // An outlined glyph is drawn grown by the outline on every side.
            if (outlineChain) draw(outlineChain->font(r.slot, L.cjkFace), r, piece, *outline, x - s.outline, y - s.outline);
        }
    }
    SDL_Surface* out = composeText(fill, s.color, outline.get(), s.outlineColor);
    if (!out) {
        Log::error(logLine("Text: cannot create a ", w, "x", h, " surface: ", SDL_GetError()));
        return nullptr;
    }
    // The deleter frees the surface when the last holder, cache or caller, lets go.
    return SurfacePtr(out, SDL_FreeSurface);
}

// A hit skips layout and drawing and returns the same surface to every caller, so changes to its
// pixels would show up in later hits.
SurfacePtr TextEngine::render(std::string_view utf8, const TextStyle& style) {
    start();
    const std::string key = cacheKey(utf8, style);
    if (SurfacePtr hit = cache_.find(key)) return hit;
    SurfacePtr surface = render(layout(utf8, style));
    // A failed render gives nullptr, which the cache does not store, so the next call tries again.
    cache_.put(key, surface);
    return surface;
}

// Lists each character without a font once, in order of first appearance.
std::u32string TextEngine::missingCharacters(std::string_view utf8, bool bold) {
    start();
    const std::string text = utf8::sanitize(utf8);
    std::u32string missing;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = utf8::next(text, i);
        const auto u = static_cast<UChar32>(c);
        // Control and default-ignorable characters show nothing on screen, so lacking a glyph for
        // them is no loss.
        if (u_iscntrl(u) || u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) continue;
        if (!fonts_->provider(c, bold) && missing.find(c) == std::u32string::npos) missing += c;
    }
    return missing;
}

}  // namespace gr
