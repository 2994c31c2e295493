/*
 * Keeps a share caption in step with the game language and hands it, with the store link, to the
 * native share layer. start subscribes before it applies the stored language, so the resulting
 * notification can fill the caption.
 */
#include "menus/options/MySocial.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/share/NativeShare.hpp"

namespace gr {

void MySocial::fields(FieldVisitor& v) {
    v("captionShareText", captionShareText);
    v("shareTexture", shareTexture);
}

void MySocial::start() {
    languageManager = &LocalizationManager::of(world());
    subscription_ = languageManager->subscribe(this, [this](LocalizationManager& m) { OnChangeLanguage(m); });
    // An unknown stored index asks for no change, so no notification fills the
    // caption: take it from the language in use instead of sharing an empty one.
    if (!applyLanguageIndex(world().store.getInt(MyConstan::Key_Language))) OnChangeLanguage(*languageManager);
}

void MySocial::onDestroy() {
    // The callback captures this, so it must not outlive the component.
    if (subscription_ && languageManager) languageManager->unsubscribe(subscription_);
}

// The caption is not touched here; it follows through the notification that a language change
// raises.
void MySocial::SetLanguage(int index) { applyLanguageIndex(index); }

void MySocial::OnChangeLanguage(LocalizationManager& manager) { captionShareText = manager.getText("textShareSocial"); }

void MySocial::ShareText() { NativeShare::share(MyConstan::linkStore, captionShareText); }

void MySocial::ShareScreehshot() { startRoutine(shareAfterFrame()); }

Routine MySocial::shareAfterFrame() {
    // Link and caption are read after this wait, so a language change earlier in the frame is
    // included.
    co_await endOfFrame();
    NativeShare::shareScreen(MyConstan::linkStore, captionShareText);
}

GR_REGISTER_COMPONENT(MySocial);
GR_METHOD(MySocial, ShareText);
GR_METHOD(MySocial, ShareScreehshot);
// Registered although its body is empty, so a button bound to this name still finds a method.
GR_METHOD(MySocial, ShareImage);
GR_METHOD(MySocial, TwitterShare);
GR_METHOD(MySocial, ShareMail);
GR_METHOD(MySocial, InstaShare);
GR_METHOD(MySocial, GoogleShare);
GR_METHOD(MySocial, ShareFB);
GR_METHOD(MySocial, postTwitter);
GR_METHOD(MySocial, postFace);
GR_METHOD(MySocial, SetLanguage);

}  // namespace gr
