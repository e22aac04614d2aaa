/*
 * Keeps the size of new indicators in the application's preferences record, or in the base class
 * when no application exists. Size A is the width and size B the height, in radians; the getter
 * and setter must agree on this pairing.
 */
#include "app/TShellIndicatorServices.h"

#include "app/TPreferences.h"
#include "app/TXApplication.h"

namespace {
// The checked cast makes an application of another class count as none.
TXApplication* Application() { return dynamic_cast<TXApplication*>(gXApplication); }
}  // namespace

void TShellIndicatorServices::GetNewIndicatorSize(double& width, double& height) {
  TXApplication* application = Application();
  if (application == nullptr) {
    TEditIndicatorServices::GetNewIndicatorSize(width, height);
    return;
  }
  const TPreferences& preferences = application->GetPreferences();
  width = preferences.newIndicatorSizeA;
  height = preferences.newIndicatorSizeB;
}

void TShellIndicatorServices::SetNewIndicatorSize(double width, double height) {
  TXApplication* application = Application();
  if (application == nullptr) {
    TEditIndicatorServices::SetNewIndicatorSize(width, height);
    return;
  }
  TPreferences& preferences = application->GetPreferences();
  preferences.newIndicatorSizeA = width;
  preferences.newIndicatorSizeB = height;
}
