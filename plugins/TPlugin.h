#pragma once
// One plug-in as the host sees it: built into the program (a subclass answering DoOperation)
// or a bundle (TExternalPlugin). Both get the same operations and records
// (plugins/api/CorvantisPlugin.h). The host numbers each plug-in and negotiates with it once.

#include <cstdint>

#include "foundation/system/LPeriodical.h"
#include "render/LCommander.h"
#include "plugins/api/CorvantisPlugin.h"

class TContextMenuHost;
class TScene;
class TSelection;
struct TContextualMenuItem;
struct QDPoint;
template <class T>
class TArray;
class TSituation;
class TPluginWindow;
class TValueList;

class TPlugin : public LPeriodical {
 public:
  TPlugin();
  ~TPlugin() override;

  // The plug-in's entry: an operation code and its record; the answer is ignored except
  // where an operation says.
  virtual std::int32_t DoOperation(std::int32_t operation, void* record) = 0;

  // The negotiation (operation 0) with the number the host gave: throws when the plug-in
  // fails (ok cleared: 'asrt'; a role already held: 9993), so the host leaves it out.
  virtual void InitializePlugin(std::int16_t number);
  virtual void ReadPrefsFromValueList(TValueList*) {}
  virtual void WritePrefsToValueList(TValueList*) {}
  // Commands the plug-in takes besides its menu items: none by default.
  virtual void FindCommandStatus(CommandT, Boolean& /*enabled*/, Boolean& /*usesMark*/, UInt16& /*mark*/,
                                 StringPtr /*name*/) {}
  virtual bool ObeyCommand(CommandT, void*) { return false; }
  // A built-in plug-in's items of an object's contextual menu (items with a builder get
  // their submenus from it): none by default.
  virtual void BuildContextualPopupEx(TScene*, const QDPoint&, TArray<TContextualMenuItem*>&, unsigned char /*flag*/,
                                      TSelection*, TContextMenuHost*) {}
  // A sky view was made: nothing by default.
  virtual std::int32_t OpCreateScene(TScene*) { return 0; }
  // The selected object of a situation changed (operation 11 with it, or NULL).
  virtual void OpNewSelection(TSituation* situation, TScene* scene);

  // Forwards an event (operation 8, 9, 31, 32, 39 or 42) and carries out the plug-in's
  // request; returns the request code (kCVRequestConsumed stops clicks and cursor events).
  std::int32_t PassEventMessage(std::int32_t operation, const CVEventRecord& event, TScene* scene);

  void SpendTime(const EventRecord& event) override;

  std::int16_t GetNumber() const { return fNumber; }
  bool GetHostFlag() const { return fInit.hostFlag != 0; }
  // What the plug-in answered in its negotiation (the window template already mended).
  const PInitialize& GetInitialization() const { return fInit; }

  // The plug-in's window, null unless it asked for one; and its window command: shows the
  // window when hidden, hides it when shown.
  TPluginWindow* GetWindow() const { return fWindow; }
  void ObeyWindowMenuCommand();
  // The window is being deleted by someone else (the quit closes every window): the plug-in
  // forgets it rather than delete it again.
  void WindowDeleted(TPluginWindow* window);

  // The roles plug-ins take in their negotiation: the first to ask holds each one.
  static TPlugin* sTelescopeController;
  static TPlugin* sImagingPlugin;
  static TPlugin* sFocuserPlugin;
  // Raised while a plug-in's idle operation runs.
  static int sCanHandleExternalEvents;

 protected:
  // Closes the plug-in's window for good. A plug-in whose code goes before this object does
  // (a bundle's library) calls it while its code is still loaded: the window draws and
  // answers through that code until it is gone.
  void DeleteWindow();
  // Carries out a request handed back in an event message; nothing without a scene.
  virtual void DoEventMessageRequest(TScene* scene, std::int32_t request, void* argument);

 private:
  std::int16_t fNumber = -1;
  PInitialize fInit{};
  TPluginWindow* fWindow = nullptr;  // owned
};
