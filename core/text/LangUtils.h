#pragma once
// Language tests that do not need the localisation service itself.
#include <string_view>

namespace scrivora {

class LangUtils {
public:
    // The game's language setting values of Simplified and Traditional Chinese.
    static constexpr int kSimplifiedChineseLanguage = 2;
    static constexpr int kTraditionalChineseLanguage = 10;

    // True when the system locale (an id such as "zh_CN", "zh-Hant" or "zh") is Chinese or
    // the game's language setting is Simplified or Traditional Chinese. The caller passes
    // the system locale and the current language setting.
    static bool IsChinese(std::string_view systemLocaleId, int gameLanguage);
};

}  // namespace scrivora
