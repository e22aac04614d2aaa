// The drawing half of the scenery's elements, outside the scenery fuzzer: the fuzzer reads
// and writes sceneries through the foundation alone and never draws, so the elements'
// drawing operations (horizon/*Drawing.cpp, which need the sky view) answer here
// that nothing is on the view.

#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"

void THorizonProfile::DrawEditMarks(T3DHorizonDrawer*, TSelection*) {}
void THorizonProfile::DrawProfile(T3DHorizonDrawer*, TTextureCache*, const RGBColor&, bool) {}
bool THorizonProfile::AzimuthToWindow(double, T3DHorizonDrawer*, FPoint&) { return false; }
TNodeSelection* THorizonProfile::GetClosestNode(T3DHorizonDrawer*, TScene*, FPoint, double&) { return nullptr; }
void THorizonPict::DrawEditMarks(T3DHorizonDrawer*, TSelection*) {}
void THorizonPict::DrawShadow(T3DHorizonDrawer*, TTextureCache*) {}
void THorizonPict::DrawForeground(T3DHorizonDrawer*, TTextureCache*) {}
SInt32 THorizonPict::GetDistanceFromPoint(T3DHorizonDrawer*, FPoint, TTextureCache*) { return kMissDistance; }
