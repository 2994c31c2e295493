#pragma once
// Field values to and from JSON, shared by the scene loader and --dump.
#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
#include <string>

#include "platform/Fields.hpp"

namespace gr {

// A reference value met while reading: index is -1 for a single reference field.
using RefSink = std::function<void(int index, const std::string& value)>;

// Data files nested deeper than this (arrays and objects) are refused while parsing,
// before any recursive walk (copy, dump, loader) can meet them.
inline constexpr int kMaxJsonDepth = 100;
// Parses a data file (comments allowed) within kMaxJsonDepth; false with a message.
bool parseDataJson(std::istream& in, nlohmann::json& out, std::string& error);

// Reads v into the field; on a type mismatch returns false and sets error.
bool readField(const FieldPtr& field, const nlohmann::json& v, std::string& error, const RefSink& onRef);
nlohmann::json writeField(const FieldPtr& field);
// A short text of a value for error lines: scalars cut at maxChars, containers by size.
std::string jsonPreview(const nlohmann::json& v, std::size_t maxChars = 60);
// "#path" of an object or component, as written in scene data.
std::string refText(const Object* o);

}  // namespace gr
