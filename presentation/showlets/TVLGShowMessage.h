#pragma once
// The message TVLGShows broadcasts for every change of the show-control program's model: the
// list of groups was rebuilt ('rbld', no showlet), or one showlet's state ('stat'), status
// text ('smsg') or time ('stim') changed.

#include "foundation/system/TMessage.h"

class TVLGShowlet;

class TVLGShowMessage : public TMessage {
 public:
  static constexpr SInt32 kRebuilt = 'rbld', kStateChanged = 'stat', kStatusChanged = 'smsg', kTimeChanged = 'stim';

  TVLGShowMessage(SInt32 code, TVLGShowlet* showlet) : TMessage(code, static_cast<const void*>(showlet)), fShowlet(showlet) {}

  TVLGShowlet* GetShowlet() const { return fShowlet; }

 private:
  TVLGShowlet* fShowlet;  // not owned; null for 'rbld'
};
