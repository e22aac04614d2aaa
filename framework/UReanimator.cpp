/*
 * Builds objects by writing each layout object's records into a memory stream and letting the
 * registry's creator read them back. CreateView loads the layout and calls Build for each top
 * object; Build makes one object, hooks it to its surroundings and recurses into the children.
 * Three globals carry the context: gBuildTop, the default commander and sLastError. CreateView
 * saves and restores the first two on success and on failure, so builds can nest. FinishCreate
 * comes last, when the whole tree is in place.
 */
#include "framework/UReanimator.h"

#include <cstring>
#include <map>
#include <string>

#include "foundation/files/LHandleStream.h"
#include "foundation/system/LBroadcaster.h"
#include "framework/LMenuStrip.h"
#include "framework/URegistrar.h"
#include "platform/LException.h"
#include "platform/LookupMisses.h"
#include "platform/Resources.h"
#include "render/LView.h"
#include "render/LWindow.h"

namespace {

std::string sLastError;

[[noreturn]] void Bad(const LayoutRecord& record, const std::string& reason) {
  sLastError = "line " + std::to_string(record.line) + ": " + record.keyword + ": " + reason;
  Throw_(err_BadLayout);
}

SInt32 Number(const LayoutRecord& record, const std::string& token) {
  SInt32 v = 0;
  if (!LayoutTokenToNumber(token, v)) Bad(record, "'" + token + "' is not a number");
  return v;
}

// A field holding n numbers joined by commas; the defaults when it is missing.
std::vector<SInt32> Numbers(const LayoutRecord& record, const char* name, std::vector<SInt32> defaults) {
  const std::string* token = record.Field(name);
  if (token == nullptr) return defaults;
  std::vector<SInt32> values;
  // The defaults also fix the count: for "size", with two defaults, "10,20" passes while "10" or
  // "10,20,30" is refused.
  if (!LayoutTokenToNumbers(*token, values) || values.size() != defaults.size()) {
    Bad(record, std::string(name) + " needs " + std::to_string(defaults.size()) + " numbers");
  }
  return values;
}

// The fallback covers a missing field alone; one that is present but unreadable ends in Bad.
SInt32 NumberField(const LayoutRecord& record, const char* name, SInt32 fallback) {
  const std::string* token = record.Field(name);
  return token != nullptr ? Number(record, *token) : fallback;
}

// Order and width of these writes are the format: the reading constructor takes the values by
// position, so a field added, dropped or moved here shifts everything after it. A record with no
// fields gives a visible, enabled pane of size 0 by 0 with id 0.
void WritePane(const LayoutRecord& r, LStream& out) {
  const auto size = Numbers(r, "size", {0, 0});
  const auto at = Numbers(r, "at", {0, 0});
  const auto bind = Numbers(r, "bind", {0, 0, 0, 0});
  out.WriteInt32(NumberField(r, "id", 0));
  out.WriteInt16(SInt16(size[0]));
  out.WriteInt16(SInt16(size[1]));
  out.WriteBoolean(!r.HasWord("hidden"));
  out.WriteBoolean(!r.HasWord("disabled"));
  for (SInt32 b : bind) out.WriteBoolean(b != 0);
  out.WriteInt32(at[0]);  // left
  out.WriteInt32(at[1]);  // top
  out.WriteInt32(NumberField(r, "userCon", 0));
  out.WriteInt32(0);  // the superview as stored: not a usable pointer
}

void WriteView(const LayoutRecord& r, LStream& out) {
  const auto image = Numbers(r, "image", {0, 0});
  const auto scroll = Numbers(r, "scroll", {0, 0});
  // The scroll unit defaults to 1 by 1, unlike the other pairs, which start at 0.
  const auto unit = Numbers(r, "unit", {1, 1});
  out.WriteInt32(image[0]);
  out.WriteInt32(image[1]);
  out.WriteInt32(scroll[0]);
  out.WriteInt32(scroll[1]);
  out.WriteInt32(unit[0]);
  out.WriteInt32(unit[1]);
  out.WriteInt16(SInt16(NumberField(r, "reconcile", 0)));
}

void WriteControl(const LayoutRecord& r, LStream& out) {
  out.WriteInt32(NumberField(r, "message", 0));
  out.WriteInt32(NumberField(r, "value", 0));
  out.WriteInt32(NumberField(r, "min", 0));
  // Without "min" and "max" the control's range is 0 to 1.
  out.WriteInt32(NumberField(r, "max", 1));
}

// Joins comma-separated names into one set of bits: "modal,titleBar" gives windAttr_Modal |
// windAttr_TitleBar. Names must match exactly, case and blanks included.
UInt32 Attributes(const LayoutRecord& r) {
  static const std::map<std::string, UInt32> kNames = {
      {"modal", windAttr_Modal},         {"floating", windAttr_Floating},     {"regular", windAttr_Regular},
      {"closeBox", windAttr_CloseBox},   {"titleBar", windAttr_TitleBar},     {"resizable", windAttr_Resizable},
      {"zoomable", windAttr_Zoomable},   {"targetable", windAttr_Targetable}, {"enabled", windAttr_Enabled},
      {"hideOnSuspend", windAttr_HideOnSuspend}, {"menuStrip", windAttr_MenuStrip}, {"sheet", windAttr_Sheet},
  };
  const std::string* token = r.Field("attributes");
  if (token == nullptr) return 0;
  UInt32 attributes = 0;
  std::size_t start = 0;
  // The test is <= so that a trailing comma is noticed: for "modal," the second round starts at 6,
  // the length, finds an empty name and refuses it.
  while (start <= token->size()) {
    const auto comma = token->find(',', start);
    const std::string name = token->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const auto it = kNames.find(name);
    if (it == kNames.end()) Bad(r, "unknown window attribute '" + name + "'");
    attributes |= it->second;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return attributes;
}

void WritePString(const LayoutRecord& r, const std::string& token, LStream& out) {
  std::string text;
  if (!LayoutTokenToText(token, text)) Bad(r, "needs a text in double quotes");
  unsigned char p[256];
  p[0] = UInt8(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  out.WritePString(p);
}

void WriteWindow(const LayoutRecord& r, LStream& out) {
  const auto min = Numbers(r, "min", {64, 64});
  // 32767 is the largest value the 16-bit field holds, so a window without "max" has in effect no
  // upper limit.
  const auto max = Numbers(r, "max", {32767, 32767});
  out.WriteUInt32(Attributes(r));
  out.WriteInt16(SInt16(min[0]));
  out.WriteInt16(SInt16(min[1]));
  out.WriteInt16(SInt16(max[0]));
  out.WriteInt16(SInt16(max[1]));
  const std::string* title = r.Field("title");
  // WritePString expects a token still in its quotes, so a missing title is passed as a pair of
  // them.
  WritePString(r, title != nullptr ? *title : std::string("\"\""), out);
}

// Writes each word of the record in turn with the width its keyword names, so "int16 1 2 3" puts
// three 16-bit values in a row.
void WriteValues(const LayoutRecord& r, LStream& out) {
  if (r.words.empty()) Bad(r, "needs a value");
  for (const std::string& word : r.words) {
    if (r.keyword == "text") {
      WritePString(r, word, out);
    } else if (r.keyword == "double") {
      char* end = nullptr;
      const double v = std::strtod(word.c_str(), &end);
      // The whole word must be used up: "1.5" passes, "1.5x" stops at the x and is refused.
      if (end == word.c_str() || *end != 0) Bad(r, "'" + word + "' is not a number");
      out.WriteDouble(v);
    } else {
      const SInt32 v = Number(r, word);
      if (r.keyword == "int32" || r.keyword == "code") out.WriteInt32(v);
      else if (r.keyword == "int16") out.WriteInt16(SInt16(v));
      else if (r.keyword == "int8") out.WriteInt8(SInt8(v));
      else out.WriteBoolean(v != 0);
    }
  }
}

LPane* gBuildTop = nullptr;  // the top pane of the build in progress

// Makes one object and, recursively, those inside it. The container is the nearest enclosing view,
// the host the nearest enclosing object that takes attachments; either may be null at the top.
SCreatedObject Build(const LayoutObject& object, LView* container, LAttachable* host) {
  LHandleStream stream;
  UReanimator::WriteObjectData(object, stream);
  // Writing left the marker at the end; without the rewind the creator would find nothing to read.
  stream.SetMarker(0, streamFrom_Start);
  SCreatedObject made = URegistrar::Create(object.classID, &stream);
  if (!made) {
    // Spells the 32-bit identifier as its four characters, highest byte first, with a closing
    // zero.
    char code[5] = {char(object.classID >> 24), char(object.classID >> 16), char(object.classID >> 8),
                    char(object.classID), 0};
    sLastError = "line " + std::to_string(object.line) + ": no class registered as '" + code + "'";
    Throw_(err_UnknownClass);
  }
  if (made.pane != nullptr) {
    if (container != nullptr) made.pane->PutInside(container);
    // A parent is made before its children, so the first pane recorded is the outermost one, which
    // CreateView deletes on failure and finishes on success.
    if (gBuildTop == nullptr) gBuildTop = made.pane;
  } else if (made.attachment != nullptr && host != nullptr) {
    host->AddAttachment(made.attachment, true);
  }
  // A pane that isn't a view can't hold panes: its child panes go into the view around it, while
  // attachments among its children still go onto the pane itself if it is attachable.
  auto* view = dynamic_cast<LView*>(made.pane);
  LView* childContainer = view != nullptr ? view : container;
  LAttachable* childHost = made.attachable != nullptr ? made.attachable : host;
  // The children see this commander as the default; it is put back afterwards, on a throw too, so
  // that siblings don't join the wrong chain.
  LCommander* savedDefault = LCommander::sDefaultCommander;
  if (made.commander != nullptr) LCommander::sDefaultCommander = made.commander;
  try {
    for (const LayoutObject& child : object.children) Build(child, childContainer, childHost);
  } catch (...) {
    LCommander::sDefaultCommander = savedDefault;
    throw;
  }
  LCommander::sDefaultCommander = savedDefault;
  return made;
}

// Routes LWindow's window making into UReanimator::CreateWindow, so such windows get the same menu
// strip handling and the same errors as those made directly.
class ReanimatorWindowMaker : public TWindowMaker {
 public:
  LWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander) override {
    return UReanimator::CreateWindow(layoutID, superCommander);
  }
};

}  // namespace

const std::string& UReanimator::GetLastError() { return sLastError; }

// Records go out in the order the layout lists them, which must be the order the class reads them
// in.
void UReanimator::WriteObjectData(const LayoutObject& object, LStream& out) {
  for (const LayoutRecord& r : object.records) {
    if (r.keyword == "pane") WritePane(r, out);
    else if (r.keyword == "view") WriteView(r, out);
    else if (r.keyword == "control") WriteControl(r, out);
    else if (r.keyword == "window") WriteWindow(r, out);
    else if (r.keyword == "text" || r.keyword == "int32" || r.keyword == "int16" || r.keyword == "int8" ||
             r.keyword == "bool" || r.keyword == "double" || r.keyword == "code")
      WriteValues(r, out);
    else Bad(r, "unknown record");
  }
}

LView* UReanimator::CreateView(ResIDT layoutID, LView* superView, LCommander* superCommander) {
  sLastError.clear();
  LayoutResource layout;
  if (!GetLayoutResource(layoutID, layout, &sLastError)) Throw_(resNotFound);
  LCommander* savedDefault = LCommander::sDefaultCommander;
  if (superCommander != nullptr) LCommander::sDefaultCommander = superCommander;
  // A constructor may itself call CreateView; the inner build then needs its own top, and the
  // outer one must find its own again afterwards.
  LPane* savedTop = gBuildTop;
  gBuildTop = nullptr;
  LPane* top = nullptr;
  try {
    for (const LayoutObject& object : layout.objects) Build(object, superView, nullptr);
    top = gBuildTop;
  } catch (...) {
    // The top pane takes everything built inside it along.
    delete gBuildTop;
    gBuildTop = savedTop;
    LCommander::sDefaultCommander = savedDefault;
    if (sLastError.find(layout.file) == std::string::npos) sLastError = layout.file + ": " + sLastError;
    throw;
  }
  // The globals are restored before FinishCreate, so anything built from there starts from the
  // caller's context.
  gBuildTop = savedTop;
  LCommander::sDefaultCommander = savedDefault;
  if (top != nullptr) top->FinishCreate();
  return dynamic_cast<LView*>(top);
}

LWindow* UReanimator::CreateWindow(ResIDT layoutID, LCommander* superCommander) {
  LView* view = CreateView(layoutID, nullptr, superCommander);
  auto* window = dynamic_cast<LWindow*>(view);
  // Also taken when CreateView returned null, where the delete does nothing.
  if (window == nullptr) {
    delete view;
    return nullptr;
  }
  lookupmisses::NameWindow(window, "window " + std::to_string(layoutID));
  if (window->HasAttribute(windAttr_MenuStrip)) LMenuStrip::AttachTo(window);
  return window;
}

// Missing arguments or links are passed over without a throw; for links that can't be loaded the
// reason stays in sLastError.
void UReanimator::LinkListenerToControls(LListener* listener, LView* view, ResIDT linksID) {
  if (listener == nullptr || view == nullptr) return;
  LayoutResource layout;
  if (!GetLayoutResource(linksID, layout, &sLastError)) return;
  for (SInt32 id : layout.links) {
    // An id that finds no pane and a pane that is no broadcaster both give null here and are
    // skipped.
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id)); broadcaster != nullptr) {
      broadcaster->AddListener(listener);
    }
  }
}

void UReanimator::InstallWindowMaker() {
  // LWindow is handed a pointer, so the maker is static and lasts as long as the program; repeated
  // calls install the same one.
  static ReanimatorWindowMaker maker;
  LWindow::SetWindowMaker(&maker);
}
