#!/usr/bin/python3
# The expected numbers of TelescopeControlTest: Vega's place of date at 2461000.5 UT (TT 69.2 s
# later), its J2000 place through ERFA's pnm06a (Debian's python3-erfa 2.0.0.1).
import erfa, numpy as np, math
ra=math.radians(279.23473479); dec=math.radians(38.78368896)
jd=2461000.5; tt=jd+69.2/86400
m=erfa.pnm06a(2400000.5, tt-2400000.5)
v=erfa.s2c(ra,dec); w=m@v
r,d=erfa.c2s(w); print(repr(erfa.anp(r)), repr(d))
