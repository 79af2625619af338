#pragma once

// Position, rotation and scale of a game object, and its place in the object hierarchy: a parent
// and an ordered list of children. Left-handed, y up. World values are computed from the chain of
// local values on every query; nothing is cached, so they are always current.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform : public Component {
public:
    ~Transform() override;

    [[nodiscard]] Vector3 localPosition() const noexcept { return localPos; }
    void SetLocalPosition(Vector3 value) noexcept { localPos = value; }
    [[nodiscard]] Quaternion localRotation() const noexcept { return localRot; }
    void SetLocalRotation(Quaternion value) noexcept { localRot = value; }
    [[nodiscard]] Vector3 localScale() const noexcept { return localScl; }
    void SetLocalScale(Vector3 value) noexcept { localScl = value; }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRot = Quaternion::Euler(degrees); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 value);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion value);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward; }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right; }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up; }

    [[nodiscard]] Matrix4x4 localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(Vector3 point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 point) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 direction) const;
    [[nodiscard]] Vector3 TransformVector(Vector3 vector) const;
    void Translate(Vector3 offset) { SetPosition(position() + offset); }   // in world space
    void Rotate(Vector3 eulerDegrees) { localRot = localRot * Quaternion::Euler(eulerDegrees); }
    void LookAt(Vector3 worldTarget);

    // --- Hierarchy ---
    [[nodiscard]] Transform* parent() const noexcept { return parentTransform; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    // Throws EngineError, changing nothing, for a parent below this transform or of another runtime.
    // Moved under an object that is being destroyed, the object goes with it (see GameObject.h).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<Transform*>& children() const noexcept { return childList; }
    [[nodiscard]] int childCount() const noexcept { return static_cast<int>(childList.size()); }
    // Throws EngineError for an index out of range.
    [[nodiscard]] Transform& GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);   // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by "/"; nullptr when absent.
    [[nodiscard]] Transform* Find(const std::string& path) const;
    [[nodiscard]] Transform& root() const noexcept;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;   // true for itself too

protected:
    // Called after the parent changed; derived transforms recompute what depends on it.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class ObjectStore;
    void DetachFromParent() noexcept;
    void CopyLocalFrom(const Transform& other);

    Vector3 localPos = Vector3::zero;
    Quaternion localRot = Quaternion::identity;
    Vector3 localScl = Vector3::one;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

}  // namespace Engine
