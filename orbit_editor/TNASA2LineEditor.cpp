/*
 * Moves a satellite's orbit between two text fields and the element set. Pasted text only fills
 * the fields; TakeLines then reads them into the set, writes them again from the set, tells the
 * body and redraws. For an Earth satellite it also builds an SGP4 orbit from the lines as typed.
 * That orbit has to be made after ElementsChanged, which discards the one the body had.
 */
#include "orbit_editor/TNASA2LineEditor.h"

#include <algorithm>
#include <string>

#include "analysis/orbit_editor/UTwoLineElementText.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LClipboard.h"
#include "framework/LEditText.h"
#include "orbit_editor/TAMSATEditor.h"
#include "orbit_editor/TOEWindow.h"
#include "time/orbits/TKeplerianElements.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"
#include "foundation/strings/LStringBytes.h"
#include "bodies/PlanetTypes.h"

TNASA2LineEditor::TNASA2LineEditor(LStream* stream) : TElementsEditor(stream) {}

void TNASA2LineEditor::LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) {
  TElementsEditor::LinkToPlanet(window, planet);
  auto* field1 = Find<LEditText>(kLine1Pane);
  auto* field2 = Find<LEditText>(kLine2Pane);
  if (fElements == nullptr || field1 == nullptr || field2 == nullptr) return;
  field1->SetFixedWidthText(true);
  field2->SetFixedWidthText(true);
  LStr255 line1, line2;
  FillInNASATwoLines(line1, line2);
  ShowLines(*field1, *field2, line1, line2);
}

// The lines are read by column, so the fields show them from their first column on.
void TNASA2LineEditor::ShowLines(LEditText& field1, LEditText& field2, const LStr255& line1, const LStr255& line2) {
  field1.SetDescriptor(line1);
  field2.SetDescriptor(line2);
  field1.SetSelection(0, 0);
  field2.SetSelection(0, 0);
}

void TNASA2LineEditor::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_PasteLines:
      // A paste is taken in only when there was text and both fields exist; otherwise the element
      // set stays untouched.
      if (ReadTwoLinesFromClipboard()) TakeLines();
      break;
    case msg_TakeLines: TakeLines(); break;
    default: break;
  }
}

void TNASA2LineEditor::FillInNASATwoLines(LStr255& line1, LStr255& line2) {
  if (fElements != nullptr) UTwoLineElementText::FillInNASATwoLines(*fElements, line1, line2);
}

void TNASA2LineEditor::AddCheckSumToNASALine(LStr255& line) { UTwoLineElementText::AddCheckSumToNASALine(line); }

void TNASA2LineEditor::ReadNASATwoLines(const LStr255& line1, const LStr255& line2) {
  if (fElements == nullptr || fWindow == nullptr) return;
  fElements->ReadNASATwoLines(line1, line2, fWindow->GetMinPeriapsis(), fWindow->GetMaxPeriapsis(),
                              fWindow->GetParentMass());
  // A decaying orbit is recomputed at least every 0.01 day. The smaller interval wins: 1e-6
  // century is lowered to about 2.74e-7, while 1e-7 stays as it is.
  if (fElements->GetDecayRate() != 0.0 && fPlanet != nullptr)
    fPlanet->fUpdateInterval = std::min(fPlanet->fUpdateInterval, TAMSATEditor::kDecayUpdateInterval);
  fWindow->ConstrainPlanetRadius();
}

bool TNASA2LineEditor::ReadTwoLinesFromClipboard() {
  LClipboard* clipboard = LClipboard::GetClipboard();
  std::string text;
  if (clipboard == nullptr || !clipboard->HasData(LClipboard::kTextType)) return false;
  clipboard->GetData(LClipboard::kTextType, text);
  return ReadTwoLinesFromText(text);
}

bool TNASA2LineEditor::ReadTwoLinesFromText(std::string_view text) {
  auto* field1 = Find<LEditText>(kLine1Pane);
  auto* field2 = Find<LEditText>(kLine2Pane);
  if (field1 == nullptr || field2 == nullptr) return false;
  LStr255 line1, line2;
  // Text without a pair of element lines leaves the fields as they were and still counts as read,
  // so a paste then takes in the lines already shown.
  if (UTwoLineElementText::FindTwoLinesInText(text, line1, line2)) ShowLines(*field1, *field2, line1, line2);
  return true;
}

void TNASA2LineEditor::TakeLines() {
  auto* field1 = Find<LEditText>(kLine1Pane);
  auto* field2 = Find<LEditText>(kLine2Pane);
  if (field1 == nullptr || field2 == nullptr || fElements == nullptr) return;
  Str255 text1, text2;
  field1->GetDescriptor(text1);
  field2->GetDescriptor(text2);
  // Copies of what was typed are kept because ShowLines overwrites the fields below, while the
  // SGP4 orbit needs the original lines.
  const LStr255 typed1(text1), typed2(text2);
  ReadNASATwoLines(typed1, typed2);
  LStr255 line1, line2;
  FillInNASATwoLines(line1, line2);
  ShowLines(*field1, *field2, line1, line2);
  // This also clears fSatelliteOrbit. Moved below the next block, it would throw away the orbit
  // just built there.
  ElementsChanged();
  // An Earth satellite follows SGP4 from the lines it was given, drag term included, when
  // they are a complete two-line set (the checksums as written again).
  if (fPlanet != nullptr && fPlanet->GetParentID() == kEarthID && fPlanet->GetPlanetType() == kSatelliteType) {
    LStr255 checked1(typed1), checked2(typed2);
    UTwoLineElementText::AddCheckSumToNASALine(checked1);
    UTwoLineElementText::AddCheckSumToNASALine(checked2);
    const cTle tle("", ToStdString(checked1), ToStdString(checked2));
    // The length is tested on the lines as typed, not on the copies with a new checksum: a line of
    // 68 columns is refused here even if its copy would pass. The elements already taken in stay
    // in force.
    if (typed1.Length() == 69 && typed2.Length() == 69 && tle.GetError() == cTle::kNoError) {
      try {
        fPlanet->fSatelliteOrbit = std::make_unique<cOrbit>(tle);
      } catch (...) {
        fPlanet->fSatelliteOrbit.reset();  // a set SGP4 cannot start from: the elements rule
      }
    }
  }
  // Last, so that the redraw follows the new SGP4 orbit when there is one.
  Immediate();
}
