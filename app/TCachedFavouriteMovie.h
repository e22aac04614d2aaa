/*
 * Lets a favourite's row drive a movie cache entry through the general record interface: nearly
 * every call is handed straight to the entry. The record owns the entry, while the cache lists it
 * by plain pointer from construction to destruction.
 */
#pragma once
#include <memory>
#include <string>

#include "observing/favourites/TFavouriteMovieRecord.h"
#include "presentation/movies/TSingleMovieCache.h"

// A media favourite's record: an entry of the movie cache that the favourite's row owns,
// listed in the cache while the row holds it so that slides of the sky find its file.
class TCachedFavouriteMovie : public TFavouriteMovieRecord {
 public:
  // The favourites' maker (installed at start-up).
  static std::unique_ptr<TFavouriteMovieRecord> Make(const LFile& file);
  // Makes the entry and lists it in the cache, creating no second owner: the cache is told that
  // the movie is owned elsewhere.
  explicit TCachedFavouriteMovie(const LFile& file);
  // Has to take the entry off the cache's list before fEntry frees it, or the list would keep a
  // dangling pointer.
  ~TCachedFavouriteMovie() override;
  // The pointer is lent and ends with this record.
  TSingleMovieCache* GetEntry() const { return fEntry.get(); }

  bool LoadedMediaToQuickTime() override { return fEntry->LoadedMediaToQuickTime(); }
  bool HasSound() const override { return fEntry->HasSound(); }
  bool IsAudioOnly() const override { return fEntry->IsSoundOnly(); }
  bool IsStillImage() const override { return fEntry->IsStill(); }
  bool IsVideo() const override { return fEntry->IsMovie(); }
  bool GetMovieDescriptionFromFile(std::string& description) override {
    return fEntry->GetMovieDescriptionFromFile(description);
  }
  void GetMovieDurationStringFromFile(LStr255& text) const override { fEntry->GetMovieDurationStringFromFile(text); }

  double GetVolume() const override { return fEntry->GetVolume(); }
  void SetVolume(double volume) override { fEntry->SetVolume(volume); }
  double GetOpacity() const override { return fEntry->GetOpacity(); }
  void SetOpacity(double opacity) override { fEntry->SetOpacity(opacity); }
  double GetAzimuth() const override { return fEntry->GetAzimuth(); }
  void SetAzimuth(double degrees) override { fEntry->SetAzimuth(degrees); }
  double GetAltitude() const override { return fEntry->GetAltitude(); }
  void SetAltitude(double degrees) override { fEntry->SetAltitude(degrees); }
  double GetWidth() const override { return fEntry->GetWidth(); }
  void SetWidth(double degrees) override { fEntry->SetWidth(degrees); }
  SInt32 GetProjectionMode() const override { return fEntry->GetProjectionMode(); }
  // A mode outside kOnTheSky to kFullViewFlat is ignored and the entry keeps the one it had, so
  // the cast below sees only numbers within that range.
  void SetProjectionMode(SInt32 mode) override {
    if (mode >= kOnTheSky && mode <= kFullViewFlat)
      fEntry->SetProjectionMode(static_cast<TSingleMovieCache::ProjectionMode>(mode));
  }

  void PlayMovie(TScene* scene, bool sendToNetwork, bool flat) override {
    fEntry->PlayMovie(scene, sendToNetwork ? 1 : 0, flat ? 1 : 0);
  }
  void PauseMovie(TScene* scene, bool sendToNetwork) override { fEntry->PauseMovie(scene, sendToNetwork ? 1 : 0); }
  void KillMovie(TScene* scene, bool sendToNetwork) override { fEntry->KillMovie(scene, sendToNetwork ? 1 : 0); }
  void StopRewindMovie(TScene* scene, bool sendToNetwork) override {
    fEntry->StopRewindMovie(scene, sendToNetwork ? 1 : 0);
  }
  bool IsMoviePlaying() const override { return fEntry->IsMoviePlaying(); }
  // Changes the entry in place, so the pointer that the cache lists stays valid.
  void SetFile(const LFile& file) override { fEntry->SetFile(file); }

 private:
  // Set once in the constructor. Putting another entry here would also mean removing the old one
  // from the cache and listing the new one.
  std::unique_ptr<TSingleMovieCache> fEntry;
};
