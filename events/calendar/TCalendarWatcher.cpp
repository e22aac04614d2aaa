/*
 * Ties a watcher's registration with the manager to its lifetime; the default update does nothing.
 */
#include "events/calendar/TCalendarWatcher.h"

#include "events/calendar/TCalendarManager.h"

TCalendarWatcher::TCalendarWatcher() { TCalendarManager::AddWatcher(this); }

TCalendarWatcher::~TCalendarWatcher() { TCalendarManager::RemoveWatcher(this); }

void TCalendarWatcher::UpdateCalendars(SInt32, TCalendarEvent*, TCalendarList*) {}
