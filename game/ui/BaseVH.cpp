/*
 * Ties a holder to its cell; root is set before CollectViews, which searches under it.
 */
#include "game/ui/BaseVH.h"

namespace FrameWork {

void BaseVH::Init(eng::GameObject& cell, int itemIndex) {
    root = &cell;
    ItemIndex = itemIndex;
    CollectViews();
}

}  // namespace FrameWork
