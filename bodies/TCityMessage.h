#pragma once
// The message a body's city list broadcasts, through the body, when a place leaves or
// joins the list. Listeners: the location list of the location dialog, the location-marker
// panel and the per-situation bodies (which drop a removed place from their markers).

#include "foundation/system/TMessage.h"

class TCityItem;
class TStaticPlanet;

// Sent before the place leaves the list and is deleted: the place is still valid while
// the message is delivered.
constexpr SInt32 msg_CityRemoving = 10319;
// Sent after the place was appended to the list.
constexpr SInt32 msg_CityAdded = 10320;

class TCityMessage : public TMessage {
 public:
  TCityMessage(SInt32 message, TCityItem* city, TStaticPlanet* planet)
      : TMessage(message), fCity(city), fPlanet(planet) {}
  ~TCityMessage() override;

  TCityItem* fCity;        // not owned
  TStaticPlanet* fPlanet;  // the body whose list changed; not owned
};
