#pragma once
// One item of the observer's equipment: a name, the colour its field-of-view indicator is
// drawn in, and a broadcaster through which it announces its changes. The kinds (telescope,
// eyepiece, camera, finder, binoculars, Barlow lens, focal reducer) derive from it; each
// kind's user list owns its items and keeps them in display order.
//
// The class also keeps the default colours of new field-of-view indicators, one per kind
// of equipment; they travel with the preferences record.

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"

// Sent by the equipment dialogs, through the indicator handler's broadcaster, when the
// user's equipment lists changed.
constexpr SInt32 msg_EquipmentListsChanged = 4551;

class TEquipment : public LBroadcaster {
 public:
  TEquipment(const LStr255& name, const RGBColor& indicatorColour) : fName(name), fIndicatorColour(indicatorColour) {}
  ~TEquipment() override = default;
  TEquipment(const TEquipment&) = delete;
  TEquipment& operator=(const TEquipment&) = delete;

  const LStr255& GetName() const { return fName; }
  void SetName(const LStr255& name) { fName = name; }
  void GetIndicatorColour(RGBColor& out) const { out = fIndicatorColour; }
  void SetIndicatorColour(const RGBColor& colour) { fIndicatorColour = colour; }

  static RGBColor sDefaultEyepieceIndicatorColour;
  static RGBColor sDefaultCCDIndicatorColour;
  static RGBColor sDefaultFinderscopeIndicatorColour;
  static RGBColor sDefaultUserIndicatorColour;
  static RGBColor sDefaultBinocularsIndicatorColour;

  // Puts the five colours back to their factory values.
  static void SetFactoryIndicatorColours();

 private:
  LStr255 fName;
  RGBColor fIndicatorColour;
};
