#pragma once
// The log window's lists. The entries browser ('lgEn') lists the log entries of the window's
// object, one row a entry: selecting a row shows the entry, deselecting it saves and hides
// it, double-clicking it turns the front sky window to the moment, place and object of the
// observation (one undoable step), and the Delete key or the remove-entry button asks on a
// sheet before deleting the entry. The attachments browser ('lgAB') lists the shown entry's
// pictures; unlike other browsers it keeps its column's width when resized. The equipment
// browser lists the shown entry's equipment in the equipment rows, with check boxes for what
// was used.

#include <memory>

#include "observing/log/TLogView.h"
#include "render/TOpenGLView.h"
#include "scene/TSceneAssociationMixin.h"
#include "ui/alerts/TAlertCompletion.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"

class TEquipment;
class TLogEnclosure;
class TLogEnclosureItem;

class TLogEnclosureBrowser : public TDataBrowser {
 public:
  static constexpr OSType class_ID = 'lgEn';
  // The question (string list 10030: title 67, message 68 with "@1" the object and "@2" the
  // entry, button 69).
  static constexpr SInt16 kQuestionStrings = 10030, kDeleteTitleItem = 67, kDeleteMessageItem = 68,
                          kDeleteButtonItem = 69;

  explicit TLogEnclosureBrowser(LStream* stream);

  // Asks on a sheet whether to delete the selected entry.
  void DeleteKeyHit() override;

  void SetSelection(TSelection* object) { fSelection = object; }
  TSelection* GetSelection() const { return fSelection; }
  // The row of the entry with the key and date, or null.
  TLogEnclosureItem* FindEntryRow(UInt32 key, double date);
  // The delete question's message for the entry, "@1" and "@2" replaced once each.
  static LStr255 DeleteMessage(const LStr255& objectName, const LStr255& entryName);

 private:
  TSelection* fSelection = nullptr;  // the window's
};

class TLogEnclosureItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kNameColumn = 'Name';

  // Adopts the record.
  TLogEnclosureItem(TLogView* window, TLogEnclosure* entry);
  ~TLogEnclosureItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;

  TLogEnclosure* GetEntry() const { return fEntry.get(); }
  // Turns the front sky window to the entry's moment, place and object, as one undoable
  // change; false when there is no sky window or no entry shown.
  bool GoToObservation();

 private:
  TLogView* fLogView;
  std::unique_ptr<TLogEnclosure> fEntry;
};

class TLogAttachmentsBrowser : public TDataBrowser, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'lgAB';

  explicit TLogAttachmentsBrowser(LStream* stream);

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void ShowSelf() override;
};

// The answer of the delete question.
class TDeleteEnclosureCompletion : public TAlertCompletion {
 public:
  TDeleteEnclosureCompletion(TLogEnclosureBrowser* browser, LWindow* window, TLogEnclosureItem* row);
  bool ObeyCommand(CommandT command, void* ioParam) override;

 private:
  TLogEnclosureBrowser* fBrowser;
  LWindow* fWindow;
  TLogEnclosureItem* fRow;
};

// The drawing view that holds the log window's panes ('lgBg'): it paints the window's light
// background under them.
class TLogBackgroundView : public TOpenGLView {
 public:
  static constexpr OSType class_ID = 'lgBg';
  explicit TLogBackgroundView(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override;
};
