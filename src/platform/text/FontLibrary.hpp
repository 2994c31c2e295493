#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/text/FontCatalog.hpp"

typedef struct _TTF_Font TTF_Font;

namespace gr {

class FontLibrary;

// The fonts of the fallback chain at one (size, bold, outline), each opened
// on first use. An outline chain is only used to draw the outline layer.
class FontChain {
public:
    FontChain(FontLibrary& library, int size, bool bold, int outline);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // nullptr when the slot has no usable file.
    TTF_Font* font(FontSlot slot, CjkFace cjk = CjkFace::SimplifiedChinese);

private:
    TTF_Font* open(FontSlot slot, int faceIndex);

    FontLibrary& library_;
    int size_;
    bool bold_;
    int outline_;
    // Slots other than CJK use index 0; CJK has one entry per face.
    std::array<TTF_Font*, kFontSlotCount + kCjkFaceCount> fonts_{};
    std::array<bool, kFontSlotCount + kCjkFaceCount> tried_{};
};

// Every font the text engine has open, and which slot provides which character.
// Needs TTF_Init to have been called.
class FontLibrary {
public:
    explicit FontLibrary(const FontCatalog& catalog);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontChain& chain(int size, bool bold, int outline);

    // The first slot of the chain whose font has a glyph for c.
    std::optional<FontSlot> provider(char32_t c, bool bold);
    bool provides(FontSlot slot, char32_t c, bool bold);
    // The slot used for characters no font has (their missing-glyph box).
    FontSlot primary() const { return primary_; }
    bool available(FontSlot slot) const;
    const ResolvedFonts& files() const { return files_; }

private:
    friend class FontChain;
    std::uint8_t coverageMask(char32_t c, bool bold);
    // Opens a font file; logs a failure once per file.
    TTF_Font* openFile(const std::string& path, int size, int faceIndex);

    ResolvedFonts files_;
    FontSlot primary_ = FontSlot::Latin;
    std::map<std::tuple<int, bool, int>, std::unique_ptr<FontChain>> chains_;
    // Coverage does not depend on the size, so one small font per slot and weight answers it.
    std::array<std::array<TTF_Font*, kFontSlotCount>, 2> probes_{};
    std::array<std::array<bool, kFontSlotCount>, 2> probeTried_{};
    std::array<std::unordered_map<char32_t, std::uint8_t>, 2> coverage_;
    std::set<std::string> failedFiles_;
};

}  // namespace gr
