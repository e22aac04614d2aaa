#!/usr/bin/python3
"""Reads an iCalendar file with two readers written elsewhere, python3-icalendar and libical
(through ctypes), and prints what each of them sees, one line a thing, tab-separated:

  <reader>\tcalendar\t<X-WR-CALNAME>\t<X-CVRELOADURL>\t<X-CVUSERCALENDAR>
  <reader>\tevent\t<UID>\t<DTSTART>\t<DTEND>\t<SUMMARY>\t<X-CVFCOMMAND>\t<X-CVCATEGORY>\t<URL>
  <reader>\terror\t<what>

Dates are printed as yyyymmdd (all-day) or yyyymmddThhmmssZ (universal time); text with its
escapes undone and its line breaks as "\\n". Also checks the form: CR LF line ends, UTF-8, no
line longer than 75 octets, a UID and a DTSTAMP in every event. Usage: check_ics.py FILE
"""
import ctypes
import ctypes.util
import sys

import icalendar


def show(text):
    return str(text).replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def check_form(data):
    problems = []
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append("not UTF-8: %s" % error)
    if not data.endswith(b"\r\n"):
        problems.append("does not end with CR LF")
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if b"\r" in line or b"\n" in line:
            problems.append("line %d: a lone CR or LF" % number)
        if len(line) > 75:
            problems.append("line %d: %d octets" % (number, len(line)))
    return problems


def python_reader(data):
    out = []
    calendar = icalendar.Calendar.from_ical(data.decode("utf-8"))
    out.append(["calendar", show(calendar.get("X-WR-CALNAME", "")), show(calendar.get("X-CVRELOADURL", "")),
                show(calendar.get("X-CVUSERCALENDAR", ""))])

    def date(component, name):
        value = component.get(name)
        if value is None:
            return ""
        value = value.dt
        if hasattr(value, "hour"):
            if value.tzinfo is not None:
                import datetime
                value = value.astimezone(datetime.timezone.utc)
            return value.strftime("%Y%m%dT%H%M%SZ")
        return value.strftime("%Y%m%d")

    for event in calendar.walk("VEVENT"):
        if event.get("DTSTAMP") is None:
            out.append(["error", "an event without DTSTAMP"])
        out.append(["event", show(event.get("UID", "")), date(event, "DTSTART"), date(event, "DTEND"),
                    show(event.get("SUMMARY", "")), show(event.get("X-CVFCOMMAND", "")),
                    show(event.get("X-CVCATEGORY", "")), show(event.get("URL", ""))])
    return out


def libical_reader(data):
    out = []
    ical = ctypes.CDLL(ctypes.util.find_library("ical") or "libical.so.3")
    ical.icalparser_parse_string.restype = ctypes.c_void_p
    ical.icalparser_parse_string.argtypes = [ctypes.c_char_p]
    ical.icalcomponent_get_first_component.restype = ctypes.c_void_p
    ical.icalcomponent_get_first_component.argtypes = [ctypes.c_void_p, ctypes.c_int]
    ical.icalcomponent_get_next_component.restype = ctypes.c_void_p
    ical.icalcomponent_get_next_component.argtypes = [ctypes.c_void_p, ctypes.c_int]
    ical.icalcomponent_get_first_property.restype = ctypes.c_void_p
    ical.icalcomponent_get_first_property.argtypes = [ctypes.c_void_p, ctypes.c_int]
    ical.icalcomponent_get_next_property.restype = ctypes.c_void_p
    ical.icalcomponent_get_next_property.argtypes = [ctypes.c_void_p, ctypes.c_int]
    ical.icalproperty_get_property_name.restype = ctypes.c_char_p
    ical.icalproperty_get_property_name.argtypes = [ctypes.c_void_p]
    ical.icalproperty_get_value_as_string.restype = ctypes.c_char_p
    ical.icalproperty_get_value_as_string.argtypes = [ctypes.c_void_p]
    ical.icalcomponent_count_errors.restype = ctypes.c_int
    ical.icalcomponent_count_errors.argtypes = [ctypes.c_void_p]
    ical.icalcomponent_free.argtypes = [ctypes.c_void_p]
    ICAL_ANY_PROPERTY, ICAL_VEVENT_COMPONENT = 0, 4

    root = ical.icalparser_parse_string(data)
    if not root:
        return [["error", "libical read nothing"]]
    if ical.icalcomponent_count_errors(root) != 0:
        out.append(["error", "libical counts %d errors" % ical.icalcomponent_count_errors(root)])

    def properties(component):
        found = {}
        prop = ical.icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY)
        while prop:
            name = ical.icalproperty_get_property_name(prop).decode("utf-8")
            value = ical.icalproperty_get_value_as_string(prop)
            # libical gives TEXT values escaped again: undo it the RFC's way.
            text = value.decode("utf-8") if value else ""
            if name in ("SUMMARY", "X-CVFCOMMAND", "X-WR-CALNAME", "X-CVRELOADURL"):
                result, i = [], 0
                while i < len(text):
                    if text[i] == "\\" and i + 1 < len(text):
                        result.append("\n" if text[i + 1] in "nN" else text[i + 1])
                        i += 2
                    else:
                        result.append(text[i])
                        i += 1
                text = "".join(result)
            found.setdefault(name, text)
            prop = ical.icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)
        return found

    calendar = properties(root)
    out.append(["calendar", show(calendar.get("X-WR-CALNAME", "")), show(calendar.get("X-CVRELOADURL", "")),
                show(calendar.get("X-CVUSERCALENDAR", ""))])
    event = ical.icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT)
    while event:
        found = properties(event)
        for needed in ("UID", "DTSTAMP"):
            if needed not in found:
                out.append(["error", "an event without " + needed])
        out.append(["event", show(found.get("UID", "")), found.get("DTSTART", ""), found.get("DTEND", ""),
                    show(found.get("SUMMARY", "")), show(found.get("X-CVFCOMMAND", "")),
                    show(found.get("X-CVCATEGORY", "")), show(found.get("URL", ""))])
        event = ical.icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)
    ical.icalcomponent_free(root)
    return out


def main():
    data = open(sys.argv[1], "rb").read()
    for problem in check_form(data):
        print("form\terror\t" + problem)
    for name, reader in (("python-icalendar", python_reader), ("libical", libical_reader)):
        try:
            lines = reader(data)
        except Exception as error:  # a reader that fails says so
            lines = [["error", "%s: %s" % (type(error).__name__, show(error))]]
        for line in lines:
            print("\t".join([name] + line))


if __name__ == "__main__":
    main()
