/* The plug-ins of the host's tests, built from the public header alone. One source, one
 * kind a build (TEST_PLUGIN_KIND):
 *   1 recording: records every operation, asks for idle time, an about and a settings item
 *   2 failing:   clears ok
 *   3 old telescope: interface version 2 with the telescope byte
 *   4 telescope: version 10 with the telescope byte (built twice: the second is refused)
 *   5 window and layer: a window from template 9000, drawn with a red frame 10 pixels inside
 *     its edges, a blue diagonal and a title, and a layer that marks the view's centre with a
 *     labelled circle 10 degrees wide, then two smaller circles (three indicators a frame,
 *     the first two asking for more)
 * Each keeps its log of operations, which the tests read through TestPluginLog, and the
 * values of TestPluginValue. Each asks the program for the top document when a scene
 * becomes active (the program's cv_ functions are resolved as it is loaded). The recording
 * plug-in also wants the object under a drag tracked and finds one object, "Vega", for a
 * search text holding "VEG". */
#include <string.h>

#include "plugins/api/CorvantisPlugin.h"

#ifndef TEST_PLUGIN_KIND
#error "TEST_PLUGIN_KIND names the kind of test plug-in"
#endif

#define LOG_SIZE 8192

static int32_t sLog[LOG_SIZE];
static int32_t sLogged;
static int32_t sClickReply;
static int32_t sIndicatorsThisFrame;
/* TestPluginValue: what cv_GetTopDocumentRef answered and gave, the document of the last
 * gaze record, whether the last drop had an object (-1 before any), finds made. */
static int32_t sValues[5] = {1, 0, 0, -1, 0};
static int32_t sFindsLeft;

__attribute__((visibility("default"))) int32_t TestPluginValue(int32_t which) {
  return which >= 0 && which < 5 ? sValues[which] : 0;
}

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
    case kCVNewSceneOp:
    case kCVGazeChangedOp:
      if (record != NULL) sValues[2] = ((PGaze*)record)->document;
      if (operation == kCVNewSceneOp) {
        uint32_t top = 0;
        sValues[0] = cv_GetTopDocumentRef(&top);
        sValues[1] = (int32_t)top;
      }
      break;
    case kCVDragTestOp:
      if (TEST_PLUGIN_KIND == 1) ((PDragTest*)record)->secondAnswer = 1;
      break;
    case kCVDropOp:
      sValues[3] = ((PDragDrop*)record)->hasTarget;
      break;
    case kCVFindFromStartOp:
      sFindsLeft = 1;
      break;
    case kCVFindOp:
      if (TEST_PLUGIN_KIND == 1 && sFindsLeft > 0) {
        PFindAction* find = (PFindAction*)record;
        char text[256];
        memcpy(text, find->searchText + 1, find->searchText[0]);
        text[find->searchText[0]] = 0;
        if (strstr(text, "VEG") != NULL) {
          --sFindsLeft;
          ++sValues[4];
          find->found = 1;
          SetPString(find->foundName, "Vega");
        }
      }
      break;
    case kCVDrawWindowOp:
      if (TEST_PLUGIN_KIND == 5) {
        /* A red frame 10 pixels inside the window, a blue diagonal across it, a black title. */
        const CVRect* area = (const CVRect*)record;
        const float left = area->left + 10.0f, top = area->top + 10.0f;
        const float right = area->right - 11.0f, bottom = area->bottom - 11.0f;
        cv_MoveTo(left, top);
        cv_LineTo(left, top, right, top, 1.0f, 0.0f, 0.0f, 3.0f, 0xFFFF);
        cv_LineTo(right, top, right, bottom, 1.0f, 0.0f, 0.0f, 3.0f, 0xFFFF);
        cv_LineTo(right, bottom, left, bottom, 1.0f, 0.0f, 0.0f, 3.0f, 0xFFFF);
        cv_LineTo(left, bottom, left, top, 1.0f, 0.0f, 0.0f, 3.0f, 0xFFFF);
        cv_LineTo(left, top, right, bottom, 0.0f, 0.0f, 1.0f, 3.0f, 0xFFFF);
        cv_DrawString(left + 10.0f, top + 30.0f, "Circle Plug-in", 0.0f, 0.0f, 0.0f, 14, kCVTextBold, NULL, 0.0f);
      }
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
