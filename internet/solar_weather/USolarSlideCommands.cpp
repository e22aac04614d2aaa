/*
 * Builds the value lists that show or remove a slide, without sending them. Both commands start
 * from MarkedCommand, which sets the marks and the slide's name, and then add their own keys. The
 * caller owns the returned list.
 */
#include "internet/solar_weather/USolarSlideCommands.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

std::unique_ptr<TValueList> MarkedCommand(const LStr255& slideName) {
  auto list = std::make_unique<TValueList>(true, 2);  // sorted, version 2
  list->SetBoolean(USolarSlideCommands::kDocumentKeys, USolarSlideCommands::kFullResetKey, false, false);
  list->SetBoolean(USolarSlideCommands::kCommandKeys, USolarSlideCommands::kRemoteCommandsKey, true, false);
  list->SetBoolean(USolarSlideCommands::kCommandKeys, USolarSlideCommands::kSlideCommandKey, true, false);
  list->Set(USolarSlideCommands::kSlideKeys, USolarSlideCommands::kSlideNameKey, slideName, false);
  return list;
}

}  // namespace

std::unique_ptr<TValueList> USolarSlideCommands::ShowCommand(const LStr255& slideName, bool sphericalScreen,
                                                             double azimuth, double altitude) {
  auto list = MarkedCommand(slideName);
  list->SetBoolean(kSlideKeys, kOutlineKey, true, false);
  list->Set(kSlideKeys, kDrawStateKey, LStr255(kDrawState), false);
  // Only a spherical screen gets a place, size and duration; otherwise azimuth and altitude are
  // ignored and the centred placement is written instead.
  if (sphericalScreen) {
    list->SetDouble(kSlideKeys, kDurationKey, kTransitionSeconds, 1, 3, false);
    list->Set(kSlideKeys, kPlacementKey, LStr255(kSlideKeys, kOnTheSkyText), false);
    list->SetDouble(kSlideKeys, kAltitudeKey, altitude, 1, 6, false);
    list->SetDouble(kSlideKeys, kAzimuthKey, azimuth, 1, 6, false);
    list->SetDouble(kSlideKeys, kSizeKey, kSizeDegrees, 1, 3, false);
  } else {
    list->Set(kSlideKeys, kPlacementKey, LStr255(kSlideKeys, kCentredText), false);
  }
  return list;
}

std::unique_ptr<TValueList> USolarSlideCommands::RemoveCommand(const LStr255& slideName) {
  auto list = MarkedCommand(slideName);
  // The name is now in the list twice, under kSlideNameKey from MarkedCommand and under
  // kRemoveKey, which sets this list apart from a show command.
  list->Set(kSlideKeys, kRemoveKey, slideName, false);
  return list;
}
