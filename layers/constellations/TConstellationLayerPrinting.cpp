// What the constellation layer draws differently for a printout: wider lines at a printer's
// resolution, and black figures and boundaries on a black-and-white printer.

#include "layers/constellations/TConstellationLayer.h"
#include "render/TScenePrintInfo.h"
#include "render/TSkyDrawingServices.h"

double TConstellationLayer::PrintScale(TScene* scene) {
  if (scene == nullptr) return 0.0;
  TScenePrintInfo const* print = TSkyDrawingServices::Get().GetPrintInfo(scene);
  return print != nullptr && print->IsPrinting() ? print->GetPrintScale() : 0.0;
}

bool TConstellationLayer::PrintingInBlackAndWhite(TScene* scene) {
  if (scene == nullptr) return false;
  TScenePrintInfo const* print = TSkyDrawingServices::Get().GetPrintInfo(scene);
  return print != nullptr && print->IsPrinting() && !print->IsPrintingInColour();
}
