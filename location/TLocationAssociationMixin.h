#pragma once
// An object that shows or edits a location (a dialog pane, a map, a list) and follows it:
// the location keeps a list of its followers and tells each of them, when it goes away,
// to forget it. A follower never retains the location.

class TLocation;

class TLocationAssociationMixin {
 public:
  TLocationAssociationMixin() = default;
  TLocationAssociationMixin(const TLocationAssociationMixin&) = delete;
  TLocationAssociationMixin& operator=(const TLocationAssociationMixin&) = delete;
  // Leaves the followers of its location.
  virtual ~TLocationAssociationMixin();

  // Nothing when already following that location; otherwise leaves the old location's
  // followers and joins the new one's (none for null).
  virtual void SetLocation(TLocation* location);
  TLocation* GetLocation() const { return fLocation; }

 protected:
  TLocation* fLocation = nullptr;  // not retained
};
