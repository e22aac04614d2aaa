#include "ui/panels/TRightView.h"

#include "ui/panels/UTabStripEdge.h"

TRightView::TRightView(LStream* stream) : LView(stream) {}

TRightView::TRightView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

TRightView::~TRightView() = default;

void TRightView::ListenToMessage(const TMessage* message) { UTabStripEdge::Follow(*this, message); }
