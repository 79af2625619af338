/*
 * Maps a system language to a toolkit language with one switch; cases that do not return fall
 * through to the default player language in the settings.
 */
#include "services/modules/LanguageUtils.h"

namespace HalvernTools::LanguageUtils {

Language ToLanguage(SystemLanguage language, std::string_view cultureThreeLetterName) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return Language::CHs;
        case SystemLanguage::ChineseTraditional: return Language::CHt;
        case SystemLanguage::English: return Language::EN;
        case SystemLanguage::Indonesian: return Language::IND;
        case SystemLanguage::Russian: return Language::RU;
        case SystemLanguage::Spanish: return Language::ESP;
        case SystemLanguage::Ukrainian: return Language::UA;
        case SystemLanguage::Unknown:
            // Hindi has no SystemLanguage value, so it arrives as Unknown and is told apart by its
            // three-letter culture name.
            if (cultureThreeLetterName == "hin") return Language::HIN;
            break;
    }
    return LocalizationSettings::instance().defaultPlayerLanguage;
}

}  // namespace HalvernTools::LanguageUtils
