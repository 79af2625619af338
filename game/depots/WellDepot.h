#pragma once

// The well's water: a simple depot whose amount and capacity are hundredths of a unit (100 per
// water unit). It refills by wall-clock time (the engine's clock, local time) at
// WellConfig.WaterLevel_UpPerSecond units a second, also for the time the app was closed; its
// surface glides towards a depth that follows the free space; its amount is saved on the well's
// record (WellController, SimpleDepotsController) on every change. Transfers fire one drop every
// 0.07 s from the surface, each taking 100 hundredths. Main thread only.
//
// Rules that hold beyond the plain flow:
//   - the part of a hundredth that a frame has not yet earned is carried to the next frame (the
//     record's stamp stays where the added water ends), so the rate holds at any frame rate; a
//     full well carries nothing;
//   - the surface moves at most once a frame, by that frame's delta time, towards the depth of the
//     frame's last change;
//   - a clock set back (negative gap) drains nothing: the stamp moves to now and the amount stays;
//   - a transfer counts whole units only: 150 hundredths give one unit, and less than 100 none;
//   - without a game root (or a well record) the depot refills and saves nothing, and says so once.

#include <cstdint>
#include <memory>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/entities/Entity.h"
#include "engine/math/Vector3.h"
#include "kit/depots/SimpleDepot.h"

namespace Pomvale {

class WellController;

class WellDepot final : public HcUtils::SimpleDepot {
public:
    using SimpleDepot::Transfer;

    Engine::Vector3 startPosition;                      // world position when created
    Engine::Entity _entity;                             // the well's record, taken at start
    Engine::Handle<Engine::Transform> sourceTransform;  // read by nothing
    float raiseDelta = 0.0f;                            // read by nothing
    int lastAmount = 0;                                 // read by nothing

    [[nodiscard]] int UnitsPerBurst() const override { return 1; }
    [[nodiscard]] float BurstDelay() const override { return 0.07f; }   // seconds
    // Drops start at the water surface: the depot's own transform.
    [[nodiscard]] Engine::Transform* SourceTransform() override;
    // 100 hundredths out while above 0 (the setter clamps at 0, raising Depleted).
    void Spend(HcUtils::ResourceType type) override;
    // The common refusal, then the smaller of the whole units held and other's free space; none
    // when not one whole unit is held.
    std::shared_ptr<HcUtils::TransferPair> Transfer(HcUtils::IDepot& other, HcUtils::ResourceType requested) override;

    // - waterBiasPerDrop: WaterLevel_DownPerVolume x -10^-7 x 100.
    // - waterDropsMultiplier (100), waterRestorePerSecond (WaterLevel_UpPerSecond) and
    //   GetRandomSourcePosition (x and z each between -1 and 1) are read by nothing.
    [[nodiscard]] float waterBiasPerDrop() const;
    [[nodiscard]] static int waterDropsMultiplier() noexcept { return 100; }
    [[nodiscard]] float waterRestorePerSecond() const;
    [[nodiscard]] static Engine::Vector3 GetRandomSourcePosition();

    // Records the start position and follows its own ValuesChanged.
    void Awake() override;
    // Takes the well's record and its saved amount (through the setter), then places the surface.
    void Start() override;
    // The base step, then the refill.
    void Update() override;
    // Unsubscribes from the game root.
    void OnDestroy() override;

    // One refill step: the water earned since the record's stamp (see the header comment).
    void Refill();
    // The surface moves towards its target by at most the frame's delta, once a frame however often
    // the amount changes in it, and the amount is saved.
    void OnValuesChanged();

private:
    // The well's controller, when the game root has one and the record is taken.
    [[nodiscard]] WellController* Controller();
    // The well's record and its saved amount (through the setter), or none after a log line.
    void TakeRecord();

    // Where the surface stood at the first change of the frame surfaceFrame.
    Engine::Vector3 surfaceFrom;
    int surfaceFrame = 0;
    bool surfaceMoved = false;
    Engine::Connection worldListener;
    Engine::Connection valuesChanged;
    bool missingRecordLogged = false;
};

}  // namespace Pomvale
