/*
 * Keeps the showlets in the order they were added and searches them one by one; AddShowlet ignores
 * null but accepts duplicate names, so callers check first.
 */
#include "presentation/showlets/TVLGShowletGroup.h"

#include "presentation/showlets/TVLGShowlet.h"

TVLGShowletGroup::TVLGShowletGroup(const LStr255& name) : fName(name) {}

TVLGShowletGroup::~TVLGShowletGroup() = default;

TVLGShowlet* TVLGShowletGroup::GetShowletWithName(const LStr255& name) const {
  for (const auto& showlet : fShowlets)
    if (showlet->GetName() == name) return showlet.get();
  return nullptr;
}

void TVLGShowletGroup::AddShowlet(TVLGShowlet* showlet) {
  if (showlet != nullptr) fShowlets.emplace_back(showlet);
}
