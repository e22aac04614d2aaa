#!/usr/bin/env python3
"""Keeps of a saved sky document only what a lesson page sets: the time, the observer's
place, the gaze, the field of view and the locked object (and the file's own version keys),
so that opening the page leaves the reader's other settings (layers, labels, colours) alone.

    trim_sky_document.py saved.corvantis "Orion in winter/index.html.corvantis" "comment"
"""
import re
import sys

KEEP = re.compile(r'^(ProductVersion|ProductEdition|CharacterSet|JulianDate|FlowState|Location_.*|Gaze.*|'
                  r'FieldOfViewWidth|FieldOfViewHeight|LockedSelection_.*|ValueListVersion|Background_Daylight)$')


def main(source, target, comment):
    text = open(source, 'rb').read().decode('latin-1')
    entries = re.findall(r'<Entry name="([^"]*)" value="([^"]*)">', text)
    # One item a line, lines ended by carriage returns, as the program writes them.
    lines = ['<CorvantisValueList>', '<!-- name and value list -->', '<!-- %s -->' % comment]
    lines += ['<Entry name="%s" value="%s">' % (k, v) for k, v in entries if KEEP.match(k)]
    lines.append('</CorvantisValueList>')
    out = ''.join(line + '\r' for line in lines)
    open(target, 'wb').write(out.encode('latin-1'))


if __name__ == '__main__':
    main(*sys.argv[1:4])
