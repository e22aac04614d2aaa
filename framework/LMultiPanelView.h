#pragma once
// LMultiPanelView: a view that holds a list of panels (views) and shows one of them at a time.
// Each entry is made from its layout resource when first needed (or handed in ready-made);
// indices are 1-based and 0 means no panel. The view listens for its switch message: a
// broadcast of that message switches to the panel whose index is the message's value (a tab
// control or a pop-up broadcasting its value drives it that way).
//
// From a layout: an SPaneInfo, an SViewInfo, then the switch message (int32), the number of
// panels (int16) and that many layout identifiers (int16 each; 0 for a panel added later).

#include <vector>

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LCommander;

class LMultiPanelView : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'mpvw';

  // Where AddPanel puts a panel: after the last one.
  static constexpr UInt16 kLastPanel = 0xFFFF;

  LMultiPanelView();
  explicit LMultiPanelView(LStream* stream);
  ~LMultiPanelView() override;

  // The panel at the index, made from its layout when it does not exist yet (hidden, inside
  // this view, with the panel commander as its super-commander); the panel when it exists;
  // null for an index out of range, an entry without a layout, or a layout that fails.
  virtual LView* CreatePanel(UInt16 index);
  // Makes every panel that does not exist yet.
  void CreateAllPanels();
  // Hides the current panel (deleting it when asked), then shows the panel at the index,
  // which becomes current. Index 0 only hides the current panel. An index above the count,
  // or the current index, does nothing.
  virtual void SwitchToPanel(UInt16 index, bool deleteOld = false);
  // Makes the panel at the index and shows it, leaving the current index as it is; the
  // panel, or null.
  virtual LView* ShowPanel(UInt16 index);
  // Inserts an entry at the index (kLastPanel or above the count: at the end) for the layout
  // and, when given, the ready-made panel, which goes inside this view hidden unless it is
  // the current one.
  void AddPanel(ResIDT layoutID, LView* panel, UInt16 where = kLastPanel);

  UInt16 GetCurrentIndex() const { return fCurrentIndex; }
  void SetCurrentIndex(UInt16 index) { fCurrentIndex = index; }
  LView* GetCurrentPanel() const { return GetPanel(fCurrentIndex); }
  // The panel at the index when it exists, else null.
  LView* GetPanel(UInt16 index) const;
  // The index of the panel, or 0.
  UInt16 FindPanel(const LView* panel) const;
  UInt16 GetPanelCount() const { return UInt16(fPanels.size()); }
  ResIDT GetPanelLayoutID(UInt16 index) const;
  // Forgets the panel at the index (the caller deleted it or takes it).
  void ClearPanelEntry(UInt16 index);

  MessageT GetSwitchMessage() const { return fSwitchMessage; }
  void SetSwitchMessage(MessageT message) { fSwitchMessage = message; }
  // The super-commander of panels made from layouts (null: the default commander).
  void SetPanelCommander(LCommander* commander) { fPanelCommander = commander; }
  LCommander* GetPanelCommander() const { return fPanelCommander; }

  void ListenToMessage(const TMessage* message) override;

 protected:
  struct Entry {
    ResIDT layoutID = 0;
    LView* panel = nullptr;  // a sub-pane of this view, owned by it; null until made
  };
  std::vector<Entry> fPanels;
  UInt16 fCurrentIndex = 0;
  MessageT fSwitchMessage = msg_Nothing;
  LCommander* fPanelCommander = nullptr;  // not owned
};
