#pragma once
// A field-of-view indicator the user makes and edits: its own name (also its label on the
// sky), colour, and place: centred in the view with pixel offsets, or fixed on the sky at a
// direction of the J2000 equatorial or the local horizon system (in the horizon system the
// longitude is 2 pi less the azimuth). The kinds: circle, rectangle, Telrad and Rigel
// QuikFinder reticles.
//
// Stream form after the base: name, centred flag, horizontal offset, vertical offset (this
// order), the sky position's x, y, z, the system, the colour. Value-list form after the
// base: 14 colour, 20 name, 2 centred, 3 and 4 the offsets, 5 the sky position, 11 the
// system (string list 10159).

#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/background/TIndicatorBase.h"

class LView;
class TEditIndicatorDialog;
class TMessage;
class TUserIndicatorItem;

class TUserIndicator : public TIndicatorBase {
 public:
  ~TUserIndicator() override;

  OSType GetClassID() const override { return 'Indi'; }
  void GetName(LStr255& out, const TSituation* situation) const override;
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  // Centred: the extent's centre moved by the offsets, on screen within 100 pixels of the
  // extent; fixed: the projection of its direction.
  bool GetWindowLocation(TScene* scene, FPoint& out) const override;
  void CopyIndicatorSettings(const TIndicatorBase* other) override;
  void GetIndicatorColour(RGBColor& out) const override { out = fIndicatorColour; }
  void GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle, LStr255& secondName,
                  unsigned char& shown) const override;
  void WriteToValueList(TValueList* list, long number) const override;
  void WriteSelf(LStream* stream) const override;

  // Sets the size from one angle: only a circle takes it.
  virtual void SetFOV(double) {}
  // The kind's display name.
  virtual void GetIndicatorKind(LStr255& out) const = 0;

  // ---- editing (TUserIndicatorEditing.cpp): the kind's EditIndicator makes its dialog,
  // then the caller has FinishCreateEditIndicator (on this indicator, not the copy) fill it
  // and shows it. The scene may be null.
  // The dialog bound to this indicator, its list and its panel row (null for a new
  // indicator); null when no dialog could be made.
  virtual TEditIndicatorDialog* EditIndicator(TScene* scene, std::vector<TIndicatorBase*>* list,
                                              TUserIndicatorItem* item) = 0;
  // Fills the common panes from this indicator, with the dialog not listening meanwhile.
  virtual void FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene* scene);
  // Applies one control's message to this indicator (the dialog's working copy). Angle
  // texts that do not parse leave their field unchanged.
  virtual void ListenToEditIndicatorMessage(const TMessage* message, TScene* scene, TEditIndicatorDialog* dialog);

  // ---- fields
  const LStr255& GetIndicatorName() const { return fName; }
  void SetIndicatorName(const LStr255& name) { fName = name; }
  bool IsCentredInView() const { return fCentredInView != 0; }
  void SetCentredInView(bool centred) { fCentredInView = centred ? 1 : 0; }
  SInt32 GetHorizontalOffset() const { return fHorizontalOffset; }
  SInt32 GetVerticalOffset() const { return fVerticalOffset; }
  void SetOffsets(SInt32 horizontal, SInt32 vertical) {
    fHorizontalOffset = horizontal;
    fVerticalOffset = vertical;
  }
  const TCartesian& GetSkyPosition() const { return fSkyPosition; }
  CoordinateSystemEnum GetPositionSystem() const { return CoordinateSystemEnum(fPositionSystem); }
  // A unit vector of the system (J2000 equatorial or local horizon); fixes the indicator
  // on the sky.
  void SetSkyPosition(const TCartesian& direction, CoordinateSystemEnum system);
  void SetIndicatorColour(const RGBColor& colour) { fIndicatorColour = colour; }

 protected:
  TUserIndicator();
  TUserIndicator(const TUserIndicator& other);
  // The dialog of the window, bound to this indicator; null when none was made.
  TEditIndicatorDialog* MakeEditDialog(SInt16 windowID, TScene* scene, std::vector<TIndicatorBase*>* list,
                                       TUserIndicatorItem* item);
  // Fills 'Righ' and 'Decl' (equatorial) or 'Alti' and 'Azim' (horizon) of the view from
  // the sky position.
  void FillSkyFields(LView* view, bool equatorial) const;
  // Reads the sending pane's text as an angle; false when it does not parse.
  static bool ReadAngle(const TMessage* message, double& angle);

  // Reads the selection part and the indicator fields of the numbered entry; a missing key
  // leaves its field at the default.
  void ReadUserFromValueList(const TValueList& list, long number);
  // Reads the fields after the selection part and the shown flag.
  void ReadUserFromStream(LStream* stream);
  // A double of the numbered entry in fixed-decimal form with 18 places; reading takes
  // only a finite number.
  static void WriteIndicatorDouble(TValueList* list, SInt16 item, long number, double value);
  static bool ReadIndicatorDouble(const TValueList& list, SInt16 item, long number, double& value);

  LStr255 fName;
  UInt8 fCentredInView = 1;
  SInt32 fVerticalOffset = 0;    // pixels, added to the view centre's vertical coordinate
  SInt32 fHorizontalOffset = 0;  // pixels, added to the view centre's horizontal coordinate
  TCartesian fSkyPosition;
  SInt32 fPositionSystem = kJ2000Coordinates;
  RGBColor fIndicatorColour = {0, 0, 0};
};
