/*
 * Ties the panel and its browser to their own class_ID values, by which layouts name them.
 */
#include "presentation/showlets/URegistrarShowlets.h"

#include "framework/URegistrar.h"
#include "presentation/showlets/TShowletBrowser.h"
#include "presentation/showlets/TVLGPanel.h"

void URegistrarShowlets::RegisterClasses() {
  URegistrar::RegisterClass<TVLGPanel>(TVLGPanel::class_ID);
  URegistrar::RegisterClass<TShowletBrowser>(TShowletBrowser::class_ID);
}
