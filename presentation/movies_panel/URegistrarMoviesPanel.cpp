#include "presentation/movies_panel/URegistrarMoviesPanel.h"

#include "framework/URegistrar.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "presentation/movies_panel/TMovieCachePanelSource.h"
#include "presentation/movies_panel/TMoviesPanel.h"

void URegistrarMoviesPanel::RegisterClasses() {
  URegistrar::RegisterClass<TMoviesPanel>(TMoviesPanel::class_ID);
  URegistrar::RegisterClass<TMovieBrowser>(TMovieBrowser::class_ID);
  // The panel lists the program's movie cache.
  TMovieCachePanelSource::Install();
}
