#pragma once
// Registers the info panel's classes with the class registrar, for the layouts: the panel
// 'InPa' and its browser 'DBin'.

namespace URegistrarInfo {
void RegisterInfoClasses();
}
