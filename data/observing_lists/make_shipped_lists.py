#!/usr/bin/env python3
"""Writes the observing lists the program ships (Python standard library only).

The lists were chosen by hand for Corvantis: the Messier marathon in the order one night's
sky shows them from dusk to dawn around the March new moon, and a few showpieces. Each object
is named ("SelectionNamed_<n>"), and the program finds it in its own catalogues when it reads
the list; the first object is stored under the highest number, as the program stores lists.
Run from this folder: python3 make_shipped_lists.py
"""

LISTS = {
    "Messier Marathon": [f"M{n}" for n in (
        77, 74, 33, 31, 32, 110, 52, 103, 76, 34, 45, 79, 42, 43, 78, 1, 35, 37, 36, 38, 41, 93,
        47, 46, 50, 48, 44, 67, 95, 96, 105, 65, 66, 81, 82, 97, 108, 109, 40, 106, 94, 63, 51,
        101, 102, 53, 64, 3, 98, 99, 100, 85, 84, 86, 87, 89, 90, 88, 91, 58, 59, 60, 49, 61,
        104, 68, 83, 5, 13, 92, 57, 56, 29, 39, 27, 71, 107, 12, 10, 14, 9, 4, 80, 19, 62, 6, 7,
        11, 26, 16, 17, 18, 24, 25, 23, 21, 20, 8, 28, 22, 69, 70, 54, 55, 75, 15, 2, 72, 73,
        30)],
    "Planets": ["Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"],
    "Winter Showpieces": ["M42", "M45", "M1", "M35", "M41", "M44", "Betelgeuse", "Rigel", "Sirius"],
    "Summer Showpieces": ["M13", "M57", "M27", "M8", "M20", "M17", "M11", "Vega", "Albireo", "Antares"],
}

HEADER = "<!-- an observing list shipped with Corvantis, chosen and written by hand -->"


def write(name, objects):
    assert len(objects) == len(set(objects)), name
    lines = ["<CorvantisValueList>", "<!-- name and value list -->", HEADER,
             '<Entry name="CharacterSet" value="MacRoman">',
             f'<Entry name="ListName" value="{name}">',
             f'<Entry name="SelectionCount" value="{len(objects)}">']
    for index, obj in enumerate(objects):
        lines.append(f'<Entry name="SelectionNamed_{len(objects) - index}" value="{obj}">')
    lines.append('<Entry name="ValueListVersion" value="2">')
    lines.append("</CorvantisValueList>")
    with open(f"{name}.txt", "w", encoding="ascii", newline="") as out:
        out.write("\r".join(lines) + "\r")


if __name__ == "__main__":
    assert len(LISTS["Messier Marathon"]) == 110
    assert sorted(int(m[1:]) for m in LISTS["Messier Marathon"]) == list(range(1, 111))
    for list_name, members in LISTS.items():
        write(list_name, members)
