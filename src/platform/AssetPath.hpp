#pragma once
// Every name that data gives for a file (a scene's base, a template, a sprite, a
// clip, an animation, a particle effect, a material, ...) is resolved here, so no
// name can reach a file outside the asset folders.
#include <string>
#include <vector>

namespace gr {

// Why `name` cannot name a file inside `folder`, or empty when it can: it must be
// relative, hold no NUL, and no ".." may climb out of the folder.
std::string assetNameProblem(const std::string& folder, const std::string& name);

// root/folder/name when it is a regular file whose real path (links followed)
// stays inside root; empty otherwise. `why` (optional) says why a file that is
// there was refused.
std::string assetFileIn(const std::string& root, const std::string& folder, const std::string& name,
                        std::string* why = nullptr);

// The first root that holds it, by the rules above.
std::string resolveAsset(const std::vector<std::string>& roots, const std::string& folder, const std::string& name,
                         std::string* why = nullptr);

// For error lines: why the name was refused (outside its folder, or a link out of
// the asset folder), or empty when the file is simply not there.
std::string assetRefusal(const std::vector<std::string>& roots, const std::string& folder, const std::string& name);

}  // namespace gr
