/*
 * Gives the neutral answers the option sets get when no toolkit is installed, and holds the
 * pointer to the one that is. Callers go through Get, which picks the installed object or the
 * built-in one. FindPane builds on the virtual kind test, so it follows the installed object. The
 * noted key commands are kept apart from both and stay the same when the services are swapped.
 */
#include "document/TOptionsToolkitServices.h"

#include <set>

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "render/LView.h"

namespace {

TOptionsToolkitServices sDefaultServices;
TOptionsToolkitServices* sServices = nullptr;

}  // namespace

TOptionsToolkitServices::~TOptionsToolkitServices() = default;

bool TOptionsToolkitServices::IsPaneOfKind(const LPane*, EPaneKind) { return false; }

RGBColor TOptionsToolkitServices::GetSwatchColour(const LPane*) { return RGBColor{0, 0, 0}; }

void TOptionsToolkitServices::SetSwatchColour(LPane*, const RGBColor&) {}

bool TOptionsToolkitServices::GetMessageColour(const TMessage&, RGBColor&) { return false; }

double TOptionsToolkitServices::GetSliderValue(const LPane*) { return 0.0; }

void TOptionsToolkitServices::SetSliderValue(LPane*, double) {}

double TOptionsToolkitServices::GetSliderLeftValue(const LPane*) { return 0.0; }

void TOptionsToolkitServices::SetSliderLeftValue(LPane*, double) {}

// A null view still leads to a call of IsPaneOfKind, with a null pane, so an override has to
// accept null. With the default answers the result is null even when the view has a pane of that
// identifier.
LPane* TOptionsToolkitServices::FindPane(LView* view, SInt32 paneID, EPaneKind kind) {
  LPane* pane = view != nullptr ? view->FindPaneByID(paneID) : nullptr;
  return IsPaneOfKind(pane, kind) ? pane : nullptr;
}

// The cast yields null for a null pane and for one that does not broadcast, so a result of
// FindPane can be passed straight in.
void TOptionsToolkitServices::AddListener(LPane* pane, LListener* listener) {
  if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->AddListener(listener);
}

LWindow* TOptionsToolkitServices::MakeSettingsDialog(SInt16, TSituation*, SInt32) { return nullptr; }

bool TOptionsToolkitServices::IsSettingsDialog(const LWindow*) { return false; }

void TOptionsToolkitServices::SetSheetParent(LWindow*, LWindow*) {}

bool TOptionsToolkitServices::HasMenuBar() { return false; }

bool TOptionsToolkitServices::HasMenu(EMenu) { return false; }

SInt16 TOptionsToolkitServices::CountMenuItems(EMenu) { return 0; }

void TOptionsToolkitServices::InsertMenuCommand(EMenu, const LStr255&, SInt32, SInt16) {}

void TOptionsToolkitServices::InsertMenuSeparator(EMenu, SInt16) {}

void TOptionsToolkitServices::RemoveMenuItem(EMenu, SInt16) {}

SInt32 TOptionsToolkitServices::GetMenuItemCommand(EMenu, SInt16) { return 0; }

SInt16 TOptionsToolkitServices::GetMenuItemOfCommand(EMenu, SInt32) { return 0; }

bool TOptionsToolkitServices::IsMenuSeparator(EMenu, SInt16) { return false; }

std::string TOptionsToolkitServices::GetMenuItemText(EMenu, SInt16) { return {}; }

void TOptionsToolkitServices::InvalMenuBar() {}

bool TOptionsToolkitServices::GivesAWayIn(SInt32) { return true; }

namespace {
// A set, so noting a command twice changes nothing.
std::set<SInt32>& KeyCommands() {
  static std::set<SInt32> commands;
  return commands;
}
}  // namespace

void TOptionsToolkitServices::NoteKeyCommand(SInt32 command) { KeyCommands().insert(command); }

bool TOptionsToolkitServices::IsKeyCommand(SInt32 command) { return KeyCommands().count(command) != 0; }

// The choice is made at each call; a reference kept across a Set still means the earlier object.
TOptionsToolkitServices& TOptionsToolkitServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }

// The object has to stay alive while it is installed; call this with null before destroying it.
void TOptionsToolkitServices::Set(TOptionsToolkitServices* services) { sServices = services; }
