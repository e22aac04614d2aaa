#include "presentation/lessons/URegistrarLessons.h"

#include "presentation/lessons/TConductorHTMLView.h"
#include "presentation/lessons/TConductorPanel.h"

void URegistrarLessons::RegisterClasses() {
  THTMLView::RegisterClass();
  TConductorHTMLView::RegisterClass();
  TConductorPanel::RegisterClass();
}
