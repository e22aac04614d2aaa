/*
 * Leaves finishing the new view entirely to the scene-associated base item.
 */
#include "info/THRDiagramItem.h"

void THRDiagramItem::FinishCreateView(LView* view) { TSceneAssociatedItem::FinishCreateView(view); }
