#pragma once
// The document whose sky window shows the scene; null for a scene of no document.

class TCorvantisDoc;
class TScene;

TCorvantisDoc* FindDocumentOfScene(const TScene* scene);
