#pragma once
// A row whose value is fixed when it is made.

#include "selection/TInfoAtom.h"

class TStaticAtom : public TInfoAtom {
 public:
  TStaticAtom(UInt32 type, UInt32 group, const LStr255& title, const LStr255& text)
      : TInfoAtom(type, group, title), fText(text) {}
  void GetDescriptorString(LStr255& out, TScene*, bool) override { out = fText; }

 private:
  LStr255 fText;
};
