#pragma once
// The movie record of a media favourite, as its row and control rows use it: what the file
// holds, its duration and description, the settings the control rows change (volume,
// opacity, projection, and on a dome the altitude, azimuth and width on the sky) and the
// play, pause, stop and stop-and-rewind of the row's buttons. The movie side of the program
// fills in the maker at start-up (its records belong to the program's movie cache while a
// row holds them); without one no media loads and media rows show no buttons.
//
// Files are outside input: IsMediaFile reads only the first bytes of a file.

#include <memory>
#include <string>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LFile;
class TScene;

class TFavouriteMovieRecord {
 public:
  // Projection modes: on the sky at altitude, azimuth and width (domes); centred in the sky
  // view; filling the sky view flat.
  enum ProjectionMode { kOnTheSky = 0, kCentred = 1, kFullViewFlat = 2 };

  // Makes the record of a file (reading it now); the record is the caller's.
  using Maker = std::unique_ptr<TFavouriteMovieRecord> (*)(const LFile& file);
  static void SetMaker(Maker maker);  // null: no movie side
  // Null without a movie side.
  static std::unique_ptr<TFavouriteMovieRecord> Make(const LFile& file);

  // Whether the file looks like a movie, sound or picture by its first bytes (not its name);
  // false for folders and files too short to tell.
  static bool IsMediaFile(const LFile& file);

  virtual ~TFavouriteMovieRecord();

  // Whether the media is open and can play.
  virtual bool LoadedMediaToQuickTime() = 0;
  virtual bool HasSound() const = 0;
  virtual bool IsAudioOnly() const = 0;
  virtual bool IsStillImage() const = 0;
  virtual bool IsVideo() const = 0;
  // The file's own description; true when it has one.
  virtual bool GetMovieDescriptionFromFile(std::string& description) = 0;
  // The duration as text.
  virtual void GetMovieDurationStringFromFile(LStr255& text) const = 0;

  virtual double GetVolume() const = 0;  // 0..1
  virtual void SetVolume(double volume) = 0;
  virtual double GetOpacity() const = 0;  // 0..1
  virtual void SetOpacity(double opacity) = 0;
  virtual double GetAzimuth() const = 0;  // degrees
  virtual void SetAzimuth(double degrees) = 0;
  virtual double GetAltitude() const = 0;  // degrees
  virtual void SetAltitude(double degrees) = 0;
  virtual double GetWidth() const = 0;  // degrees
  virtual void SetWidth(double degrees) = 0;
  virtual SInt32 GetProjectionMode() const = 0;
  virtual void SetProjectionMode(SInt32 mode) = 0;

  // Plays in the scene; flat: other media in the sky stop.
  virtual void PlayMovie(TScene* scene, bool sendToNetwork, bool flat) = 0;
  virtual void PauseMovie(TScene* scene, bool sendToNetwork) = 0;
  // Stops and leaves the scene.
  virtual void KillMovie(TScene* scene, bool sendToNetwork) = 0;
  virtual void StopRewindMovie(TScene* scene, bool sendToNetwork) = 0;
  virtual bool IsMoviePlaying() const = 0;

  // The row's file moved: the record follows it.
  virtual void SetFile(const LFile& file) = 0;
};
