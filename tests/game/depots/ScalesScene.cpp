/*
 * Builds a small playable scene around the project's own scales and coin target, and runs sales
 * through it. Build copies the two JSON templates from the project into the test engine, makes the
 * root, then sets up price effects, scales, coin target and a hand-made basket, keeping pointers
 * to them for the tests. Pay loads that basket, transfers it to the pan and steps frames until
 * Settled finds nothing locked, held or in flight. Restart restarts the game and builds everything
 * again, so pointers taken from the scene earlier must be fetched anew.
 */
#include "tests/game/depots/ScalesScene.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Label.h"
#include "game/depots/CoinsTarget.h"
#include "game/levels/PomvaleMoneyController.h"
#include "kit/depots/TransferPair.h"
#include "kit/effects/AddFruitIncome.h"
#include "kit/resources/BaseResource.h"
#include "PomvaleBuildPaths.h"

namespace GameTests {
namespace {

// Throws when the file cannot be opened, so a wrong assets path stops the test here and not later
// as an empty template.
std::string ProjectAsset(const std::string& relative) {
    std::ifstream file(std::string(POMVALE_ASSETS_DIR) + "/" + relative);
    if (!file) throw std::runtime_error("ScalesScene: cannot read the project's " + relative);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

HcUtils::EffectsManager& MakeEffects() {
    Engine::GameObject& price = Engine::GameObject::Create("Price");
    // Switched off before the component is added, so the template is never active with its text
    // and parents still unset.
    price.SetActive(false);
    auto& effect = price.AddComponent<HcUtils::AddFruitIncome>();
    Engine::GameObject& riser = Engine::GameObject::Create("Riser", &price.transform());
    effect.rotationParent = &riser.transform();
    effect.text = &Engine::GameObject::Create("Text", &riser.transform()).AddComponent<Engine::Label>();
    effect.graphics = {effect.text};
    auto& manager = Engine::GameObject::Create("Effects").AddComponent<HcUtils::EffectsManager>();
    manager.addFruitEffect.effectTemplate = &price;
    manager.addFruitEffect.parent = &manager.transform();
    return manager;
}

}  // namespace

void UseScalesTemplates(GameFixture& game) {
    game.engine.WriteAsset("Resources/Scales.json", ProjectAsset("Resources/Scales.json"));
    game.engine.WriteAsset("Resources/CoinsTarget.json", ProjectAsset("Resources/CoinsTarget.json"));
}

Engine::GameObject& FromTemplate(const std::string& name, Engine::Vector3 at) {
    Engine::GameObject* original = Engine::Runtime::Current().resources().LoadTemplate(name);
    if (original == nullptr) throw std::runtime_error("ScalesScene: no template " + name);
    Engine::GameObject& made = Engine::Instantiate(*original);
    made.transform().SetPosition(at);
    return made;
}

ScalesScene::ScalesScene(const std::function<void()>& beforeScales) { Build(beforeScales); }

void ScalesScene::Restart() {
    game.Restart();
    Build({});
}

void ScalesScene::Build(const std::function<void()>& beforeScales) {
    UseScalesTemplates(game);
    game.MakeRoot();
    // Runs with the root in place but no scales yet: the moment to change the save that the scales
    // will find when they start.
    if (beforeScales) beforeScales();
    effects = &MakeEffects();
    Engine::GameObject& scalesObject = FromTemplate("Scales", {0.0f, 0.0f, 0.0f});
    scales = scalesObject.GetComponent<Pomvale::Scales>();
    pan = scalesObject.GetComponentInChildren<Pomvale::ScalesDepot>();
    income = scalesObject.GetComponentInChildren<Pomvale::ScalesIncome>();
    Engine::GameObject& targetObject = FromTemplate("CoinsTarget", {0.0f, 3.0f, -2.0f});
    coinTarget = targetObject.GetComponent<Pomvale::CoinsTargetDepot>();

    Engine::GameObject& basketObject = Engine::GameObject::Create("Basket");
    // Inactive until its origin, amount and capacity are set, so the basket never runs half filled
    // in.
    basketObject.SetActive(false);
    basketObject.transform().SetPosition({2.0f, 1.0f, 0.0f});
    basket = &basketObject.AddComponent<Pomvale::BasketDepot>();
    basket->originTr = &Engine::GameObject::Create("Origin", &basketObject.transform()).transform();
    basket->_amount = 0;
    basket->_capacity = 30;
    basketObject.SetActive(true);
    game.Step();   // start steps; the basket takes its capacity from the config
}

// The result stays unsettled when no transfer starts or 1200 frames do not suffice. A negative
// interruptAfter lets the transfer run to its end.
ScalesScene::Payout ScalesScene::Pay(const std::vector<HcUtils::ResourceType>& fruit, int interruptAfter) {
    Payout result;
    Pomvale::PomvaleMoneyController& money = *game.root().money;
    result.moneyBefore = money.amount();
    const int listener =
        money.AmountChanged.AddListener([&result](int amount) { result.moneySteps.push_back(amount); });
    const Engine::GameObject& x2 = income->x2Text->gameObject();
    for (HcUtils::ResourceType kind : fruit) basket->Add(kind);
    const int loaded = basket->Amount();
    const auto pair = basket->Transfer(*pan, HcUtils::ResourceType::Default);
    for (int frame = 0; frame < 1200 && pair != nullptr; ++frame) {
        game.Step();
        // Looked at after every frame, because the label hides itself again before the payout is
        // over.
        if (x2.activeSelf()) result.doubled = true;
        // Counts fruit that have left the basket, landed or not: of 20 loaded with a limit of 5,
        // it interrupts once 15 remain.
        if (interruptAfter >= 0 && loaded - basket->Amount() >= interruptAfter) pair->Interrupt();
        if (Settled()) {
            result.settled = true;
            break;
        }
    }
    // The listener writes into this call's local result, so it must not outlive the call.
    money.AmountChanged.RemoveListener(listener);
    return result;
}

bool ScalesScene::Settled() const {
    const std::size_t units = Engine::Runtime::Current().FindObjectsOfType<HcUtils::BaseResource>().size();
    // Active units must match the basket's stack: after an interrupted sale 15 fruit may remain
    // there, but one more fruit or coin elsewhere means the sale is still going on.
    return !basket->Locked() && !pan->Locked() && !income->Locked() && !coinTarget->Locked() && pan->fruits.empty() &&
           units == basket->stack.size() && income->Held() == 0;
}

std::vector<HcUtils::ResourceType> Fruit(int n, HcUtils::ResourceType kind) {
    return std::vector<HcUtils::ResourceType>(static_cast<std::size_t>(n), kind);
}

// Order matters: the right-hand fruit are added to the basket last and so leave it first.
std::vector<HcUtils::ResourceType> operator+(std::vector<HcUtils::ResourceType> a,
                                             const std::vector<HcUtils::ResourceType>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace GameTests
