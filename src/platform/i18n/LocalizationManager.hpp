#pragma once
// The game's texts by key in the current language, one per world.
//
//   auto& lm = LocalizationManager::instance();
//   lm.subscribe(this, [this](LocalizationManager& m) { rateText = m.getText("textRatePopup"); });
//   if (auto code = languageCodeOf(world().store.getInt("Language"))) lm.setCurrentLanguage(*code);
//
// Every change request calls every subscriber, also when the language stays the
// same: components subscribe their refresh and then apply the stored language,
// and rely on that call to fill their texts. Subscribers whose owner is gone are
// dropped without being called.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Object.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/i18n/TranslationFile.hpp"

namespace gr {

class LocalizationManager : public System {
public:
    using Listener = std::function<void(LocalizationManager&)>;
    static constexpr const char* kFallbackLanguage = "en";

    explicit LocalizationManager(World& world) : world_(world) {}
    static LocalizationManager& instance();  // of the running world
    static LocalizationManager& of(World& world);
    static std::optional<std::string> languageCodeOf(int languageIndex) { return gr::languageCodeOf(languageIndex); }

    // Loads that language (once; later requests use the cache) and calls every
    // subscriber. A file that cannot be read leaves the current language as it is
    // (with an error line); the subscribers are still called. False on failure.
    bool setCurrentLanguage(const std::string& code);
    const std::string& currentLanguage() const { return current_; }
    // The text of a key in the current language; empty, with one error line per
    // key and language, when the key is not there.
    std::string getText(const std::string& key);
    bool hasKey(const std::string& key);
    const std::vector<std::string>& keys();  // of the current language, in file order

    // owner may be null: the subscriber then lasts as long as the world.
    int subscribe(const Object* owner, Listener fn);
    void unsubscribe(int id);
    void unsubscribe(const Object* owner);
    int subscriberCount() const;  // with a live owner (or none)

    // Where the <code>.json files are ("i18n" under the asset roots by default).
    void setFolder(std::string folder);
    const std::string& folder() const { return folder_; }

private:
    struct Subscriber {
        int id;
        RefBase owner;
        Listener fn;
        bool removed = false;
        bool gone() const { return removed || (owner.isSet() && !owner.object()); }
    };
    const TranslationTable* table(const std::string& code);
    void notifyAll();

    World& world_;
    std::string folder_ = "i18n";
    std::string current_ = kFallbackLanguage;
    std::unordered_map<std::string, std::shared_ptr<const TranslationTable>> cache_;
    std::set<std::pair<std::string, std::string>> reportedMissing_;
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
    bool notifying_ = false;
    bool notifyAgain_ = false;
};

}  // namespace gr
