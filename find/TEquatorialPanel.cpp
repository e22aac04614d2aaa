/*
 * Supplies the coordinate texts the go-to panel base asks for: longitude is written as right
 * ascension, latitude as declination, both through UStrings.
 */
#include "find/TEquatorialPanel.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"

TEquatorialPanel::TEquatorialPanel(LStream* stream) : TGotoPanelBase(stream) {}

TEquatorialPanel::~TEquatorialPanel() = default;

void TEquatorialPanel::FormatLongitude(double longitude, LStr255& out) const { UStrings::RA2String(longitude, out, false); }

void TEquatorialPanel::FormatLatitude(double latitude, LStr255& out) const { UStrings::Dec2String(latitude, out, false); }
