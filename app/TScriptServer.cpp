/*
 * Turns a line of text into a reply. The idle timer polls the socket, whose lines go to Answer;
 * that splits the line into words, checks verb, object and word count, and hands the work to a
 * short-lived scripting object for the application or the front sky window. No command state is
 * kept here, so the front window is looked up afresh for each command that needs it.
 */
#include "app/TScriptServer.h"

#include <sstream>
#include <vector>

#include "app/TApplicationScripting.h"
#include "app/TSkyWindow.h"
#include "app/TSkyWindowScripting.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LControl.h"
#include "platform/ScriptSocket.h"

namespace {

// Twenty polls a second.
constexpr double kPollSeconds = 0.05;

// Splits at any run of white space, so repeated spaces inside a value are lost and a blank line
// gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A four-character code of the script's words; false for any other length.
bool Code(const std::string& word, OSType& out) {
  if (word.size() != 4) return false;
  // The first character lands in the highest byte: 'pJul' becomes 0x704A756C. Going through UInt8
  // keeps a character above 127 from sign-extending over the other bytes.
  out = (OSType(UInt8(word[0])) << 24) | (OSType(UInt8(word[1])) << 16) | (OSType(UInt8(word[2])) << 8) |
        OSType(UInt8(word[3]));
  return true;
}

// The value is dropped when there is an error, and an empty value gives a bare "ok" with no
// trailing space.
std::string Reply(OSErr error, const std::string& value = std::string()) {
  if (error != noErr) {
    const char* reason = error == kScriptCoercionFailed      ? "wrong type of value"
                         : error == kScriptUnknownObjectType ? "unknown property"
                         : error == kScriptEventNotHandled   ? "not handled"
                                                             : "failed";
    return "error " + std::to_string(error) + " " + reason;
  }
  return value.empty() ? std::string("ok") : "ok " + value;
}

// Null when no document is open or when the top document's window is of another kind; callers
// answer both with the same error.
TSkyWindow* FrontSkyWindow() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  return document != nullptr ? dynamic_cast<TSkyWindow*>(document->GetWindow()) : nullptr;
}

}  // namespace

TScriptServer::TScriptServer(TXApplication& application)
    : fApplication(application), fSocket(std::make_unique<ScriptSocket>()) {}

// Defined here, where ScriptSocket is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TScriptServer::~TScriptServer() = default;

const std::string& TScriptServer::GetPath() const { return fSocket->GetPath(); }

bool TScriptServer::Start(const std::string& path, std::string& error) {
  // A failed open returns before the timer starts, so an unopened socket is not polled from here.
  if (!fSocket->Open(path.empty() ? ScriptSocket::DefaultPath() : path, error)) return false;
  StartIdling(kPollSeconds);
  return true;
}

void TScriptServer::SpendTime(const EventRecord&) {
  fSocket->Poll([this](const std::string& line) { return Answer(line); });
}

std::string TScriptServer::Answer(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return "error -1708 empty command";
  const std::string& verb = words[0];
  // Handled ahead of the object check because it needs no existing window; "make" with anything
  // else falls through to the errors below.
  if (verb == "make" && words.size() == 2 && words[1] == "window") {
    TApplicationScripting application(fApplication);
    return application.CreateWindow() != nullptr ? std::string("ok") : std::string("error -1708 no window made");
  }
  if (words.size() < 2) return "error -1708 unknown command";
  const std::string& object = words[1];
  const bool isApplication = object == "application" || object == "app";
  const bool isWindow = object == "window";
  if (!isApplication && !isWindow) return "error -1708 unknown object";

  if (verb == "get" || verb == "set") {
    OSType property = 0;
    if (words.size() < 3 || !Code(words[2], property)) return "error -1708 no property";
    // The slice is valid because at least three words were checked above; a "set" without a value
    // passes on an empty list.
    const std::vector<std::string> value(words.begin() + 3, words.end());
    if (verb == "get" && words.size() != 3) return "error -1708 unknown command";
    if (isApplication) {
      TApplicationScripting application(fApplication);
      std::string out;
      // Reply takes the text by reference, so it sees what GetProperty wrote, whichever argument
      // is evaluated first.
      return verb == "get" ? Reply(application.GetProperty(property, out), out)
                           : Reply(application.SetProperty(property, value));
    }
    TSkyWindow* window = FrontSkyWindow();
    if (window == nullptr) return "error -1728 no sky window";
    TSkyWindowScripting scripting(*window);
    std::string out;
    return verb == "get" ? Reply(scripting.GetProperty(property, out), out) : Reply(scripting.SetProperty(property, value));
  }
  if (verb == "read" && isWindow && words.size() == 3) {
    TSkyWindow* window = FrontSkyWindow();
    if (window == nullptr) return "error -1728 no sky window";
    std::string out;
    return Reply(TSkyWindowScripting(*window).ReadView(words[2], out), out);
  }
  if (verb == "click" && isWindow && words.size() == 3) {
    OSType pane = 0;
    if (!Code(words[2], pane)) return "error -1708 no pane identifier";
    TSkyWindow* window = FrontSkyWindow();
    if (window == nullptr) return "error -1728 no sky window";
    // The cast also turns a pane that is not a control into null, so a wrong identifier and a
    // wrong kind of pane get the same reply.
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(PaneIDT(pane)));
    if (control == nullptr || !control->IsEnabled()) return "error -1728 no such control";
    control->SimulateHotSpotClick(1);
    return "ok";
  }
  if (verb == "event" && isWindow && words.size() >= 3) {
    SInt32 number = 0;
    try {
      // std::stoi stops at the first non-digit, so the count of characters used must match the
      // whole word: "12x" reads as 12 with 2 of 3 used and is refused. Text without a number, or
      // one out of range, throws and gets the same reply.
      std::size_t used = 0;
      number = std::stoi(words[2], &used);
      if (used != words[2].size()) return "error -1708 no event number";
    } catch (...) {
      return "error -1708 no event number";
    }
    // At most one parameter is taken: "event window 7 Obje Mars" gives number 7, keyword 'Obje'
    // and the single word "Mars". Words after the keyword all belong to its value.
    std::vector<TSkyWindowScripting::Parameter> parameters;
    if (words.size() >= 4) {
      TSkyWindowScripting::Parameter parameter;
      if (!Code(words[3], parameter.keyword)) return "error -1708 no parameter keyword";
      parameter.words.assign(words.begin() + 4, words.end());
      parameters.push_back(std::move(parameter));
    }
    TSkyWindow* window = FrontSkyWindow();
    if (window == nullptr) return "error -1728 no sky window";
    TSkyWindowScripting scripting(*window);
    return Reply(scripting.HandleEvent(number, parameters));
  }
  // Also reached by a known verb with the wrong object or number of words, such as "read window"
  // without a third word.
  return "error -1708 unknown command";
}
