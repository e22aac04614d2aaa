#include "side_panels/TSceneGraphDivider.h"

#include "side_panels/UTabStripEdge.h"

TSceneGraphDivider::TSceneGraphDivider(LStream* stream) : TDividerControl(stream) {}

TSceneGraphDivider::TSceneGraphDivider(const SPaneInfo& info, SInt16 minLeftSize, SInt16 minRightSize,
                                       PaneIDT leftViewID, PaneIDT rightViewID)
    : TDividerControl(info, minLeftSize, minRightSize, leftViewID, rightViewID) {}

TSceneGraphDivider::~TSceneGraphDivider() = default;

void TSceneGraphDivider::ListenToMessage(const TMessage* message) { UTabStripEdge::Follow(*this, message); }
