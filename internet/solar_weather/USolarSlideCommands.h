#pragma once
// The slide commands of the solar-weather panel: value lists of the slide keys (string list
// 10214), marked for the scene's slide player, that lay an image of the data folder over the
// sky or take it away again by its slide name.

#include <memory>

#include "platform/MacTypes.h"

class LStr255;
class TValueList;

class USolarSlideCommands {
 public:
  static constexpr SInt16 kSlideKeys = 10214;
  enum : SInt16 {
    kSlideNameKey = 1,
    kDrawStateKey = 2,
    kDurationKey = 3,
    kAltitudeKey = 4,
    kAzimuthKey = 5,
    kSizeKey = 7,
    kRemoveKey = 9,
    kPlacementKey = 13,
    kSlideFolderKey = 14,
    kOutlineKey = 19,
    kOnTheSkyText = 27,
    kCentredText = 28,
  };
  // The marks of a command list: no full reset (string list 10086 item 13), remote commands
  // and slide command (string list 10193 items 14 and 13).
  static constexpr SInt16 kDocumentKeys = 10086, kFullResetKey = 13;
  static constexpr SInt16 kCommandKeys = 10193, kSlideCommandKey = 13, kRemoteCommandsKey = 14;
  // The drawing state of an image slide, its size (degrees) and its fade (seconds) on a
  // spherical screen.
  static constexpr const char* kDrawState = "5";
  static constexpr double kSizeDegrees = 30.0, kTransitionSeconds = 4.0;

  // Shows the slide: on a spherical screen at the place (degrees: azimuth, altitude),
  // otherwise centred in the view.
  static std::unique_ptr<TValueList> ShowCommand(const LStr255& slideName, bool sphericalScreen, double azimuth,
                                                 double altitude);
  // Removes the slide of that name.
  static std::unique_ptr<TValueList> RemoveCommand(const LStr255& slideName);
};
