/*
 * Hands construction on to the view base; only the constructor without a stream names a super
 * commander.
 */
#include "ui/options/TPanelStandIn.h"

TPanelStandIn::TPanelStandIn(LStream* stream) : LView(stream) {}

TPanelStandIn::TPanelStandIn(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : LView(paneInfo, viewInfo), LCommander(superCommander) {}

TPanelStandIn::~TPanelStandIn() = default;
