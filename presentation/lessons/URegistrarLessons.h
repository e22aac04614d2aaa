#pragma once
// Registers the lesson classes with the layout reader: the HTML view ('webv'), the lesson
// view ('CDwv') and the conductor panel ('CnPa').

namespace URegistrarLessons {
void RegisterClasses();
}
