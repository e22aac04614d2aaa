#include "side_panels/TRightView.h"

#include "side_panels/UTabStripEdge.h"

TRightView::TRightView(LStream* stream) : LView(stream) {}

TRightView::TRightView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

TRightView::~TRightView() = default;

void TRightView::ListenToMessage(const TMessage* message) { UTabStripEdge::Follow(*this, message); }
