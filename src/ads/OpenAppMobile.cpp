/*
 * Keeps one app-open ad loaded and shows it when the app state turns to foreground. start()
 * requests the first ad and subscribes to state changes; closing a shown ad requests the next. The
 * ad and its expiry time are the shared state: the load callback fills them and ShowAd() tests
 * them. Callbacks that use the component hold a Ref and test it first, as they can run after it is
 * gone.
 */
#include "ads/OpenAppMobile.hpp"

#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<OpenAppMobile> OpenAppMobile::instance;

void OpenAppMobile::awake() {
    keepFirstInstance(instance, *this);
}

void OpenAppMobile::start() {
    // A component that did not become the instance must not load or subscribe, or each return to
    // the foreground would be handled twice.
    if (instance.get() != this) return;
    LoadAd();
    Ref<OpenAppMobile> self(this);
    ads::AppStateEventNotifier::subscribe(this, [self](ads::AppState s) {
        if (self) self->OnAppStateChanged(s);
    });
}

void OpenAppMobile::onDestroy() {
    // The subscription is keyed by this pointer, so it has to end before the object does.
    ads::AppStateEventNotifier::unsubscribe(this);
    releaseInstance(instance, *this);
}

void OpenAppMobile::DestroyAd() {
    if (!_appOpenAd) return;
    Log::info("Destroying app open ad.");
    _appOpenAd->destroy();
    // Clearing the pointer makes a repeated call a no-op and lets ShowAd() see that nothing is
    // loaded.
    _appOpenAd = nullptr;
}

void OpenAppMobile::LoadAd() {
    // The old ad goes before the request, so until the callback stores a new one ShowAd() only
    // logs that none is ready.
    DestroyAd();
    Log::info("Loading app open ad.");
    Ref<OpenAppMobile> self(this);
    ads::AppOpenAd::load(_adUnitId, {}, [self](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
        if (!self) return;
        if (error) {
            Log::error("App open ad failed to load an ad with error : " + error->message);
            return;
        }
        if (!ad) {
            Log::error("Unexpected error: App open ad load event fired with  null ad and null error.");
            return;
        }
        Log::info("App open ad loaded with response : " + ad->responseInfo());
        self->_appOpenAd = ad;
        // The time counts from the load, not the request. An ad loaded at 12:00:00 gets 600
        // seconds, and from 12:10:00 on the strict comparison in ShowAd() refuses it.
        self->_expireTime = DateTime::now().addSeconds(TIMEOUT);
        ad->onAdPaid = [](long long value, const std::string& currency) {
            Log::info("App open ad paid " + std::to_string(value) + " " + currency + ".");
        };
        ad->onAdImpressionRecorded = [] { Log::info("App open ad recorded an impression."); };
        ad->onAdClicked = [] { Log::info("App open ad was clicked."); };
        ad->onAdFullScreenContentOpened = [] { Log::info("App open ad full screen content opened."); };
        ad->onAdFullScreenContentClosed = [self] {
            Log::info("App open ad full screen content closed.");
            // LoadAd() destroys the ad just closed before it asks for another.
            if (self) self->LoadAd();
        };
        ad->onAdFullScreenContentFailed = [](const ads::AdError& e) {
            Log::error("App open ad failed to open full screen content with error : " + e.message);
        };
    });
}

void OpenAppMobile::OnAppStateChanged(ads::AppState state) {
    Log::info(std::string("App State changed to : ") + ads::appStateName(state));
    if (state == ads::AppState::Foreground) ShowAd();
}

void OpenAppMobile::ShowAd() {
    if (_appOpenAd && _appOpenAd->canShowAd() && DateTime::now() < _expireTime) {
        Log::info("Showing app open ad.");
        _appOpenAd->show();
        return;
    }
    Log::error("App open ad is not ready yet.");
}

void OpenAppMobile::LogResponseInfo() {
    if (_appOpenAd) Log::info(_appOpenAd->responseInfo());
}

GR_REGISTER_COMPONENT(OpenAppMobile);
GR_METHOD(OpenAppMobile, ShowAd);
GR_METHOD(OpenAppMobile, LoadAd);
GR_METHOD(OpenAppMobile, DestroyAd);
GR_METHOD(OpenAppMobile, LogResponseInfo);

}  // namespace gr
