#pragma once
// UReanimator: builds views and windows from layout resources (platform/Resources.h). Each
// object of a layout is turned into the binary data its class reads (the records in order:
// "pane" an SPaneInfo, "view" an SViewInfo, "control" an SControlInfo, "window" the window's
// data, "text" a Pascal string, "int32", "int16", "int8", "bool", "double" and "code"
// values) and made through the class registry. Panes go into the view that encloses them,
// attachments onto the object that encloses them; a commander made while building becomes the
// default commander of the objects inside it, so that they join its chain. FinishCreate runs
// on the top object once everything exists.

#include <string>

#include "platform/MacTypes.h"
#include "render/LPane.h"

class LCommander;
class LListener;
class LStream;
class LView;
class LWindow;
struct LayoutObject;
struct LayoutRecord;

// The code of LException when a layout names a class nobody registered.
constexpr ExceptionCode err_UnknownClass = 'nCls';
// ... or holds a record that cannot be read.
constexpr ExceptionCode err_BadLayout = 'bLay';

class UReanimator {
 public:
  // The layout's top view, built inside superView (may be null) with the super-commander
  // (null: the default commander); throws LException (resNotFound for a missing layout,
  // err_UnknownClass, err_BadLayout) with nothing left behind.
  static LView* CreateView(ResIDT layoutID, LView* superView, LCommander* superCommander);
  // The layout's top object as a window; null (after deleting what was made) when the
  // layout makes no window. Throws as CreateView.
  static LWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander);
  // Adds the listener to every broadcaster among the panes that the layout's links name.
  static void LinkListenerToControls(LListener* listener, LView* view, ResIDT linksID);
  // Makes LWindow::CreateLWindow build windows through this class.
  static void InstallWindowMaker();

  // The binary data of one layout object, as its class's stream constructor reads it.
  // Throws LException(err_BadLayout) for a record it cannot read.
  static void WriteObjectData(const LayoutObject& object, LStream& out);
  // What went wrong last (file, line, reason); empty when nothing did.
  static const std::string& GetLastError();
};
