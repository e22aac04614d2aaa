#pragma once
// A row about the observer's location, computed by the location each time.

#include "selection/TInfoAtom.h"

class TLocation;

class TLocationAtom : public TInfoAtom {
 public:
  TLocationAtom(UInt32 type, UInt32 group, const LStr255& title, TLocation* location)
      : TInfoAtom(type, group, title), fLocation(location) {}
  void GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) override;
  bool GetHasDynamicDescriptor() override { return true; }

 private:
  TLocation* fLocation;  // borrowed
};
