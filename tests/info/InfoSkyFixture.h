#pragma once
// The info panel's tests in the find panel's sky (the built data folder's planets, stars and
// constellations; Greenwich at 2025-01-01 0h UT): the panel made from its side-panel layout
// in the fixture's window, given the scene. Skips a test while the data folder is not built.

#include <map>
#include <string>
#include <vector>

#include "platform/MacTypes.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/Text.h"

class TDataBrowserItem;
class TInfoPanel;
class TSelection;

namespace infotest {

// One shown row: its kind and what it shows.
struct Row {
  std::string kind;   // "group", "spacer", "line", "button", "popup", "description", "view"
  UInt32 type = 0;    // the atom's type (lines, buttons, popup), the group id (groups)
  std::string title;  // the heading's or the atom's title; a description's text
  int depth = 0;      // 0: a heading
};

class InfoSky : public findtest::FindSky {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The panel made again from its layout with the user constant, given the scene.
  void RemakePanel(SInt32 userCon);
  // A new selection of the object found by its whole name (the caller owns it); null when
  // not found.
  TSelection* Find(const std::string& name);
  // Every row of the browser, headings and what they hold, in their order.
  std::vector<Row> Rows();
  // The atom types' plain values (as the export writes them) and shown values.
  std::map<UInt32, std::string> PlainValues();
  std::map<UInt32, std::string> ShownValues();
  // The row of the atom type, or null.
  TDataBrowserItem* RowOfType(UInt32 type);

  TInfoPanel* fInfo = nullptr;
};

}  // namespace infotest
