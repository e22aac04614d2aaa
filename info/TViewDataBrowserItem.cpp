/*
 * Ties a view built from a layout to the notifications of its browser row. Opening builds the view
 * if there is none, places it and takes the row height from it; closing hides it and sets the
 * height to 0; removal deletes it, so that a later opening would build a new one. The base class
 * hears of each notification last, when the row height is already settled.
 */
#include "info/TViewDataBrowserItem.h"

#include "foundation/geometry/VRect.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "render/LView.h"
#include "info/TInfoBrowser.h"

TViewDataBrowserItem::TViewDataBrowserItem(SInt16 viewLayout) : TDataBrowserItem(true), fViewLayout(viewLayout) {
  fEditable = false;
}

TViewDataBrowserItem::~TViewDataBrowserItem() { delete fView; }

void TViewDataBrowserItem::FinishCreateView(LView*) {}

void TViewDataBrowserItem::AdjustPanePositionToBrowserSize(bool refresh) {
  if (fView == nullptr || fDataBrowser == nullptr) return;
  VRect bounds;
  // When the browser gives no bounds for the row, the view stays where it is.
  if (fDataBrowser->GetImageItemBounds(this, bounds)) fView->PlaceInSuperImageAt(0, bounds.top, refresh);
}

void TViewDataBrowserItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyParentOpened: {
      if (fView == nullptr && fDataBrowser != nullptr) {
        LView* view = nullptr;
        try {
          view = UReanimator::CreateView(fViewLayout, fDataBrowser, fDataBrowser);
        } catch (...) {
          view = nullptr;  // a view this program cannot build: the row stays empty
        }
        if (view != nullptr) {
          SBooleanRect binding;
          view->GetFrameBinding(binding);
          // A bottom binding would let the view's height follow the browser's, while the row
          // height is measured from the view.
          if (binding.left) {
            binding.bottom = false;
            view->SetFrameBinding(binding);
          }
          SDimension16 size;
          view->GetFrameSize(size);
          SDimension16 browserSize;
          fDataBrowser->GetFrameSize(browserSize);
          // Only the width comes from the browser; the height stays the layout's.
          view->ResizeFrameTo(browserSize.width, size.height, false);
          fView = view;
          VRect bounds;
          const SInt32 top = fDataBrowser->GetImageItemBounds(this, bounds) ? bounds.top : 0;
          view->PlaceInSuperImageAt(0, top, false);
          // Runs after fView is set and the view is sized and placed, so an override may rely on
          // all three.
          FinishCreateView(view);
        }
      }
      if (fView != nullptr) {
        SDimension16 size;
        fView->GetFrameSize(size);
        // A view 120 pixels high gives a row of 121.
        fRowHeight = SInt16(size.height + 1);
        fView->Show();
      }
      break;
    }
    case kNotifyParentClosed:
      fRowHeight = 0;
      if (fView != nullptr) fView->Hide();
      break;
    case kNotifyRemoved:
      if (fView != nullptr) {
        fView->Hide();
        delete fView;
        fView = nullptr;
      }
      fRowHeight = 0;
      break;
    default:
      break;
  }
  TDataBrowserItem::HandleNotification(notification);
}
