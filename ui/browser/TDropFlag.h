#pragma once
// TDropFlag: the disclosure triangle of a container row, drawn as the theme's disclosure
// button. Behind the triangle it first paints the row's own background across the triangle's
// width: the row's highlight when it draws one, else the browser's background (stripes) for
// the row's last drawn row number.

struct FRect;
class LPane;
class TDataBrowserItem;

class TDropFlag {
 public:
  static void Draw(const FRect& rect, bool open, bool highlighted, TDataBrowserItem* item, LPane* pane);
  // Paints behind the triangle (see above).
  static void MyDisclosureEraseProc(const FRect& rect, TDataBrowserItem* item, bool active);
};
