/* The interface between Corvantis and its plug-ins, for plug-in authors.
 *
 * A plug-in is a folder in the program's plug-ins folder holding an info file and a shared
 * library. The info file ("Info.txt") is text, one "key: value" a line:
 *     type: BNDL
 *     creator: xPLG
 *     executable: libMyPlugin.so
 * The library exports one C function, DoOperation, which the program calls with an
 * operation code (kCV...Op below) and a pointer to that operation's record. Built-in
 * plug-ins get exactly the same operations and records.
 *
 * Records are the program's 32-bit layouts: int32 and references are 4 bytes, int16 2,
 * double 8, a double that is not the first member sits on a 4-byte boundary, and every
 * offset and size below is fixed (checked when this header is compiled). Numbers are in
 * the byte order of the machine both sides run on. Angles are radians.
 *
 * Program objects in a record (a scene, a selection, an off-screen world, a menu, a drag)
 * are CVRef values: opaque 32-bit references that a plug-in may hand back to the program
 * and never follows. A reference the program no longer knows is refused. 0 means none.
 * A document reference (CVDocRef) names an open document; 0 is none.
 *
 * The one record whose pointers a plug-in follows, PEventMessage (the event, and the
 * request argument it hands back), has a 64-bit layout of its own; so do the two function
 * pointers of PDrawTimeRegistration and the name buffer of PDrawTimeObject, which take the
 * reserved word after them.
 *
 * Every record lives on the program's stack for the length of the call; a plug-in never
 * frees one and never keeps a pointer into one. The references of a drag and of the object
 * under the mouse last for the call that hands them over.
 *
 * The program exports functions whose names begin with cv_ (declared at the end of this
 * header); a plug-in calls them directly, and they are resolved from the running program
 * when the plug-in is loaded. Each answers a status: 0 for success, a negative kCVErr...
 * code otherwise.
 */
#ifndef CORVANTIS_PLUGIN_H
#define CORVANTIS_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t CVRef;
typedef int32_t CVDocRef;
typedef unsigned char CVStr255[256]; /* length byte, then up to 255 Mac Roman characters */

/* The plug-in's entry; the program ignores the answer except where an operation says. */
typedef int32_t (*CVDoOperation)(int32_t operation, void* record);
#define CV_ENTRY_NAME "DoOperation"

/* Operation codes the program sends. */
enum {
  kCVInitializeOp = 0,        /* PInitialize */
  kCVTerminateOp = 1,         /* NULL */
  kCVWindowMadeOp = 2,        /* CVRef* of the plug-in window */
  kCVDrawWindowOp = 3,        /* CVRect* to redraw, window coordinates */
  kCVSettingsOp = 4,          /* NULL */
  kCVNewSceneOp = 5,          /* PGaze or NULL */
  kCVGazeChangedOp = 6,       /* PGaze */
  kCVAboutOp = 7,             /* NULL */
  kCVIdleOp = 8,              /* PEventMessage */
  kCVWindowClickOp = 9,       /* PEventMessage */
  kCVDrawLayerOp = 10,        /* PDraw */
  kCVNewSelectionOp = 11,     /* PSelection or NULL */
  kCVObjectUnderCursorOp = 12, /* PCursorObject or NULL */
  kCVLocationChangedOp = 13,  /* PLocation */
  kCVBuildContextMenuOp = 14, /* PContextMenu */
  kCVContextChoiceOp = 15,    /* PDoContext */
  kCVDragTestOp = 16,         /* PDragTest */
  kCVDropOp = 17,             /* PDragDrop */
  kCVDrawTimeFunctionsOp = 18, /* PDrawTimeRegistration */
  kCVFindOp = 19,             /* PFindAction */
  kCVFindFromStartOp = 20,    /* NULL */
  kCVDrawIndicatorOp = 21,    /* PIndicator */
  kCVCommandStatusOp = 22,    /* PCommandStatus */
  kCVTelescopeCommandOp = 23, /* NULL */
  kCVTelescopeTimeOp = 24,    /* double* Julian date */
  kCVTelescopeLocationOp = 25, /* PLocation */
  kCVTelescopeCommand2Op = 26, /* NULL */
  kCVTelescopeCommand3Op = 27, /* NULL */
  kCVTelescopeCommand4Op = 28, /* NULL */
  kCVSlewOp = 29,             /* PGaze */
  kCVSyncOp = 30,             /* PGaze */
  kCVPreDrawOp = 31,          /* PEventMessage (null event) */
  kCVPostDrawOp = 32,         /* PEventMessage (null event) */
  kCVTimeChangedOp = 34,      /* double* Julian date */
  kCVFactoryDefaultsOp = 35,  /* NULL */
  kCVHomeLocationOp = 37,     /* PLocation */
  kCVSceneClickOp = 39,       /* PEventMessage; request 6 consumes the click */
  kCVSetCursorOp = 42,        /* PEventMessage; request 6 consumes it */
  kCVLatLongChangedOp = 43,   /* PLocation */
  kCVTelescopeMotionOp = 45,  /* PScopeMotion */
  kCVParkOp = 46,             /* NULL: the telescope panels' park */
  kCVUnparkOp = 47,           /* NULL */
  kCVSetParkPositionOp = 48,  /* NULL: the present position becomes the park position */
  kCVHomeOp = 49,             /* NULL */
  kCVSnapshotOp = 50,         /* NULL */
  kCVSnapshotSettingsOp = 51, /* NULL */
  kCVImportImageOp = 52,      /* NULL */
  kCVFocuserSettingsOp = 53,  /* NULL: to the focuser plug-in */
  kCVFocuserConnectOp = 54,   /* NULL */
  kCVFocuserDisconnectOp = 55, /* NULL */
  kCVFocuserTemperatureOp = 56, /* NULL: temperature compensation switched */
  kCVFocuserMoveByOp = 57,    /* int32_t* steps, negative outward */
  kCVFocuserMoveToOp = 58,    /* int32_t* target position */
  kCVFocuserStopOp = 59       /* NULL */
};

/* The commands whose status the program asks with kCVCommandStatusOp. 8200 to 8207 are also
 * the program's telescope menu items; the others are asked by the telescope panels. A
 * command status's marked answer is noted where it matters. */
enum {
  kCVConfigureTelescopeCmd = 8200,
  kCVSetTelescopeTimeCmd = 8201,
  kCVSetTelescopeLocationCmd = 8202,
  kCVConnectTelescopeCmd = 8203,
  kCVDisconnectTelescopeCmd = 8204, /* enabled: the telescope is connected */
  kCVFollowTelescopeCmd = 8205,     /* marked: the plug-in is following */
  kCVSlewTelescopeCmd = 8206,
  kCVSyncTelescopeCmd = 8207,
  kCVAdvancedTelescopeCmd = 8208,
  kCVParkTelescopeCmd = 8209,
  kCVUnparkTelescopeCmd = 8210,
  kCVHomeTelescopeCmd = 8211,
  kCVSetParkPositionCmd = 8212,
  kCVSnapshotSettingsCmd = 8213,
  kCVSnapshotCmd = 8214,
  kCVImportImageCmd = 8215,
  kCVFocuserSettingsCmd = 8216,
  kCVFocuserConnectCmd = 8217,
  kCVFocuserDisconnectCmd = 8218,
  kCVFocuserTemperatureCmd = 8219,  /* marked: compensation is on */
  kCVFocuserIncrementalCmd = 8220,
  kCVFocuserAbsoluteCmd = 8221,
  kCVFocuserStopCmd = 8222
};

/* Directions and rates of PScopeMotion. */
enum {
  kCVMotionStop = 0, kCVMotionUp = 1, kCVMotionDown = 2, kCVMotionLeft = 3, kCVMotionRight = 4,
  kCVSlowestRate = 1, kCVStopRate = 3, kCVFastestRate = 4
};

/* What a plug-in may ask of the program in PEventMessage.request. */
enum {
  kCVRequestNone = 0,
  kCVRequestSetLocation = 1,   /* argument: PLocation* (a place on the Earth; undoable) */
  kCVRequestLookAtHorizon = 2, /* argument: PLookAt* */
  kCVRequestLookAtEquator = 3, /* argument: PLookAt* (equator of date) */
  kCVRequestUnlock = 4,
  kCVRequestRedraw = 5,
  kCVRequestConsumed = 6       /* the click or cursor event is taken: nobody else sees it */
};

/* The version a plug-in must answer for the telescope role to be accepted: above 2. */
enum { kCVHostVersion = 10, kCVDefaultWindowTemplate = 3004, kCVOldDefaultWindowTemplate = 9000 };

#pragma pack(push, 1)

typedef struct CVRect {
  int16_t top, left, bottom, right;
} CVRect;

/* A copy of the program's event: what, message, when (ticks of 1/60 s), where (window
 * point: vertical, horizontal), modifiers. */
typedef struct CVEventRecord {
  uint16_t what;
  uint32_t message;
  uint32_t when;
  int16_t whereV, whereH;
  uint16_t modifiers;
} CVEventRecord;

typedef struct PInitialize {
  int32_t version;          /* in: 10; out: the plug-in's interface version */
  uint8_t ok;               /* in: 1; out 0: the plug-in failed and is dropped */
  uint8_t wantsSettingsItem;
  uint8_t wantsIdle;        /* idle operation every 0.1 s */
  uint8_t wantsWindow;
  uint8_t showWindow;
  uint8_t reserved9[3];
  int32_t windowResourceID; /* in: 3004; 9000 means 3004 */
  uint8_t floatingWindow;
  uint8_t reserved17;
  CVRect windowBounds;      /* global: the window's top-left corner and size */
  uint8_t reserved26[2];
  int32_t layerDrawingOrder; /* non-zero: a layer in the sky at this drawing order */
  uint8_t telescope;
  uint8_t imaging;
  CVStr255 windowMenuText;
  CVStr255 aboutText;
  CVStr255 settingsText;
  uint8_t hostFlag;
  uint8_t focuser;
} PInitialize;

typedef struct PGaze {
  double azimuth;       /* real world: from north through east */
  double altitude;
  double pixelsPerRadian;
  double rightAscension; /* equator of date */
  double declination;
  CVDocRef document;
  int32_t reserved44;
} PGaze;

typedef struct PLocation {
  CVStr255 name;
  double latitude;  /* ecliptic latitude and longitude for an observer off every planet */
  double longitude; /* east positive */
  double elevation; /* metres */
  int32_t timeZoneSeconds;
  CVRef scene;
  CVDocRef document;
} PLocation;

typedef struct PSelection {
  CVStr255 englishName;
  int16_t iconNumber;
  CVStr255 constellationName;
  uint8_t reserved514[2];
  double azimuth; /* real world */
  double altitude;
  double rightAscension; /* equator of date */
  double declination;
  CVStr255 typeText;
  double magnitude;
  double angularSize; /* radians */
  CVStr255 formattedName;
  int32_t key;
  int32_t layerID;
  CVRef selection;
  CVRef scene;
  uint8_t selectable;
} PSelection;

/* Operation 12: the object under the mouse. */
typedef struct PCursorObject {
  PSelection object;
  uint8_t moved; /* 1 when the mouse moved since the tick before */
} PCursorObject;

/* 64-bit layout: the plug-in follows event and requestArgument. */
typedef struct PEventMessage {
  CVEventRecord* event;
  int32_t request;          /* out: kCVRequest... */
  int32_t reserved12;
  void* requestArgument;    /* out: kept alive by the plug-in until the call returns */
  CVDocRef document;
  int32_t reserved28;
} PEventMessage;

typedef struct PLookAt {
  double longitude; /* request 2: the horizon system's own azimuth; request 3: RA of date */
  double latitude;  /* altitude or declination */
  uint8_t useOwnAnimate;
  uint8_t animate;
  uint8_t zoom;
  uint8_t reserved19;
  double fieldOfView; /* radians, when zoom is set */
} PLookAt;

typedef struct PDraw {
  CVRect frame; /* the sky view, window coordinates */
  uint8_t pass;
  uint8_t reserved9[3];
  double azimuth; /* real world */
  double altitude;
  double pixelsPerRadian;
  CVRef offscreenWorld; /* 0 when drawing on screen */
  CVRef scene;
  double rightAscension; /* equator of date */
  double declination;
  CVDocRef document;
  int32_t reserved64;
} PDraw;

typedef struct PIndicator {
  uint8_t draw; /* out: draw this indicator */
  uint8_t reserved1;
  uint8_t last; /* out 0: ask again for another */
  uint8_t reserved3;
  double rightAscension;
  double declination;
  double extent1; /* radians */
  double extent2;
  double angle;
  double pixelsPerRadian;
  int16_t red, green, blue; /* 16-bit components */
  uint8_t reserved58;
  CVStr255 label;
  uint8_t reserved315;
  CVDocRef document;
  int32_t kind;
} PIndicator;

typedef struct PDragTest {
  CVRef drag;
  CVRef item;
  uint8_t acceptable; /* out */
  uint8_t secondAnswer; /* out */
  uint8_t reserved10[2];
} PDragTest;

typedef struct PDragDrop {
  CVRef drag;
  CVRef item;
  uint8_t hasTarget;
  uint8_t reserved9[3];
  PSelection target;
} PDragDrop;

typedef struct PContextMenu {
  PSelection object;
  uint8_t reserved1093[3];
  uint8_t flag;
  uint8_t reserved1097[3];
  CVRef menuRef;
  CVRef menu;
} PContextMenu;

typedef struct PDoContext {
  uint8_t handled; /* out: stops the others */
  uint8_t reserved1[3];
  PSelection object;
  uint8_t reserved1097[3];
  uint8_t flag;
  uint8_t reserved1101;
  int16_t menuItem;
  int32_t command;
} PDoContext;

typedef struct PDrawSetup {
  CVRef scene;
  uint8_t wantsNames; /* out */
  uint8_t reserved5[3];
} PDrawSetup;

typedef struct CVDrawTimeObject {
  double x, y, z; /* unit vector of the object's direction (J2000 equatorial) */
  int32_t objectID; /* the object's selection key: a star's, a built-in body's (its planet identifier) */
  int32_t layerID;
  int32_t mark; /* out: non-zero draws the marker under the object */
  int32_t index; /* the object's identifier of the kind idKind names */
  int32_t idKind; /* 'PlId' a planet's identifier, '  HT' a Hipparcos/Tycho star, ' HUB' a guide star */
  int32_t objectKind; /* four-character object type ('Sxxx' stars, a body's type) */
  int32_t magnitude; /* apparent magnitude in hundredths; 999 when the layer gives none */
  int32_t colourIndex; /* stars: B-V in thousandths, -32768 when unknown */
  int32_t parallaxKnown; /* stars: non-zero when distance holds a measured parallax */
  int32_t distance; /* bodies: distance from the viewer in 1e-4 AU; stars: parallax in 0.05 milliarcseconds */
  int16_t windowV;
  int16_t windowH;
  unsigned char* name; /* 64-bit pointer over the reserved word after it; NULL without names */
  CVRef scene;
  int32_t radius; /* pixels */
} PDrawTimeObject;

typedef void (*CVDrawTimeFunction)(PDrawTimeObject* object);
typedef int32_t (*CVDrawSetupFunction)(PDrawSetup* setup);

/* 64-bit function pointers, each over the reserved word after it. */
typedef struct PDrawTimeRegistration {
  CVDrawTimeFunction draw;
  CVDrawSetupFunction setup;
  uint8_t flagged;
  uint8_t reserved17[3];
} PDrawTimeRegistration;

typedef struct PCommandStatus {
  int32_t command;
  uint8_t enabled;
  uint8_t marked;
  CVStr255 itemText;
} PCommandStatus;

/* Operation 45: a motion of the telescope, from a panel's direction button. */
typedef struct PScopeMotion {
  int32_t direction; /* kCVMotion...: a stop is sent with rate 3 */
  int32_t rate;      /* 1 (slowest) to 4 (fastest) */
} PScopeMotion;

typedef struct PFindAction {
  CVStr255 searchText;
  uint8_t found;
  CVStr255 foundName;
  uint8_t reserved513;
  uint8_t cleared;
} PFindAction;

#pragma pack(pop)

/* Each record's size and the offsets plug-ins rely on. */
#ifdef __cplusplus
#define CV_CHECK(what, why) static_assert(what, why)
#else
#define CV_CHECK(what, why) _Static_assert(what, why)
#endif
CV_CHECK(sizeof(CVEventRecord) == 16, "CVEventRecord");
CV_CHECK(sizeof(PInitialize) == 804 && offsetof(PInitialize, windowResourceID) == 12 &&
             offsetof(PInitialize, floatingWindow) == 16 && offsetof(PInitialize, windowBounds) == 18 &&
             offsetof(PInitialize, layerDrawingOrder) == 28 && offsetof(PInitialize, telescope) == 32 &&
             offsetof(PInitialize, windowMenuText) == 34 && offsetof(PInitialize, aboutText) == 290 &&
             offsetof(PInitialize, settingsText) == 546 && offsetof(PInitialize, hostFlag) == 802 &&
             offsetof(PInitialize, focuser) == 803,
         "PInitialize");
CV_CHECK(sizeof(PGaze) == 48 && offsetof(PGaze, document) == 40, "PGaze");
CV_CHECK(sizeof(PLocation) == 292 && offsetof(PLocation, latitude) == 256 && offsetof(PLocation, timeZoneSeconds) == 280 &&
             offsetof(PLocation, scene) == 284 && offsetof(PLocation, document) == 288,
         "PLocation");
CV_CHECK(sizeof(PSelection) == 1093 && offsetof(PSelection, constellationName) == 258 &&
             offsetof(PSelection, azimuth) == 516 && offsetof(PSelection, typeText) == 548 &&
             offsetof(PSelection, magnitude) == 804 && offsetof(PSelection, formattedName) == 820 &&
             offsetof(PSelection, key) == 1076 && offsetof(PSelection, selection) == 1084 &&
             offsetof(PSelection, scene) == 1088 && offsetof(PSelection, selectable) == 1092,
         "PSelection");
CV_CHECK(sizeof(PCursorObject) == 1094 && offsetof(PCursorObject, moved) == 1093, "PCursorObject");
CV_CHECK(sizeof(PEventMessage) == 32 && offsetof(PEventMessage, request) == 8 &&
             offsetof(PEventMessage, requestArgument) == 16 && offsetof(PEventMessage, document) == 24,
         "PEventMessage");
CV_CHECK(sizeof(PLookAt) == 28 && offsetof(PLookAt, useOwnAnimate) == 16 && offsetof(PLookAt, zoom) == 18 &&
             offsetof(PLookAt, fieldOfView) == 20,
         "PLookAt");
CV_CHECK(sizeof(PDraw) == 68 && offsetof(PDraw, pass) == 8 && offsetof(PDraw, azimuth) == 12 &&
             offsetof(PDraw, offscreenWorld) == 36 && offsetof(PDraw, scene) == 40 &&
             offsetof(PDraw, rightAscension) == 44 && offsetof(PDraw, document) == 60,
         "PDraw");
CV_CHECK(sizeof(PIndicator) == 324 && offsetof(PIndicator, last) == 2 && offsetof(PIndicator, rightAscension) == 4 &&
             offsetof(PIndicator, pixelsPerRadian) == 44 && offsetof(PIndicator, red) == 52 &&
             offsetof(PIndicator, label) == 59 && offsetof(PIndicator, document) == 316 &&
             offsetof(PIndicator, kind) == 320,
         "PIndicator");
CV_CHECK(sizeof(PDragTest) == 12 && offsetof(PDragTest, acceptable) == 8, "PDragTest");
CV_CHECK(sizeof(PDragDrop) == 1105 && offsetof(PDragDrop, hasTarget) == 8 && offsetof(PDragDrop, target) == 12,
         "PDragDrop");
CV_CHECK(sizeof(PContextMenu) == 1108 && offsetof(PContextMenu, flag) == 1096 && offsetof(PContextMenu, menuRef) == 1100 &&
             offsetof(PContextMenu, menu) == 1104,
         "PContextMenu");
CV_CHECK(sizeof(PDoContext) == 1108 && offsetof(PDoContext, object) == 4 && offsetof(PDoContext, flag) == 1100 &&
             offsetof(PDoContext, menuItem) == 1102 && offsetof(PDoContext, command) == 1104,
         "PDoContext");
CV_CHECK(sizeof(PDrawSetup) == 8 && offsetof(PDrawSetup, wantsNames) == 4, "PDrawSetup");
CV_CHECK(sizeof(PDrawTimeObject) == 84 && offsetof(PDrawTimeObject, objectID) == 24 &&
             offsetof(PDrawTimeObject, layerID) == 28 && offsetof(PDrawTimeObject, mark) == 32 &&
             offsetof(PDrawTimeObject, index) == 36 && offsetof(PDrawTimeObject, idKind) == 40 &&
             offsetof(PDrawTimeObject, objectKind) == 44 && offsetof(PDrawTimeObject, magnitude) == 48 &&
             offsetof(PDrawTimeObject, colourIndex) == 52 && offsetof(PDrawTimeObject, parallaxKnown) == 56 &&
             offsetof(PDrawTimeObject, distance) == 60 && offsetof(PDrawTimeObject, windowV) == 64 &&
             offsetof(PDrawTimeObject, windowH) == 66 && offsetof(PDrawTimeObject, name) == 68 &&
             offsetof(PDrawTimeObject, scene) == 76 && offsetof(PDrawTimeObject, radius) == 80,
         "PDrawTimeObject");
CV_CHECK(sizeof(PDrawTimeRegistration) == 20 && offsetof(PDrawTimeRegistration, setup) == 8 &&
             offsetof(PDrawTimeRegistration, flagged) == 16,
         "PDrawTimeRegistration");
CV_CHECK(sizeof(PCommandStatus) == 262 && offsetof(PCommandStatus, itemText) == 6, "PCommandStatus");
CV_CHECK(sizeof(PScopeMotion) == 8 && offsetof(PScopeMotion, rate) == 4, "PScopeMotion");
CV_CHECK(sizeof(PFindAction) == 515 && offsetof(PFindAction, found) == 256 && offsetof(PFindAction, foundName) == 257 &&
             offsetof(PFindAction, cleared) == 514,
         "PFindAction");
#undef CV_CHECK

/* ---- Functions of the program */

#define CV_API __attribute__((visibility("default")))

enum {
  kCVNoErr = 0,
  kCVErrFailed = -1,
  kCVErrNotNow = -2,         /* only while the plug-in's idle operation runs */
  kCVErrNotAvailable = -3,
  kCVErrNotFound = -4,       /* no layer of that name or number */
  kCVErrOutOfRange = -5,     /* an argument is not among the accepted values */
  kCVErrNoDocument = -6,     /* the reference names no open document, or it has no sky view */
  kCVErrMissingPart = -7,    /* the document lacks the situation, time, layer or object needed */
  kCVErrNotOnPlanet = -8,    /* the observer is not on a body's surface */
  kCVErrNoSuchBody = -9,     /* no solar-system body of that name */
  kCVErrNotSearchable = -10, /* the layer cannot be searched */
  kCVErrNoSuchObject = -11,  /* no object of that name */
  kCVErrNothingSelected = -12,
  kCVErrBadScreenMode = -13, /* full-screen mode not among kCVScreen... */
  kCVErrBadFlowState = -16,  /* time-flow state not among kCVFlow... */
  kCVErrNullArgument = -17,  /* a pointer the function needs is NULL */
  kCVErrAlreadyFixed = -18,  /* the observer is already at a fixed point in space */
  kCVErrNoSuchKey = -19,     /* no setting of that key */
  kCVErrNotDrawing = -20     /* the sky view is not drawing a frame now */
};

/* The reference of the top document (the active sky view's, else the first open one), 0
 * when none is open. */
CV_API int32_t cv_GetTopDocumentRef(uint32_t* outReference);

/* Writes the objects the active sky view draws in one frame to a text file: the file name in
 * folder `directory` of volume `volume` (0 and 0: the current folder). An empty name lets
 * the user choose the file. Only while the plug-in's idle operation runs (else
 * kCVErrNotNow); kCVErrNullArgument for a NULL name; kCVErrNotAvailable without an active
 * sky view or when that view has no diagram of its stars; kCVErrFailed when the file could
 * not be made or written. */
CV_API int32_t cv_ExportSkyData(int16_t volume, int32_t directory, const unsigned char* fileName);

/* ---- Drawing
 * These draw into what the program is drawing when they are called: the sky view's frame
 * while the plug-in's layer draws (kCVDrawLayerOp, kCVDrawIndicatorOp) or a draw-time
 * function runs, and the plug-in's own window while it draws that (kCVDrawWindowOp, over the
 * window's light grey background). Coordinates are pixels of that view from its top-left,
 * the vertical axis growing downwards; lines are clipped to the view. Called at any other
 * time they draw nothing. Colours are 0 to 1. */

/* Sets the current point. Answers 0. */
CV_API int32_t cv_MoveTo(float horizontal, float vertical);
/* A line from (x1, y1) to (x2, y2), width in pixels, with a 16-bit stipple pattern (0 or
 * 0xFFFF: solid). The current point becomes (x2, y2). Answers 0. */
CV_API int32_t cv_LineTo(float x1, float y1, float x2, float y2, float red, float green, float blue, float width,
                         uint16_t pattern);

/* Text styles of cv_DrawString; any other value is plain. */
enum { kCVTextBold = 1202, kCVTextItalic = 1203, kCVTextUnderline = 1204 };

/* The text (Mac Roman, at most 255 characters) as a label starting at the point, turned by
 * the angle (radians), at the size in pixels; a NULL font name is the program's application
 * font. Answers 0. */
CV_API int32_t cv_DrawString(float horizontal, float vertical, const char* text, float red, float green,
                             float blue, int32_t size, int32_t style, const char* fontName, float angle);

/* ---- Conventions of the functions below
 * A document is named by a reference the program hands out (cv_GetTopDocumentRef,
 * cv_GetWindowList, cv_NewWindow, cv_OpenWindow and the records' document fields); 0 names
 * the top document. A closed document's reference names nothing from then on.
 * Functions marked "idle only" change the program's state: they run only while the plug-in's
 * idle operation (kCVIdleOp) runs and answer kCVErrNotNow at any other time, changing nothing.
 * A function checks its pointers first (kCVErrNullArgument), then the idle rule, then the
 * document, and changes nothing until all checks have passed.
 * Angles are radians; azimuths handed out are real-world (from north through east), while
 * the horizon system's own longitude runs the other way: azimuth = 2 pi - longitude.
 * Vectors are unit vectors (x, y, z) of a right-handed frame, z towards the system's pole;
 * spherical coordinates are (longitude, latitude, radius). */

/* Coordinate systems; 0 and any value not listed is the equator of date. */
enum {
  kCVSystemNone = 1,        /* no conversion */
  kCVSystemHorizon = 2,     /* altitude and azimuth (the horizon system's own longitude) */
  kCVSystemGalactic = 3,
  kCVSystemEcliptic = 4,
  kCVSystemJ2000 = 5,       /* equatorial, J2000 */
  kCVSystemOfDate = 6,      /* equatorial of date */
  kCVSystemOrientation = 7, /* the view's orientation frame */
  kCVSystemSupergalactic = 8
};

typedef struct PCartesian {
  double x, y, z;
} PCartesian;

typedef struct PSpherical {
  double longitude, latitude, radius;
} PSpherical;

/* 64-bit layout: the two texts are pointers the plug-in frees with free(). */
typedef struct PFOVIndicator {
  int16_t type;  /* 1 rectangle, 2 Rigel Quickfinder, 3 circle, 4 Telrad, 5 CCD, 6 eyepiece,
                    7 binoculars, 8 to 10 finderscopes, 0 others */
  char* name;
  double value1, value2, value3;
  char* description;
  uint8_t on;
  int16_t kind; /* 1 equipment, 2 the user's, 3 other */
} PFOVIndicator;

/* ---- The frame */
/* 2 pi - longitude, and back. */
CV_API int32_t cv_Mathematical2RealWorldAzimuth(double horizonLongitude, double* outAzimuth);
CV_API int32_t cv_RealWorldAzimuth2Mathematical(double azimuth, double* outHorizonLongitude);
/* Adds a picture to the user's image layer (any time): centred on the J2000 right ascension
 * and declination of `centre` (its radius is not used), width and height in radians, turned
 * by the angle. The image is named by `name`, followed by " 2", " 3"... when the layer holds
 * that name already; the two texts are its other names. Magnitude -999 means 8.0, value -999
 * means -1. With openEditor the image editor opens on it in the top sky window. The picture
 * is one cv_GrabScreenshot made: the program takes it, and the plug-in does not dispose of it.
 * kCVErrFailed without the image layer or while its editor is open; kCVErrOutOfRange for a
 * width or height of 0 or less; kCVErrNullArgument without a picture. */
CV_API int32_t cv_QuitCV(void);
CV_API int32_t cv_ExportBookmarks(void);
/* Does nothing; answers 0. */
CV_API int32_t cv_ShowHideHRDiagram(uint8_t show);

/* ---- Documents and windows
 * File arguments are a volume, a folder identifier and a file name (length byte first) in
 * that folder; the name never leaves the folder ("." and ".." are refused). An empty name
 * runs the program's own command with its file dialog. */

/* Idle only. A new sky document; its reference in *outDocument (0 first). kCVErrFailed
 * when none was made. */
CV_API int32_t cv_NewWindow(uint32_t* outDocument);
/* Idle only. Opens the named document file, or lets the user choose one when the name is
 * empty or NULL (cancelled: kCVErrFailed). */
CV_API int32_t cv_OpenWindow(uint32_t* outDocument, int16_t volume, int32_t directory, const unsigned char* name);
/* Idle only; kCVErrFailed without the document. */
CV_API int32_t cv_SaveWindow(uint32_t document);
CV_API int32_t cv_SaveAsWindow(uint32_t document, int16_t volume, int32_t directory, const unsigned char* name);
CV_API int32_t cv_CloseWindow(uint32_t document);
CV_API int32_t cv_PrintDocument(uint32_t document, uint8_t flag);
/* The references of the open documents, in order, in the first `capacity` entries (set to
 * 0 first); *outCount receives how many documents are open, which may exceed capacity. */
CV_API int32_t cv_GetWindowList(uint32_t* outDocuments, int32_t capacity, int32_t* outCount);

/* Idle only; kCVErrNoDocument without the document's window. */
CV_API int32_t cv_BringDocumentWindowToFront(uint32_t document);
CV_API int32_t cv_ShowHideWindow(uint32_t document, uint8_t show);
/* Moves the window's content to (top, left), sized right - left by bottom - top; global. */
CV_API int32_t cv_SetWindowContentRect(uint32_t document, CVRect content);
/* The content rectangle when outContent is given, else the whole window's. */
CV_API int32_t cv_GetWindowSizeAndLocation(uint32_t document, CVRect* outContent, CVRect* outStructure);
/* The sky window's tabs and toolbar shown or hidden (the top document's). Idle only. */
CV_API int32_t cv_ShowHideTogglerPalette(uint8_t show);
CV_API int32_t cv_ShowHidePlanetPalette(uint8_t show);
CV_API int32_t cv_ShowHideTimePalette(uint8_t show);
CV_API int32_t cv_ShowHidePalettes(uint8_t show);
CV_API int32_t cv_ScrollbarsOnOff(uint32_t document, uint8_t on);
enum { kCVScreenWindowed = 1001, kCVScreenFullWithMenuBar = 1002, kCVScreenFull = 1003 };
/* Idle only; kCVErrBadScreenMode for any other mode. */
CV_API int32_t cv_FullScreenMode(uint32_t document, int32_t mode);
/* Idle only. The sky view drawn into a new picture, handed over as an opaque reference the
 * plug-in gives back to cv_DisposePicture. */
CV_API int32_t cv_GrabScreenshot(uint32_t document, void** outPicture);
CV_API int32_t cv_DisposePicture(void* picture);
CV_API int32_t cv_ImmediateUpdateWindow(uint32_t document);

/* Settings of a document. Idle only except reading and writing one key. */
CV_API int32_t cv_UseDefaultSettings(uint32_t document);
CV_API int32_t cv_SaveSettingsAsDefault(uint32_t document);
CV_API int32_t cv_UseOtherSettings(uint32_t document, int16_t volume, int32_t directory, const unsigned char* name);
CV_API int32_t cv_SaveSettings(uint32_t document, int16_t volume, int32_t directory, const unsigned char* name);
/* The value stored under the key (both length byte first) into value; kCVErrNoSuchKey. */
CV_API int32_t cv_GetWindowSetting(uint32_t document, const unsigned char* key, unsigned char* value);
CV_API int32_t cv_SetWindowSetting(uint32_t document, const unsigned char* key, const unsigned char* value);
CV_API int32_t cv_UseFactoryDefaultPrefsAndOptions(void);
CV_API int32_t cv_ToggleRedMode(uint8_t on);

/* ---- The view, objects and coordinates */
/* The horizontal field of view. Setting it answers kCVErrNoDocument without a sky view. */
CV_API int32_t cv_SetFieldOfView(uint32_t document, double field);
CV_API int32_t cv_GetFieldOfView(uint32_t document, double* outField);
enum { kCVFlipHorizontal = 202, kCVFlipVertical = 203, kCVFlipBoth = 204 /* any other: none */ };
CV_API int32_t cv_SetFlip(uint32_t document, int32_t flip);
enum { kCVOrientEquatorial = 102, kCVOrientEcliptic = 103, kCVOrientGalactic = 104, kCVOrientSupergalactic = 105
       /* any other: the local horizon */ };
CV_API int32_t cv_SetOrientation(uint32_t document, int32_t orientation);
CV_API int32_t cv_GoHome(uint32_t document);
/* The gaze direction as a unit vector of the system (3 doubles). */
CV_API int32_t cv_GetWindowCentreCoords(uint32_t document, int32_t system, double* outXYZ);
/* Idle only. Locks the view on the direction, zooming to `field` when zoom is set. */
CV_API int32_t cv_CentreWindowAtCoords(uint32_t document, int32_t system, PCartesian direction, uint8_t animate,
                                       uint8_t zoom, double field);
/* The window point (pixels from the sky view's top-left, 1/256 pixel steps) of a direction,
 * and whether it lies on the drawn sky; behind the observer answers 0 with visible 0. */
CV_API int32_t cv_XYZToWindowPoint(uint32_t document, int32_t system, PCartesian direction, double* outHorizontal,
                                   double* outVertical, uint8_t* outVisible);
CV_API int32_t cv_WindowPointToXYZ(uint32_t document, double horizontal, double vertical, int32_t system,
                                   double* outXYZ, uint8_t* outOnSky);
CV_API int32_t cv_SphericalToXYZ(PSpherical spherical, double* outXYZ);
/* Longitude in [0, 2 pi). */
CV_API int32_t cv_XYZToSpherical(PCartesian vector, double* outSpherical);
CV_API int32_t cv_CoordinateConversion(uint32_t document, int32_t fromSystem, int32_t toSystem, PCartesian vector,
                                       double* outXYZ);
/* Idle only. The selected object; kCVErrNothingSelected. */
CV_API int32_t cv_GetPSelection(uint32_t document, PSelection* outSelection);
CV_API int32_t cv_CentreSelection(uint32_t document, uint8_t animate, uint8_t zoom);
/* Idle only. The object of that name in the named layer, or in the first layer that knows it
 * when the layer name is "All". With lock the view locks on it (the record's selection names
 * it); else with select it becomes the selection; the record's selection is 0 unless locked. */
CV_API int32_t cv_FindObject(uint32_t document, const unsigned char* objectName, const unsigned char* layerName,
                             PSelection* outSelection, uint8_t lock, uint8_t zoom, uint8_t animate, uint8_t select);
/* A copy of the record with the object's azimuth, altitude and J2000 right ascension and
 * declination at the Julian date. */
CV_API int32_t cv_GetSelectionAtTime(const PSelection* selection, double julianDate, PSelection* outSelection);
CV_API int32_t cv_GetObjectAtTime(const unsigned char* objectName, double julianDate, uint32_t document,
                                  double* outAzimuth, double* outAltitude, double* outRightAscension,
                                  double* outDeclination);
/* The top document's field-of-view indicators: an array the plug-in frees with free(), as
 * it does every name and description in it. */
CV_API int32_t cv_GetFOVIndicators(PFOVIndicator** outIndicators, int32_t* outCount);

/* ---- Time and location. Dates are Julian dates (UT), days. */
CV_API int32_t cv_GetCurrentTime(uint32_t document, double* outJulianDate);
CV_API int32_t cv_GetDeltaT(uint32_t document, double* outDeltaT);
/* Undoable, as the time panel sets it. */
CV_API int32_t cv_SetCurrentTime(uint32_t document, double julianDate);
CV_API int32_t cv_TimeFlowOneStep(uint32_t document, uint8_t forward);
enum { kCVFlowBackward = 1101, kCVFlowStopped = 1102, kCVFlowForward = 1103 };
/* Idle only; kCVErrBadFlowState for any other state. */
CV_API int32_t cv_SetTimeFlowState(uint32_t document, int32_t state);
/* A real-time step of speed x 10000. */
CV_API int32_t cv_SetTimeStep(uint32_t document, double speed);
CV_API int32_t cv_Civil2JulianTime(double* outJulianDate, int32_t year, int16_t month, int16_t day, int16_t hour,
                                   int16_t minute, int16_t second);
CV_API int32_t cv_Julian2CivilTime(double julianDate, int32_t* outYear, int32_t* outMonth, int32_t* outDay,
                                   int32_t* outHour, int32_t* outMinute, int32_t* outSecond);
CV_API int32_t cv_GetTimeZoneSeconds(uint32_t document, int32_t* outSeconds, uint8_t* outDaylightSaving);

enum { kCVOnPlanet = 901, kCVFixedPoint = 902 };
/* Distances are astronomical units (1 AU = 149597870660 m). On a planet: latitude,
 * longitude, elevation, kCVOnPlanet, hovering; at a fixed point: heliocentric ecliptic
 * latitude, longitude and distance, kCVFixedPoint. */
CV_API int32_t cv_GetViewerLocationInfo(uint32_t document, double* outLatitude, double* outLongitude,
                                        double* outDistance, int32_t* outKind, uint8_t* outHovering);
/* Idle only. Hover above 0 hovers, otherwise stands on the surface. */
CV_API int32_t cv_SetViewerLocation(uint32_t document, double latitude, double longitude, double distance,
                                    int32_t hover);
/* Idle only. Heliocentric ecliptic position, AU (3 doubles). */
CV_API int32_t cv_GetViewerHelioEcliptic(uint32_t document, double* outXYZ);
CV_API int32_t cv_GotoFixedLocation(uint32_t document);
CV_API int32_t cv_GotoPlanet(uint32_t document, const unsigned char* bodyName);
CV_API int32_t cv_GotoPlanetCenter(uint32_t document);
CV_API int32_t cv_GetViewerPlanetName(uint32_t document, unsigned char* outName);

/* ---- Layers and display switches
 * Each takes effect at once on the document's option sets. Idle only (cv_TurnFeetOnOff and
 * cv_AddImageToImageLayer excepted). kCVErrMissingPart when the document has no situation
 * or lacks the layer; kCVErrOutOfRange for an item outside the function's list, answered
 * after the layer itself was switched where the layer is switched first. */

/* The layer of that name (length byte first); its labels, when it has any, set to
 * labelsOn, then its switch to on. kCVErrNotFound when no layer has the name. */
CV_API int32_t cv_TurnLayerOnOff(uint32_t document, const unsigned char* layerName, uint8_t on, uint8_t labelsOn);

/* Constellation items: 800 nothing further, 801 the unsearched asterism group (off: none),
 * 802 boundaries, 803 the default asterism group (off: none), 804 illustrations, 805 labels. */
enum {
  kCVConstellationsOnly = 800, kCVConstellationsUnsearchedGroup = 801, kCVConstellationsBoundaries = 802,
  kCVConstellationsDefaultGroup = 803, kCVConstellationsIllustrations = 804, kCVConstellationsLabels = 805
};
/* The constellation layer switched to on, then the item set to itemOn. */
CV_API int32_t cv_TurnConstellationsOnOff(uint32_t document, uint8_t on, int32_t item, uint8_t itemOn);

/* Guides and their items. */
enum {
  kCVGuidesLocal = 500, kCVGuidesEquatorial = 501, kCVGuidesGalactic = 502, kCVGuidesEcliptic = 503,
  kCVGuidesSupergalactic = 504
};
enum { kCVGuideMeridian = 600, kCVGuideEquator = 601, kCVGuideGrid = 602, kCVGuideLabels = 603, kCVGuide3D = 604 };
/* One item of one guide set to itemOn; the guide layer's own switch is left as it is.
 * kCVErrOutOfRange for another guide or item (nothing changes); kCVErrNotFound when the
 * document lacks that guide layer. */
CV_API int32_t cv_TurnGuidesOnOff(uint32_t document, int32_t guide, int32_t item, uint8_t itemOn);

/* Horizon items: 300 nothing further; 301 to 303 the ground drawn as an outline only
 * (refused while the ground is a panorama); 304 labels on, 305 off; 306 trees on, 307 off;
 * 308 and 309 refused; 310 clouds at night on, 311 off; 312 flat ground, 313 scenery;
 * 314 the panorama, only while the ground is see-through. */
enum {
  kCVHorizonOnly = 300, kCVHorizonOutline = 301, kCVHorizonLabelsOn = 304, kCVHorizonLabelsOff = 305,
  kCVHorizonTreesOn = 306, kCVHorizonTreesOff = 307, kCVHorizonCloudsOn = 310, kCVHorizonCloudsOff = 311,
  kCVHorizonFlat = 312, kCVHorizonScenery = 313, kCVHorizonPanorama = 314
};
/* The horizon switched to on, then the item applied; kCVErrOutOfRange for an item outside
 * the list or one the horizon refuses (the switch has been applied). */
CV_API int32_t cv_TurnHorizonOnOff(uint32_t document, uint8_t on, int32_t item);
/* The daylight of the sky background. */
CV_API int32_t cv_TurnDaylightOnOff(uint32_t document, uint8_t on);

/* On-screen information items: 700 nothing further; 701 location, 702 local time,
 * 703 universal time, 704 Julian date and delta T, 705 altitude and azimuth of the centre,
 * 706 its right ascension and declination, 707 field of view, 708 axis indicator, 709 only
 * while scrolling, 710 orientation picture, 715 elevation in the location line, 716 distance
 * from the Sun (each set to itemOn); 711 to 714 the corner: top left, top right, bottom
 * right, bottom left (whatever itemOn says). */
enum {
  kCVInfoOnly = 700, kCVInfoLocation = 701, kCVInfoLocalTime = 702, kCVInfoUniversalTime = 703,
  kCVInfoJulianDate = 704, kCVInfoAltAz = 705, kCVInfoRADec = 706, kCVInfoFieldOfView = 707,
  kCVInfoAxisIndicator = 708, kCVInfoOnlyWhileScrolling = 709, kCVInfoOrientation = 710, kCVInfoTopLeft = 711,
  kCVInfoTopRight = 712, kCVInfoBottomRight = 713, kCVInfoBottomLeft = 714, kCVInfoElevation = 715,
  kCVInfoSunDistance = 716
};
/* The information layer switched to on, then the item applied. */
CV_API int32_t cv_TurnOnscreenInfoOnOff(uint32_t document, uint8_t on, int32_t item, uint8_t itemOn);
/* The picture under the observer's feet, faded in or out. Any time. */
CV_API int32_t cv_TurnFeetOnOff(uint32_t document, uint8_t on);

/* ---- Drawing into the sky (see Drawing above) */
/* A line between two J2000 equatorial unit vectors (3 doubles each) projected into the
 * document's sky view. kCVErrOutOfRange, drawing nothing, when there is no sky view, when
 * either point does not project onto the sky (behind the observer) or when a window
 * coordinate lies beyond 32000 pixels. */
CV_API int32_t cv_XYZLineTo(uint32_t document, const double* from, const double* to, float red, float green,
                            float blue, float width, uint16_t pattern);
/* The same between two J2000 right ascensions and declinations given in degrees. */
CV_API int32_t cv_RaDecLineTo(uint32_t document, double rightAscension1, double declination1,
                              double rightAscension2, double declination2, float red, float green, float blue,
                              float width, uint16_t pattern);
/* One star image at the window point, as bright as the magnitude and coloured by the colour
 * index given in millionths of a magnitude (B-V 0.65: 650000). Only while the sky view draws
 * a frame: kCVErrNotDrawing otherwise; kCVErrNoDocument without a sky view; kCVErrOutOfRange
 * for a point outside the view; kCVErrMissingPart without star colours or a drawing
 * environment. */
CV_API int32_t cv_PlotStar(uint32_t document, double horizontal, double vertical, double magnitude,
                           double colourIndex);

/* ---- Telescope panels and slew limits
 * No value: -9999. */
/* The altitude limits (radians) and their switch. */
CV_API int32_t cv_GetMaxMinSlewAltitude(uint8_t* outOn, double* outMinimum, double* outMaximum);
/* The declination limits and their switch. */
CV_API int32_t cv_GetMaxMinSlewDeclination(uint8_t* outOn, double* outMinimum, double* outMaximum);
/* Whether the place lies within the user's slew limits. The record's azimuth and altitude
 * pair, or its right ascension and declination pair (equator of date), may be -9999: it is
 * computed from the other through the top document. With ask set the user is asked what to
 * do with a place outside. kCVErrNoDocument without a sky view of the top document;
 * kCVErrOutOfRange when both pairs are missing. */
CV_API int32_t cv_GetAreCoordinatesWithinUserSlewLimits(PGaze place, uint8_t ask, uint8_t* outWithin);
/* The advanced telescope panels of every sky window. Each answers kCVErrFailed when some
 * window with side panels has no such panel (the others are served all the same). */
CV_API int32_t cv_RefreshTelescopePanel(void);
/* The telescope's two status lines (length byte first; both or neither) and its right
 * ascension and declination of date (-9999: unknown). */
CV_API int32_t cv_SetPluginStatusText(const unsigned char* text1, const unsigned char* text2, double rightAscension,
                                      double declination);
CV_API int32_t cv_SetFocuserTempInfo(double temperature);
/* The focuser's lowest and highest positions and its largest step. */
CV_API int32_t cv_SetFocuserProperties(int32_t lowest, int32_t highest, int32_t largestStep);
CV_API int32_t cv_SetFocuserPositionInfo(int32_t position);
/* The place the active sky window's telescope panel shows; -9999 each, and kCVErrFailed,
 * without such a panel; 0 with nothing written when the window has no side panels. */
CV_API int32_t cv_GetCurrentDisplayedCoordinates(double* outRightAscension, double* outDeclination);

/* The program's 255-character string object: the text (length byte first) at offset 14,
 * and at offset 4 a pointer to it, which the program reads. */
#pragma pack(push, 1)
typedef struct CVStringObject {
  uint8_t reserved0[4];
  const unsigned char* text; /* 64-bit pointer over the reserved word after it */
  uint8_t reserved12[2];
  CVStr255 storage;
} CVStringObject;
#pragma pack(pop)
/* The last telescope's two descriptions, kept in the preferences. */
CV_API int32_t cv_SetLastTelescopeProperties(const CVStringObject* first, const CVStringObject* second);
CV_API int32_t cv_GetLastTelescopeProperties(CVStringObject* first, CVStringObject* second);

/* ---- Data files and links */
/* Idle only. The text catalogue named in the first folder made into a catalogue data file
 * named in the second (an alert tells of a file the program cannot read). Either name empty:
 * the user chooses both. kCVErrFailed when the files cannot be opened or made. */
CV_API int32_t cv_BuildDataFile(int16_t sourceVolume, int32_t sourceDirectory, const unsigned char* sourceName,
                                int16_t volume, int32_t directory, const unsigned char* name);
/* The USNO data-file builder with its argument. */
CV_API int32_t cv_BuildUSNODataFiles(int32_t argument);
/* Opens a web address: http, https and mailto only; the user is asked before a file
 * address is shown, and no program is ever started. With encode, an address of up to 254
 * characters is percent-encoded first. kCVErrFailed when there is no way to open addresses
 * or the address was refused. */
CV_API int32_t cv_OpenURL(const char* address, uint8_t encode);
/* Idle only. The online sky-information page of the object described. */
CV_API int32_t cv_OpenGlimmerfeedLink(const PSelection* object);
/* Adds a picture to the user's image layer (any time): centred on the J2000 right ascension
 * and declination of `centre` (its radius is not used), width and height in radians, turned
 * by the angle. The image is named by `name`, followed by " 2", " 3"... when the layer holds
 * that name already; the two texts are its other names. Magnitude -999 means 8.0, value -999
 * means -1. With openEditor the image editor opens on it in the top sky window. The picture
 * is one cv_GrabScreenshot made: the program takes it, and the plug-in does not dispose of it.
 * kCVErrFailed without the image layer or while its editor is open; kCVErrOutOfRange for a
 * width or height of 0 or less; kCVErrNullArgument without a picture. */
CV_API int32_t cv_AddImageToImageLayer(void* picture, PSpherical centre, double width, double height, double angle,
                                       const unsigned char* name, const unsigned char* text2,
                                       const unsigned char* text3, double magnitude, double value,
                                       int32_t objectType, uint8_t flag, uint8_t openEditor);

#ifdef __cplusplus
}
#endif

#endif /* CORVANTIS_PLUGIN_H */
