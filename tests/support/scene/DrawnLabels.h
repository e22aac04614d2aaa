#pragma once
// The labels a sky view's frame will draw: every request of its name lists still marked to
// be drawn, counted by the first line of its text, so a test sees whether an object is
// named once or twice.

#include <map>
#include <string>

#include "projection/TNameList.h"
#include "scene/TScene.h"

namespace testsupport {

// The text up to its first carriage return.
inline std::string FirstLineOf(const TNameDrawer& label) {
  const unsigned char* text = label.GetText();
  if (text == nullptr) return std::string();
  const std::string whole(reinterpret_cast<const char*>(text) + 1, text[0]);
  return whole.substr(0, whole.find('\r'));
}

inline std::map<std::string, int> DrawnLabels(TScene* scene) {
  std::map<std::string, int> drawn;
  for (TNameList* list : scene->GetNameLists()) {
    if (list == nullptr) continue;
    for (TNameDrawer* label = list->GetFirst(); label != nullptr; label = label->fNext)
      if (label->fDraw && label->GetText() != nullptr) ++drawn[FirstLineOf(*label)];
  }
  return drawn;
}

inline int CountDrawnLabels(TScene* scene) {
  int count = 0;
  for (const auto& [text, n] : DrawnLabels(scene)) count += n;
  return count;
}

}  // namespace testsupport
