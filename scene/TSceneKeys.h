#pragma once
// The standard table of plain keys typed into a sky view: time and date, the flow of time,
// zoom, panning, the cardinal points, guides and a few layers. The edition profile's
// HandleSceneKeys falls back on it; editions put keys of their own in front of it.
//
//   arrows         turn the gaze (with Shift: move the observer)   scene commands 6107-6110
//   "+" "=" / "-"  zoom one step in / out                           6100 / 6101
//   "," "." "/"    time flows backward, stops, flows forward
//   D H M T Y      the observer's civil date plus one day, hour, month, minute, year
//                  (Shift: minus), one undoable step
//   P              time-step multiplier up (Shift: down)
//   R              the date becomes the computer's clock (Shift: real-time flow at rate 1)
//   U              unless flowing in real time: stop and step once forward (Shift: backward)
//   N S E W Z      face north, south, east, west, the zenith        6111-6114, 6124
//   "[" "]"        an elevation step down / up                       6103 / 6104
//   G F B K L V I  guides, horizon, constellations, labels, stars, heads-up display
//   F10 F11        the previous / next mouse tool (advanced editions)
//   "8"            with Control and Shift: the application's particle-galaxy editor (5911)
// Tab (the Sun's next rise or set) lets the chain of command see the key too. With Command
// held nothing here applies. A feature above the sky view adds its own keys to the table
// (RegisterKey), as the deep-sky catalogue adds C, which switches its layer.

#include "platform/MacTypes.h"

struct EventRecord;
class TScene;

class TSceneKeys {
 public:
  // The application's command that opens the particle-galaxy editor.
  static constexpr SInt32 kParticleGalaxyEditorCommand = 5911;

  // True when the key was consumed.
  static bool HandleStandardKeys(TScene* scene, const EventRecord& event);
  // Makes the table the edition profile's base answer, unless another table is installed.
  static void Install();

  // The next or previous rise or set of the Sun (Tab) or the Moon ("O"), which the
  // application installs; without it the date stays.
  using RiseSetJump = void (*)(TScene* scene, bool moon, bool previous);
  static void SetRiseSetJump(RiseSetJump jump);
  // The heads-up display's hover switch ("I"), which the heads-up display installs; without
  // it the key does nothing.
  using HeadsUpSwitch = void (*)();
  static void SetHeadsUpDelaySwitch(HeadsUpSwitch toggle);

  // A key a feature adds to the table: the character (a letter in either case), the modifiers
  // that must be held with it (shiftKey, optionKey, controlKey; others held are ignored) and
  // what it does to the scene it is typed into. Such a key is consumed, and comes after the
  // table's own: it never replaces one of them, nor takes a key typed with Command. Of two
  // registrations of one character that both match, the one asking more modifiers wins. The
  // same character and modifiers registered again replace the action; a null action removes
  // the key.
  using KeyAction = void (*)(TScene* scene);
  static void RegisterKey(char key, UInt16 modifiers, KeyAction action);
};
