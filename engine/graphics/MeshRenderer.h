#pragma once

// Draws one of the primitive meshes at its object's transform, with the renderer's own material
// values: a colour (alpha below 1 blends it over what is behind), an emission colour added
// regardless of light, a smoothness for the highlight, and named float values that game code sets
// on the renderer's material. Of those only "_FillValue" is drawn: once set, the mesh shows filled
// from its bottom to that part of its height (0 shows nothing, 1 all of it), as a vessel's water
// does; the others are kept for whoever reads them. Its shared material asset is kept the same
// way: the values above are what is drawn.

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/base/Handle.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"

namespace Engine {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};

class MeshRenderer final : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::white;
    Color emissionColor = Color::black;
    float smoothness = 0.25f;            // 0 matte .. 1 glossy
    std::vector<MaterialFloat> floats;   // in the order first set
    Handle<Material> sharedMaterial;     // none by default

    // A named value of the renderer's material; 0 when it was never set.
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    [[nodiscard]] bool HasFloat(const std::string& name) const;

    [[nodiscard]] Bounds bounds() const override;

    // Every enabled mesh renderer of the running scene, in the order they were enabled.
    [[nodiscard]] static std::vector<MeshRenderer*> allEnabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
