/*
 * Derives world values by walking up the parent chain, and edits the tree that this walk relies
 * on. World setters convert their value into the parent's space and store the local result.
 * SetParent makes its checks first, then relinks both sides, restores the world placement if
 * asked, and finally notifies the derived transform and the game object. A parent's child list and
 * the child's parent pointer must always change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"

namespace Engine {

// Unlinks nothing: parent and child links are plain pointers, so a transform must be detached
// before it goes while its parent lives on.
Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parentTransform != nullptr ? parentTransform->localToWorldMatrix().MultiplyPoint3x4(localPos) : localPos;
}

void Transform::SetPosition(Vector3 value) {
    // The parent's matrix is used, not this transform's own, because localPos is expressed in the
    // parent's space.
    localPos = parentTransform != nullptr ? parentTransform->worldToLocalMatrix().MultiplyPoint3x4(value) : value;
}

Quaternion Transform::rotation() const {
    return parentTransform != nullptr ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quaternion value) {
    // Solves parent * local = value for local, the reverse of what rotation() computes.
    localRot = parentTransform != nullptr ? Quaternion::Inverse(parentTransform->rotation()) * value : value;
}

Vector3 Transform::lossyScale() const {
    if (parentTransform == nullptr) return localScl;
    // Multiplies axis by axis and ignores rotation: a parent scale of (2, 1, 1) and a local one of
    // (3, 1, 1) give (6, 1, 1).
    return Vector3::Scale(parentTransform->lossyScale(), localScl);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    return parentTransform != nullptr ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Uses rotation alone, so scale does not affect the result, whereas TransformVector goes
    // through the full matrix.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }

void Transform::LookAt(Vector3 worldTarget) {
    const Vector3 direction = worldTarget - position();
    // A target at the transform's own position gives no direction to face, so the rotation stays
    // as it is.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent != nullptr && newParent->gameObject().store != gameObject().store) {
        throw EngineError("Transform: '" + name() + "' cannot become a child of '" + newParent->name() +
                          "', which belongs to another runtime");
    }
    // Starts at newParent itself, which also refuses a transform as its own parent. A cycle would
    // keep the upward walks, such as root() and position(), from ever ending.
    for (const Transform* at = newParent; at != nullptr; at = at->parentTransform) {
        if (at == this) throw EngineError("Transform: '" + name() + "' cannot become a child of its own descendant");
    }
    // Read before detaching, since these values are computed through the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent != nullptr) newParent->childList.push_back(this);
    if (worldPositionStays) {
        // Has to follow the relinking, because both setters convert through the new parent.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0, the world value itself is kept.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScl = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                    divide(worldScale.z, parentScale.z)};
    }
    GameObject& object = gameObject();
    OnParentChanged();
    // A root counts as having an active parent. This comes last, so whatever the change of
    // activity sets off finds the links and local values settled.
    object.UpdateActiveInHierarchy(newParent == nullptr || newParent->gameObject().activeInHierarchy());
}

void Transform::DetachFromParent() noexcept {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPos = other.localPos;
    localRot = other.localRot;
    localScl = other.localScl;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw EngineError("Transform: child index " + std::to_string(index) + " out of range for '" + name() + "'");
    }
    return *childList[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) return 0;
    const auto& siblings = parentTransform->childList;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->childList;
    // Removed first, so the index counts among the remaining siblings: moving A to 2 in A, B, C, D
    // gives B, C, A, D.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The size is one more than the last valid index; SetSiblingIndex clamps it after the removal,
    // which appends.
    if (parentTransform != nullptr) SetSiblingIndex(static_cast<int>(parentTransform->childList.size()));
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::stringstream parts(path);
    std::string part;
    // An empty path has no parts and returns this transform. The first child with a matching name
    // is taken for good: if the rest of the path fails below it, a later sibling of the same name
    // is not tried.
    while (std::getline(parts, part, '/')) {
        const Transform* next = nullptr;
        for (const Transform* child : at->childList) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() const noexcept {
    auto* at = const_cast<Transform*>(this);
    while (at->parentTransform != nullptr) at = at->parentTransform;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* at = this; at != nullptr; at = at->parentTransform) {
        if (at == &ancestor) return true;
    }
    return false;
}

}  // namespace Engine
