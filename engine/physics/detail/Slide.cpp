/*
 * Finds the vector nearest to a target that satisfies every surface at once, by listing the few
 * places where it can lie. SlideAlong aims at the wanted motion and PushOut at zero; both feed
 * candidates built from one surface or a combination of them to Nearest, which tests each against
 * the whole set. The result therefore does not hang on handling surfaces one after another.
 */
#include "engine/physics/detail/Slide.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine::detail {
namespace {

// Normals closer to parallel than this have no crease, and no plane or space of their own.
constexpr float parallel = 1e-4f;

// Keeps the candidate nearest to target among those that suit.
template <class Suits>
class Nearest {
public:
    Nearest(Vector3 target, Suits suits) : aim(target), fits(suits) {}
    // The cheap distance test runs first, so fits, which walks all surfaces, is called only for a
    // candidate that would win. On a tie the earlier one stays.
    void Consider(Vector3 candidate) {
        const float gap = (aim - candidate).sqrMagnitude();
        if ((!found || gap < bestGap) && fits(candidate)) {
            found = candidate;
            bestGap = gap;
        }
    }
    [[nodiscard]] const std::optional<Vector3>& best() const noexcept { return found; }

private:
    Vector3 aim;
    Suits fits;
    std::optional<Vector3> found;
    float bestGap = 0.0f;
};

}  // namespace

Vector3 SlideAlong(Vector3 motion, std::span<const Surface> surfaces) noexcept {
    // Scales with the motion, so rounding in a projected candidate does not make it count as
    // entering its own surface.
    const float tolerance = 1e-6f * motion.Magnitude();
    const auto free = [surfaces, tolerance](Vector3 candidate) {
        return std::all_of(surfaces.begin(), surfaces.end(), [candidate, tolerance](const Surface& surface) {
            return Vector3::Dot(candidate, surface.normal) >= -tolerance;
        });
    };
    if (free(motion)) return motion;
    // Standing still is always free.
    Nearest nearest(motion, free);
    nearest.Consider(Vector3::zero);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const Vector3 a = surfaces[i].normal;
        const float into = Vector3::Dot(motion, a);
        // Removes only the part going in: motion (1, -1, 0) on normal (0, 1, 0) has into -1 and
        // becomes (1, 0, 0).
        if (into < 0.0f) nearest.Consider(motion - a * into);
        for (std::size_t j = i + 1; j < surfaces.size(); ++j) {
            const Vector3 crease = Vector3::Cross(a, surfaces[j].normal);
            const float length = crease.Magnitude();
            if (length < parallel) continue;
            const Vector3 along = crease / length;
            // along appears twice, so the sign of the cross product does not matter.
            nearest.Consider(along * Vector3::Dot(motion, along));
        }
    }
    // Standing still was considered and is free, so there is a best.
    return nearest.best().value_or(Vector3::zero);
}

Vector3 PushOut(std::span<const Surface> surfaces) noexcept {
    if (surfaces.empty()) return Vector3::zero;
    const auto out = [surfaces](Vector3 candidate) {
        return std::all_of(surfaces.begin(), surfaces.end(), [candidate](const Surface& surface) {
            // The slack admits candidates that meet a depth exactly but for rounding.
            return Vector3::Dot(candidate, surface.normal) >= surface.depth - 1e-5f;
        });
    };
    // The shortest displacement out is one of these: each leaves the surfaces of its subset exactly
    // at their depths.
    Nearest nearest(Vector3::zero, out);
    nearest.Consider(Vector3::zero);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const Surface& a = surfaces[i];
        nearest.Consider(a.normal * a.depth);
        for (std::size_t j = i + 1; j < surfaces.size(); ++j) {
            const Surface& b = surfaces[j];
            const float cosine = Vector3::Dot(a.normal, b.normal);
            // Solves for the two weights that meet both depths. With cosine 0.5 and depths 1 and
            // 1, the determinant is 0.75 and each weight 2/3; along a that gives 2/3 + 1/3 = 1.
            const float determinant = 1.0f - cosine * cosine;
            if (determinant < parallel) continue;
            const float alongA = (a.depth - cosine * b.depth) / determinant;
            const float alongB = (b.depth - cosine * a.depth) / determinant;
            nearest.Consider(a.normal * alongA + b.normal * alongB);
            for (std::size_t k = j + 1; k < surfaces.size(); ++k) {
                const Surface& c = surfaces[k];
                const Vector3 bc = Vector3::Cross(b.normal, c.normal);
                const float volume = Vector3::Dot(a.normal, bc);
                if (std::fabs(volume) < parallel) continue;
                const Vector3 ca = Vector3::Cross(c.normal, a.normal);
                const Vector3 ab = Vector3::Cross(a.normal, b.normal);
                // Dotted with a.normal, the ca and ab terms vanish and bc gives volume, leaving
                // a.depth; likewise for b and c.
                nearest.Consider((bc * a.depth + ca * b.depth + ab * c.depth) / volume);
            }
        }
    }
    if (const std::optional<Vector3>& best = nearest.best(); best.has_value()) return *best;
    const Surface& deepest = *std::max_element(surfaces.begin(), surfaces.end(),
                                               [](const Surface& x, const Surface& y) { return x.depth < y.depth; });
    return deepest.normal * deepest.depth;
}

}  // namespace Engine::detail
