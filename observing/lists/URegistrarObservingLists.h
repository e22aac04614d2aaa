#pragma once
// Registers the classes of the planner panel's layouts (913, 914, 916) with the layout
// reader.

class URegistrarObservingLists {
 public:
  static void RegisterObservingListClasses();
};
