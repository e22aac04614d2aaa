// The peer's side of scripts/bench-events: over the year from 2000 January 1, 0h UT, the Moon's
// quarters ("phases") or the planets' events the program's planetary search finds ("planetary":
// inferior and superior conjunctions, greatest elongations and transits of Mercury and Venus;
// conjunctions, quadratures and oppositions of Mars to Pluto), found with astronomy-engine's
// own searches. Prints the count.
// Run through scripts/bench-events, or:
//   NODE_PATH=<folder>/node_modules node bench-events-peer.mjs phases|planetary
import { createRequire } from 'module';

const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');

const part = process.argv[2];
const first = Astronomy.MakeTime(new Date(Date.UTC(2000, 0, 1)));
const last = first.AddDays(366.0);
let count = 0;
// Every time the search finds before the year's end, each search resumed a day after the last.
const every = (search) => {
  for (let t = first; ;) {
    const found = search(t);
    if (found.ut >= last.ut) break;
    ++count;
    t = found.AddDays(1.0);
  }
};
if (part === 'phases') {
  for (let q = Astronomy.SearchMoonQuarter(first); q.time.ut < last.ut; q = Astronomy.NextMoonQuarter(q)) ++count;
} else if (part === 'planetary') {
  const B = Astronomy.Body;
  for (const body of [B.Mercury, B.Venus]) {
    for (const longitude of [0, 180]) every((t) => Astronomy.SearchRelativeLongitude(body, longitude, t));
    every((t) => Astronomy.SearchMaxElongation(body, t).time);
    for (let tr = Astronomy.SearchTransit(body, first); tr.peak.ut < last.ut; tr = Astronomy.NextTransit(body, tr.finish))
      ++count;
  }
  for (const body of [B.Mars, B.Jupiter, B.Saturn, B.Uranus, B.Neptune, B.Pluto])
    for (const longitude of [0, 90, 180, 270]) every((t) => Astronomy.SearchRelativeLongitude(body, longitude, t));
} else {
  console.error('bench-events-peer: phases or planetary');
  process.exit(1);
}
console.log(`astronomy-engine: ${count} ${part} events`);
