#pragma once
// One keyboard-navigable sub-field of a field view (the day, hour or step of the time
// controls): it takes the keyboard in turn with its siblings, steps its value up and down
// (the arrow keys, "+" and "-", the scroll wheel and commands 6107 and 6108), and hands typed
// characters to its subclass, telling it whether the key starts a new entry (the typing
// pause has passed since the last key) or continues the one being typed. After each change
// the field view writes its cached value back to the situation and reloads it.
//
// Subclasses hold no value of their own: they step and edit the field view's cache and draw
// its digits (DrawLargeLCD, DrawSmallLCD).

#include "render/LCommander.h"
#include "render/LPane.h"

class LStr255;
class TFieldHost;

class TField : public LPane, public LCommander {
 public:
  // Commands that step the target sub-field (menu items, buttons).
  static constexpr CommandT cmd_AddOne = 6107;
  static constexpr CommandT cmd_SubtractOne = 6108;

  TField(const SPaneInfo& info, LCommander* superCommander);
  ~TField() override;

  // The digits of the text drawn as LCD cells from the interface's digit strips, the last
  // character at the rectangle's right edge (local coordinates), leftwards: large cells 13
  // pixels wide every 14 pixels (a digit, anything else the blank cell), small cells 7 wide
  // every 9 (a digit; anything else leaves its place empty). highlighted: the field has the
  // keyboard (the strip of the keyboard target); drawState: the theme state, 8 (inactive and
  // unavailable) draws the digits faded.
  virtual void DrawLargeLCD(LStr255& text, const Rect* rect, bool highlighted, unsigned long drawState);
  virtual void DrawSmallLCD(LStr255& text, const Rect* rect, bool highlighted, unsigned long drawState);

  bool HandleKeyPress(const EventRecord& event) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

  // True when the value changed.
  virtual bool AddOne() = 0;
  virtual bool AddOneRightArrow();
  virtual bool SubtractOne() = 0;
  virtual bool SubtractOneLeftArrow();
  // A typed character; newEntry: it starts a new entry. True when it changed the value.
  virtual bool DoKey(char character, bool newEntry) = 0;

  // Draws in the field's own coordinates wherever it sits inside an OpenGL view.
  void Draw(RgnHandle region) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  // The wheel steps the field: up adds one, down subtracts one, per notch.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

  // Paints the field's background as its state wants it and sets the text colour (the
  // subclasses' drawing starts here); the pen ends at the text origin.
  void CheckHighlight();

  // The field view this sub-field sits in (the nearest super view that is one), or none.
  TFieldHost* GetFieldView() const;
  UInt32 GetLastKeyTicks() const { return fLastKeyTicks; }

 protected:
  void BeTarget() override;
  void DontBeTarget() override;

  // Steps by AddOne or SubtractOne, then writes (end of edit) when changed, reloads and
  // redraws the view.
  void Step(bool up);

  UInt32 fLastKeyTicks;  // ticks of 1/60 s
};
