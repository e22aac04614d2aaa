#pragma once
// Registers the planner's classes ('PlaV', 'PaBr', 'MfpW') with the layout reader and hands
// the lower layers their way into the multi-feature window: the observing lists' edit opens
// the planner on a list, and the calendar's window opens where the last one was closed.

class URegistrarPlanner {
 public:
  static void RegisterPlannerClasses();
};
