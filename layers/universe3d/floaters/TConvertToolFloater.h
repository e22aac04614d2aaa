#pragma once
// TConvertToolFloater: the developer's conversion floater (layout 1522, class 'CnvT'). A right
// ascension typed as hours, minutes and seconds ('RtA1' to 'RtA3') and a declination typed
// as degrees, arcminutes and arcseconds ('Dec1' to 'Dec3') become radians ('RArd', 'DCrd')
// and degrees ('RAdg', 'DCdg') when the 'Conv' button is pressed.
//
// A minus sign on any part makes the whole angle negative, as sexagesimal angles are
// written: -0 30 0 is half a degree south of the equator, -10 30 0 is -10.5 degrees.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class LStr255;

class TConvertToolFloater : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'CnvT';
  static constexpr SInt16 kLayoutID = 1522;
  static constexpr SInt32 kConvertMessage = 'Conv';

  explicit TConvertToolFloater(LStream* stream);
  ~TConvertToolFloater() override;

  void ListenToMessage(const TMessage* message) override;
  // Reads the six fields and writes the four results.
  void DoConversion();

  // One typed part: the empty text is 0, a text that is no number is NaN.
  static double ReadPart(const LStr255& text);
  // Three sexagesimal parts as one value (hours or degrees), negative when a part is
  // negative or the first is written "-0".
  static double Sexagesimal(const LStr255& first, const LStr255& second, const LStr255& third);

  static TConvertToolFloater* sSingleInstance;

 protected:
  void FinishCreateSelf() override;
};
