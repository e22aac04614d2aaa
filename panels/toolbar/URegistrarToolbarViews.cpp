/*
 * Pairs each toolbar view class with its class_ID directly through URegistrar's template, rather
 * than through a RegisterClass of the class's own.
 */
#include "panels/toolbar/URegistrarToolbarViews.h"

#include "framework/URegistrar.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TTimeToolbar.h"
#include "panels/toolbar/TToolbarView.h"

void RegisterToolbarViewClasses() {
  URegistrar::RegisterClass<TToolbarView>(TToolbarView::class_ID);
  URegistrar::RegisterClass<TCVToolbarView>(TCVToolbarView::class_ID);
  URegistrar::RegisterClass<TTimeToolbar>(TTimeToolbar::class_ID);
}
