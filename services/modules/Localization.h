#pragma once

// The localization module's shell: its languages, its settings asset of keys and translations,
// and the views scenes place. The lookup itself is not part of this build; only the language
// mapping works (LanguageUtils.h).

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Fwd.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

enum class Language { EN = 0, UA = 1, RU = 2, CHs = 3, CHt = 4, HIN = 5, IND = 6, ESP = 7 };

struct TranslationData {
    Language language = Language::EN;
    std::string localizedText;
};

struct LocalizationKeyData {
    enum class Status { Normal = 0, Obsolete = 1 };
    std::string localizationKey;
    int paramsCount = 0;
    std::string context;
    Status status = Status::Normal;
    std::vector<TranslationData> translations;
};

struct LocalizationFont {
    Language language = Language::EN;
    Engine::Handle<Engine::Font> fontAsset;
};

class LocalizationSettings final : public SettingsScriptable<LocalizationSettings> {
public:
    enum class ExportFormat { CSV = 0, PlainText = 1 };
    struct Replacement {
        std::string replaceWhat;
        std::string replaceToWhat;
    };

    Language defaultPlayerLanguage = Language::EN;
    std::vector<Language> activeLanguages{Language::EN};
    std::vector<LocalizationKeyData> keys;
    ExportFormat exportFormat = ExportFormat::PlainText;
    // The full-width question mark becomes " ? " on import.
    std::vector<Replacement> replaceOnImport{{"\xEF\xBC\x9F", " ? "}};
    std::vector<LocalizationFont> fontSettings{LocalizationFont{}};
};

// Scene components without behaviour in this build.
class WithLocalizationCallbackInRuntime : public Engine::Component {};

class LocalizableView : public WithLocalizationCallbackInRuntime {
public:
    bool okWithoutLocalization = false;
    std::string localizationKey;
    Engine::Event<> Localized;
    bool localizeFont = true;
};

class LanguageButton : public WithLocalizationCallbackInRuntime {
public:
    Engine::Handle<Engine::Image> ico;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::GameObject> selectedParent;
};

class LocalizableFontView : public Engine::Component {};

class SwitchLanguagesView : public Engine::Component {
public:
    Engine::Handle<LanguageButton> buttonTemplate;
};

}  // namespace HalvernTools
