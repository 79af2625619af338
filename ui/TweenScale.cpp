/*
 * Overwrites all three axes: with tgtScale 2, progress 0.5 gives scale 1.5.
 */
#include "ui/TweenScale.h"

#include "engine/math/Mathf.h"

namespace HalvernTools {

void TweenScale::OnProgress(float progress) {
    const float scale = Engine::Mathf::Lerp(1.0f, tgtScale, progress);
    tgt->SetLocalScale({scale, scale, scale});
}

}  // namespace HalvernTools
