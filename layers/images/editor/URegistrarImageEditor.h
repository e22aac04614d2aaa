#pragma once
// The image editor's classes for the layouts ('ImEd' the editor, 'MsEd' its repeating buttons,
// 'ImDe' its details sheet), and the hooks through which the image layer opens it and asks
// about it.

namespace URegistrarImageEditor {
void RegisterImageEditorClasses();
void InstallHooks();
}  // namespace URegistrarImageEditor
