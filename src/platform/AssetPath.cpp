/*
 * Turns a folder and a name into a file path in two stages: a check of the name alone, without
 * touching the disk, then a check of the real file with its links followed. The search over the
 * roots returns the first path that passes both. The refusal text comes from repeating that search
 * for its reason, so nothing is kept between calls.
 */
#include "platform/AssetPath.hpp"

#include <filesystem>

namespace gr {
namespace fs = std::filesystem;

namespace {

// True when `inner` is `outer` or below it (both normalised, absolute).
bool within(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        // A path ending in a separator iterates with an empty last element; without this break
        // "/a/b/" would compare "" with the "c" of "/a/b/c" and refuse it.
        if (o->empty() && std::next(o) == outer.end()) break;  // trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

}  // namespace

std::string assetNameProblem(const std::string& folder, const std::string& name) {
    if (name.empty()) return "is empty";
    if (name.find('\0') != std::string::npos) return "holds a NUL character";
    fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return "is an absolute path";
    fs::path full = (fs::path(folder.empty() ? "." : folder) / p).lexically_normal();
    fs::path base = fs::path(folder.empty() ? "." : folder).lexically_normal();
    // For folder "art", "x/../b.png" leaves "b.png" and passes, while "../b.png" leaves "../b.png"
    // and is refused by its first element.
    fs::path rel = full.lexically_relative(base);
    if (rel.empty() || *rel.begin() == ".." || rel == ".") return "leaves its folder " + base.generic_string() + "/";
    return {};
}

std::string assetFileIn(const std::string& root, const std::string& folder, const std::string& name,
                        std::string* why) {
    if (root.empty() || !assetNameProblem(folder, name).empty()) return {};
    fs::path file = (fs::path(root) / folder / name).lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    fs::path realRoot = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return {};
    fs::path realFile = fs::canonical(file, ec);
    if (ec) return {};
    // The name check cannot see links, so a link inside the root that points elsewhere is caught
    // only here.
    if (!within(realRoot, realFile)) {
        if (why) *why = file.generic_string() + " links outside its asset folder " + realRoot.generic_string();
        return {};
    }
    return file.string();
}

std::string resolveAsset(const std::vector<std::string>& roots, const std::string& folder, const std::string& name,
                         std::string* why) {
    for (const std::string& root : roots)
        if (std::string f = assetFileIn(root, folder, name, why); !f.empty()) return f;
    return {};
}

std::string assetRefusal(const std::vector<std::string>& roots, const std::string& folder, const std::string& name) {
    if (std::string why = assetNameProblem(folder, name); !why.empty()) return "the name " + why;
    std::string why;
    resolveAsset(roots, folder, name, &why);
    return why;
}

}  // namespace gr
