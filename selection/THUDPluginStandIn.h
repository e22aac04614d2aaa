#pragma once
// STAND-IN for the heads-up display plug-in (THUDPlugin) of the plug-in subsystem, which
// this program does not have yet: only what the selections' heads-up text reads of it,
// its two preference sets of the same shape (the desktop set, and the set of the render
// machines of the dome network) with their chooser rows, and the few fields the horizon
// drawer reads or writes. The plug-in subsystem replaces this file; until it does, the
// program makes one instance at start-up (gMouseInfo) with the factory settings, and tests
// fill the sets as they need.
//
// The plug-in's own part of the drawing is kept to the least that shows the block: the
// object under the pointer, handed over by the mouse-over tracker, is drawn at the end of
// the scene's frame (DrawForScene).

#include <memory>

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"
#include "render/TFontFace.h"

class TChooserAtom;
class TScene;
class TSelection;
template <class T>
class TArray;

class THUDPlugin {
 public:
  // One preference set; keys of the plug-in's preference value list are items of string
  // list 10072 (the render-machine set prefixes each key with its own text).
  struct PreferenceSet {
    PreferenceSet();
    ~PreferenceSet();
    PreferenceSet(const PreferenceSet&) = delete;
    PreferenceSet& operator=(const PreferenceSet&) = delete;

    bool fOn = true;                                 // item 16
    bool fCorner = false;                            // item 19: off, beside the pointer
    RGBColor fValueColour{65535, 65535, 65535};      // item 12
    RGBColor fTitleColour{49152, 49152, 65535};      // item 14
    double fCursorScale = 1.0;                       // item 21
    RGBColor fCursorColour{65535, 0, 0};             // item 22
    double fLatitude = 40.0;                         // item 23: degrees, the fixed dome block
    TFontFace fFont;                                 // items 2 and 3: "Verdana" 12
    std::unique_ptr<TArray<TChooserAtom*>> fChooser; // item 18 and the atom's id; owned rows

    // Appends a chooser row of the info-row type (untitled: the rows drawn take their
    // titles from the object).
    void AddChooserRow(UInt32 type, bool chosen);
    // Deletes every chooser row.
    void ClearChooser();
    // The chooser of a new installation: name, kind, magnitude, altitude, azimuth, and
    // right ascension and declination J2000 chosen.
    void UseFactoryChooser();
  };

  THUDPlugin();
  ~THUDPlugin();
  THUDPlugin(const THUDPlugin&) = delete;
  THUDPlugin& operator=(const THUDPlugin&) = delete;

  // The set in use: the render-machine set on a render machine of the dome network, else
  // the desktop set.
  PreferenceSet& GetActiveSet();
  // The active set (or the render-machine set) of gMouseInfo; the factory settings while
  // there is no plug-in.
  static PreferenceSet& ActiveSetOrFactory();
  static PreferenceSet& RenderMachineSetOrFactory();

  // The mouse-over tracker's news: the object under the pointer (copied; null: none) in the
  // scene at the pointer's window point. The scene is asked to draw again when it changed.
  void NewCursorPosition(const TSelection* object, TScene* scene, FPoint pointer);
  // Draws the block of the object under the pointer when it lies in this scene: the
  // render-machine form on a render machine, else the desktop block beside the pointer.
  void DrawForScene(TScene* scene);
  // A scene being deleted is forgotten.
  void ForgetScene(TScene* scene);

  PreferenceSet fDesktop;
  PreferenceSet fRenderMachine;
  // Read or written by the horizon drawer: seconds before the block shows (0 while the
  // horizon is edited), and the text font and colour it labels its elements with.
  double fDelay = 0.5;
  TFontFace fTextFont;
  RGBColor fTextColour{65535, 65535, 65535};

 private:
  std::unique_ptr<TSelection> fObject;
  TScene* fScene = nullptr;
  FPoint fPointer;
};

// The one heads-up display plug-in; null while the program has none.
extern THUDPlugin* gMouseInfo;
