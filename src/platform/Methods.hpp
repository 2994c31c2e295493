#pragma once
// Methods of components reachable by name: what scene data binds to buttons, and
// how a part of the game calls into another part that a scene may or may not hold
// ("show the interstitial if the ad controller is here").
//
//   GR_METHOD(MenuPause, ClickContinue);                 in the .cpp of MenuPause
//   Methods::call(component, "ClickContinue");          false when there is no such method
//   Methods::callOnFirst(world, "ShowAdsManager", "ShowAdsFull");
#include <functional>
#include <map>
#include <string>

#include "platform/Component.hpp"

namespace gr {

class World;

class Methods {
public:
    // The argument comes as text from scene data ("" when none) and is converted
    // to the method's parameter type.
    using Fn = std::function<void(Component&, const std::string& arg)>;

    template <class T>
    static bool add(const char* name, void (T::*fn)()) {
        return put(T::staticTypeName(), name, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T>
    static bool add(const char* name, void (T::*fn)(int)) {
        return put(T::staticTypeName(), name,
                   [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(toInt(a)); });
    }
    template <class T>
    static bool add(const char* name, void (T::*fn)(float)) {
        return put(T::staticTypeName(), name,
                   [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(toFloat(a)); });
    }
    template <class T>
    static bool add(const char* name, void (T::*fn)(bool)) {
        return put(T::staticTypeName(), name,
                   [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a == "true" || a == "1"); });
    }
    template <class T>
    static bool add(const char* name, void (T::*fn)(const std::string&)) {
        return put(T::staticTypeName(), name, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); });
    }

    static bool has(const std::string& type, const std::string& method);
    // Calls the method on that component; false (nothing done) when the type has none.
    // Exceptions of the method are logged, as for every engine callback.
    static bool call(Component* c, const std::string& method, const std::string& arg = {});
    // Calls it on the first active component of that type name; false when the scene has none.
    static bool callOnFirst(World& world, const std::string& type, const std::string& method,
                            const std::string& arg = {});
    static Component* findFirst(World& world, const std::string& type);

private:
    static bool put(const char* type, const char* name, Fn fn);
    static int toInt(const std::string& a);
    static float toFloat(const std::string& a);
    static std::map<std::string, Fn>& table();
};

#define GR_METHOD(Type, Name) \
    [[maybe_unused]] static const bool gr_method_##Type##_##Name = ::gr::Methods::add<Type>(#Name, &Type::Name)

}  // namespace gr
