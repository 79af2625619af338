#pragma once

// The toolkit's small scene components and records, and the stand-ins of editor-only helpers,
// which answer with fixed values while the game runs.

#include <cstdint>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

// Destroys its own object when created.
class DestroyOnAwake final : public Engine::Component {
public:
    void Awake() override;
};

// Logs one line when enabled and another when disabled.
class LogOnEnable final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Logs "hi" when enabled and "bye" when disabled.
class CallOnEnable final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Names a scene. The scene asset is the editor's reference to the scene file; builds keep only
// the name.
struct SceneField {
    Engine::Handle<Engine::Object> m_SceneAsset;
    std::string m_SceneName;
    [[nodiscard]] const std::string& SceneName() const noexcept { return m_SceneName; }
    explicit operator std::string() const { return m_SceneName; }
};

// Names the field of a list element that the editor shows as the element's title.
struct CollectionElementTitleAttribute {
    std::string elementFieldName;
};

// Settings of an editor art-import tool; nothing asks for it while the game runs.
class UpdateArtResourcesSettings final : public SettingsScriptable<UpdateArtResourcesSettings> {
public:
    static constexpr const char* examplePath = "D:\\folder\\folder";

    [[nodiscard]] bool inResources() const override { return false; }
    [[nodiscard]] bool inRepository() const override { return false; }

    std::string folder_in_assets = examplePath;
    std::string folder_external = examplePath;
    std::string folder_external_postprocessed = examplePath;
    bool postProcessing = false;
    bool clipAlpha = false;
    std::uint8_t clipAlphaThreshold = 10;

    // Both folders set to real (non-empty, non-example) paths.
    [[nodiscard]] bool setupDone() const;
};

enum class Orientation { RT = 0, LB = 1, RB = 2, LT = 3 };

// An editor gizmo of an isometric orientation; it does nothing while the game runs.
class OrientationView final : public Engine::Component {
public:
    Orientation orientation = Orientation::RT;
    float length = 1.0f;
    float width = 10.0f;
    Engine::Color color = Engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
};

// Editor template-stage operations: nothing is open while the game runs.
namespace TemplateUtils {
[[nodiscard]] inline bool IsTemplateOpening() noexcept { return false; }
[[nodiscard]] inline Engine::GameObject* openedTemplate() noexcept { return nullptr; }
inline void SetTemplateDirty() noexcept {}
template <class T>
[[nodiscard]] T* InstantiateTemplate(const T* /*templateObject*/, Engine::Transform* /*parent*/) noexcept {
    return nullptr;
}
}  // namespace TemplateUtils

// Editor asset lookup: nothing is found while the game runs.
namespace AssetByTypeAndName {
enum class AssetKind { Template, Script, Folder, Material, RichTextFont, Font };
template <class T>
[[nodiscard]] T* Find(const std::string& /*fileName*/, AssetKind /*kind*/, bool /*okIfNotFound*/) noexcept {
    return nullptr;
}
}  // namespace AssetByTypeAndName

namespace SettingsScriptableUtils {
// Marks an object changed in the editor; nothing while the game runs.
inline void SetChanged(Engine::Transform* /*transform*/) noexcept {}
}  // namespace SettingsScriptableUtils

}  // namespace HalvernTools
