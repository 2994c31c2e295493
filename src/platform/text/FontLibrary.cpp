/*
 * Opens font files on demand and works out which slot of the fallback chain can draw a character.
 * The catalog is resolved once; each (size, bold, outline) then gets its own chain, which opens
 * fonts through the shared openFile. Coverage is asked of separate small probe fonts and
 * remembered as one bit per slot. Chains and probes own their TTF_Font handles, so the library
 * must be destroyed before TTF_Quit.
 */
#include "platform/text/FontLibrary.hpp"

#include <SDL_ttf.h>

#include "platform/Log.hpp"

namespace gr {

namespace {
constexpr int kProbeSize = 16;

std::size_t slotIndex(FontSlot s) { return static_cast<std::size_t>(s); }
}  // namespace

FontChain::FontChain(FontLibrary& library, int size, bool bold, int outline)
    : library_(library), size_(size), bold_(bold), outline_(outline) {}

FontChain::~FontChain() {
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontChain::font(FontSlot slot, CjkFace cjk) {
    // CJK faces are stored after the plain slots: TraditionalChinese (3) lands at 5 + 3 = 8.
    const std::size_t i = slot == FontSlot::Cjk ? kFontSlotCount + static_cast<std::size_t>(cjk) : slotIndex(slot);
    if (!tried_[i]) {
        // Set before opening, so a failed open is remembered as nullptr and not repeated.
        tried_[i] = true;
        fonts_[i] = open(slot, slot == FontSlot::Cjk ? static_cast<int>(cjk) : 0);
    }
    return fonts_[i];
}

TTF_Font* FontChain::open(FontSlot slot, int faceIndex) {
    const auto& files = library_.files_.slots[slotIndex(slot)];
    if (files.regular.empty()) return nullptr;
    const bool synthetic = bold_ && files.bold.empty();
    const std::string& path = bold_ && !synthetic ? files.bold : files.regular;
    TTF_Font* f = library_.openFile(path, size_, faceIndex);
    if (!f) return nullptr;
    if (synthetic) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline_ > 0) TTF_SetFontOutline(f, outline_);
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);  // fails harmlessly without HarfBuzz
    return f;
}

FontLibrary::FontLibrary(const FontCatalog& catalog) : files_(ResolvedFonts::resolve(catalog)) {
    // The earliest slot with a regular file becomes primary; with no files at all it stays Latin.
    for (std::size_t i = 0; i < kFontSlotCount; ++i) {
        if (!files_.slots[i].regular.empty()) {
            primary_ = static_cast<FontSlot>(i);
            break;
        }
    }
}

FontLibrary::~FontLibrary() {
    chains_.clear();
    for (auto& weight : probes_)
        for (TTF_Font* f : weight)
            if (f) TTF_CloseFont(f);
}

FontChain& FontLibrary::chain(int size, bool bold, int outline) {
    auto& slot = chains_[{size, bold, outline}];
    // The chain lives behind a unique_ptr, so references handed out earlier survive later
    // insertions.
    if (!slot) slot = std::make_unique<FontChain>(*this, size, bold, outline);
    return *slot;
}

bool FontLibrary::available(FontSlot slot) const { return !files_.slots[slotIndex(slot)].regular.empty(); }

TTF_Font* FontLibrary::openFile(const std::string& path, int size, int faceIndex) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, faceIndex);
    // A single-face file stands in for a collection: take its only face.
    if (!f && faceIndex != 0) f = TTF_OpenFontIndex(path.c_str(), size, 0);
    // insert reports true only for a path not seen before, which limits the log to one line per
    // file.
    if (!f && failedFiles_.insert(path).second)
        Log::error(logLine("Text: cannot open font ", path, ": ", TTF_GetError()));
    return f;
}

std::uint8_t FontLibrary::coverageMask(char32_t c, bool bold) {
    auto& memo = coverage_[bold ? 1 : 0];
    if (auto it = memo.find(c); it != memo.end()) return it->second;
    std::uint8_t mask = 0;
    // Bit i stands for slot i: a character in Latin (0) and Thai (2) gives 1 + 4 = 5.
    for (std::size_t i = 0; i < kFontSlotCount; ++i) {
        auto& probe = probes_[bold ? 1 : 0][i];
        auto& tried = probeTried_[bold ? 1 : 0][i];
        if (!tried) {
            tried = true;
            const auto& files = files_.slots[i];
            const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
            if (!path.empty()) probe = openFile(path, kProbeSize, 0);
        }
        if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c))) mask |= static_cast<std::uint8_t>(1u << i);
    }
    memo.emplace(c, mask);
    return mask;
}

std::optional<FontSlot> FontLibrary::provider(char32_t c, bool bold) {
    const std::uint8_t mask = coverageMask(c, bold);
    // The lowest set bit wins, which is the chain's order of preference.
    for (std::size_t i = 0; i < kFontSlotCount; ++i)
        if (mask & (1u << i)) return static_cast<FontSlot>(i);
    return std::nullopt;
}

bool FontLibrary::provides(FontSlot slot, char32_t c, bool bold) {
    return (coverageMask(c, bold) >> slotIndex(slot)) & 1u;
}

}  // namespace gr
