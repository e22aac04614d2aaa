#pragma once
// The walk of one chunk's records that every catalogue layer uses to draw, print, pick and
// search: the converters write each chunk brightest first, so the walk stops before the
// first record fainter than its limit, and that record and all after it are never looked
// at (even a brighter one out of order behind it). A record exactly at the limit is
// visited. A trailing part of the block shorter than a record is ignored.
//
//   WalkBrightestFirst(records, length, 28, limit,
//                      [](unsigned char const* r) { return MagnitudeOf(r); },
//                      [&](unsigned char const* r, long magnitude) { Draw(r); });
//
// Magnitudes in hundredths of a magnitude. Answers the number of records visited.

template <class MagnitudeOf, class Visit>
long WalkBrightestFirst(void const* records, long length, long recordLength, long faintLimit,
                        MagnitudeOf&& magnitudeOf, Visit&& visit) {
  if (records == nullptr || recordLength <= 0) return 0;
  auto const* record = static_cast<unsigned char const*>(records);
  long visited = 0;
  for (long at = 0; at + recordLength <= length; at += recordLength, ++visited) {
    const long magnitude = magnitudeOf(record + at);
    if (magnitude > faintLimit) break;
    visit(record + at, magnitude);
  }
  return visited;
}
