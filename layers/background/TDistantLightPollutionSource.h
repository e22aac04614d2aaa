#pragma once
// A distant light-pollution source: a town beyond the horizon whose glow the sky background
// paints as a light dome centred in its direction. The sources are a program preference
// kept by the background handler; every sky window shows the same ones.
//
// Value-list form of the source at position n (from 1): keys made of the text of string
// list 10094 item 11, the decimal digits of n and the text of the field's item: 12 name,
// 13 switch, 6 direction (radians), 7 intensity (0..1). The count of sources is stored
// under item 10.

#include <memory>
#include <vector>

#include "bodies/TFadingBoolean.h"
#include "foundation/strings/LString.h"

class TValueList;

constexpr SInt16 kDistantSourceKeyStrings = 10094;
enum : SInt16 {
  kDistantSourceDirectionItem = 6,
  kDistantSourceIntensityItem = 7,
  kDistantSourceCountItem = 10,
  kDistantSourcePrefixItem = 11,
  kDistantSourceNameItem = 12,
  kDistantSourceSwitchItem = 13,
};

class TDistantLightPollutionSource {
 public:
  // Named by string list 10272 item 1, intensity 0.5, direction 0.
  explicit TDistantLightPollutionSource(unsigned char on);
  TDistantLightPollutionSource(const LStr255& name, unsigned char on, double direction, double intensity);
  virtual ~TDistantLightPollutionSource();

  // The fields present are read; the switch takes the read state only when the switch, the
  // direction or the intensity changed, so that an unchanged source starts no fade (on a
  // render machine the switch fades in through the top document's situation).
  virtual void ReadFromValueList(TValueList* list, long position);
  virtual void WriteToValueList(TValueList* list, long position) const;

  // The key of a field of the source at a position.
  static LStr255& CreateLabel(SInt16 list, SInt16 item, LStr255& outLabel, long position);

  // The sources of a preference list (the count, then each), and back. ReadList answers
  // whether the list held a count, that is whether the sources may have been replaced.
  using List = std::vector<std::unique_ptr<TDistantLightPollutionSource>>;
  static bool ReadList(TValueList* list, List& sources);
  static void WriteList(TValueList* list, const List& sources);

  LStr255 fName;
  TFadingBoolean fSwitch;
  double fIntensity = 0.5;  // 0..1
  double fDirection = 0.0;  // radians: the horizontal angle of the glow's centre
  // Never stored: set from the settings' add button until its dialog's OK, while the row
  // that shows the source is still the dialog's and the settings browser must not make one.
  bool fAwaitingItsDialog = false;
};
