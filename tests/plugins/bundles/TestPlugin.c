/* The plug-ins of the host's tests, built from the public header alone. One source, one
 * kind a build (TEST_PLUGIN_KIND):
 *   1 recording: records every operation, asks for idle time, an about and a settings item
 *   2 failing:   clears ok
 *   3 old telescope: interface version 2 with the telescope byte
 *   4 telescope: version 10 with the telescope byte (built twice: the second is refused)
 *   5 window and layer: a window from template 9000 and a layer that marks the view's centre
 *     with a labelled circle 10 degrees wide, then two smaller circles (three indicators a
 *     frame, the first two asking for more)
 * Each keeps its log of operations, which the tests read through TestPluginLog. */
#include <string.h>

#include "plugins/api/CorvantisPlugin.h"

#ifndef TEST_PLUGIN_KIND
#error "TEST_PLUGIN_KIND names the kind of test plug-in"
#endif

#define LOG_SIZE 256

static int32_t sLog[LOG_SIZE];
static int32_t sLogged;
static int32_t sClickReply;
static int32_t sIndicatorsThisFrame;

__attribute__((visibility("default"))) const int32_t* TestPluginLog(int32_t* count) {
  *count = sLogged < LOG_SIZE ? sLogged : LOG_SIZE;
  return sLog;
}

/* The request this plug-in answers a scene click with (6 consumes it; 1 moves the observer
 * to 0.5 rad north, 0.1 rad west, 100 m up, an hour east of Greenwich, "Plug-in Place"; 3
 * looks at right ascension 1 rad, declination 0.3 rad of date, zoomed to 0.2 rad at once). */
__attribute__((visibility("default"))) void TestPluginSetClickReply(int32_t reply) { sClickReply = reply; }

static void SetPString(unsigned char* to, const char* text) {
  size_t length = strlen(text);
  to[0] = (unsigned char)length;
  memcpy(to + 1, text, length);
}

static void Initialize(PInitialize* init) {
  switch (TEST_PLUGIN_KIND) {
    case 1:
      init->wantsIdle = 1;
      init->wantsSettingsItem = 1;
      SetPString(init->aboutText, "About the Recording Plug-in");
      SetPString(init->settingsText, "Recording Plug-in Settings");
      init->hostFlag = 1;
      break;
    case 2:
      init->ok = 0;
      SetPString(init->aboutText, "About the Failing Plug-in");
      break;
    case 3:
      init->version = 2;
      init->telescope = 1;
      break;
    case 4:
      init->telescope = 1;
      SetPString(init->aboutText, "About the Telescope Plug-in");
      break;
    case 5:
      init->wantsWindow = 1;
      init->showWindow = 1;
      init->windowResourceID = kCVOldDefaultWindowTemplate;
      init->windowBounds.top = 80;
      init->windowBounds.left = 60;
      init->windowBounds.bottom = 280;
      init->windowBounds.right = 360;
      init->layerDrawingOrder = 99999;
      SetPString(init->windowMenuText, "Circle Plug-in");
      SetPString(init->aboutText, "About the Circle Plug-in");
      SetPString(init->settingsText, "Circle Plug-in Settings");
      init->wantsSettingsItem = 1;
      break;
  }
}

__attribute__((visibility("default"))) int32_t DoOperation(int32_t operation, void* record) {
  if (sLogged < LOG_SIZE) sLog[sLogged] = operation;
  ++sLogged;
  switch (operation) {
    case kCVInitializeOp:
      Initialize((PInitialize*)record);
      break;
    case kCVDrawLayerOp:
      sIndicatorsThisFrame = 0;
      break;
    case kCVDrawIndicatorOp:
      if (TEST_PLUGIN_KIND == 5) {
        PIndicator* indicator = (PIndicator*)record;
        ++sIndicatorsThisFrame;
        indicator->draw = 1;
        indicator->extent1 = indicator->extent2 = 0.17453292519943295 / sIndicatorsThisFrame;
        indicator->last = sIndicatorsThisFrame >= 3;
        indicator->red = (int16_t)0;
        indicator->green = (int16_t)60000;
        indicator->blue = (int16_t)0;
        if (sIndicatorsThisFrame == 1) SetPString(indicator->label, "Circle Plug-in");
      }
      break;
    case kCVSceneClickOp: {
      static PLocation place;
      static PLookAt look;
      PEventMessage* message = (PEventMessage*)record;
      message->request = sClickReply;
      if (sClickReply == kCVRequestSetLocation) {
        memset(&place, 0, sizeof place);
        SetPString(place.name, "Plug-in Place");
        place.latitude = 0.5;
        place.longitude = -0.1;
        place.elevation = 100.0;
        place.timeZoneSeconds = 3600;
        message->requestArgument = &place;
      } else if (sClickReply == kCVRequestLookAtEquator) {
        memset(&look, 0, sizeof look);
        look.longitude = 1.0;
        look.latitude = 0.3;
        look.useOwnAnimate = 1;
        look.zoom = 1;
        look.fieldOfView = 0.2;
        message->requestArgument = &look;
      }
      break;
    }
    default:
      break;
  }
  return 0;
}
