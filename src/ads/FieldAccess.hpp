#pragma once
// Reading and writing a named field of another subsystem's component (the
// player's lives, the level controller's end flag) without including it: the
// field visitor every component declares gives the way in.
#include <optional>
#include <string>

namespace gr {

class Component;
class GameObject;

struct FieldAccess {
    static std::optional<int> getInt(Component* c, const std::string& field);
    static bool setInt(Component* c, const std::string& field, int value);
    static bool setBool(Component* c, const std::string& field, bool value);
    static GameObject* getObject(Component* c, const std::string& field);
};

}  // namespace gr
