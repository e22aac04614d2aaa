#pragma once
// A group of showlets of the show-control program, owning them.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"

class TVLGShowlet;

class TVLGShowletGroup {
 public:
  explicit TVLGShowletGroup(const LStr255& name);
  virtual ~TVLGShowletGroup();
  TVLGShowletGroup(const TVLGShowletGroup&) = delete;
  TVLGShowletGroup& operator=(const TVLGShowletGroup&) = delete;

  const LStr255& GetName() const { return fName; }
  // The first showlet of that name, else null.
  TVLGShowlet* GetShowletWithName(const LStr255& name) const;
  // Takes ownership.
  void AddShowlet(TVLGShowlet* showlet);
  size_t GetShowletCount() const { return fShowlets.size(); }
  TVLGShowlet* GetShowlet(size_t index) const { return index < fShowlets.size() ? fShowlets[index].get() : nullptr; }

 private:
  LStr255 fName;
  std::vector<std::unique_ptr<TVLGShowlet>> fShowlets;
};
