#pragma once
// One item of the observer's equipment: a name, the colour its field-of-view indicator is
// drawn in, and a broadcaster through which it announces its changes. The kinds (telescope,
// eyepiece, camera, finder, binoculars, Barlow lens, focal reducer) derive from it; each
// kind's user list owns its items and keeps them in display order.
//
// The class also keeps the default colours of new field-of-view indicators, one per kind
// of equipment; they travel with the preferences record.

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"

// Sent by the equipment dialogs, through the indicator handler's broadcaster, when the
// user's equipment lists changed.
constexpr SInt32 msg_EquipmentListsChanged = 4551;

// The kinds of equipment, as the lists, the catalogues and the files number them.
enum EEquipmentKind : long {
  kEquipmentKindTelescope = 1,
  kEquipmentKindEyepiece = 2,
  kEquipmentKindBarlow = 3,
  kEquipmentKindFocalReducer = 4,
  kEquipmentKindFinderscope = 5,
  kEquipmentKindCCD = 6,
  kEquipmentKindDSLR = 7,
  kEquipmentKindBinoculars = 8,
  kEquipmentKindFilters = 9,
  kEquipmentKindOther = 10
};

// String lists of the equipment: kind labels (and the folder of the lists), telescope
// types, the stored field names, the list files' names by kind, finder kinds, and the
// units, templates and default texts.
constexpr short kEquipmentKindLabels = 10180;
constexpr short kTelescopeTypeStrings = 10181;
constexpr short kEquipmentFieldNames = 10183;
constexpr short kEquipmentFileNames = 10184;
constexpr short kFinderKindStrings = 10186;
constexpr short kEquipmentTexts = 10280;

class TEquipment : public LBroadcaster {
 public:
  // A plain item of other equipment, or the common part of a kind's item: the kind label is
  // the text of item labelIndex of the kind labels.
  TEquipment(const LStr255& name, const RGBColor& indicatorColour, short labelIndex = 11);
  ~TEquipment() override = default;
  TEquipment(const TEquipment&) = delete;
  TEquipment& operator=(const TEquipment&) = delete;

  const LStr255& GetName() const { return fName; }
  void SetName(const LStr255& name) { fName = name; }
  void GetIndicatorColour(RGBColor& out) const { out = fIndicatorColour; }
  void SetIndicatorColour(const RGBColor& colour) { fIndicatorColour = colour; }
  bool IsChecked() const { return fChecked; }
  void SetChecked(bool checked) { fChecked = checked; }
  // The user's notes, bytes as typed.
  const std::string& GetNotes() const { return fNotes; }
  void SetNotes(std::string notes) { fNotes = std::move(notes); }
  // Begins every stored key of the item.
  const LStr255& GetKindLabel() const { return fKindLabel; }

  // The item's kind; a null item counts as other equipment. A DSLR is a DSLR, not a CCD.
  static long GetEquipmentType(const TEquipment* item);
  long GetEquipmentType() const { return GetEquipmentType(this); }

  static RGBColor sDefaultEyepieceIndicatorColour;
  static RGBColor sDefaultCCDIndicatorColour;
  static RGBColor sDefaultFinderscopeIndicatorColour;
  static RGBColor sDefaultUserIndicatorColour;
  static RGBColor sDefaultBinocularsIndicatorColour;

  // Puts the five colours back to their factory values.
  static void SetFactoryIndicatorColours();

 private:
  bool fChecked = false;
  LStr255 fName;
  std::string fNotes;
  RGBColor fIndicatorColour;
  LStr255 fKindLabel;
};
