// The editing of a custom layer's option set: its settings dialog (1113 with an images
// folder, 1114 without), the built-in catalogue's markers command, the named types and the
// single undoable changes the options tree's rows make.

#include <cstdlib>
#include <string>

#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/UPaneLookup.h"
#include "selection/TSelection.h"

// One counter serves every custom option set, so two sets in the same run don't draw the same
// number. AssignSubGroupType is where it advances.
SInt32 TCustomOptions::sNextSubGroupType = TCustomOptions::kFirstSubGroupType;

namespace {

using EPaneKind = TOptionsToolkitServices::EPaneKind;
using UPaneLookup::PaneIn;

// The caption keeps a description whole up to here (characters, 0-based index).
// A partial change: read only by the set whose guard key it holds.
constexpr long kPartialChangeVersion = 2;
constexpr UInt32 kDescriptionCut = 235;
// Pixels of a type box's width kept back from its title when HookupListeners fits the name: a box
// 120 wide leaves 100 for the text.
constexpr SInt16 kTypeNameInset = 20;

LPane* Find(LView* view, SInt32 pane, EPaneKind kind) { return TOptionsToolkitServices::Get().FindPane(view, pane, kind); }

std::string Decimal(int n) { return std::to_string(n); }

// A type whose name is just its own index in decimal counts as unnamed: index 12 with the name
// "12" is unnamed, while "M 12" is a real name. The lengths are compared first, so the character
// comparison runs only over equal lengths.
bool IsNamed(const LStr255& name, int index) {
  const std::string decimal = Decimal(index);
  return !(name.Length() == decimal.size() &&
           std::equal(decimal.begin(), decimal.end(), reinterpret_cast<const char*>(name.ConstTextPtr())));
}

// The text cut to fit the width (pixels) with an ellipsis, in the dialog's font.
LStr255 FitToWidth(const LStr255& text, SInt16 width) {
  // A text that already fits comes back whole, without an ellipsis. Otherwise one character is
  // dropped per pass and the width is measured again with the ellipsis on.
  LStr255 fitted(text);
  if (gGDI.StringWidth(fitted) <= width) return fitted;
  while (fitted.Length() > 0) {
    // Each cut is taken from the original text and leaves at most 254 characters, so the ellipsis
    // still has room in a string of 255.
    fitted = LStr255(text.ConstTextPtr(), UInt8(fitted.Length() - 1));
    LStr255 withEllipsis(fitted);
    withEllipsis.Append(static_cast<unsigned char>(0xC9));  // Mac Roman ellipsis
    if (gGDI.StringWidth(withEllipsis) <= width) return withEllipsis;
  }
  // Reached only when even the ellipsis alone is too wide; the result is then empty.
  return fitted;
}

void EnableIf(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace

// ---------------------------------------------------------------- the catalogue

TCustomLH* TCustomOptions::FindHandler() const {
  // Looked up again on each call and not kept. The result is null when there is no registry, or
  // when the handler under this identifier is not a custom catalogue's, so callers test it before
  // use.
  TLHList* registry = TLHList::GetApplicationRegistry();
  return registry != nullptr ? dynamic_cast<TCustomLH*>(registry->FindLayerHandler(GetOptionsID())) : nullptr;
}

// Indices come out in ascending order. HookupListeners and RefreshControlValues both match the
// n-th entry with the n-th check box, so the order and the naming test must stay the same for
// both. Without a handler or data interface the list is empty.
std::vector<int> TCustomOptions::NamedTypes() const {
  std::vector<int> named;
  TCustomLH* handler = FindHandler();
  TCustomDI* data = handler != nullptr ? handler->GetDataInterface() : nullptr;
  if (data == nullptr) return named;
  for (int i = 0; i < kTypes; ++i) {
    LStr255 name;
    data->GetTypeName(i, name);
    if (IsNamed(name, i)) named.push_back(i);
  }
  return named;
}

// A single named type offers no choice, so two are needed. The dialog follows the same limit and
// hides its type group when one box or none is in use.
bool TCustomOptions::HasCustomItems() const { return NamedTypes().size() >= 2; }

SInt32 TCustomOptions::AssignSubGroupType() {
  // The number is drawn on first use, with -1 meaning none yet; later calls return the same one.
  if (fSubGroupType == -1) fSubGroupType = sNextSubGroupType++;
  return fSubGroupType;
}

bool TCustomOptions::IsDialogsOwnSet() const { return sDialogsPrimaryOptions == GetOptionsID(); }

SInt16 TCustomOptions::GetSettingsDialogID() {
  return HandlerHasImagesFolder() ? kSettingsWithImagesID : kSettingsWithoutImagesID;
}

void TCustomOptions::ShortenDescription(const unsigned char* text, UInt32 length, LStr255& outCaption) {
  UInt32 keep = length;
  // The length test comes first, so the character at the cut is read only when the text reaches
  // that far. The search then runs backwards for the last full stop before the cut: in a text of
  // 400 characters with that stop at index 180, 181 characters are kept, the stop included.
  if (length > kDescriptionCut && text[kDescriptionCut] != '.') {
    for (UInt32 i = kDescriptionCut; i-- > 0;) {
      if (text[i] == '.') {
        keep = i + 1;
        break;
      }
    }
  }
  // A text with no full stop to cut at still has its full length here, so it is limited to what a
  // one-byte length can hold.
  if (keep > 255) keep = 255;
  outCaption = LStr255(text, UInt8(keep));
}

// ---------------------------------------------------------------- undoable changes

void TCustomOptions::SetMarkersViaValueList(TSituation* situation, bool on) const {
  SwitchViaValueList(situation, {{kCustomKeyStrings, kMarkersKey, on}}, kSwitchUndoItem);
}

void TCustomOptions::SetImagesViaValueList(TSituation* situation, bool on) const {
  SwitchViaValueList(situation, {{kCustomKeyStrings, kImagesKey, on}}, kSwitchUndoItem);
}

void TCustomOptions::SetTypeSwitchViaValueList(TSituation* situation, int type, bool on) const {
  // A missing situation or a type outside 0 to kTypes - 1 makes no change and leaves no undo step.
  if (situation == nullptr || type < 0 || type >= kTypes) return;
  auto* list = new TValueList(static_cast<unsigned char>(1), kPartialChangeVersion);
  LStr255 key;
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  CreateLabel(kCustomKeyStrings, kTypeSwitchKey, key);
  // The type's number follows the label in plain decimal without padding, so type 7 gives the
  // label followed by "7". Code that reads the switch must build its key the same way.
  const std::string number = Decimal(type);
  key.Append(number.data(), static_cast<UInt8>(number.size()));
  list->SetBoolean(key, on, kSwitchMark);
  LStr255 redo, undo;
  GetUndoRedoStrings(kSwitchUndoItem, redo, undo);
  situation->ExecuteValueListWithUndo(list, redo, undo);
  delete list;  // the situation takes the list and clears the pointer; should it not, it is ours
}

// ---------------------------------------------------------------- settings dialog

void TCustomOptions::HookupListeners(LView* view) {
  // The pane identifiers are set before the ownership test, so a set that returns early has them
  // too, and they are in place when the base class hooks up its own panes.
  SetControlPaneID(kLayerSwitchPane);
  SetLabelControlPaneID(kLabelGroupPane);
  fCutCheckBoxPaneID = kCutCheckBoxPane;
  fCutRangeSliderPaneID = kCutRangeSliderPane;
  fOffsetSliderPaneID = kOffsetSliderPane;
  // Every set of the situation meets the dialog's panes; only the one it was opened for
  // takes them (the custom sets share their pane identifiers).
  if (view == nullptr || !IsDialogsOwnSet()) return;
  TMagnitudeOptions::HookupListeners(view);
  // The caption and type boxes below use the handler without another test, so a set without one
  // stops here with only the base class's panes connected.
  if (FindHandler() == nullptr) return;
  auto listen = [&](SInt32 pane, EPaneKind kind) { TOptionsToolkitServices::AddListener(Find(view, pane, kind), this); };
  // ListenToMessage switches on these same pane constants as message numbers, so a pane added here
  // needs its case there and its value in RefreshControlValues.
  listen(kOutlinesPane, EPaneKind::kControl);
  listen(kSymbolBrightnessPane, EPaneKind::kSlider);
  listen(kLabelCapacityPane, EPaneKind::kSlider);
  listen(kImagesPane, EPaneKind::kControl);
  listen(kMarkersPane, EPaneKind::kControl);
  listen(kMarkerColourPane, EPaneKind::kColourSwatch);

  // The caption: the layer's description, else its name.
  if (LPane* caption = PaneIn(view, kDescriptionPane)) {
    LStr255 name;
    FindHandler()->GetLayerName(name);
    unsigned char* text = nullptr;
    UInt32 length = 0;
    // The loader hands over a buffer that is released below with std::free. When nothing was
    // loaded the pointer is still null, which std::free accepts.
    TSelection::LoadTextDescriptionFromFileASCII(name, text, length);
    LStr255 shown;
    if (text != nullptr && length > 0) {
      ShortenDescription(text, length, shown);
    } else {
      GetNameForDisplay(shown);
    }
    std::free(text);
    caption->SetDescriptor(shown);
  }

  // A check box for each named type, eight at most.
  const std::vector<int> named = NamedTypes();
  // This can be null, but NamedTypes has then returned an empty list, and the loop that uses the
  // pointer doesn't run.
  TCustomDI* data = FindHandler()->GetDataInterface();
  int shown = 0;
  for (int type : named) {
    if (shown == kTypeBoxes) break;
    auto* box = dynamic_cast<LControl*>(PaneIn(view, kFirstTypeBoxPane + shown));
    if (box == nullptr) break;
    ++shown;
    // The message carries the type's index, not the box's position, because unnamed types leave
    // gaps. With types 0, 3 and 7 named, the first three boxes send kFirstTypeMessage + 0, + 3 and
    // + 7.
    box->SetValueMessage(kFirstTypeMessage + type);
    LStr255 typeName;
    data->GetTypeName(type, typeName);
    SDimension16 size;
    box->GetFrameSize(size);
    box->SetDescriptor(FitToWidth(typeName, SInt16(size.width - kTypeNameInset)));
    box->AddListener(this);
  }
  auto* window = dynamic_cast<LWindow*>(view);
  SDimension16 boxSize{0, 0};
  if (LPane* first = PaneIn(view, kFirstTypeBoxPane)) first->GetFrameSize(boxSize);
  // The window shrinks by the space left unused. With one type or none the whole group goes and
  // its height with it; otherwise each spare box takes off one box height, so 5 boxes used out of
  // 8 shorten the window by 3. With all boxes in use it keeps its size.
  if (shown <= 1) {
    if (LPane* group = PaneIn(view, kTypeGroupPane)) {
      SDimension16 groupSize;
      group->GetFrameSize(groupSize);
      group->Hide();
      if (window != nullptr) window->ResizeWindowBy(0, SInt16(-groupSize.height));
    }
  } else if (shown <= kTypeBoxes - 1) {
    if (window != nullptr) window->ResizeWindowBy(0, SInt16(-(kTypeBoxes - shown) * boxSize.height));
  }
  for (int i = shown; i < kTypeBoxes; ++i)
    if (LPane* box = PaneIn(view, kFirstTypeBoxPane + i)) box->Hide();
}

void TCustomOptions::RefreshControlValues(LView* view) {
  if (view == nullptr || !IsDialogsOwnSet()) return;
  TMagnitudeOptions::RefreshControlValues(view);
  if (FindHandler() == nullptr) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  // Held until the function returns. Setting a pane's value could otherwise come back through
  // ListenToMessage as if the user had changed it, and start a broadcast and a redraw.
  StListeningSuspended quiet(*this);
  if (LPane* slider = Find(view, kLabelCapacityPane, EPaneKind::kSlider)) toolkit.SetSliderValue(slider, double(fLabelCapacity));
  // Read once because it drives two panes: the check box, and whether the marker colour swatch can
  // be used. ListenToMessage keeps the swatch in step when the box is clicked.
  const bool outlines = fOutlines.GetBoolean();
  if (LPane* box = Find(view, kOutlinesPane, EPaneKind::kControl)) box->SetValue(outlines ? 1 : 0);
  if (LPane* swatch = Find(view, kMarkerColourPane, EPaneKind::kColourSwatch)) {
    toolkit.SetSwatchColour(swatch, fMarkerColour);
    EnableIf(swatch, outlines);
  }
  if (LPane* box = Find(view, kImagesPane, EPaneKind::kControl)) box->SetValue(fImages.GetBoolean() ? 1 : 0);
  if (LPane* slider = Find(view, kSymbolBrightnessPane, EPaneKind::kSlider))
    toolkit.SetSliderValue(slider, double(fSymbolBrightness));
  if (LPane* box = Find(view, kMarkersPane, EPaneKind::kControl)) box->SetValue(fMarkers.GetBoolean() ? 1 : 0);
  int shown = 0;
  // This walks the named types in the order HookupListeners used and stops at the same limits, so
  // each box shows the switch of the type whose name it bears.
  for (int type : NamedTypes()) {
    if (shown == kTypeBoxes) break;
    LPane* box = Find(view, kFirstTypeBoxPane + shown, EPaneKind::kControl);
    if (box == nullptr) break;
    box->SetValue(fTypeSwitches[std::size_t(type)].GetBoolean() ? 1 : 0);
    ++shown;
  }
}

// Stores the new value at once, with no undo step, unlike the ViaValueList methods. A change
// handled here ends in the broadcast and redraw at the bottom; messages passed to the base class,
// and those that bring no usable value, return before it.
void TCustomOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  const bool on = message->GetValue() == 1;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  if (number >= kFirstTypeMessage && number <= kFirstTypeMessage + kTypes) {
    fTypeSwitches[std::size_t(number - kFirstTypeMessage)].SetBooleanImmediate(on);
  } else {
    switch (number) {
      case kOutlinesPane: {
        fOutlines.SetBooleanImmediate(on);
        // The swatch is looked up from the outermost view, found by climbing until a view has no
        // parent, so it need not share the check box's immediate parent.
        LPane* pane = message->GetAssociatedPane();
        LView* window = pane != nullptr ? pane->GetSuperView() : nullptr;
        while (window != nullptr && window->GetSuperView() != nullptr) window = window->GetSuperView();
        if (window != nullptr) EnableIf(PaneIn(window, kMarkerColourPane), on);
        break;
      }
      case kSymbolBrightnessPane:
      case kLabelCapacityPane: {
        LPane* slider = message->GetAssociatedPane();
        if (slider == nullptr) return;
        // The slider gives a double and the casts drop its fraction: 12.9 is stored as 12.
        const double value = toolkit.GetSliderValue(slider);
        if (number == kSymbolBrightnessPane)
          fSymbolBrightness = SInt32(value);
        else
          fLabelCapacity = SInt16(SInt32(value));
        break;
      }
      case kImagesPane: fImages.SetBooleanImmediate(on); break;
      case kMarkersPane: fMarkers.SetBooleanImmediate(on); break;
      case kMarkerColourPane: {
        RGBColor colour;
        // A message without a colour leaves the old one in place and tells nobody.
        if (!toolkit.GetMessageColour(*message, colour)) return;
        fMarkerColour = colour;
        break;
      }
      default: TMagnitudeOptions::ListenToMessage(message); return;
    }
  }
  BroadcastOptionsChanged();
  RedrawSettingsScene();
}

// ---------------------------------------------------------------- commands

void TCustomOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                       Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  // Only the built-in catalogue's set answers the markers command. The null test matters: without
  // it, a set with no handler would equal a null built-in handler and claim the command.
  TCustomLH* builtIn = TCustomLH::sNGCLayerHandler;
  if (command != kMarkersCommand || builtIn == nullptr || FindHandler() != builtIn) {
    TMagnitudeOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  outEnabled = true;
  outUsesMark = true;
  // The mark follows what ObeyCommand will switch: the markers when there is an images folder,
  // else the layer itself.
  const bool on = HandlerHasImagesFolder() ? fMarkers.GetBoolean() : GetLayerOn();
  outMark = on ? kCheckMark : 0;
}

bool TCustomOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  TCustomLH* builtIn = TCustomLH::sNGCLayerHandler;
  if (command != kMarkersCommand || builtIn == nullptr || FindHandler() != builtIn)
    return TMagnitudeOptions::ObeyCommand(situation, command);
  if (HandlerHasImagesFolder()) {
    // Goes through the value list, so the toggle can be undone, unlike a click in the dialog.
    SetMarkersViaValueList(situation, !fMarkers.GetBoolean());
    return true;
  }
  // With no images folder the command is passed on as the handler's own layer command, in line
  // with the layer state that FindCommandStatus marks.
  return TMagnitudeOptions::ObeyCommand(situation, builtIn->GetLayerCommand());
}
