#pragma once
// STAND-IN for the log-entry picture of the selection rows (TSelectionItem::GetLogTexture of
// the selection subsystem) as the toolbar's log pane draws it: the interface picture
// "LogEntry.png" (data/interface/make_log_images.py), loaded on first use and kept for the
// run; null when the picture cannot be found.

class TUITexture;

const TUITexture* GetLogTexture();
