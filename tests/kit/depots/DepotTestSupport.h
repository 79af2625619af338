#pragma once

// Helpers of the depot variants' tests: a variant made in code on an object of its own, and a
// target depot that records the kinds that land in it.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/resources/IResource.h"
#include "tests/kit/KitTestSupport.h"

namespace KitTests {

// A depot of type D on a new object at position; `prepare` runs before the object becomes active
// (before the depot's creation step).
template <class D, class Prepare>
D& MakeVariant(const std::string& name, Engine::Vector3 position, int amount, int capacity, Prepare prepare) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetActive(false);
    object.transform().SetPosition(position);
    D& depot = object.AddComponent<D>();
    depot._amount = amount;
    depot._capacity = capacity;
    prepare(depot);
    object.SetActive(true);
    return depot;
}

template <class D>
D& MakeVariant(const std::string& name, Engine::Vector3 position, int amount, int capacity) {
    return MakeVariant<D>(name, position, amount, capacity, [](D&) {});
}

// A depot of type D (a stack or list depot) holding one unit of each kind in order, unit i shown
// at x = i + 1.
template <class D>
D& MakeShowing(const std::string& name, const std::vector<HcUtils::ResourceType>& kinds) {
    D& depot = MakeVariant<D>(name, {0.0f, 0.0f, 0.0f}, 0, 10);
    float x = 1.0f;
    for (HcUtils::ResourceType kind : kinds) {
        depot.Add(kind);
        depot.GetNextResource()->Transform().SetPosition({x, 0.0f, 0.0f});
        x += 1.0f;
    }
    return depot;
}

// A counter depot that remembers the kind of every unit added to it, in order.
class RecordingDepot final : public HcUtils::BaseDepot {
public:
    using BaseDepot::Transfer;
    std::vector<HcUtils::ResourceType> received;

    void Add(HcUtils::ResourceType type) override {
        received.push_back(type);
        BaseDepot::Add(type);
    }
    std::shared_ptr<HcUtils::TransferPair> Transfer(HcUtils::IDepot& /*other*/,
                                                    HcUtils::ResourceType /*type*/) override {
        return nullptr;
    }
    void TransferUnit(HcUtils::IDepot& /*other*/) override {}
};

}  // namespace KitTests
