// The peer's side of scripts/bench-eclipses: every lunar and every solar eclipse of the century
// from 2000 January 1, 0h UT, found with astronomy-engine's own searches. Prints the count.
// Run through scripts/bench-eclipses, or: NODE_PATH=<folder>/node_modules node bench-eclipses-peer.mjs
import { createRequire } from 'module';

const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');

const first = Astronomy.MakeTime(new Date(Date.UTC(2000, 0, 1)));
const last = first.AddDays(36525.0);
let count = 0;
for (let e = Astronomy.SearchLunarEclipse(first); e.peak.ut < last.ut; e = Astronomy.NextLunarEclipse(e.peak)) ++count;
for (let e = Astronomy.SearchGlobalSolarEclipse(first); e.peak.ut < last.ut; e = Astronomy.NextGlobalSolarEclipse(e.peak))
  ++count;
console.log(`astronomy-engine: ${count} eclipses`);
