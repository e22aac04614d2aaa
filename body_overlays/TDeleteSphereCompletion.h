#pragma once
// The answer to the distance-spheres window's question whether to delete an entry (a sheet
// on the window). OK: the row leaves the browser and the entry leaves the window's delegate;
// an entry of the body's shared list is then deleted from it with its spheres, and a group
// owned by the window's situation takes the window's spheres of that group along. Cancel:
// nothing. Either way the object deletes itself.

#include "ui/alerts/TAlertCompletion.h"

class LWindow;
class TDSItem;

class TDeleteSphereCompletion : public TAlertCompletion {
 public:
  TDeleteSphereCompletion(TDSItem* row, LWindow* window);
  ~TDeleteSphereCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

 private:
  void DeleteEntry();

  TDSItem* fRow;      // not owned
  LWindow* fWindow;  // not owned
};
