/*
 * Serves texts by key from translation tables that are loaded on demand and cached per language
 * code. A language change first loads the table, then switches the current code, then calls the
 * subscribers, so their callbacks already read the new texts. Subscribers are only marked when
 * removed and are erased later, which lets callbacks subscribe, unsubscribe or change the language
 * during a notification.
 */
#include "platform/i18n/LocalizationManager.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace gr {

LocalizationManager& LocalizationManager::instance() { return of(World::get()); }

LocalizationManager& LocalizationManager::of(World& world) {
    if (auto* m = world.system<LocalizationManager>()) return *m;
    return *static_cast<LocalizationManager*>(world.addSystem(std::make_unique<LocalizationManager>(world)));
}

// The cache owns the table, so the returned pointer holds until setFolder clears the cache.
const TranslationTable* LocalizationManager::table(const std::string& code) {
    if (auto it = cache_.find(code); it != cache_.end()) return it->second.get();
    std::optional<TranslationTable> loaded = loadTranslations(world_, folder_, code);
    if (!loaded) return nullptr;  // not cached: a later request tries the file again
    auto shared = std::make_shared<const TranslationTable>(std::move(*loaded));
    cache_.emplace(code, shared);
    return shared.get();
}

bool LocalizationManager::setCurrentLanguage(const std::string& code) {
    const bool ok = table(code) != nullptr;
    if (ok)
        current_ = code;
    else
        Log::error("Language \"" + code + "\" cannot be loaded; the language stays \"" + current_ + "\"");
    notifyAll();
    return ok;
}

std::string LocalizationManager::getText(const std::string& key) {
    if (const TranslationTable* t = table(current_)) {
        if (auto it = t->texts.find(key); it != t->texts.end()) return it->second;
    }
    // emplace reports true only for a new pair of language and key, which limits the error to one
    // line. A table that fails to load ends up here too.
    if (reportedMissing_.emplace(current_, key).second)
        Log::error("Localization: no text for key \"" + key + "\" in language \"" + current_ + "\"");
    return {};
}

bool LocalizationManager::hasKey(const std::string& key) {
    const TranslationTable* t = table(current_);
    return t && t->texts.count(key) > 0;
}

const std::vector<std::string>& LocalizationManager::keys() {
    static const std::vector<std::string> none;
    const TranslationTable* t = table(current_);
    return t ? t->keys : none;
}

int LocalizationManager::subscribe(const Object* owner, Listener fn) {
    // Scenes come and go with their subscribers; forget the ones that went.
    if (!notifying_) std::erase_if(subscribers_, [](const Subscriber& s) { return s.gone(); });
    Subscriber s{nextId_++, RefBase(owner), std::move(fn)};
    subscribers_.push_back(std::move(s));
    return subscribers_.back().id;
}

void LocalizationManager::unsubscribe(int id) {
    // Marking keeps the indices of a running notification intact; an entry marked before its turn
    // is skipped in that round.
    for (auto& s : subscribers_)
        if (s.id == id) s.removed = true;
}

void LocalizationManager::unsubscribe(const Object* owner) {
    if (!owner) return;
    for (auto& s : subscribers_)
        if (s.owner.object() == owner) s.removed = true;
}

int LocalizationManager::subscriberCount() const {
    return int(std::count_if(subscribers_.begin(), subscribers_.end(), [](const Subscriber& s) { return !s.gone(); }));
}

void LocalizationManager::notifyAll() {
    // A nested call returns before anyone is called. Subscribers later in the running round
    // already see the new language, and the extra round reaches the earlier ones.
    if (notifying_) {
        // A subscriber changed the language: finish this round, then tell everyone again.
        notifyAgain_ = true;
        return;
    }
    notifying_ = true;
    constexpr int kMaxRounds = 8;  // subscribers that keep changing the language would never end
    int rounds = 0;
    do {
        notifyAgain_ = false;
        // Subscribers added meanwhile wait for the next request; they apply the language themselves.
        const std::size_t n = subscribers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (subscribers_[i].gone()) continue;
            // Calling a copy keeps the function alive if the callback subscribes someone and the
            // vector moves its entries.
            Listener fn = subscribers_[i].fn;  // the list may grow under us
            try {
                fn(*this);
            } catch (const std::exception& e) {
                Log::error(std::string("Localization: a language-changed subscriber failed: ") + e.what());
            }
        }
    } while (notifyAgain_ && ++rounds < kMaxRounds);
    if (notifyAgain_) Log::error("Localization: subscribers keep changing the language; notification stopped");
    notifyAgain_ = false;
    notifying_ = false;
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.gone(); });
}

void LocalizationManager::setFolder(std::string folder) {
    folder_ = std::move(folder);
    // Ends the life of the tables behind references returned by keys(). The current language
    // stays, its table is read from the new folder on next use, and subscribers are not called.
    cache_.clear();
    reportedMissing_.clear();
}

}  // namespace gr
