#pragma once
// The messages about observer locations, and the message object that names the location
// concerned.

#include "foundation/system/SharedMessages.h"
#include "foundation/system/TMessage.h"

class TLocation;

// Sent by locations through their own broadcaster.
// msg_LocationMoved (9600, foundation/system/SharedMessages.h): a TMessage, moved or turned in space.
constexpr SInt32 msg_LocationLatLongChanged = 9601;    // TLocationMessage
constexpr SInt32 msg_LocationElevationChanged = 9602;  // TLocationMessage
constexpr SInt32 msg_LocationPlanetChanged = 9603;     // TLocationMessage: another body
constexpr SInt32 msg_LocationTimeZoneChanged = 9710;   // TLocationMessage
constexpr SInt32 msg_LocationDying = 9720;             // TLocationMessage, from the destructor
constexpr SInt32 msg_LocationMovedWithDate = 10021;    // TLocationMessage: on a tiny body
constexpr SInt32 msg_LocationDSTChanged = 10114;       // TMessage

// Heard from the situation.
constexpr SInt32 msg_SituationLocationChanged = 9501;  // the situation took a new location

class TLocationMessage : public TMessage {
 public:
  TLocationMessage(SInt32 message, TLocation* location) : TMessage(message), fLocation(location) {}
  ~TLocationMessage() override;

  TLocation* GetLocation() const { return fLocation; }

  TLocation* fLocation;  // not owned
};
