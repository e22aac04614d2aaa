/*
 * Answers a row's request for its text by handing it to the selection, with the situation an
 * installed function finds for the scene.
 */
#include "selection/TSelectionAtom.h"

#include "selection/TSelection.h"

TSituation* (*TSelectionAtom::sSituationOfScene)(TScene*) = nullptr;

void TSelectionAtom::GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) {
  if (fSelection == nullptr) return;
  TSituation* situation = sSituationOfScene != nullptr && scene != nullptr ? sSituationOfScene(scene) : nullptr;
  fSelection->GetAtomDescriptor(fType, situation, out, this, displayForm);
}
