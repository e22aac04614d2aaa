/*
 * Gets a row's text through an installed function; without that or a scene, out stays untouched.
 */
#include "selection/TSceneAtom.h"

void (*TSceneAtom::sSceneDescriptor)(TScene*, UInt32, LStr255&, bool) = nullptr;

void TSceneAtom::GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) {
  if (sSceneDescriptor != nullptr && scene != nullptr) sSceneDescriptor(scene, fType, out, displayForm);
}
