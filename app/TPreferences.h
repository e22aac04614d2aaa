#pragma once
// The application's preferences record: every user setting that the subsystems read, with a
// fixed value-list key for each stored field (the text of a string-list item, (list, index)).
// One live record belongs to the application object; dialogs may keep working copies. The
// fields are those of TPreferencesFields.
//
// Reading a value list never fails on a missing key: the field keeps its value, so the
// factory values are set first and the stored files are read over them. A few fields act when
// they are read (night viewing, the star images, the frame rate, the buffer-swap interval):
// they ask the host, the application object, when one is installed.

#include "app/TPreferencesFields.h"
#include "foundation/system/LBroadcaster.h"
#include "panels/toolbar/TToolbarPreferences.h"

class TApplicationBase;
class TPreferencesHost;
class TProduct;

class TPreferences : public LBroadcaster, public TPreferencesFields {
 public:
  // Strings empty, the default time step and window position, no lists; the other fields are
  // zero until SetFactoryValues runs.
  TPreferences();
  // A copy has every field of the original (sharing its value lists and ephemeris columns) and
  // broadcasts to the original's listeners.
  TPreferences(const TPreferences& other);
  TPreferences& operator=(const TPreferences& other);
  ~TPreferences() override;  // frees no list

  // Every field that has a factory value gets it: the edition gives the knowledge level, the
  // frame-rate switch and the movie player, the machine's memory the frame rate. Also resets
  // the equipment indicator colours and, with the edition's advanced features, the ephemeris
  // generator's fields. SetAllowMaxZoomOut(false) announces the change.
  void SetFactoryValues(const TProduct& edition);
  // The factory ephemeris columns: seventeen with the edition's advanced features, none
  // without.
  static void FillFactoryEphemerisColumns(TChooserAtomList& columns, const TProduct& edition);

  void ReadFromValueList(const TValueList& list);
  // Every stored field but the 24 side-panel layout keys, which the preference saving writes
  // into layoutList (WriteLayoutToValueList).
  void WriteToValueList(TValueList& list) const;
  void WriteLayoutToValueList(TValueList& list) const;

  // The copies that the lower subsystems read: the application object's fields (time, formats,
  // labels, location rates, dome network, shaders), the projection's, the OpenGL drawer's and
  // the star drawing's preferences, the sky view's (CopyToScenePreferences) and the time
  // services' default step. The application object calls this whenever the record changes.
  void CopyToSubsystems(TApplicationBase& application) const;
  // The sky view's copy (gScenePreferences): the frame rates, the projection, flip, tool and
  // gaze of new scenes, the scene media and the start-up events. The scenes read it when they
  // compute their frame rate and when they are made or reset.
  void CopyToScenePreferences() const;
  // Takes back what the lower subsystems change on their own (the flow state of new windows).
  void CopyFromApplicationBase(const TApplicationBase& application);

  // Stores the flag and broadcasts message 14000.
  void SetAllowMaxZoomOut(bool allow);
  static constexpr SInt32 kAllowMaxZoomOutMessage = TToolbarPreferences::kAllowMaxZoomOutMessage;

  // The application object, asked when night viewing, the star images, the frame rate or the
  // swap interval change on reading; null while there is none. Not owned.
  static void SetHost(TPreferencesHost* host);
  static TPreferencesHost* GetHost();

 private:
  void TakeListenersOf(const TPreferences& other);
};
