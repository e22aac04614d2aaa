#pragma once
// What the time objects ask of the subsystems built on top of them: the document model's
// situations and their locations, the sky view's scenes, the application shell's
// preferences, the info layer and the info panel. Each is a small interface here that the
// later subsystem implements (its TSituation, TLocation, TScene and info layer derive from
// these); the services object that finds them is installed by the application shell. The
// stand-in answers as a program without documents or windows: no situation being read, no
// active scene, the application's default step, the real clocks.

#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TFlowingTime;
class TTimeStep;
class TValueList;
struct OstrelDateTimeRec;

// A place with a local time.
class TTimeLocation {
 public:
  virtual ~TTimeLocation();
  // The situation's date as a civil date and time in the location's local time.
  virtual void GetCivilDate(OstrelDateTimeRec& out) = 0;
  // The Julian date (UT) of a civil date and time given in the location's local time.
  virtual double Civil2Julian(const OstrelDateTimeRec& date) = 0;
  // The offset of local time from UT, days (daylight saving time included).
  virtual double GetLocalDelta() = 0;
};

// The state behind a sky window, as far as its time is concerned.
class TTimeSituation {
 public:
  virtual ~TTimeSituation();
  // The flowing time the situation follows: its own, or the master while synchronised.
  virtual TFlowingTime* GetTime() = 0;
  virtual TTimeLocation* GetTimeLocation() = 0;  // null without a location
  // Mode 3: a flowing time stops once its date is further than the span (days) from its
  // anchor date.
  virtual SInt32 GetTimeLimitMode() const = 0;
  virtual double GetTimeLimitSpan() const = 0;
  // Applies the command list to the situation (the time reads it through
  // ReadFromValueList) and posts an undoable action named by item (list, index); takes both
  // lists and clears the caller's pointer.
  virtual void ExecuteValueListWithUndo(TValueList*& command, short list, short index,
                                        unsigned char flag1, unsigned char flag2,
                                        TValueList* undo) = 0;
  // Resets the stopwatch of the situation's document, when it has one.
  virtual void ResetDocumentTimer() = 0;
  // Follows the master time when on, its own time when off, listening to it.
  virtual void SyncTime(unsigned char on) = 0;
};

// A sky view, as far as the advance of its time each frame is concerned.
class TTimeScene {
 public:
  virtual ~TTimeScene();
  virtual bool IsTimeSuspended() const = 0;    // while set the time does not advance
  virtual bool IsRedrawRequested() const = 0;  // redrawn for a reason other than the clock
  virtual bool IsMakingMovie() const = 0;
  virtual double GetExpectedDrawingTime() const = 0;   // milliseconds per frame
  virtual double GetNominalFrameInterval() const = 0;  // milliseconds (50 when made)
  virtual TTimeSituation* GetTimeSituation() = 0;      // null without one
  // The display that shows the scene (the one holding the centre of its frame): its refresh
  // rate (Hz), its height in lines and the line the beam is on. False without a display.
  virtual bool GetDisplayRefresh(double& rate, double& height, double& beamPosition) = 0;
};

// The info layer's lines (date and Julian date) and the info panel's rows.
class TTimeInfoLayer {
 public:
  virtual ~TTimeInfoLayer();
  virtual void GetDateTemplate(LStr255& out) const = 0;        // a date-formatter template
  virtual void GetJulianDateTemplate(LStr255& out) const = 0;  // with "@1" and "@2"
  virtual void DrawLine(unsigned char* text) = 0;              // length-prefixed
};

class TTimeInfoAtoms {
 public:
  virtual ~TTimeInfoAtoms();
  // A row describing the scene, owned by the array it is appended to.
  virtual void AppendSceneAtom(UInt32 type, UInt32 order, const LStr255& title) = 0;
};

class TTimeServices {
 public:
  TTimeServices();
  virtual ~TTimeServices();

  // The installed services, or the stand-in.
  static TTimeServices& Get();
  // Installs (and takes ownership of) services; null goes back to the stand-in.
  static void Set(TTimeServices* services);

  // Clocks: the stopwatch (microseconds) and the computer's present as a Julian date (UT).
  virtual double Microseconds();
  virtual double ComputerJulian();

  // The situation whose value list is being read; null outside such a read.
  virtual TTimeSituation* GetSituationBeingRead();
  virtual TTimeScene* GetActiveScene();                   // null when none is active
  virtual void GetScenes(std::vector<TTimeScene*>& out);  // every scene
  // The flowing time shared by synchronised situations, made on first use.
  virtual TFlowingTime* GetMasterTime();
  // The stream version of the document or option file being read.
  virtual long GetVersionBeingRead();
  // The application's default time step: the one the shell gave, else the factory step
  // (3 minutes).
  virtual void GetDefaultTimeStep(TTimeStep& out);
  // The shell gives its preference here; it holds for every services object installed.
  static void SetDefaultTimeStep(const TTimeStep& step);

 private:
  TFlowingTime* fMasterTime = nullptr;  // owned
};

// The keywords of a date in value lists (string list 10093): the computer's present, and
// local noon of the present day.
constexpr short kValueListKeywords = 10093;
constexpr short kNowKeyword = 10;
constexpr short kTodayKeyword = 11;

// Item (list, index) of the string lists, or, for items of lists that other parts of the
// program own, the text that stands for it while that list lacks it.
LStr255 GetTimeListItem(short list, short index);
