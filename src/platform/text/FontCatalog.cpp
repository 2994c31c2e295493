/*
 * Lists candidate font files for each script and picks the ones present on this machine.
 * FontCatalog::system() only names paths, in order of preference; ResolvedFonts::resolve() checks
 * the disk and keeps the first hit per slot and weight. Both index their slots by the FontSlot
 * value.
 */
#include "platform/text/FontCatalog.hpp"

#include <filesystem>

#include "platform/Log.hpp"

namespace gr {

const char* fontSlotName(FontSlot slot) {
    switch (slot) {
        case FontSlot::Latin: return "Latin";
        case FontSlot::Cjk: return "CJK";
        case FontSlot::Thai: return "Thai";
        case FontSlot::Devanagari: return "Devanagari";
        case FontSlot::LastResort: return "last resort";
    }
    return "?";
}

FontCatalog FontCatalog::system() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string notoOt = "/usr/share/fonts/opentype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string tlwg = "/usr/share/fonts/truetype/tlwg/";
    FontCatalog c;
    // Noto Sans: round, friendly, and it has Vietnamese and Cyrillic.
    c.slots[static_cast<std::size_t>(FontSlot::Latin)] = {
        {noto + "NotoSans-Regular.ttf", dejavu + "DejaVuSans.ttf"},
        {noto + "NotoSans-Bold.ttf", dejavu + "DejaVuSans-Bold.ttf"}};
    // The second regular choice has no bold partner here, so a machine with that font alone ends
    // up with an empty bold path for this slot.
    c.slots[static_cast<std::size_t>(FontSlot::Cjk)] = {
        {notoOt + "NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
        {notoOt + "NotoSansCJK-Bold.ttc"}};
    c.slots[static_cast<std::size_t>(FontSlot::Thai)] = {
        {noto + "NotoSansThai-Regular.ttf", tlwg + "Loma.ttf", tlwg + "Garuda.ttf"},
        {noto + "NotoSansThai-Bold.ttf", tlwg + "Loma-Bold.ttf", tlwg + "Garuda-Bold.ttf"}};
    c.slots[static_cast<std::size_t>(FontSlot::Devanagari)] = {
        {noto + "NotoSansDevanagari-Regular.ttf", "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf"},
        {noto + "NotoSansDevanagari-Bold.ttf"}};
    c.slots[static_cast<std::size_t>(FontSlot::LastResort)] = {
        {dejavu + "DejaVuSans.ttf"},
        {dejavu + "DejaVuSans-Bold.ttf"}};
    return c;
}

namespace {
// The error_code form makes a path that can't be examined count as absent instead of throwing. An
// empty string means none was found.
std::string firstExisting(const std::vector<std::string>& paths) {
    for (const auto& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}
}  // namespace

ResolvedFonts ResolvedFonts::resolve(const FontCatalog& catalog) {
    ResolvedFonts r;
    for (std::size_t i = 0; i < kFontSlotCount; ++i) {
        const auto& cand = catalog.slots[i];
        r.slots[i].regular = firstExisting(cand.regular);
        r.slots[i].bold = firstExisting(cand.bold);
        if (r.slots[i].regular.empty()) {
            // A bold file alone still serves both weights.
            r.slots[i].regular = r.slots[i].bold;
        }
        // Still empty after the bold file was tried, so neither list had a match, though the
        // message names only the regular paths.
        if (r.slots[i].regular.empty()) {
            std::string tried;
            for (const auto& p : cand.regular) tried += (tried.empty() ? "" : ", ") + p;
            Log::error(logLine("Text: no ", fontSlotName(static_cast<FontSlot>(i)),
                               " font found (tried ", tried.empty() ? "nothing" : tried, ")"));
        }
    }
    return r;
}

}  // namespace gr
