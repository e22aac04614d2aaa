#pragma once
// The model of the show-control program's shows: groups of showlets with their play states,
// one for the program's life (Inst). Every change is broadcast as a TVLGShowMessage.
//
// The model reads the program's reports (ReadFromValueList), which come only from the
// program's own loopback connection (TVLGShowControl::IsShowControlMessage), never from
// documents, calendars or dome peers. Keys, made by CreateLabel from string list 10148 ("VLGShow_" and an item, "_n" for
// the n-th of a kind):
//   Available (item 2)  boolean: must be true, or the report changes nothing
//   Rebuild   (item 3)  boolean: true empties the model first
//   Showlet   (item 9)  "group/showlet, key": adds the showlet (and its group) when missing
//   State     (item 4)  "group/showlet, state[, seconds]"
//   Status    (item 8)  "group/showlet, text"
// Each kind is read once without a number, or else as _1, _2 … until one is missing.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"

class TValueList;
class TVLGShowlet;
class TVLGShowletGroup;

class TVLGShows : public LBroadcaster {
 public:
  static constexpr SInt16 kKeyStrings = 10148;
  static constexpr SInt16 kPrefixItem = 1, kAvailableItem = 2, kRebuildItem = 3, kStateItem = 4, kStatusItem = 8,
                          kShowletItem = 9;

  ~TVLGShows() override;

  static TVLGShows* Inst();
  // Deletes the shows and what was heard from the program: the next Inst() starts afresh.
  static void Forget();

  // Deletes every group (last first) and broadcasts 'rbld'.
  void RebuildShows();
  // The key of an item of list 10148 after its prefix, with "_" and the number when not 0.
  static LStr255& CreateLabel(SInt16 entry, LStr255& result, long number);
  void ReadFromValueList(TValueList* list);

  TVLGShowletGroup* GetGroupWithName(const LStr255& name) const;
  size_t GetGroupCount() const { return fGroups.size(); }
  TVLGShowletGroup* GetGroup(size_t index) const { return index < fGroups.size() ? fGroups[index].get() : nullptr; }

  void ParseAndExecuteShowletStateString(const LStr255& text);
  void ParseAndExecuteShowletStatusMessageString(const LStr255& text);
  // "group/showlet, key": a showlet the program announces (its group made when missing);
  // false when it was there already or the text names none. The caller broadcasts 'rbld'.
  bool ParseAndAddShowletString(const LStr255& text);
  // Every showlet but the one given becomes inactive.
  void InactivateAllBut(TVLGShowlet* showlet);

  // Whether a report of the program (Available true) has been read.
  bool HasHeardFromShowControl() const { return fHeardFromShowControl; }

  // Broadcasts for a showlet of the model.
  void ShowletChanged(SInt32 code, TVLGShowlet* showlet);

 private:
  TVLGShows() = default;
  // The showlet the first comma field names ("group/showlet"), else null; position moves past
  // that field.
  TVLGShowlet* FindShowletOfField(const LStr255& text, long& position) const;

  std::vector<std::unique_ptr<TVLGShowletGroup>> fGroups;
  bool fHeardFromShowControl = false;
  static TVLGShows* sSingleInstance;
};
