/*
 * Turns the program's reports into groups of showlets and tells listeners what changed.
 * ReadFromValueList works in a fixed order: new showlets come before states, since a state is
 * dropped when its showlet is not found, and status texts come last, since a changed state
 * overwrites the text. Showlets report their changes back through ShowletChanged, so listeners
 * need to follow only this one broadcaster. The groups own the showlets, so a rebuild or Forget
 * leaves showlet pointers kept elsewhere dangling.
 */
#include "presentation/showlets/TVLGShows.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/showlets/TVLGShowMessage.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"

namespace {

// The numbered keys of one kind are read until one is missing; a report holds at most this
// many of a kind, so a hostile report cannot keep the main thread reading.
constexpr long kMostNumberedEntries = 10000;

// Group and showlet of "group/showlet": the showlet is all after the first "/", trimmed.
void SplitName(const LStr255& field, LStr255& group, LStr255& showlet) {
  // Positions count from 1. "Hall/Intro/2" gives group "Hall" and showlet "Intro/2": the rest
  // starts at 6 of 12, so 12 - 6 + 1 = 7 characters are taken. With nothing after the group, the
  // showlet stays empty.
  long position = 1;
  UStrings::ExtractDelimitedField(field, '/', position, group, 1);
  showlet.Assign("");
  if (position <= field.Length()) {
    showlet.Assign(field, UInt8(position), UInt8(field.Length() - position + 1));
    showlet.StripLeadingSpaces();
    showlet.StripTrailingSpaces();
  }
}

// A whole decimal number (an optional sign, then digits), in the range of SInt32.
bool ReadSeconds(const LStr255& text, SInt32& seconds) {
  const std::string digits(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  if (digits.empty()) return false;
  size_t start = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
  if (start == digits.size()) return false;
  for (size_t i = start; i < digits.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return false;
  // strtoll stops at the limits of long long when a number is too long, so such a value still
  // fails the range check below.
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (value < INT_MIN || value > INT_MAX) return false;
  seconds = SInt32(value);
  return true;
}

template <class Parse>
void ReadEntries(TValueList* list, SInt16 entry, Parse parse) {
  LStr255 key, value;
  // Number 0 gives the key without a suffix. When that entry exists, the numbered ones are not
  // looked at; otherwise the first gap ends the reading, so with _1 and _3 only _1 is read.
  if (list->Get(TVLGShows::CreateLabel(entry, key, 0), value)) {
    parse(value);
    return;
  }
  for (long number = 1; number <= kMostNumberedEntries; ++number) {
    if (!list->Get(TVLGShows::CreateLabel(entry, key, number), value)) return;
    parse(value);
  }
}

}  // namespace

TVLGShows* TVLGShows::sSingleInstance = nullptr;

TVLGShows::~TVLGShows() = default;

TVLGShows* TVLGShows::Inst() {
  if (sSingleInstance == nullptr) {
    sSingleInstance = new TVLGShows;
    sSingleInstance->RebuildShows();
  }
  return sSingleInstance;
}

void TVLGShows::Forget() {
  delete sSingleInstance;
  sSingleInstance = nullptr;
}

void TVLGShows::RebuildShows() {
  while (!fGroups.empty()) fGroups.pop_back();
  // The showlets are already deleted when this goes out, so a listener must drop its showlet
  // pointers without following them.
  BroadcastMessage(TVLGShowMessage(TVLGShowMessage::kRebuilt, nullptr));
}

LStr255& TVLGShows::CreateLabel(SInt16 entry, LStr255& result, long number) {
  // CreateLabel(kStateItem, key, 2) gives the prefix, the state item's text and "_2". Returning
  // the caller's own string lets the call stand directly as an argument of a list lookup.
  result = LStr255(kKeyStrings, kPrefixItem);
  result.Append(LStr255(kKeyStrings, entry));
  if (number != 0) {
    result.Append('_');
    result.Append(number);
  }
  return result;
}

void TVLGShows::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  unsigned char flag = 0;
  // A missing flag counts the same as a false one: the rest of the report is not read.
  if (!list->GetBoolean(CreateLabel(kAvailableItem, key, 0), flag) || !flag) return;
  fHeardFromShowControl = true;
  flag = 0;
  if (list->GetBoolean(CreateLabel(kRebuildItem, key, 0), flag) && flag) RebuildShows();
  bool added = false;
  // The parser stands to the left of the "||" so that it runs for every entry; on the right it
  // would be skipped once one showlet had been added.
  ReadEntries(list, kShowletItem, [this, &added](const LStr255& text) { added = ParseAndAddShowletString(text) || added; });
  // One broadcast covers all the showlets added, however many there are.
  if (added) BroadcastMessage(TVLGShowMessage(TVLGShowMessage::kRebuilt, nullptr));
  ReadEntries(list, kStateItem, [this](const LStr255& text) { ParseAndExecuteShowletStateString(text); });
  ReadEntries(list, kStatusItem, [this](const LStr255& text) { ParseAndExecuteShowletStatusMessageString(text); });
}

TVLGShowletGroup* TVLGShows::GetGroupWithName(const LStr255& name) const {
  for (const auto& group : fGroups)
    if (group->GetName() == name) return group.get();
  return nullptr;
}

// Position belongs to the caller, who goes on reading the later fields from where this leaves it.
TVLGShowlet* TVLGShows::FindShowletOfField(const LStr255& text, long& position) const {
  LStr255 first, groupName, showletName;
  UStrings::ExtractCommaDelimitedField(text, position, first, 1);
  SplitName(first, groupName, showletName);
  TVLGShowletGroup* group = GetGroupWithName(groupName);
  return group != nullptr ? group->GetShowletWithName(showletName) : nullptr;
}

void TVLGShows::ParseAndExecuteShowletStateString(const LStr255& text) {
  if (text.Length() == 0) return;
  long position = 1;
  TVLGShowlet* showlet = FindShowletOfField(text, position);
  if (showlet == nullptr) return;
  LStr255 stateText;
  UStrings::ExtractCommaDelimitedField(text, position, stateText, 1);
  const ShowletState state = TVLGShowlet::GetStateForStringConstant(stateText);
  showlet->SetState(state);
  if (position <= text.Length() + 1) {
    LStr255 timeText;
    UStrings::ExtractCommaDelimitedField(text, position, timeText, 1);
    SInt32 seconds = 0;
    // A missing or unreadable time leaves the last one standing.
    if (ReadSeconds(timeText, seconds)) showlet->SetTime(seconds);
  }
  // At most one showlet is meant to be active. When a report names two different showlets as
  // playing, the later entry makes the earlier one inactive; an inactive state leaves the others
  // as they are.
  if (state != kShowletInactive) InactivateAllBut(showlet);
}

void TVLGShows::ParseAndExecuteShowletStatusMessageString(const LStr255& text) {
  if (text.Length() == 0) return;
  long position = 1;
  TVLGShowlet* showlet = FindShowletOfField(text, position);
  if (showlet == nullptr) return;
  // The text is everything after the first comma: it may hold commas of its own.
  LStr255 message;
  if (position <= text.Length()) {
    message.Assign(text, UInt8(position), UInt8(text.Length() - position + 1));
    message.StripLeadingSpaces();
    message.StripTrailingSpaces();
  }
  // With no text after the first field, an empty message replaces the old one.
  showlet->StoreStatusMessage(message);
}

bool TVLGShows::ParseAndAddShowletString(const LStr255& text) {
  if (text.Length() == 0) return false;
  long position = 1;
  LStr255 first, groupName, showletName, key;
  UStrings::ExtractCommaDelimitedField(text, position, first, 1);
  SplitName(first, groupName, showletName);
  UStrings::ExtractCommaDelimitedField(text, position, key, 1);
  if (groupName.Length() == 0 || showletName.Length() == 0) return false;
  // Without a key of its own the showlet is known by its name: "Hall/Intro" alone gets the key
  // "Intro".
  if (key.Length() == 0) key = showletName;
  TVLGShowletGroup* group = GetGroupWithName(groupName);
  if (group == nullptr) {
    group = new TVLGShowletGroup(groupName);
    fGroups.emplace_back(group);
  }
  // A showlet already there keeps its key, state and time; a different key in the new entry is
  // ignored. A group made just above is empty, so this check cannot leave it without its showlet.
  if (group->GetShowletWithName(showletName) != nullptr) return false;
  group->AddShowlet(new TVLGShowlet(this, groupName, showletName,
                                    std::string(reinterpret_cast<const char*>(key.ConstTextPtr()), key.Length())));
  return true;
}

void TVLGShows::InactivateAllBut(TVLGShowlet* showlet) {
  for (const auto& group : fGroups) {
    for (size_t i = 0; i < group->GetShowletCount(); ++i) {
      TVLGShowlet* other = group->GetShowlet(i);
      // SetState broadcasts only for showlets that were not inactive yet; their last time is kept.
      if (other != showlet) other->SetState(kShowletInactive);
    }
  }
}

void TVLGShows::ShowletChanged(SInt32 code, TVLGShowlet* showlet) { BroadcastMessage(TVLGShowMessage(code, showlet)); }
