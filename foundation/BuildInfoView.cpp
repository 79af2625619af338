/*
 * Fills a label from BuildInfoManager, whose first query in a run computes the text.
 */
#include "foundation/BuildInfoView.h"

#include "engine/ui/Label.h"
#include "foundation/BuildMode.h"

namespace HalvernTools {

void BuildInfoView::OnEnable() {
    if (Engine::Label* label = buildInfo.Get()) label->text = BuildInfoManager::buildInfo();
}

}  // namespace HalvernTools
