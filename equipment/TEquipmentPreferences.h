#pragma once
// The user's equipment lists as a preferences entry: one value-list key an item, numbered
// from 1 in display order, the item's numbers first and its name last (so that a name may
// hold any character), separated by ";":
//   Telescope<n>   aperture mm; focal ratio; equatorial mount 0 or 1; name
//   Eyepiece<n>    focal length mm; apparent field degrees; name
//   Camera<n>      chip width mm; chip height mm; name   (DigitalCamera<n> the same)
//   Finder<n>      kind (1 Telrad, 2 Rigel QuikFinder, 3 other); field degrees; name
//   Binoculars<n>  field degrees; name
// Outside input: an entry whose numbers do not read as finite positive values (the kind
// and mount excepted) is skipped and reported.

class TValueList;

class TEquipmentPreferences {
 public:
  // Replaces the user's lists with the entries of the list; the number of entries skipped.
  static int ReadFromValueList(const TValueList& list);
};
