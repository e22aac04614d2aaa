#pragma once
// The movie compression settings dialog: the compression type, the quality, the frames a
// second and the test picture. It edits the standard compression component's settings.

#include <string>

#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "platform/StandardCompression.h"

class LWindow;

class TCompressionDialog {
 public:
  static constexpr SInt16 kLayout = 6125;
  static constexpr SInt32 kCodecPopup = 'Codc', kQualitySlider = 'Qual', kFrameRateField = 'FPSe', kPicture = 'Pict';

  // Shows the dialog modally on the component's settings (the test picture, when given,
  // beside them, drawn from its file) and, when the user accepts, gives the component the
  // settings shown. 0 when accepted, 1 when cancelled, a negative status when the dialog
  // could not be made.
  static SInt32 Run(ComponentInstance component, PicHandle testPicture, const std::string& picturePath);

  // The dialog's panes set from the settings, and the settings read back from them (used by
  // Run). False when the layout lacks a pane.
  static bool Fill(LWindow* dialog, ComponentInstance component, PicHandle testPicture, const std::string& picturePath);
  static bool Read(LWindow* dialog, ComponentInstance component);
};
