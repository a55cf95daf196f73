// Tells whether the system locale or game language is Chinese.
#include "core/text/LangUtils.h"

namespace scrivora {

bool LangUtils::IsChinese(std::string_view systemLocaleId, int gameLanguage) {
    if (gameLanguage == kSimplifiedChineseLanguage || gameLanguage == kTraditionalChineseLanguage) return true;
    const std::string_view language = systemLocaleId.substr(0, systemLocaleId.find_first_of("_-.@"));
    return language == "zh" || language == "ZH";
}

}  // namespace scrivora
