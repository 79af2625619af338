#pragma once

// The mapping from the device's system language to the toolkit's languages.

#include <string_view>

#include "services/modules/Localization.h"

namespace HalvernTools {

// The system languages the mapping tells apart; every other one is Unknown here.
enum class SystemLanguage {
    Unknown = 0,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Indonesian,
    Russian,
    Spanish,
    Ukrainian,
};

namespace LanguageUtils {

// Chinese and Chinese Simplified give CHs, Chinese Traditional CHt, English EN, Indonesian IND,
// Russian RU, Spanish ESP, Ukrainian UA; an unknown language whose culture's three-letter
// language name is "hin" gives HIN; anything else the settings' default player language.
[[nodiscard]] Language ToLanguage(SystemLanguage language, std::string_view cultureThreeLetterName);
[[nodiscard]] constexpr bool IsChinese(Language language) noexcept {
    return language == Language::CHs || language == Language::CHt;
}

}  // namespace LanguageUtils

}  // namespace HalvernTools
