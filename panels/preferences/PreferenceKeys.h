#pragma once
// Keys of the application's preferences file that the preferences window and the application
// both read or write: the sections (string lists whose items name the keys) and the keys
// within them.

#include "platform/MacTypes.h"

namespace preferencekeys {

constexpr SInt16 kHelpKeys = 9600;
constexpr SInt16 kGeneralKeys = 10070;
constexpr SInt16 kAdvancedKeys = 10108;

// The help section (9600): the help pages on the web or in the program folder.
constexpr SInt16 kUseInternetHelpKey = 1;
constexpr SInt16 kInternetBaseKey = 2;
constexpr SInt16 kLocalBaseKey = 3;
constexpr SInt16 kExtensionKey = 5;

// The general section (10070).
constexpr SInt16 kDefaultAzimuthKey = 4;  // the gaze of a new sky window, degrees
constexpr SInt16 kDeltaTModeKey = 119;

// The advanced section (10108).
constexpr SInt16 kUseFrameRateKey = 47;
constexpr SInt16 kStarImageSetKey = 72;
constexpr SInt16 kSidePanelTabsKey = 102;
constexpr SInt16 kNightViewingKey = 112;
constexpr SInt16 kSwapIntervalKey = 188;

}  // namespace preferencekeys
