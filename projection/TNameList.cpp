/*
 * Collects text labels in bounded lists, finds room for them on the screen and draws the ones that
 * fit. TNameList::Add keeps the requests in a linked list with the lowest fPriority, the most
 * important, first. PlaceNameLists gives each request a rectangle, then pools the requests of all
 * avoiding lists, sorts them and has DoNameAvoidance reserve a patch for each in the scene's
 * registry, moving or hiding those that collide. DrawNamesAfterExternalAvoidance draws the
 * requests whose fDraw is still set, so placing has to come before drawing.
 */
#include "projection/TNameList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "projection/TRealEstateRegistry.h"

namespace {

// Results of TNameList::Add: kNoLimit says that nothing was dropped, kNotAdded that no request was
// stored. Other values are the priority of the last label kept.
constexpr SInt32 kNoLimit = std::numeric_limits<SInt32>::max();
constexpr SInt32 kNotAdded = std::numeric_limits<SInt32>::min();

// The overlap of two boxes, edges included; false when they are apart.
bool Overlap(FRect const& a, FRect const& b, FRect& overlap) {
  // Written even when the boxes are apart, in which case bottom lies above top or right lies
  // before left. GetBetterRect ignores the returned flag and relies on this.
  overlap = FRect(std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                  std::min(a.right, b.right));
  return overlap.bottom >= overlap.top && overlap.right >= overlap.left;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TNameDrawer

TNameDrawer::TNameDrawer(FPoint point, unsigned char const* text, long priority, bool symbolLabel, float offset,
                         unsigned long key, long sizeReduction, bool movable, double objectExtent,
                         double brightness)
    : fPoint(point),
      fSymbolLabel(symbolLabel),
      fPriority(SInt32(priority)),
      fOffset(offset),
      fSizeReduction(SInt32(sizeReduction)),
      fKey(UInt32(key)),
      fBrightness(brightness),
      fMovable(movable),
      fObjectExtent(objectExtent) {
  // The text is a Pascal string: its first byte holds the length, so at most 255 characters
  // follow. A null text becomes an empty string. The bytes are copied, so the caller's buffer need
  // not outlive the request.
  const size_t length = text ? text[0] : 0;
  fText.reset(new unsigned char[length + 1]);
  fText[0] = static_cast<unsigned char>(length);
  if (length) std::memcpy(fText.get() + 1, text + 1, length);
}

TNameDrawer::~TNameDrawer() = default;

// A Shell sort by rising fPriority that moves only the pointers. Requests of equal priority may
// change their relative order.
void TNameDrawer::SortList(TNameDrawer** drawers, long count) {
  if (!drawers || count < 2) return;
  long gap = 1;
  while (gap <= count) gap = 3 * gap + 1;
  // The loop above overshoots count, so one division gives the first useful gap. For ten drawers
  // the gap grows 1, 4, 13, and the passes then use 4 and 1; the last pass, with gap 1, is what
  // guarantees the order.
  for (gap /= 3; gap > 0; gap /= 3) {
    for (long i = gap; i < count; ++i) {
      TNameDrawer* item = drawers[i];
      long j = i;
      while (j >= gap && drawers[j - gap]->fPriority > item->fPriority) {
        drawers[j] = drawers[j - gap];
        j -= gap;
      }
      drawers[j] = item;
    }
  }
}

void TNameDrawer::DoNameAvoidance(TScene* scene, TNameDrawer** drawers, long count, double labelScale,
                                  std::vector<TRotatedRect>* under) {
  DoNameAvoidance(TLabelServices::Get().GetRealEstateRegistry(scene), drawers, count, labelScale, under);
}

// Labels are handled in array order and the first to claim a place keeps it, so the caller must
// sort by priority beforehand. A label that collides gets one second chance through GetBetterRect
// and is hidden if that fails too.
void TNameDrawer::DoNameAvoidance(TRealEstateRegistry* registry, TNameDrawer** drawers, long count,
                                  double labelScale, std::vector<TRotatedRect>* under) {
  // Without a registry no label is moved or hidden.
  if (!registry || !drawers) return;
  TRotatedRect blocker;
  auto overUnder = [&](TRotatedRect& r) -> TRotatedRect* {
    // Two sources of names count as lying beneath: those the caller passes in, which may be null,
    // and those held by the registry. The first hit is returned, not the nearest.
    for (std::vector<TRotatedRect>* names : {under, &registry->Beneath()}) {
      if (names == nullptr) continue;
      for (TRotatedRect& name : *names)
        if (name.DoesIntersect(&r)) return &name;
    }
    return nullptr;
  };
  const long extra = TLabelServices::Get().GetExtraLabelWidth(true, labelScale);
  for (long i = 0; i < count; ++i) {
    TNameDrawer* request = drawers[i];
    TRotatedRect& r = request->fRect;
    // Over a name drawn beneath: just below or above it, whichever is nearer, when that is
    // clear of every such name; else where it stood.
    if (request->fMovable && !request->fRotated) {
      if (TRotatedRect* name = overUnder(r)) {
        // Both trial positions overwrite r, so the original is needed to restore it when neither
        // is clear.
        const TRotatedRect kept = r;
        const FRect box = r.GetBoundingBox();
        const FRect o = name->GetBoundingBox();
        const float height = box.bottom - box.top;
        const FRect below(o.bottom + 1.0f, box.left, o.bottom + 1.0f + height, box.right);
        const FRect above(o.top - 1.0f - height, box.left, o.top - 1.0f, box.right);
        // Compares how far the label would travel, with a tie going downwards. A label from 104 to
        // 114 over a name from 100 to 110 could start at 111, a move of 7, or at 89, a move of 15,
        // so below is tried first.
        const bool belowFirst = below.top - box.top <= box.top - above.top;
        bool moved = false;
        for (const bool down : {belowFirst, !belowFirst}) {
          r.SetUprightBox(down ? below : above);
          if (overUnder(r) != nullptr) continue;
          // Plain labels have no pointer to their object, so their placement stays as it is.
          if (request->fPlacement != kPlainLabel) request->fPlacement = down ? kMovedDownFar : kMovedUpFar;
          moved = true;
          break;
        }
        if (!moved) r = kept;
      }
    }
    // A patch that AddPatch accepts stays with the registry. A refused one remains ours and is
    // deleted below, while blocker then describes what stood in the way.
    TRealEstatePatch* patch = new TRealEstatePatch(r.fAngle, r.fWidth, r.fHeight, r.fCentre);
    if (registry->AddPatch(patch, blocker)) continue;
    if (request->fMovable && request->GetBetterRect(blocker, extra)) {
      delete patch;
      // The refused patch was built from the old rectangle, so the moved label needs a new one.
      patch = new TRealEstatePatch(r.fAngle, r.fWidth, r.fHeight, r.fCentre);
      if (registry->AddPatch(patch, blocker)) continue;
    }
    // The request stays in its list and is merely skipped when drawing.
    request->fDraw = false;
    delete patch;
  }
}

// Moves the label to one alternative position and returns true when that is worth another attempt.
// Only the given blocker is considered here; other collisions show up when the caller adds the new
// patch.
bool TNameDrawer::GetBetterRect(TRotatedRect& blocker, long extraWidth) {
  if (fRotated) {
    // Across the object: the mirror image of the centre through the object's point.
    fRect.fCentre = FPoint(2.0f * fPoint.v - fRect.fCentre.v, 2.0f * fPoint.h - fRect.fCentre.h);
    // The centre was written directly, so the stored bounding box must be dropped before the
    // intersection test. A centre 12 below the object's point ends up 12 above it. The label has
    // moved even if the result is false, in which case the caller hides it.
    fRect.InvalidateBoundingBox();
    return !blocker.DoesIntersect(&fRect);
  }

  const FRect r = fRect.GetBoundingBox();
  const FRect o = blocker.GetBoundingBox();
  if (fPlacement > kPointerRight) return false;  // already moved once

  // The label begins at or before the blocker's left edge, so it is flipped to the other side of
  // its object. With the point at 100, an offset of 5 and a width of 40, a label from 105 to 145
  // moves to 55 to 95, keeping the same gap to the point.
  if (r.left <= o.left) {
    const float width = r.right - r.left;
    const float right = r.left - 2.0f * fOffset;
    fRect.SetUprightBox(FRect(r.top, right - width, r.bottom, right));
    if (fPlacement != kPlainLabel) fPlacement = kPointerLeft;
    return true;
  }

  FRect i;
  Overlap(r, o, i);
  const float height = r.bottom - r.top;
  bool down;
  FRect moved;
  // Exact comparison of floats works here because Overlap copies its edges from the two boxes
  // without arithmetic. Equal tops mean the blocker covers the label's top edge, so the label goes
  // down: a label from 100 to 112 against a blocker from 95 to 104 moves to 105 to 117.
  if (i.top == r.top) {
    down = true;
    const float top = i.bottom + 1.0f;
    moved = FRect(top, r.left, top + height, r.right);
  } else if (i.bottom == r.bottom) {
    down = false;
    const float bottom = i.top - 1.0f;
    moved = FRect(bottom - height, r.left, bottom, r.right);
  } else {
    // The blocker lies strictly between the label's top and bottom edges, so neither direction is
    // preferred and no move is offered.
    return false;
  }
  if (fPlacement != kPlainLabel) {
    const float overlapHeight = i.bottom - i.top;
    // The pointer style depends on how deep the collision was. With extraWidth 20, an overlap of
    // more than 10 counts as far and one of more than 5 as little; a smaller one keeps the
    // ordinary right-hand pointer.
    if (overlapHeight > float(extraWidth / 2))
      fPlacement = down ? kMovedDownFar : kMovedUpFar;
    else if (overlapHeight > float(extraWidth / 4))
      fPlacement = down ? kMovedDownLittle : kMovedUpLittle;
    else
      fPlacement = kPointerRight;
  }
  fRect.SetUprightBox(moved);
  return true;
}

// ---------------------------------------------------------------------------------------
// TNameList

TNameList::TNameList(long capacity, TLabelFont const* font, RGBColor colour, bool avoid, long layerID, long kind)
    : fLayerID(SInt32(layerID)), fKind(SInt32(kind)), fCapacity(SInt32(capacity)), fAvoid(avoid), fColour(colour) {
  if (font) fFont = *font;
  // fFont stays as given, while fWorkFont follows the size currently selected for drawing.
  fWorkFont = fFont;
}

// The list owns its requests, so pointers obtained from it must not be used after this.
TNameList::~TNameList() {
  TNameDrawer* request = fFirst;
  while (request) {
    TNameDrawer* next = request->fNext;
    delete request;
    request = next;
  }
}

// The returned priority tells the caller what a full list still holds. With capacity 3 and
// priorities 1, 4 and 6, adding 2 drops the 6 and returns 4. The dropped request may be the one
// just added.
SInt32 TNameList::Add(FPoint point, unsigned char const* text, long priority, bool symbolLabel, float offset,
                      unsigned long key, long sizeReduction, bool movable, double objectExtent, double brightness) {
  if (!text) return kNotAdded;
  TNameDrawer* request = new (std::nothrow) TNameDrawer(point, text, priority, symbolLabel, offset, key,
                                                        sizeReduction, movable, objectExtent, brightness);
  if (!request) return kNotAdded;
  ++fCount;
  // The first request skips the capacity check, so even a list of capacity 0 holds one label.
  if (!fFirst) {
    fFirst = request;
    return kNoLimit;
  }

  // Walking the links instead of the nodes lets an insertion at the head work like any other. The
  // comparison is strict, so a new request goes in front of those with equal priority and, in a
  // full list, can push one of them out.
  TNameDrawer** link = &fFirst;
  while (*link && (*link)->fPriority < request->fPriority) link = &(*link)->fNext;
  request->fNext = *link;
  *link = request;

  if (fCount > fCapacity) {
    // Drop the least important (the last); the count stays at least 1.
    TNameDrawer** last = &fFirst;
    while ((*last)->fNext) last = &(*last)->fNext;
    delete *last;
    *last = nullptr;
    --fCount;
    TNameDrawer* newLast = fFirst;
    while (newLast->fNext) newLast = newLast->fNext;
    return newLast->fPriority;
  }
  return kNoLimit;
}

void TNameList::CalculateBaseRectangles(TScene* scene) {
  TLabelServices& services = TLabelServices::Get();
  const double scale = services.GetLabelScale(scene);
  // Holds the unscaled size last selected, so the font is changed and measured again only when a
  // request's size differs from the one before.
  long size = fFont.fFontSize;
  services.UseFont(fFont, long(double(size) * scale));
  float ascent = 0.0f, descent = 0.0f;
  services.GetFontInfo(ascent, descent);

  // Pointers are reserved for avoiding lists, since the labels of other lists are not moved away
  // from their objects. The extra width makes room for the pointer inside the rectangle.
  const bool pointers = fAvoid && services.LabelPointersOn();
  const long extra = pointers ? services.GetExtraLabelWidth(true, scale) : 0;

  FRect extent;
  services.GetFExtent(scene, extent);
  // A band beyond the right edge of the screen. A pointer label whose box reaches into it would be
  // cut off and is placed to the left of its object instead.
  const FRect strip(extent.top, extent.right, extent.bottom, extent.right + 3000.0f);

  for (TNameDrawer* request = fFirst; request; request = request->fNext) {
    const long wanted = fFont.fFontSize - request->fSizeReduction;
    if (wanted != size) {
      size = wanted;
      TLabelFont font = fFont;
      font.fFontSize = size;
      services.UseFont(font, long(double(size) * scale));
      services.GetFontInfo(ascent, descent);
    }
    const float width = services.GetStringWidth(request->fText.get()) + float(extra);
    const float v = request->fPoint.v;
    const float h = request->fPoint.h;
    request->fPlacement = pointers ? TNameDrawer::kPointerRight : TNameDrawer::kPlainLabel;
    // The height is ascent plus descent, set so that the text looks centred on the point. With v
    // 100, ascent 12 and descent 3 the box runs from 92 to 107. The right edge is a placeholder,
    // filled in on the next line.
    FRect box(v - ascent * 2.0f / 3.0f, h + request->fOffset, v + descent + ascent / 3.0f, 0.0f);
    box.right = box.left + width;
    if (request->fPlacement == TNameDrawer::kPointerRight && !(box & strip).Empty()) {
      box.right = h - request->fOffset;
      box.left = box.right - width;
      request->fPlacement = TNameDrawer::kPointerLeft;
    }
    request->fRect.SetUprightBox(box);
    request->fRotated = false;
  }
}

void TNameList::CalculateRotatedRectangles(TScene* scene) {
  TLabelServices& services = TLabelServices::Get();
  const double scale = services.GetLabelScale(scene);
  long size = fFont.fFontSize;
  services.UseFont(fFont, long(double(size) * scale));
  float ascent = 0.0f, descent = 0.0f;
  services.GetFontInfo(ascent, descent);
  // On other screens the angle is 0 and the labels sit upright, straight below their objects.
  const bool turned = services.HasSphericalScreen() || services.UsesCubeFaceProjection(scene);

  for (TNameDrawer* request = fFirst; request; request = request->fNext) {
    const long wanted = fFont.fFontSize - request->fSizeReduction;
    if (wanted != size) {
      size = wanted;
      TLabelFont font = fFont;
      font.fFontSize = size;
      services.UseFont(font, long(double(size) * scale));
      services.GetFontInfo(ascent, descent);
    }
    const float height = ascent + descent;
    const double angle = turned ? services.GetStringAngleForDome(scene, request->fPoint) : 0.0;
    // Below the object, turned with the label.
    const double d = height / 2.0 + request->fOffset + 3.0;
    const FPoint centre(float(request->fPoint.v + d * std::cos(angle)), float(request->fPoint.h - d * std::sin(angle)));
    request->fRect = TRotatedRect(float(angle), services.GetStringWidth(request->fText.get()), height, centre);
    // This flag keeps DoNameAvoidance from shifting the label up or down as an upright box, and
    // makes GetBetterRect mirror it across its object.
    request->fRotated = true;
  }
}

// Returns copies of the rectangles of visible labels in lists that take no part in avoidance. The
// rectangles must have been calculated before the call.
std::vector<TRotatedRect> TNameDrawer::UnplacedRects(TNameList* const* lists, long count) {
  std::vector<TRotatedRect> rects;
  if (!lists) return rects;
  for (long i = 0; i < count; ++i) {
    if (!lists[i] || lists[i]->IsAvoiding()) continue;
    for (TNameDrawer* request = lists[i]->GetFirst(); request; request = request->fNext)
      if (request->fDraw) rects.push_back(request->fRect);
  }
  return rects;
}

void TNameList::PlaceNameLists(TScene* scene, TNameList* const* lists, long count) {
  if (!lists) return;
  TLabelServices& services = TLabelServices::Get();
  // One mode holds for all lists in the call, so upright and rotated rectangles are not mixed.
  const bool rotated = services.LabelsUnderObjectsOn() || services.UsesCubeFaceProjection(scene);
  std::vector<TNameDrawer*> drawers;
  for (long i = 0; i < count; ++i) {
    TNameList* list = lists[i];
    if (!list) continue;
    if (rotated)
      list->CalculateRotatedRectangles(scene);
    else
      list->CalculateBaseRectangles(scene);
    // Labels of a list that does not avoid still need rectangles for drawing, but they are neither
    // moved nor hidden.
    if (!list->fAvoid) continue;
    for (TNameDrawer* request = list->fFirst; request; request = request->fNext) drawers.push_back(request);
  }
  // The requests of all lists are sorted together, so an important label in a later list takes its
  // place before a minor one in an earlier list.
  TNameDrawer::SortList(drawers.data(), long(drawers.size()));
  // Has to follow the loop, which fills in the rectangles read here.
  std::vector<TRotatedRect> under = TNameDrawer::UnplacedRects(lists, count);
  TNameDrawer::DoNameAvoidance(scene, drawers.data(), long(drawers.size()), services.GetLabelScale(scene), &under);
}

void TNameList::SetupLabelContext(TScene* scene, float& ascent, FRect& clip, double& scale, TLabelColour& colour) {
  TLabelServices& services = TLabelServices::Get();
  scale = services.GetLabelScale(scene);
  // DrawLabelRaw leaves fWorkFont at the size of the last label drawn, so each drawing run starts
  // again from the list's own font.
  fWorkFont = fFont;
  services.UseFont(fWorkFont, long(double(fWorkFont.fFontSize) * scale));
  float fontAscent = 0.0f, descent = 0.0f;
  services.GetFontInfo(fontAscent, descent);
  // Two thirds of the ascent is also the distance from the box's top to the point in
  // CalculateBaseRectangles.
  ascent = fontAscent * 2.0f / 3.0f;
  colour = TLabelColour::FromRGB(fColour);
  // Printing without colour takes precedence and gives black. Otherwise a white sky inverts the
  // colour: yellow (1, 1, 0) becomes blue (0, 0, 1).
  if (services.IsPrinting(scene) && services.IsPrintingWithoutColour(scene)) {
    colour.red = colour.green = colour.blue = 0.0f;
  } else if (services.IsDrawingOverWhiteSky(scene)) {
    colour.red = 1.0f - colour.red;
    colour.green = 1.0f - colour.green;
    colour.blue = 1.0f - colour.blue;
  }
  services.GetFExtent(scene, clip);
}

void TNameList::DrawNamesAfterExternalAvoidance(TScene* scene, bool skipManual) {
  if (!fFirst || (fManualDraw && skipManual)) return;
  TLabelServices& services = TLabelServices::Get();
  float ascent = 0.0f;
  FRect clip;
  double scale = 1.0;
  TLabelColour colour;
  SetupLabelContext(scene, ascent, clip, scale, colour);
  const bool fade = !services.IsPrinting(scene) && fCount > 3 && services.LabelFadingOn();
  const bool whiteSky = services.IsDrawingOverWhiteSky(scene);
  long index = 1;
  for (TNameDrawer* request = fFirst; request; request = request->fNext, ++index) {
    TLabelColour c = colour;
    if (fade) {
      // The fade grows with the position in the list, where hidden labels count too. Among ten
      // labels the fourth gets 0.1 and the tenth 0.7, so over a dark sky they keep 0.9 and 0.3 of
      // their colour.
      const double t = double(index - 3) / double(fCount);
      if (whiteSky) {
        // Fading towards the white sky. The first three keep their colour, as over a dark
        // sky where 1 - t is held at 1: adding their negative t would darken the most
        // important labels off the chosen colour (cyan turning dark blue-green).
        const float add = float(std::max(0.0, t));
        c.red = std::min(1.0f, c.red + add);
        c.green = std::min(1.0f, c.green + add);
        c.blue = std::min(1.0f, c.blue + add);
      } else {
        c.Multiply(std::clamp(1.0 - t, 0.0, 1.0));
      }
    }
    // ascent goes by reference and must carry over from label to label: DrawLabelRaw updates it
    // together with fWorkFont when the size changes.
    DrawLabelRaw(scene, request, ascent, clip, scale, c);
  }
}

void TNameList::DrawLabelRaw(TScene*, TNameDrawer* request, float& ascent, FRect const& clip, double scale,
                             TLabelColour const& colour) {
  if (!request || !request->fDraw) return;
  TLabelServices& services = TLabelServices::Get();
  TLabelColour c = colour;
  // Each step of size reduction takes off 8 percent: a reduction of 5 leaves 0.6 of the colour.
  // The lower bound of 0.1 keeps strongly reduced labels from vanishing.
  if (services.LabelFadingOn() && request->fSizeReduction > 0)
    c.Multiply(std::clamp(1.0 - 0.08 * request->fSizeReduction, 0.1, 1.0));
  c.Multiply(fFade * request->fBrightness);

  const long wanted = fFont.fFontSize - request->fSizeReduction;
  if (fWorkFont.fFontSize != wanted) {
    fWorkFont.fFontSize = wanted;
    services.UseFont(fWorkFont, long(double(wanted) * scale));
    float fontAscent = 0.0f, descent = 0.0f;
    services.GetFontInfo(fontAscent, descent);
    const long a = long(fontAscent);
    // Two thirds of the whole-number ascent, rounded up: 13 gives 13 - 4 = 9.
    ascent = float(a - a / 3);
  }

  FPoint point;
  request->fRect.GetTextPoint(ascent, point);
  FRect overlap;
  // A label entirely outside the clip area is not drawn; one that touches its edge still is.
  if (Overlap(request->fRect.GetBoundingBox(), clip, overlap))
    services.DrawLabel(point, request->fText.get(), short(request->fPlacement), fWorkFont, c, scale,
                       request->fRect.fAngle, request->fSymbolLabel);
}

// Draws the first label with this key, whatever fManualDraw says and without the fade by list
// position. A label hidden during placement stays hidden, because DrawLabelRaw tests fDraw.
void TNameList::DrawLabelManually(unsigned long key, TScene* scene) {
  TNameDrawer* request = fFirst;
  while (request && request->fKey != UInt32(key)) request = request->fNext;
  if (!request) return;
  float ascent = 0.0f;
  FRect clip;
  double scale = 1.0;
  TLabelColour colour;
  SetupLabelContext(scene, ascent, clip, scale, colour);
  DrawLabelRaw(scene, request, ascent, clip, scale, colour);
}

// Removes the first request with this key and leaves later duplicates in place. A call for another
// layer does nothing.
void TNameList::RemoveSelection(long layerID, unsigned long key) {
  if (SInt32(layerID) != fLayerID) return;
  for (TNameDrawer** link = &fFirst; *link; link = &(*link)->fNext) {
    if ((*link)->fKey == UInt32(key)) {
      TNameDrawer* request = *link;
      *link = request->fNext;
      delete request;
      --fCount;
      return;
    }
  }
}

// Unlike RemoveSelection, this keeps the request in the list, so fCount and the positions that set
// the fading of the other labels do not change.
void TNameList::MarkSelectionNotToDraw(long layerID, unsigned long key) {
  if (SInt32(layerID) != fLayerID) return;
  for (TNameDrawer* request = fFirst; request; request = request->fNext) {
    if (request->fKey == UInt32(key)) {
      request->fDraw = false;
      return;
    }
  }
}
