#pragma once
// The message the slide player broadcasts about one slide: 4039 after it was added, 4038 just
// before it is removed (the slide is still valid while the listeners run).

#include "foundation/system/TMessage.h"

class TSlide;

constexpr SInt32 msg_SlideAdded = 4039;
constexpr SInt32 msg_SlideAboutToBeRemoved = 4038;

class TSlideMessage : public TMessage {
 public:
  TSlideMessage(SInt32 message, TSlide* slide) : TMessage(message, 0), fSlide(slide) {}
  TSlide* GetSlide() const { return fSlide; }

 private:
  TSlide* fSlide;  // not owned
};
