#include "engine/physics/detail/BodyMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::detail {
namespace {

// Share of the speed pressing into a surface that the speed along it loses, every step in contact:
// enough for a fruit on a pan to stop rolling within a few steps.
constexpr float friction = 0.5f;
// Extra rounds of pushing bodies apart after all have moved, for piles of them.
constexpr int relaxationPasses = 2;
constexpr int maxBodySubsteps = 32;
constexpr float smallestStep = 0.001f;

bool IsFinite(Vector3 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Shift(BodyState& state, std::vector<Proxy>& proxies, Vector3 delta) {
    Transform& transform = state.body->transform();
    transform.SetPosition(transform.position() + delta);
    for (std::size_t index : state.solids) {
        proxies[index].shape.center += delta;
        proxies[index].bounds.center += delta;
    }
}

// Takes amount off the length of a velocity that runs along a surface, stopping at zero.
Vector3 Slowed(Vector3 velocity, float amount) noexcept {
    const float speed = velocity.Magnitude();
    if (speed <= amount || speed <= 0.0f) return Vector3::zero;
    return velocity * ((speed - amount) / speed);
}

// Out of something that does not move in this step: all of the push and the speed change is the body's.
void PushOut(BodyState& self, std::vector<Proxy>& proxies, const Contact& contact) {
    Shift(self, proxies, contact.normal * contact.depth);
    Vector3 velocity = self.body->velocity();
    const float pressing = Vector3::Dot(velocity, contact.normal);
    if (pressing < 0.0f) {
        velocity -= contact.normal * pressing;
        self.body->SetVelocity(Slowed(velocity, -pressing * friction));
    }
}

// Two moving bodies share the push and the impulse by inverse mass.
void PushApart(BodyState& a, BodyState& b, std::vector<Proxy>& proxies, const Contact& contact) {
    const float total = a.inverseMass + b.inverseMass;
    if (!(total > 0.0f)) return;
    const Vector3 normal = contact.normal;
    Shift(a, proxies, normal * (contact.depth * a.inverseMass / total));
    Shift(b, proxies, normal * (-contact.depth * b.inverseMass / total));
    Vector3 va = a.body->velocity();
    Vector3 vb = b.body->velocity();
    const float pressing = Vector3::Dot(va - vb, normal);
    if (!(pressing < 0.0f)) return;
    const float impulse = -pressing / total;
    va += normal * (impulse * a.inverseMass);
    vb -= normal * (impulse * b.inverseMass);
    const Vector3 relative = va - vb;
    const Vector3 sliding = relative - normal * Vector3::Dot(relative, normal);
    const float slidingSpeed = sliding.Magnitude();
    if (slidingSpeed > 0.0f) {
        const float frictionImpulse = std::min(friction * impulse, slidingSpeed / total);
        const Vector3 along = sliding / slidingSpeed;
        va -= along * (frictionImpulse * a.inverseMass);
        vb += along * (frictionImpulse * b.inverseMass);
    }
    a.body->SetVelocity(va);
    b.body->SetVelocity(vb);
}

void ResolveBody(std::size_t index, std::vector<BodyState>& states, std::vector<Proxy>& proxies) {
    BodyState& self = states[index];
    for (std::size_t own : self.solids) {
        for (std::size_t other = 0; other < proxies.size(); ++other) {
            const Proxy& obstacle = proxies[other];
            if (obstacle.trigger || obstacle.root == proxies[own].root) continue;
            if (!proxies[own].bounds.Intersects(obstacle.bounds)) continue;
            const std::optional<Contact> contact = Penetration(proxies[own].shape, obstacle.shape);
            if (!contact) continue;
            if (obstacle.state >= 0) {
                PushApart(self, states[static_cast<std::size_t>(obstacle.state)], proxies, *contact);
            } else {
                PushOut(self, proxies, *contact);
            }
        }
    }
}

float Thickness(const WorldShape& shape) noexcept {
    if (shape.kind == WorldShape::Kind::Rounded) return shape.radius;
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

// Turns the body by its angular velocity, then moves it by its velocity in pieces no longer than half
// its thinnest collider, pushing it out after each piece: fast bodies do not pass through thin ones.
void MoveBody(std::size_t index, std::vector<BodyState>& states, std::vector<Proxy>& proxies, float deltaTime) {
    BodyState& state = states[index];
    Rigidbody& body = *state.body;
    if (!IsFinite(body.velocity()) || !IsFinite(body.angularVelocity())) {
        Log::Warning("Rigidbody: '%s' has a velocity that is not finite; it is stopped", body.name().c_str());
        body.SetVelocity(Vector3::zero);
        body.SetAngularVelocity(Vector3::zero);
        return;
    }
    const Vector3 spin = body.angularVelocity();
    const float rate = spin.Magnitude();
    if (rate > 0.0f) {
        Transform& transform = body.transform();
        transform.SetRotation(Quaternion::AngleAxis(rate * deltaTime * Mathf::Rad2Deg, spin / rate) *
                              transform.rotation());
        for (std::size_t own : state.solids) {
            proxies[own].shape = proxies[own].collider->worldShape();
            proxies[own].bounds = ShapeBounds(proxies[own].shape);
        }
    }
    if (state.solids.empty()) {
        Shift(state, proxies, body.velocity() * deltaTime);
        return;
    }
    float thinnest = std::numeric_limits<float>::max();
    for (std::size_t own : state.solids) thinnest = std::min(thinnest, Thickness(proxies[own].shape));
    const float limit = std::max(thinnest * 0.5f, smallestStep);
    const int pieces = PiecesFor((body.velocity() * deltaTime).Magnitude(), limit, maxBodySubsteps);
    const float pieceTime = deltaTime / static_cast<float>(pieces);
    for (int piece = 0; piece < pieces; ++piece) {
        // The velocity is read again for every piece: a contact may have taken part of it away.
        Shift(state, proxies, body.velocity() * pieceTime);
        ResolveBody(index, states, proxies);
    }
}

}  // namespace

int PiecesFor(float distance, float limit, int most) noexcept {
    const float ratio = distance / limit;
    if (!(ratio < static_cast<float>(most))) return most;
    return std::max(1, static_cast<int>(std::ceil(ratio)));
}

void MoveBodies(std::vector<BodyState>& states, std::vector<Proxy>& proxies, float deltaTime) {
    for (std::size_t i = 0; i < states.size(); ++i) MoveBody(i, states, proxies, deltaTime);
    for (int pass = 0; pass < relaxationPasses; ++pass) {
        for (std::size_t i = 0; i < states.size(); ++i) ResolveBody(i, states, proxies);
    }
}

}  // namespace Engine::detail
