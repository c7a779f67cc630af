// The platform services the popup menu's commands need: an item whose service the
// desktop does not offer shows disabled.
#pragma once

#include <optional>

#include "menu/menu_item.h"
#include "platform/platform.h"

namespace zephlet {

// The service `item`'s command needs, by the item's name (the screen sizes by their
// Tag); none for items that need nothing of the platform's optional services.
std::optional<PlatformService> ServiceNeededBy(const TMenuItem& item);

// Whether the platform offers what `item` needs.
bool ServiceOffered(Platform& platform, const TMenuItem& item);

}  // namespace zephlet
