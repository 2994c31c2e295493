#include "core/Language.hpp"

#include "core/MyConstan.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"

namespace gr {

bool applyLanguageIndex(int index) {
    auto code = languageCodeOf(index);
    if (!code) return false;
    LocalizationManager::instance().setCurrentLanguage(*code);
    return true;
}

bool applyStoredLanguage() { return applyLanguageIndex(World::get().store.getInt(MyConstan::Key_Language)); }

}  // namespace gr
