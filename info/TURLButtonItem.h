#pragma once
// TURLButtonItem: a button that opens a web address. The address is kept with its unsafe
// characters percent-encoded, and only when it is one (else it is empty and the button
// opens nothing); opening it goes through the program's link opener, which opens only
// http, https and mailto addresses.

#include "info/TInfoButtonItem.h"

class TURLButtonItem : public TInfoButtonItem {
 public:
  TURLButtonItem(TInfoAtom* atom, TScene* scene);
  void ButtonWasPressed() override;

  void SetURLString(const LStr255& url);
  const LStr255& GetURLString() const { return fURL; }

 protected:
  LStr255 fURL;
};
