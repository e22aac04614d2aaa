#pragma once
// One distance sphere: its radius (AU), the shell's colour and opacity, the grid and the
// 90-degree cutaway, the label's colour and font, and the group it belongs to.
//
// Value-list entries: the sphere (index 15) "name, group, radius, r, g, b, draw[, editable,
// opacity, cutaway, grid, draw label, grid line thickness, grid line divisions]" (flags
// "Yes"/"No", colours 16-bit, the radius in fixed notation with 15 decimals), and its label
// (index 17) "font name, size, number, style, r, g, b".

#include <memory>
#include <string>

#include "layers/solar_system/TDistanceSphereBase.h"
#include "render/TOpenGLColour.h"

class TFontFace;
class TDistanceSphereGroup;

class TDistanceSphere : public TDistanceSphereBase {
 public:
  TDistanceSphere();
  ~TDistanceSphere() override;

  // Radius 1 AU, white, opacity 0.3, cutaway and grid on, 5 and 32, no group, a new default
  // font, the default label colour.
  void UseDefaults() override;
  // Entry m of body n; false (nothing changed) when it is missing, or when one of its
  // required fields is (the reading of a file stops there).
  bool ReadFromValueList(const TValueList* list, long n, long m) override;
  // The sphere and label entries numbered i; 1.
  long WriteToValueList(TValueList* list, long n, long i, long m, unsigned char withChildren) const override;
  // A null group changes nothing; otherwise the group and its name.
  void SetGroup(TDistanceSphereGroup* group) override;
  void Copy(const TDistanceSphereBase* source) override;

  // A new default label font.
  virtual void Initialize();
  // How the sphere looks (colours, opacity, switches, grid, label font and colour).
  virtual void CopyOptionsOnly(const TDistanceSphereBase* source);
  virtual double GetRadiusInAU() const { return fRadius; }
  virtual void SetRadiusInAU(double radius) { fRadius = radius; }
  TOpenGLColour GetColour() const { return fColour; }
  void SetColour(const TOpenGLColour& colour) { fColour = colour; }
  void SetColour(const RGBColor& colour) { fColour = TOpenGLColour(&colour); }
  TOpenGLColour GetLabelColour() const { return fLabelColour; }
  void SetLabelColour(const TOpenGLColour& colour) { fLabelColour = colour; }
  void SetLabelColour(const RGBColor& colour) { fLabelColour = TOpenGLColour(&colour); }
  float GetOpacity() const { return fOpacity; }
  void SetOpacity(float opacity) { fOpacity = opacity; }
  bool GetCutaway() const { return fCutaway; }
  void SetCutaway(bool on) { fCutaway = on; }
  bool GetGrid() const { return fGrid; }
  void SetGrid(bool on) { fGrid = on; }
  const TFontFace* GetLabelFont() const { return fLabelFont.get(); }
  TFontFace* GetLabelFont() { return fLabelFont.get(); }
  SInt32 GetGridLineThickness() const { return fGridLineThickness; }
  SInt32 GetGridLineDivisions() const { return fGridLineDivisions; }
  // At least 1 and at least 2.
  void SetGridLineThickness(int thickness) { fGridLineThickness = thickness < 1 ? 1 : thickness; }
  void SetGridLineDivisions(int divisions) { fGridLineDivisions = divisions < 2 ? 2 : divisions; }
  TDistanceSphereGroup* GetGroup() const { return fGroup; }
  // The group's name when it has one, else the stored name when not empty; else `out` stays.
  void GetGroupName(std::string& out) const;

  // ---- for the drawing
  bool GetSphereLook(TDistanceSphereLook& out) const override;
  const TDistanceSphereItem* GetGroupItem() const override;

 protected:
  double fRadius = 1.0;  // AU
  TOpenGLColour fColour{1.0f, 1.0f, 1.0f, 1.0f};
  float fOpacity = 0.3f;
  bool fCutaway = true;
  bool fGrid = true;
  TOpenGLColour fLabelColour;
  std::unique_ptr<TFontFace> fLabelFont;
  SInt32 fGridLineThickness = 5;
  SInt32 fGridLineDivisions = 32;
  TDistanceSphereGroup* fGroup = nullptr;  // not owned
  std::string fGroupName;
};
