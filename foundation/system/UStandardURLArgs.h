#pragma once
// The standard placeholders of the program's web addresses, filled in place: the edition's
// own ("@CV", "@V") always, then those of the enclosures plug-in (the edition's code, the
// processor, the user's level and the overloads of the data folder) once the plug-in has
// installed its filler. Every address the program opens goes through here.

class LStr255;

namespace UStandardURLArgs {

using Filler = void (*)(LStr255& url);
// The plug-in's filler (null: the edition's own placeholders only).
void SetFiller(Filler filler);
void Replace(LStr255& url);

}  // namespace UStandardURLArgs
