#pragma once
// A sky window as a scripting object (class 'cwin'): whether its view is animating is read;
// its date, time flow and rate, the orientation, the observer's place on the Earth or in
// space and the gaze are set; and it takes events that find, centre or go to objects and
// run its own, its scene's and its situation's commands. Changes go through the same
// undoable value-list changes the user interface makes. While the application is starting
// (its defer-new-document flag) the window answers nothing.
//
// Properties: 'pAni' (read only), 'pJul' Julian date, 'pFlo' 0 backward 1 forward 2 stopped,
// 'pFRa' a multiple of real time, 'pOri' 0..4 the orientations of commands 4805..4809, 'pTim'
// the time control's action n (message 6140 + n to the toolbar), 'pLoc' {latitude,
// longitude} degrees on the Earth, 'pAAz' {altitude, azimuth} degrees to look at and lock
// on, 'pXYZ' up to three numbers, the heliocentric ecliptic position in space (AU).
// Properties and events that do not apply now (no scene, wrong kind of place, a list of the
// wrong length) are ignored; a value of the wrong type fails with the coercion error.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class TScene;
class TSituation;
class TSkyWindow;

class TSkyWindowScripting {
 public:
  // An event's parameter: its keyword ('Obje', 'plan', 'Time') and its words.
  struct Parameter {
    OSType keyword = 0;
    std::vector<std::string> words;
  };

  explicit TSkyWindowScripting(TSkyWindow& window) : fWindow(window) {}

  bool PropertyExists(OSType property) const;
  OSErr GetProperty(OSType property, std::string& out) const;
  OSErr SetProperty(OSType property, const std::vector<std::string>& value);
  // The window's events by number; kScriptEventNotHandled for a number it does not handle.
  OSErr HandleEvent(SInt32 eventNumber, const std::vector<Parameter>& parameters);

  // What the view shows now, for scripts that compare two programs (nothing is changed):
  //   "gaze"   the altitude and the compass azimuth of the view's centre, degrees
  //   "radec"  its right ascension and declination of the date, degrees
  //   "time"   the Julian date (UT) of the window's time
  //   "field"  the width and height of the field of view, degrees
  // Numbers are separated by a space. kScriptUnknownObjectType for another name, or while
  // the window has no scene to read.
  OSErr ReadView(const std::string& what, std::string& out) const;

 private:
  TScene* Scene() const;
  TSituation* Situation() const;
  bool Deferring() const;

  TSkyWindow& fWindow;
};
