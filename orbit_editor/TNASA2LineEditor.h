#pragma once
// The two-line element page: the body's element set as the two 69-column lines in which
// satellite orbits are published, each with its checksum. Lines typed or pasted are taken
// into the element set ('SetN', and 'Ptle' after pasting; the window also sends 'SetN' when
// the user saves); the fields are then written again from the set, so they always show the
// lines as the set understood them (a refused pair beeps and the fields are restored).

#include <string_view>

#include "orbit_editor/TElementsEditor.h"

class LEditText;
class LStr255;

class TNASA2LineEditor : public TElementsEditor {
 public:
  static constexpr OSType class_ID = 'NAEd';
  static constexpr PaneIDT kLine1Pane = 'Lin1';
  static constexpr PaneIDT kLine2Pane = 'Lin2';
  static constexpr MessageT msg_PasteLines = 'Ptle';
  static constexpr MessageT msg_TakeLines = 'SetN';

  explicit TNASA2LineEditor(LStream* stream);

  void LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) override;
  void ListenToMessage(const TMessage* message) override;

  void FillInNASATwoLines(LStr255& line1, LStr255& line2);
  static void AddCheckSumToNASALine(LStr255& line);
  void ReadNASATwoLines(const LStr255& line1, const LStr255& line2);
  // The first pair of element lines of the clipboard's text goes into the fields; false
  // without clipboard text or without the two fields.
  bool ReadTwoLinesFromClipboard();
  // The same from a given text (what the clipboard held).
  bool ReadTwoLinesFromText(std::string_view text);
  // The fields' lines taken into the element set and written back.
  void TakeLines();

 private:
  static void ShowLines(LEditText& field1, LEditText& field2, const LStr255& line1, const LStr255& line2);
};
