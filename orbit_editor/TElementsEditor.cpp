/*
 * Gives the element pages their common ground: the link to window, body and element set, the
 * lookup of controls by pane id, and the two ways to announce a change. A slider change calls
 * ElementsChanged and then Immediate, which redraws at once; a typed one calls
 * DeferredElementsChange, which leaves both telling and redrawing to the window's idle time.
 * Missing panes are passed over, so a layout may lack a control.
 */
#include "orbit_editor/TElementsEditor.h"

#include <cmath>

#include "bodies/TStaticPlanet.h"
#include "time/orbits/cOrbit.h"
#include "orbit_editor/TOEWindow.h"
#include "ui/fields/TFloatField.h"
#include "ui/fields/TIntegerField.h"
#include "ui/sliders/TNeoSlider.h"

TElementsEditor::TElementsEditor(LStream* stream) : LView(stream) {}

TElementsEditor::~TElementsEditor() = default;

void TElementsEditor::LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) {
  fWindow = window;
  fPlanet = planet;
  // All three pointers are borrowed, so the page must not outlive the window, the body or its
  // element set. A null body leaves no element set, which the pages test before they use it.
  fElements = planet != nullptr ? planet->fElements.get() : nullptr;
}

double TElementsEditor::Centuries() const { return fWindow != nullptr ? fWindow->GetCenturies() : 0.0; }

void TElementsEditor::ElementsChanged() {
  if (fPlanet == nullptr) return;
  // Once its elements are edited a satellite follows them, not the two-line set it was read
  // with (the two-line page gives it the set it took in).
  fPlanet->fSatelliteOrbit.reset();
  fPlanet->OrbitalElementsChanged();
}

void TElementsEditor::Immediate() {
  if (fWindow != nullptr) fWindow->ImmediateRefresh();
}

void TElementsEditor::DeferredElementsChange() {
  // The two-line orbit is dropped at once, though the body is told only after the pause; otherwise
  // the body would keep following the old lines meanwhile.
  if (fPlanet != nullptr) fPlanet->fSatelliteOrbit.reset();
  if (fWindow != nullptr) fWindow->DeferredRefresh(true);
}

void TElementsEditor::ShowSlider(PaneIDT id, double minimum, double maximum, double value) {
  auto* slider = Find<TNeoSlider>(id);
  if (slider == nullptr) return;
  // Set before the value, so that one beyond the ends, such as an eccentricity of 1.5 on a slider
  // up to 1.2, is still shown.
  slider->fUnbounded = true;
  slider->fMaximum = maximum;
  slider->SetMinValueDouble(minimum);
  slider->SetRightValue(value, true);
}

void TElementsEditor::ShowSliderValue(PaneIDT id, double value) {
  if (auto* slider = Find<TNeoSlider>(id)) {
    slider->fUnbounded = true;
    slider->SetRightValue(value, true);
  }
}

void TElementsEditor::ShowFloat(PaneIDT id, double value) {
  if (auto* field = Find<TFloatField>(id)) field->SetDoubleValue(value);
}

void TElementsEditor::ShowInteger(PaneIDT id, long value) {
  if (auto* field = Find<TIntegerField>(id)) field->SetValue(SInt32(value));
}

double TElementsEditor::SliderValue(PaneIDT id) const {
  auto* slider = Find<TNeoSlider>(id);
  return slider != nullptr ? slider->GetRightValue() : 0.0;
}

double TElementsEditor::FloatValue(PaneIDT id) const {
  auto* field = Find<TFloatField>(id);
  return field != nullptr ? field->GetDoubleValue() : 0.0;
}

long TElementsEditor::IntegerValue(PaneIDT id) const {
  auto* field = Find<TIntegerField>(id);
  return field != nullptr ? long(field->GetValue()) : 0;
}

void TElementsEditor::ListenTo(std::initializer_list<PaneIDT> ids) {
  // A pane is not necessarily a broadcaster, hence the cast; an absent pane or one of another sort
  // is skipped.
  for (PaneIDT id : ids)
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
}
