// The records plug-ins receive: every size and offset that a separately built plug-in
// relies on, as the interface fixes them.

#include <gtest/gtest.h>

#include <cstddef>

#include "plugins/api/CorvantisPlugin.h"

// Checks the binary layout of the plug-in records against literal numbers, so that an edit which
// moves a listed field or changes a listed size shows up as a failed test. One table holds record
// sizes and another holds field offsets; a loop over each compares what the C++ compiler computes
// with the number written beside it. The function declared here has C linkage and gives the C
// compiler's answer for comparison. The last test pins the widths of references and pointers, on
// which the offsets behind them depend. The tests share no changing state, so their order does not
// matter.
extern "C" int corvantis_plugin_header_is_c(void);

namespace {

// A row of the offset table: offset is what the compiler computes, expected is the number written
// by hand. The two must come from separate sources, since an expected value taken from offsetof
// would agree with whatever layout the header had.
struct Field {
  const char* name;
  std::size_t offset, expected;
};

// Builds a row from one mention of the field, so the name printed on failure cannot drift from the
// field measured. CV_FIELD(PGaze, altitude, 8) gives the name PGaze.altitude, the compiler's
// offset of that field, and 8. It has to be a macro because offsetof and the # operator need the
// bare names.
#define CV_FIELD(record, field, at) Field{#record "." #field, offsetof(record, field), at}

// Sizes catch what offsets miss: a field added at the end, or new trailing padding, leaves the
// earlier offsets as they were.
TEST(PluginRecords, SizesAreTheFixedLayouts) {
  struct Size {
    const char* name;
    std::size_t size, expected;
  };
  // The odd sizes show that the records are not padded out to eight-byte alignment. PSelection has
  // its last byte at 1092 and so measures 1093, where a record aligned for doubles would have a
  // multiple of eight. PDragDrop has its target at 12 and ends at 12 + 1093 = 1105.
  const Size kSizes[] = {
      {"CVEventRecord", sizeof(CVEventRecord), 16},   {"PInitialize", sizeof(PInitialize), 804},
      {"PGaze", sizeof(PGaze), 48},                   {"PLocation", sizeof(PLocation), 292},
      {"PSelection", sizeof(PSelection), 1093},       {"PCursorObject", sizeof(PCursorObject), 1094},
      {"PEventMessage", sizeof(PEventMessage), 32},   {"PLookAt", sizeof(PLookAt), 28},
      {"PDraw", sizeof(PDraw), 68},                   {"PIndicator", sizeof(PIndicator), 324},
      {"PDragTest", sizeof(PDragTest), 12},           {"PDragDrop", sizeof(PDragDrop), 1105},
      {"PContextMenu", sizeof(PContextMenu), 1108},   {"PDoContext", sizeof(PDoContext), 1108},
      {"PDrawSetup", sizeof(PDrawSetup), 8},          {"PDrawTimeObject", sizeof(PDrawTimeObject), 84},
      {"PDrawTimeRegistration", sizeof(PDrawTimeRegistration), 20},
      {"PCommandStatus", sizeof(PCommandStatus), 262}, {"PFindAction", sizeof(PFindAction), 515},
      {"PScopeMotion", sizeof(PScopeMotion), 8},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names all the records that differ.
  for (const Size& s : kSizes) EXPECT_EQ(s.size, s.expected) << s.name;
  // The C compiler lays the header out the same way.
  EXPECT_EQ(corvantis_plugin_header_is_c(), 804);
}

// A separately built plug-in reads each field at the offset it was compiled with. Two fields of
// equal width that changed places would leave the size right and still hand it wrong values.
TEST(PluginRecords, EveryFieldSitsAtItsOffset) {
  // Neighbours give a check by hand: the three texts of PInitialize start at 34, 290 and 546, 256
  // bytes apart, and 546 + 256 = 802 is hostFlag. Wide fields need not fall on multiples of eight,
  // as PSelection.azimuth at 516 and altitude at 524 show.
  const Field kFields[] = {
      CV_FIELD(PInitialize, version, 0), CV_FIELD(PInitialize, ok, 4), CV_FIELD(PInitialize, wantsSettingsItem, 5),
      CV_FIELD(PInitialize, wantsIdle, 6), CV_FIELD(PInitialize, wantsWindow, 7), CV_FIELD(PInitialize, showWindow, 8),
      CV_FIELD(PInitialize, windowResourceID, 12), CV_FIELD(PInitialize, floatingWindow, 16),
      CV_FIELD(PInitialize, windowBounds, 18), CV_FIELD(PInitialize, layerDrawingOrder, 28),
      CV_FIELD(PInitialize, telescope, 32), CV_FIELD(PInitialize, imaging, 33),
      CV_FIELD(PInitialize, windowMenuText, 34), CV_FIELD(PInitialize, aboutText, 290),
      CV_FIELD(PInitialize, settingsText, 546), CV_FIELD(PInitialize, hostFlag, 802),
      CV_FIELD(PInitialize, focuser, 803),
      CV_FIELD(PGaze, altitude, 8), CV_FIELD(PGaze, pixelsPerRadian, 16), CV_FIELD(PGaze, rightAscension, 24),
      CV_FIELD(PGaze, declination, 32), CV_FIELD(PGaze, document, 40),
      CV_FIELD(PLocation, latitude, 256), CV_FIELD(PLocation, longitude, 264), CV_FIELD(PLocation, elevation, 272),
      CV_FIELD(PLocation, timeZoneSeconds, 280), CV_FIELD(PLocation, scene, 284), CV_FIELD(PLocation, document, 288),
      CV_FIELD(PSelection, iconNumber, 256), CV_FIELD(PSelection, constellationName, 258),
      CV_FIELD(PSelection, azimuth, 516), CV_FIELD(PSelection, altitude, 524), CV_FIELD(PSelection, rightAscension, 532),
      CV_FIELD(PSelection, declination, 540), CV_FIELD(PSelection, typeText, 548), CV_FIELD(PSelection, magnitude, 804),
      CV_FIELD(PSelection, angularSize, 812), CV_FIELD(PSelection, formattedName, 820), CV_FIELD(PSelection, key, 1076),
      CV_FIELD(PSelection, layerID, 1080), CV_FIELD(PSelection, selection, 1084), CV_FIELD(PSelection, scene, 1088),
      CV_FIELD(PSelection, selectable, 1092), CV_FIELD(PCursorObject, moved, 1093),
      CV_FIELD(PEventMessage, event, 0), CV_FIELD(PEventMessage, request, 8), CV_FIELD(PEventMessage, requestArgument, 16),
      CV_FIELD(PEventMessage, document, 24),
      CV_FIELD(PLookAt, latitude, 8), CV_FIELD(PLookAt, useOwnAnimate, 16), CV_FIELD(PLookAt, animate, 17),
      CV_FIELD(PLookAt, zoom, 18), CV_FIELD(PLookAt, fieldOfView, 20),
      CV_FIELD(PDraw, pass, 8), CV_FIELD(PDraw, azimuth, 12), CV_FIELD(PDraw, altitude, 20),
      CV_FIELD(PDraw, pixelsPerRadian, 28), CV_FIELD(PDraw, offscreenWorld, 36), CV_FIELD(PDraw, scene, 40),
      CV_FIELD(PDraw, rightAscension, 44), CV_FIELD(PDraw, declination, 52), CV_FIELD(PDraw, document, 60),
      CV_FIELD(PDraw, reserved64, 64),
      CV_FIELD(PIndicator, last, 2), CV_FIELD(PIndicator, rightAscension, 4), CV_FIELD(PIndicator, declination, 12),
      CV_FIELD(PIndicator, extent1, 20), CV_FIELD(PIndicator, extent2, 28), CV_FIELD(PIndicator, angle, 36),
      CV_FIELD(PIndicator, pixelsPerRadian, 44), CV_FIELD(PIndicator, red, 52), CV_FIELD(PIndicator, blue, 56),
      CV_FIELD(PIndicator, label, 59), CV_FIELD(PIndicator, document, 316), CV_FIELD(PIndicator, kind, 320),
      CV_FIELD(PDragTest, item, 4), CV_FIELD(PDragTest, acceptable, 8), CV_FIELD(PDragTest, secondAnswer, 9),
      CV_FIELD(PDragDrop, item, 4), CV_FIELD(PDragDrop, hasTarget, 8), CV_FIELD(PDragDrop, target, 12),
      CV_FIELD(PContextMenu, flag, 1096), CV_FIELD(PContextMenu, menuRef, 1100), CV_FIELD(PContextMenu, menu, 1104),
      CV_FIELD(PDoContext, object, 4), CV_FIELD(PDoContext, flag, 1100), CV_FIELD(PDoContext, menuItem, 1102),
      CV_FIELD(PDoContext, command, 1104),
      CV_FIELD(PDrawSetup, wantsNames, 4),
      CV_FIELD(PDrawTimeObject, objectID, 24), CV_FIELD(PDrawTimeObject, layerID, 28), CV_FIELD(PDrawTimeObject, mark, 32),
      CV_FIELD(PDrawTimeObject, index, 36), CV_FIELD(PDrawTimeObject, idKind, 40), CV_FIELD(PDrawTimeObject, objectKind, 44),
      CV_FIELD(PDrawTimeObject, magnitude, 48), CV_FIELD(PDrawTimeObject, colourIndex, 52),
      CV_FIELD(PDrawTimeObject, parallaxKnown, 56), CV_FIELD(PDrawTimeObject, distance, 60),
      CV_FIELD(PDrawTimeObject, windowV, 64), CV_FIELD(PDrawTimeObject, windowH, 66), CV_FIELD(PDrawTimeObject, name, 68),
      CV_FIELD(PDrawTimeObject, scene, 76), CV_FIELD(PDrawTimeObject, radius, 80),
      CV_FIELD(PDrawTimeRegistration, draw, 0), CV_FIELD(PDrawTimeRegistration, setup, 8),
      CV_FIELD(PDrawTimeRegistration, flagged, 16),
      CV_FIELD(PCommandStatus, enabled, 4), CV_FIELD(PCommandStatus, marked, 5), CV_FIELD(PCommandStatus, itemText, 6),
      CV_FIELD(PScopeMotion, direction, 0), CV_FIELD(PScopeMotion, rate, 4),
      CV_FIELD(PFindAction, found, 256), CV_FIELD(PFindAction, foundName, 257), CV_FIELD(PFindAction, cleared, 514),
  };
  for (const Field& f : kFields) EXPECT_EQ(f.offset, f.expected) << f.name;
}

// The references and the program's 64-bit pointers: a reference is 32 bits wherever the
// program runs, and the pointers a plug-in follows keep their full width.
TEST(PluginRecords, ReferencesAreThirtyTwoBitsAndFollowedPointersFullWidth) {
  // PLocation shows the effect of this width: scene at 284 and document at 288 take four bytes
  // each, and the record ends at 292.
  EXPECT_EQ(sizeof(CVRef), 4u);
  EXPECT_EQ(sizeof(CVDocRef), 4u);
  EXPECT_EQ(sizeof(PEventMessage::event), sizeof(void*));
  EXPECT_EQ(sizeof(PDrawTimeObject::name), sizeof(void*));
  // The offset table leaves eight bytes for a pointer: PDrawTimeObject.name starts at 68 and scene
  // follows at 76.
  EXPECT_LE(sizeof(void*), 8u);
}

}  // namespace
