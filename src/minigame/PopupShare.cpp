/*
 * Connects the two popup buttons to their handlers; sharing hands the store link to the native
 * share call, then closes the popup as the close button does.
 */
#include "minigame/PopupShare.hpp"

#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void PopupShare::fields(FieldVisitor& v) {
    v("btShare", btShare);
    v("btClose", btClose);
}

void PopupShare::start() {
    if (btShare) btShare->addListener([this] { ClickShare(); });
    if (btClose) btClose->addListener([this] { ClickClose(); });
}

void PopupShare::ClickShare() {
    NativeShare::share(MyConstan::linkStore, "");
    ClickClose();
}

// Takes the whole game object away, not this component alone.
void PopupShare::ClickClose() { world().destroy(gameObject()); }

GR_REGISTER_COMPONENT(PopupShare);
GR_METHOD(PopupShare, ClickShare);
GR_METHOD(PopupShare, ClickClose);

}  // namespace gr
