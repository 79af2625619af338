/*
 * Keeps handles to the enabled colliders and bodies and, from them, answers overlap queries,
 * advances bodies, moves controllers and raises trigger callbacks. A step builds a fresh list of
 * proxies, integrates forces into velocities, lets detail::MoveBodies do the motion and then
 * compares the overlaps with the stored contacts. A controller move takes proxies as obstacles,
 * works on an offset kept apart from the transform, writes it back once and then updates the
 * triggers of its own root. Changes in contacts become queued events that Flush delivers.
 * Callbacks can destroy or disable things, so handles are held across them and looked up again
 * before use.
 */
#include "engine/physics/PhysicsWorld.h"

// Sections: colliders and bodies; overlap queries; the fixed step (its motion is in
// detail/BodyMotion); character controller moves; trigger contacts.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyMotion.h"
#include "engine/physics/detail/Proxy.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/Slide.h"

namespace Engine {
namespace {

// Caps the work of one controller move. A longer move gets longer pieces, not more of them: with
// radius 0.5 the pieces are at most 0.25 long up to a motion of 16 units.
constexpr int maxControllerPieces = 64;
// Rounds of push-out after each piece: one push may drive the shape into another obstacle, which
// the next round then sees.
constexpr int controllerIterations = 4;
// Lower bound for the piece limit, so that a zero radius does not make PiecesFor divide by zero.
constexpr float smallestStep = 0.001f;
constexpr float skinTolerance = 0.001f;

using detail::BodyState;
using detail::OwnerOf;
using detail::Proxy;

bool InLayerMask(int layer, int layerMask) noexcept {
    // Bit n of the mask admits layer n, so mask 5 lets layers 0 and 2 through. The range test must
    // come first: shifting a 32-bit value by a negative count or by 32 or more is undefined.
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Calls call(component) on every live component of object that has woken, for as long as the object
// stays active and is not being destroyed; a component's enabled flag does not matter. Each call runs
// under catch-and-log with the component's own runtime current, and may destroy anything.
template <class F>
void CallOnComponents(GameObject& object, const char* hookName, F&& call) {
    const Handle<GameObject> owner(&object);
    const auto usable = [&owner] { return owner && owner->activeInHierarchy() && !owner->IsDestroyPending(); };
    if (!usable()) return;
    // Handles are collected before the first call, because a hook may add or destroy components
    // while the list is being walked.
    std::vector<Handle<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& component : object.components()) targets.emplace_back(component.get());
    for (const Handle<Component>& target : targets) {
        if (!usable()) return;
        Component* component = target.Get();
        if (component == nullptr || !component->HasAwoken() || component->IsDestroyPending()) continue;
        ObjectStore::RunHookOf(*component, hookName, [&call, component] { call(*component); });
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

// --- Section: colliders and bodies ---

void PhysicsWorld::AddCollider(Collider& collider) {
    // A second entry for the same collider would give it two proxies and return it twice from a
    // query.
    const bool known = std::any_of(colliders.begin(), colliders.end(),
                                   [&collider](const Handle<Collider>& handle) { return handle.Get() == &collider; });
    if (!known) colliders.emplace_back(&collider);
}

// Also sweeps out handles that no longer resolve. The exit events are raised here, while the
// collider still exists, because UpdateTriggers drops a contact with a vanished collider without
// telling anyone.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase_if(colliders,
                  [&collider](const Handle<Collider>& handle) { return !handle || handle.Get() == &collider; });
    for (std::size_t i = 0; i < contacts.size();) {
        if (contacts[i].first.Get() == &collider || contacts[i].second.Get() == &collider) {
            pendingEvents.push_back({contacts[i].first, contacts[i].second, false});
            contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Comes last, when both lists are settled, since callbacks may call back into this class.
    // Inside a callback it returns at once and the outer Flush delivers the exits.
    Flush();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // A body listed twice would get two states and so be integrated and moved twice in one step.
    const bool known = std::any_of(bodies.begin(), bodies.end(),
                                   [&body](const Handle<Rigidbody>& handle) { return handle.Get() == &body; });
    if (!known) bodies.emplace_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    std::erase_if(bodies, [&body](const Handle<Rigidbody>& handle) { return !handle || handle.Get() == &body; });
}

// May run inside a callback: Flush works on a copy of the current event and reads the queue's size
// on every turn, so emptying the queue ends its loop.
void PhysicsWorld::ForgetContacts() noexcept {
    contacts.clear();
    pendingEvents.clear();
}

// --- Section: overlap queries ---

namespace {

bool InQuerySphere(const Collider& collider, Vector3 position, float radius, int layerMask) {
    // Triggers are not filtered out, so queries return them along with solid colliders.
    if (!collider.isActiveAndEnabled() || !InLayerMask(collider.gameObject().layer(), layerMask)) return false;
    return detail::OverlapsSphere(collider.worldShape(), position, radius);
}

}  // namespace

int PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::span<Handle<Collider>> results,
                                int layerMask) const {
    // Fills results from the front, in the order the colliders were enabled, and stops when the
    // span is full, dropping further matches without notice. Slots past the returned count keep
    // their old content.
    std::size_t count = 0;
    for (const Handle<Collider>& handle : colliders) {
        if (count == results.size()) break;
        Collider* collider = handle.Get();
        if (collider != nullptr && InQuerySphere(*collider, position, radius, layerMask)) results[count++] = collider;
    }
    return static_cast<int>(count);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask) const {
    // The same walk without a limit. The result holds plain pointers, so it must not be kept
    // across anything that could destroy a collider.
    std::vector<Collider*> found;
    for (const Handle<Collider>& handle : colliders) {
        Collider* collider = handle.Get();
        if (collider != nullptr && InQuerySphere(*collider, position, radius, layerMask)) found.push_back(collider);
    }
    return found;
}

// --- Section: the fixed step ---

void PhysicsWorld::Step(float deltaTime) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    // States and proxies refer to each other by index, so neither list may be reordered or
    // shortened until MoveBodies returns.
    std::vector<Proxy> proxies = detail::BuildProxies(colliders);
    std::vector<BodyState> states;
    for (const Handle<Rigidbody>& handle : bodies) {
        Rigidbody* body = handle.Get();
        if (body == nullptr || !body->isActiveAndEnabled()) continue;
        // Taken and cleared before the kinematic test, so that a push gathered before the body
        // became kinematic is not released when it stops being so.
        Vector3 acceleration = body->pendingAcceleration;
        body->pendingAcceleration = Vector3::zero;
        if (body->isKinematic) continue;
        if (body->useGravity) acceleration += gravity;
        // max(0, NaN) is 0, so a drag that is not a number damps nothing.
        const float damping = std::max(0.0f, 1.0f - std::max(0.0f, body->drag) * deltaTime);
        // The new velocity, not the old one, moves the body in this step. From rest under gravity
        // -9.81, with drag 2 and a step of 0.02, damping is 0.96 and the velocity becomes -0.1962
        // * 0.96, about -0.188. Once drag * step reaches 1 the factor stays at 0, so strong drag
        // stops a body but cannot reverse it.
        body->linearVelocity = (body->linearVelocity + acceleration * deltaTime) * damping;
        states.push_back({body, 1.0f / body->effectiveMass(), {}});
    }
    // Links each proxy to the state of its body, if that body moves in this step. The motion code
    // shares a push with a linked proxy and treats a negative index as something that does not
    // move.
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        Proxy& proxy = proxies[i];
        if (proxy.body == nullptr) continue;
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (states[s].body != proxy.body) continue;
            proxy.state = static_cast<int>(s);
            // Only solids are shifted along by MoveBodies; trigger proxies go stale, which is one
            // reason why UpdateTriggers builds its own.
            if (!proxy.trigger) states[s].solids.push_back(i);
            break;
        }
    }
    detail::MoveBodies(states, proxies, deltaTime);
    // Must follow all motion: its callbacks may destroy bodies that states still points to.
    UpdateTriggers(nullptr);
}

// --- Section: character controller moves ---

void PhysicsWorld::MoveController(CharacterController& controller, Vector3 motion) {
    Transform& transform = controller.transform();
    const Vector3 start = transform.position();
    const GameObject* root = OwnerOf(controller).root;
    detail::WorldShape shape = controller.worldShape();
    const float radius = shape.radius;
    const float skin = std::max(0.0f, controller.skinWidth);
    // From here on the shape includes the skin, so a contact no deeper than skin means near, not
    // touching. With skin 0.08, a depth of 0.1 puts the real surface 0.02 inside the obstacle.
    shape.radius = radius + skin;

    // Only what the whole move could reach is tested.
    Bounds reach = detail::ShapeBounds(shape);
    Bounds atEnd = reach;
    atEnd.center += motion;
    reach.Encapsulate(atEnd);
    // The margin leaves room for slides and push-outs, which can leave the box around the straight
    // path.
    reach.Expand(4.0f * shape.radius);
    std::vector<Proxy> obstacles;
    for (const Proxy& proxy : detail::BuildProxies(colliders)) {
        // Sharing the controller's root excludes its own colliders, which it would otherwise
        // collide with.
        if (!proxy.trigger && proxy.root != root && proxy.bounds.Intersects(reach)) obstacles.push_back(proxy);
    }

    // Hits are reported only after the move, when an earlier callback may have destroyed the
    // collider, hence the handle.
    struct Hit {
        Handle<Collider> collider;
        Vector3 point;
        Vector3 normal;
        // Path length up to the first touch, including the current piece as slid; push-outs are
        // not counted.
        float moveLength = 0.0f;
    };
    std::vector<Hit> hits;
    const float length = motion.Magnitude();
    // Hooks are given the direction that was asked for, even if sliding turned the path.
    const Vector3 direction = length > 0.0f ? motion / length : Vector3::zero;
    // A motion of 1 with radius 0.5 has limit 0.25 and takes 4 pieces. Zero motion still takes
    // one, so a controller standing in an obstacle is pushed out.
    const int pieces = detail::PiecesFor(length, std::max(radius * 0.5f, smallestStep), maxControllerPieces);
    const Vector3 piece = motion / static_cast<float>(pieces);
    Vector3 offset;
    float travelled = 0.0f;
    bool grounded = false;
    // The contact of the shape grown by extra with an obstacle, offset from where the move began.
    const auto contactAt = [&shape](Vector3 at, const Proxy& obstacle,
                                    float extra = 0.0f) -> std::optional<detail::Contact> {
        detail::WorldShape moved = shape;
        moved.center += at;
        moved.radius += extra;
        if (!detail::ShapeBounds(moved).Intersects(obstacle.bounds)) return std::nullopt;
        return detail::Penetration(moved, obstacle.shape);
    };
    const auto touched = [&](const Proxy& obstacle, const detail::Contact& contact) {
        const float lowerCentre = shape.center.y + offset.y - shape.halfLength;
        // Ground is a contact point below the lower centre by more than a hundredth of the radius,
        // so a wall touched level with that centre does not count. Once set, the flag lasts for
        // the whole move.
        if (contact.point.y < lowerCentre - radius * 0.01f) grounded = true;
        // Only the first touch of a collider is kept, so one move reports it at most once.
        const bool known = std::any_of(hits.begin(), hits.end(),
                                       [&obstacle](const Hit& hit) { return hit.collider.Get() == obstacle.collider; });
        if (!known) hits.push_back({obstacle.collider, contact.point, contact.normal, travelled});
    };
    std::vector<detail::Surface> surfaces;
    // The pointers lead into obstacles, which must not change while the pieces run.
    std::vector<std::pair<const Proxy*, detail::Contact>> met;
    for (int step = 0; step < pieces; ++step) {
        // What is within the skin where the controller stands holds back, all at once, the part of
        // the piece that goes into it; pressing into it touches it. A hair beyond the skin counts, so
        // that what the controller was just pushed back from is seen.
        surfaces.clear();
        met.clear();
        for (const Proxy& obstacle : obstacles) {
            const std::optional<detail::Contact> contact = contactAt(offset, obstacle, skinTolerance);
            if (!contact) continue;
            // Surfaces the piece does not head for are listed too, as sliding along one may turn
            // the move towards another. Only those it presses into count as touched.
            surfaces.push_back({contact->normal, 0.0f});
            if (Vector3::Dot(piece, contact->normal) < 0.0f) met.emplace_back(&obstacle, *contact);
        }
        const Vector3 move = detail::SlideAlong(piece, surfaces);
        offset += move;
        travelled += move.Magnitude();
        for (const auto& [obstacle, contact] : met) touched(*obstacle, contact);
        // What the piece ran or pressed into pushes the controller back out to the skin's distance,
        // from every surface at once.
        for (int iteration = 0; iteration < controllerIterations; ++iteration) {
            surfaces.clear();
            met.clear();
            for (const Proxy& obstacle : obstacles) {
                const std::optional<detail::Contact> contact = contactAt(offset, obstacle);
                if (!contact) continue;
                // Within the skin only counts when the piece goes towards the surface.
                if (!(contact->depth > skin) && !(Vector3::Dot(piece, contact->normal) < 0.0f)) continue;
                // The full depth is used, skin included: with skin 0.08, a depth of 0.1 is pushed
                // out by 0.1, which leaves the real surface 0.08 away.
                surfaces.push_back({contact->normal, contact->depth});
                met.emplace_back(&obstacle, *contact);
            }
            // If the last round still leaves some overlap, the next piece or the next move deals
            // with it.
            if (surfaces.empty()) break;
            offset += detail::PushOut(surfaces);
            for (const auto& [obstacle, contact] : met) touched(*obstacle, contact);
        }
    }

    // Position, grounded and velocity are all stored before the first callback, so hooks see the
    // finished move.
    transform.SetPosition(start + offset);
    controller.grounded = grounded;
    const float frameDelta = Time::deltaTime();
    // Measured from the offset really covered: 0.1 units in a frame of 0.02 seconds give 5 units
    // per second, however much was asked for. A second move in the same frame overwrites it.
    controller.lastVelocity = frameDelta > 0.0f ? offset / frameDelta : Vector3::zero;

    // A hook may destroy the controller, so from here on it is reached only through this handle,
    // never through the reference.
    const Handle<CharacterController> self(&controller);
    for (const Hit& hit : hits) {
        CharacterController* mover = self.Get();
        if (mover == nullptr) return;
        if (!hit.collider) continue;
        CallOnComponents(mover->gameObject(), "OnControllerColliderHit", [&](Component& component) {
            Collider* touchedCollider = hit.collider.Get();
            CharacterController* alive = self.Get();
            if (touchedCollider == nullptr || alive == nullptr) return;
            const ControllerColliderHit info{alive, touchedCollider, hit.point, hit.normal, direction, hit.moveLength};
            component.OnControllerColliderHit(info);
        });
    }
    // Skipped if a hook has destroyed or disabled the controller; the root is looked up again for
    // the same reason.
    if (CharacterController* mover = self.Get(); mover != nullptr && mover->isActiveAndEnabled()) {
        UpdateTriggers(OwnerOf(*mover).root);
    }
}

// --- Section: trigger contacts ---

void PhysicsWorld::UpdateTriggers(const GameObject* onlyRoot) {
    // Finds the pairs that overlap now, ends stored contacts that are not among them, then adds
    // the new ones. No callback runs before Flush, so the plain pointers in touching hold until
    // then.
    const std::vector<Proxy> proxies = detail::BuildProxies(colliders);
    const auto candidate = [onlyRoot](const Proxy& proxy) {
        // A proxy without a root can only be the second side of a pair, so two such colliders
        // never form a contact.
        return proxy.root != nullptr && (onlyRoot == nullptr || proxy.root == onlyRoot);
    };
    struct Touch {
        Collider* first;
        Collider* second;
    };
    std::vector<Touch> touching;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& a = proxies[i];
        if (!candidate(a)) continue;
        for (std::size_t j = 0; j < proxies.size(); ++j) {
            const Proxy& b = proxies[j];
            if (j == i || (!a.trigger && !b.trigger) || b.root == a.root) continue;
            // A pair of two candidates is found from both sides; keep the first.
            if (j < i && candidate(b)) continue;
            if (!a.bounds.Intersects(b.bounds) || !detail::Penetration(a.shape, b.shape)) continue;
            touching.push_back({a.collider, b.collider});
        }
    }
    // Order is ignored because a partial update may find a pair from its other side: a contact
    // stored as (A, B) turns up as (B, A) when only B's root is a candidate.
    const auto samePair = [](const Collider* x, const Collider* y, const Collider* p, const Collider* q) {
        return (x == p && y == q) || (x == q && y == p);
    };

    // Ended contacts first, then new ones, each in the order found.
    for (std::size_t k = 0; k < contacts.size();) {
        Collider* first = contacts[k].first.Get();
        Collider* second = contacts[k].second.Get();
        bool ended = first == nullptr || second == nullptr;
        if (!ended) {
            // A partial update gathers only pairs that involve onlyRoot. Without this test,
            // contacts between other colliders would be missing from touching and look ended.
            const bool affected =
                onlyRoot == nullptr || OwnerOf(*first).root == onlyRoot || OwnerOf(*second).root == onlyRoot;
            ended = affected && std::none_of(touching.begin(), touching.end(), [&](const Touch& touch) {
                        return samePair(first, second, touch.first, touch.second);
                    });
        }
        if (!ended) {
            ++k;
            continue;
        }
        // Nothing is told about a collider that no longer exists.
        if (first != nullptr && second != nullptr)
            pendingEvents.push_back({contacts[k].first, contacts[k].second, false});
        // The next contact moves into slot k, so k is not advanced.
        contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (const Touch& touch : touching) {
        const bool known = std::any_of(contacts.begin(), contacts.end(), [&](const TriggerPair& pair) {
            return samePair(pair.first.Get(), pair.second.Get(), touch.first, touch.second);
        });
        if (known) continue;
        // Stored before delivery, so a callback that triggers another update finds the pair known
        // and raises no second enter.
        contacts.push_back({touch.first, touch.second});
        pendingEvents.push_back({touch.first, touch.second, true});
    }
    Flush();
}

// Tells each side about the other in turn. Both handles are looked up again for the second side,
// since callbacks of the first may have destroyed either collider.
void PhysicsWorld::Deliver(const TriggerEvent& event) {
    const char* hookName = event.enter ? "OnTriggerEnter" : "OnTriggerExit";
    const auto tell = [&](const Handle<Collider>& self, const Handle<Collider>& other) {
        Collider* collider = self.Get();
        if (collider == nullptr || !other) return;
        // The collider's own object hears first, then its body's object. When they are the same it
        // is listed once, so its components are not called twice.
        std::vector<Handle<GameObject>> targets{Handle<GameObject>(&collider->gameObject())};
        if (Rigidbody* body = collider->attachedRigidbody();
            body != nullptr && &body->gameObject() != &collider->gameObject()) {
            targets.emplace_back(&body->gameObject());
        }
        for (const Handle<GameObject>& target : targets) {
            GameObject* object = target.Get();
            if (object == nullptr) continue;
            CallOnComponents(*object, hookName, [&](Component& component) {
                Collider* otherCollider = other.Get();
                if (otherCollider == nullptr) return;
                if (event.enter) {
                    component.OnTriggerEnter(*otherCollider);
                } else {
                    component.OnTriggerExit(*otherCollider);
                }
            });
        }
    };
    tell(event.first, event.second);
    tell(event.second, event.first);
}

void PhysicsWorld::Flush() {
    // A callback may raise more events (it disables a collider, moves a controller): they join the
    // queue and are delivered in this same loop, after the current one.
    if (flushing) return;
    flushing = true;
    // Uses an index, the current size and a copy of the event because a callback may append to the
    // queue and make the vector reallocate.
    for (std::size_t k = 0; k < pendingEvents.size(); ++k) {
        const TriggerEvent event = pendingEvents[k];
        Deliver(event);
    }
    // Emptied only after the loop, as erasing delivered events earlier would shift the indices.
    pendingEvents.clear();
    flushing = false;
}

}  // namespace Engine
