#pragma once
// An option set as the layer framework reaches it. The document model's option sets
// (TOptions and its subclasses) are the one implementation: a layer owns the set of its
// situation, a handler its scrap and default sets, and the framework copies between them,
// asks whether the content shows and passes menu commands on without depending on the
// document model above it.

#include "platform/MacTypes.h"

class TFontFace;
class TOptionsList;
class TSituation;

class TLayerOptions {
 public:
  virtual ~TLayerOptions();

  // Takes the other set's settings. With a situation and the application's fade switch on,
  // changes of on/off and of brightness run as fading agents of that situation; otherwise
  // they take effect at once. Broadcasts nothing: the caller tells the listeners.
  virtual void CopySettings(TSituation* situation, const TLayerOptions& other) = 0;
  // Tells the set's listeners that it changed (message 13000).
  virtual void BroadcastOptionsChanged() = 0;
  // The content is on, or still fading out.
  virtual bool GetShouldDrawLayer() const = 0;
  // The brightness factor, and the fade level (0 off to 1 on) of the on/off switch.
  virtual double GetBrightness() const = 0;
  virtual double GetLayerOnFadeLevel() const = 0;

  // The status and the execution of the set's menu commands (Boolean outputs as the
  // class library's commanders give them; mark 18 is the check mark).
  virtual void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                 UInt16& outMark, unsigned char* outName) = 0;
  virtual bool ObeyCommand(TSituation* situation, SInt32 command) = 0;

  // Appends the set to a situation's list of option sets.
  virtual void AddToList(TOptionsList* list) = 0;

  // The label font of a set with labels; null for the others.
  virtual TFontFace* GetLabelFont() { return nullptr; }
  // The label switch and its fade level of a set with labels; false for the others.
  virtual bool GetLabelState(bool& outShouldDraw, double& outFadeLevel) const {
    (void)outShouldDraw;
    (void)outFadeLevel;
    return false;
  }
};
