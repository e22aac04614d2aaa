#pragma once
// What a sub-field needs of the field view it sits in. The field view is bound to a scene or
// a situation, which lie above the toolkit; it fills this in, and its sub-fields find it
// among their super views.

class LCommander;

class TFieldHost {
 public:
  virtual ~TFieldHost();

  // Writes the view's cached value back to the situation; endOfEdit after Enter, Return,
  // Escape and the step keys and commands, not after typed characters and step messages.
  virtual void WriteCache(bool endOfEdit) = 0;
  // Reloads the cached value from the situation.
  virtual void LoadCache() = 0;
  virtual bool GetDrawsFrame() const = 0;
  // The view as a commander: leaving the view hands the target to its super-commander.
  virtual LCommander* GetHostCommander() = 0;
  // Marks the whole view for redrawing, and draws it at once when it can.
  virtual void RedrawNow() = 0;
};
