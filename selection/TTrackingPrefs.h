#pragma once
// One set of the heads-up display's preferences: when the box under the mouse shows (the
// switch, the hover delay, the modifier keys, selectable objects only), where (beside the
// pointer or in a fixed place), how it looks (colours, font, the dome's cursor marker) and
// which rows it shows (chooser rows, one per kind of information). The heads-up display
// plug-in owns two sets, this machine's and the render machines' of the dome network, and
// points the selections' drawing at them through the two hooks; while it has not, the
// drawing reads a set of its own with the factory look.

#include <memory>

#include "platform/MacTypes.h"

class TChooserAtom;
class TFontFace;
template <class T>
class TArray;

struct TTrackingPrefs {
  TTrackingPrefs();
  ~TTrackingPrefs();
  TTrackingPrefs(const TTrackingPrefs&) = delete;
  TTrackingPrefs& operator=(const TTrackingPrefs&) = delete;

  bool showHUD = true;
  bool fixedPosition = false;          // flat: the top-left corner; dome: at textAltitude
  bool selectableObjectsOnly = true;
  bool showAfterDelay = true;
  double delayTicks = 8.0;             // ticks of 1/60 s
  bool showWithKeys = true;
  bool withShift = false;
  bool withControl = true;
  bool withOption = false;
  bool withCommand = false;
  RGBColor textColour{65535, 65535, 65535};
  RGBColor secondColour{65535, 65535, 65535};  // kept and stored, never drawn
  RGBColor titleColour{32767, 32767, 32767};   // textColour halved
  RGBColor secondLightColour{65535, 65535, 65535};
  double markerScale = 1.0;
  RGBColor markerColour{65535, 0, 0};
  double textAltitude = 40.0;          // degrees
  std::unique_ptr<TFontFace> font;     // none in a render-machine set off the dome editions
  std::unique_ptr<TArray<TChooserAtom*>> chooserAtoms;  // owned rows; none with no font

  // The rows deleted, the list kept.
  void ClearChooserAtoms();
  // The list (and font) made when missing; the rows, if any, dropped.
  void MakeFontAndRows();
  void DropFontAndRows();

  // titleColour from textColour (each component halved); secondLightColour from
  // secondColour (each component halfway to white).
  static RGBColor Halved(const RGBColor& colour);
  static RGBColor Lightened(const RGBColor& colour);

  // The sets the selections draw with: the flat box's, and the dome box's of a render
  // machine. Answer the hooked set when it has a font, else a factory-look set.
  static TTrackingPrefs& ForFlatBox();
  static TTrackingPrefs& ForDomeBox();
  static TTrackingPrefs* (*sFlatBoxSet)();
  static TTrackingPrefs* (*sDomeBoxSet)();
};
