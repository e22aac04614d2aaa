/* The telescope, focuser and camera plug-ins of the telescope tests, built from the public
 * header alone; one source, one kind a build (TEST_MOUNT_KIND):
 *   1 mount:   holds the telescope role; connects, follows, parks, slews, syncs and moves as
 *              the panels ask; reports its place as an unlabelled crosshair of its layer
 *   2 focuser: holds the focuser role; connects and moves by steps or to a position
 *   3 camera:  holds the imaging role
 * Each records every operation it receives (TestMountLog). The mount's slews, parks and
 * motions take effect after a scripted number of idle ticks (TestMountSetDelay; 0: at once).
 * While it follows and knows its place, its idle answer asks the view to look at the place. */
#include <string.h>

#include "plugins/api/CorvantisPlugin.h"

#ifndef TEST_MOUNT_KIND
#error "TEST_MOUNT_KIND names the kind of test device"
#endif

#define LOG_SIZE 16384
#define NO_VALUE (-9999.0)

static int32_t sLog[LOG_SIZE];
static int32_t sLogged;

/* The device's state, as TestMountState reports it (index: meaning):
 *  0 connected, 1 following, 2 parked, 3 right ascension, 4 declination (of date, radians,
 *  -9999 unknown), 5 and 6 the last slew's target, 7 and 8 the last sync's place,
 *  9 the last motion's direction, 10 its rate, 11 the focuser's position, 12 the last slew's
 *  document, 13 ticks left of the pending slew, 14 temperature compensation, 15 the answer of
 *  the mount's last status report (cv_SetPluginStatusText, made each idle tick while it is
 *  connected; 1 before any) */
#define STATE_COUNT 16
static double sState[STATE_COUNT] = {0, 0, 0, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, -1, -1, 5000, 0, -1, 0, 1};
static int32_t sDelay;
static double sPendingRA, sPendingDec;
static int32_t sEnable[2] = {1, 1}; /* connect and disconnect allowed to succeed */

__attribute__((visibility("default"))) const int32_t* TestMountLog(int32_t* count) {
  *count = sLogged < LOG_SIZE ? sLogged : LOG_SIZE;
  return sLog;
}
__attribute__((visibility("default"))) double TestMountState(int32_t which) {
  return which >= 0 && which < STATE_COUNT ? sState[which] : 0.0;
}
__attribute__((visibility("default"))) void TestMountSetDelay(int32_t ticks) { sDelay = ticks; }
/* Places the mount (connected) as if it had moved there by itself. */
__attribute__((visibility("default"))) void TestMountSetPosition(double ra, double dec) {
  sState[3] = ra;
  sState[4] = dec;
}
/* Whether a connect (0) or a disconnect (1) takes effect. */
__attribute__((visibility("default"))) void TestMountSetWorks(int32_t which, int32_t works) {
  if (which == 0 || which == 1) sEnable[which] = works;
}
__attribute__((visibility("default"))) void TestMountReset(void) {
  static const double fresh[STATE_COUNT] = {0, 0, 0, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, -1, -1, 5000, 0, -1, 0, 1};
  memcpy(sState, fresh, sizeof sState);
  sLogged = 0;
  sDelay = 0;
  sEnable[0] = sEnable[1] = 1;
}

static void SetPString(unsigned char* to, const char* text) {
  size_t length = strlen(text);
  to[0] = (unsigned char)length;
  memcpy(to + 1, text, length);
}

static int Connected(void) { return sState[0] != 0; }

static void Status(PCommandStatus* status) {
  const int on = Connected();
  switch (status->command) {
    case kCVConfigureTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1; break;
    case kCVConnectTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1 && !on; break;
    case kCVDisconnectTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1 && on; break;
    case kCVFollowTelescopeCmd:
      status->enabled = TEST_MOUNT_KIND == 1 && on;
      status->marked = sState[1] != 0;
      break;
    case kCVSetTelescopeTimeCmd:
    case kCVSetTelescopeLocationCmd:
    case kCVSlewTelescopeCmd:
    case kCVSyncTelescopeCmd:
    case kCVHomeTelescopeCmd:
    case kCVSetParkPositionCmd: status->enabled = TEST_MOUNT_KIND == 1 && on; break;
    case kCVAdvancedTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1; break;
    case kCVParkTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1 && on && sState[2] == 0; break;
    case kCVUnparkTelescopeCmd: status->enabled = TEST_MOUNT_KIND == 1 && on && sState[2] != 0; break;
    case kCVSnapshotSettingsCmd:
    case kCVSnapshotCmd:
    case kCVImportImageCmd: status->enabled = TEST_MOUNT_KIND == 3; break;
    case kCVFocuserSettingsCmd: status->enabled = TEST_MOUNT_KIND == 2; break;
    case kCVFocuserConnectCmd: status->enabled = TEST_MOUNT_KIND == 2 && !on; break;
    case kCVFocuserDisconnectCmd: status->enabled = TEST_MOUNT_KIND == 2 && on; break;
    case kCVFocuserTemperatureCmd:
      status->enabled = TEST_MOUNT_KIND == 2 && on;
      status->marked = sState[14] != 0;
      break;
    case kCVFocuserIncrementalCmd:
    case kCVFocuserAbsoluteCmd:
    case kCVFocuserStopCmd: status->enabled = TEST_MOUNT_KIND == 2 && on; break;
    default: break;
  }
}

/* The mount's state and place, into the program's telescope panels. */
static void Report(void) {
  unsigned char state[64], name[64];
  SetPString(state, sState[2] != 0 ? "Parked" : sState[1] != 0 ? "Following" : "Tracking");
  SetPString(name, "Test Mount");
  sState[15] = cv_SetPluginStatusText(state, name, sState[3], sState[4]);
}

static void Idle(PEventMessage* message) {
  static PLookAt look;
  if (sState[13] > 0 && --sState[13] == 0) {
    sState[3] = sPendingRA;
    sState[4] = sPendingDec;
    sState[13] = -1;
  }
  if (TEST_MOUNT_KIND == 1 && Connected()) Report();
  if (sState[1] != 0 && sState[3] != NO_VALUE) {
    memset(&look, 0, sizeof look);
    look.longitude = sState[3];
    look.latitude = sState[4];
    look.useOwnAnimate = 1;
    message->request = kCVRequestLookAtEquator;
    message->requestArgument = &look;
  }
}

__attribute__((visibility("default"))) int32_t DoOperation(int32_t operation, void* record) {
  if (sLogged < LOG_SIZE) sLog[sLogged] = operation;
  ++sLogged;
  switch (operation) {
    case kCVInitializeOp: {
      PInitialize* init = (PInitialize*)record;
      if (TEST_MOUNT_KIND == 1) {
        init->telescope = 1;
        init->wantsIdle = 1;
        init->layerDrawingOrder = 99998;
        SetPString(init->aboutText, "About the Test Mount");
      } else if (TEST_MOUNT_KIND == 2) {
        init->focuser = 1;
      } else {
        init->imaging = 1;
      }
      break;
    }
    case kCVCommandStatusOp: Status((PCommandStatus*)record); break;
    case kCVTelescopeCommand2Op:
    case kCVFocuserConnectOp:
      if (sEnable[0]) {
        sState[0] = 1;
        if (TEST_MOUNT_KIND == 1 && sState[3] == NO_VALUE) sState[3] = sState[4] = 0.0;
      }
      break;
    case kCVTelescopeCommand3Op:
    case kCVFocuserDisconnectOp:
      if (!sEnable[1]) return -1;
      sState[0] = 0;
      sState[1] = 0;
      break;
    case kCVTelescopeCommand4Op: sState[1] = sState[1] != 0 ? 0 : 1; break;
    case kCVSlewOp: {
      const PGaze* gaze = (const PGaze*)record;
      sState[5] = gaze->rightAscension;
      sState[6] = gaze->declination;
      sState[12] = gaze->document;
      sPendingRA = gaze->rightAscension;
      sPendingDec = gaze->declination;
      if (sDelay > 0) {
        sState[13] = sDelay;
      } else {
        sState[3] = sPendingRA;
        sState[4] = sPendingDec;
      }
      break;
    }
    case kCVSyncOp: {
      const PGaze* gaze = (const PGaze*)record;
      sState[7] = sState[3] = gaze->rightAscension;
      sState[8] = sState[4] = gaze->declination;
      break;
    }
    case kCVTelescopeMotionOp: {
      const PScopeMotion* motion = (const PScopeMotion*)record;
      sState[9] = motion->direction;
      sState[10] = motion->rate;
      break;
    }
    case kCVParkOp: sState[2] = 1; break;
    case kCVUnparkOp: sState[2] = 0; break;
    case kCVFocuserTemperatureOp: sState[14] = sState[14] != 0 ? 0 : 1; break;
    case kCVFocuserMoveByOp: sState[11] += *(const int32_t*)record; break;
    case kCVFocuserMoveToOp: sState[11] = *(const int32_t*)record; break;
    case kCVIdleOp: Idle((PEventMessage*)record); break;
    case kCVDrawIndicatorOp:
      if (TEST_MOUNT_KIND == 1 && Connected() && sState[3] != NO_VALUE) {
        PIndicator* indicator = (PIndicator*)record;
        indicator->draw = 1;
        indicator->last = 1;
        indicator->rightAscension = sState[3];
        indicator->declination = sState[4];
        indicator->kind = 0; /* crosshairs */
        indicator->red = (int16_t)65535;
        indicator->green = (int16_t)20000;
        indicator->blue = (int16_t)0;
      }
      break;
    default: break;
  }
  return 0;
}
