#pragma once
// Shared by the tests of the equipment dialogs: the classes of the shipped layouts
// registered once, an edition whose advanced features the test switches, the user's lists
// and catalogues emptied before and after each test, the announcements of changed lists
// counted, the dialog's saved place kept in the fixture, and the user's steps: clicking a
// control, typing into a field, choosing a kind, selecting a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/LListener.h"
#include "foundation/system/TProduct.h"
#include "framework/WindowPosition.h"
#include "render/LPane.h"

class LWindow;
class TDataBrowser;
class TDataBrowserItem;
class TEditGenericEquipmentDialog;
class TEquipment;
class TEquipmentDataBaseDialog;
class TEquipmentDialog;

namespace equipmentdialogs {

class Edition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool fAdvanced = true;
};

// The messages an item or a handler told its listeners.
class MessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  int Count(SInt32 number) const;
  std::vector<SInt32> fMessages;
};

// Empties the user's lists and the catalogues.
void ClearEquipment();

class EquipmentDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The dialog as command 4550 opens it, on the kind's page.
  TEquipmentDialog* Open(long kind);
  static TEditGenericEquipmentDialog* Editor();
  static TEquipmentDataBaseDialog* Sheet();
  static void Click(LWindow* window, PaneIDT id);
  static void Type(LWindow* window, PaneIDT id, const std::string& text);
  static std::string Descriptor(LWindow* window, PaneIDT id);
  static bool Enabled(LWindow* window, PaneIDT id);
  // The names of the browser's top-level rows in their order.
  static std::vector<std::string> Names(TDataBrowser* browser);
  static TDataBrowserItem* Row(TDataBrowser* browser, const std::string& name);

  static int sListsChanged;  // announcements of changed lists (4551)
  Edition* fEdition = nullptr;  // the product's
  WindowPosition fSaved;
};

}  // namespace equipmentdialogs
