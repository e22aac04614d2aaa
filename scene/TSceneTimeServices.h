#pragma once
// The time services as far as the sky view and the document model answer them: the active
// scene and every scene (synchronised time, the lead to the next buffer swap) and the
// situation whose value list is being read. The program installs it at start-up
// (TTimeServices::Set), or a services object of its own derived from it.

#include "time/TTimeServices.h"

class TSceneTimeServices : public TTimeServices {
 public:
  TTimeSituation* GetSituationBeingRead() override;
  TTimeScene* GetActiveScene() override;
  // The stream version of the document (or option file) being read or written.
  long GetVersionBeingRead() override;
  void GetScenes(std::vector<TTimeScene*>& out) override;
};
