#pragma once
// Calling a component's method by name, for one part of the game that calls
// into another the scene may or may not hold ("show the interstitial if the ad
// controller is here"). The methods are the ones a component makes bindable for
// scene data (UiBindings), declared once in its .cpp:
//
//   GR_METHOD(MenuPause, ClickContinue);
//   Methods::call(component, "ClickContinue");            false when it has no such method
//   Methods::callOnFirst(world, "ShowAdsManager", "ShowAdsFull");
#include <string>

#include "platform/Component.hpp"
#include "platform/ui/UiBindings.hpp"

namespace gr {

class World;

struct Methods {
    // The argument is text as scene data would give it ("" when none; numbers are read as numbers).
    // Exceptions of the method are logged, as for every engine callback.
    static bool call(Component* c, const std::string& method, const std::string& arg = {});
    // Calls it on the first active component of that type name; false when the scene has none.
    static bool callOnFirst(World& world, const std::string& type, const std::string& method,
                            const std::string& arg = {});
    static Component* findFirst(World& world, const std::string& type);
};

#define GR_METHOD(Type, Name) \
    [[maybe_unused]] static const bool gr_method_##Type##_##Name = ::gr::UiBindings::add<Type>(#Name, &Type::Name)

}  // namespace gr
