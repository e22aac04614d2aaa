#pragma once
// The edition profile: one object, fixed when the program starts, that answers every
// question whose answer differs between editions. The application shell installs the
// installed edition's profile; until then a plain profile with the full date range stands in.

class LStr255;

class TProduct {
 public:
  virtual ~TProduct();

  // The running program's profile; with create set and none installed yet, a default one.
  static TProduct* GetProduct(unsigned char create);
  // Installs (and takes ownership of) the profile; null removes it.
  static void SetProduct(TProduct* product);

  virtual double GetMinJulianDate() const;  // lowest Julian date the edition allows
  virtual double GetMaxJulianDate() const;  // highest Julian date the edition allows
  virtual bool HasSphericalScreen() const;
  virtual bool GetIsLumenvault() const;     // the render-machine edition
  virtual bool GetIsADomeProduct() const;
  virtual bool GetUserInteractionOccuring() const;
  virtual void SetUserInteractionOccuring(unsigned char occurring);

  // The text answers (defined with the strings, in foundation/strings/TProductText.cpp).
  virtual void GetProductName(LStr255& out) const;
  virtual void GetSKUString(LStr255& out, unsigned char longForm) const;
  virtual void GetVersionString(LStr255& out) const;
  // Replaces "@CV" by the short product name and "@V" by the version text.
  virtual void ReplaceStandardArguments(LStr255& text) const;

 protected:
  bool fUserInteractionOccuring = false;
};
