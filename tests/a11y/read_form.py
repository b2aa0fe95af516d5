#!/usr/bin/python3
"""The running program read as a screen reader reads it, through AT-SPI (pyatspi).

Walks the form with Tab and checks, at each stop, the object the focus event names: its role, what
a screen reader reads for it (the names of its "labelled by" targets, but the group boxes that hold
it, or else its own name) and, for a field with a visible label, that the label is a target of its
relation. Then types two letters of a saved name, waits for the announced number of proposals,
chooses the first with Down and Enter, and checks that the focus is back on the name field, and on
it alone, and that the recall is announced with the due date. Last, opens the calendar and checks
that it is a window and that its first row's first cell says where the row stands.

Run with Debian's /usr/bin/python3 (python3-pyatspi), in the program's session, with the keys sent
by xdotool. Every wait is bounded in wall-clock time. Exit status 0 when everything holds.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "ovalune"
WAIT = 10.0  # seconds, for each thing awaited
CALENDAR = "Calendrier de la grossesse"

# The form's Tab order: role, what is read, the visible label's text (None: no visible label).
TAB_STOPS = [
    ("text", "Date de naissance", None),
    ("text", "Dern. Règles : date des dernières règles", "Dern. Règles"),
    ("combo box", "Type de cycle", None),
    ("text", "Conception : date de début de grossesse", "Conception"),
    ("text", "Âge", None),
    ("text", "Date prévue d'accouchement", None),
    ("text", "Date de référence", "Date de référence"),
    ("text", "Jours de grossesse", None),
    ("text", "Semaines d'aménorrhée", None),
    ("push button", "Sauver", None),
    ("push button", "Quitter", None),
    ("text", "Nom de la patiente", None),
]

heard = []  # (type, detail1, source, name, role) as each event came


def on_event(event):
    try:
        if event.source.getApplication().name != APP:
            return
        heard.append((event.type, event.detail1, event.source, event.source.name, event.source.getRoleName()))
    except Exception:  # an object gone before it was read
        pass


def pump(condition, what):
    """Runs the event loop until condition() holds; fails after WAIT seconds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    sys.exit("ÉCHEC : %s (après %d s)" % (what, WAIT))


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def focus_after(start):
    """The last object that a focus event named since heard[start]."""
    for type_, detail, source, name, role in reversed(heard[start:]):
        if type_.startswith("object:state-changed:focused") and detail == 1:
            return source, name, role
    return None


def announced_since(start, part):
    for type_, detail, source, name, role in heard[start:]:
        if type_.startswith("object:state-changed:showing") and detail == 1 and role == "notification" \
                and part in name:
            return name
    return None


def labels_read(acc):
    """The names of the "labelled by" targets that are not its ancestors, as Orca reads them."""
    ancestors = []
    parent = acc.parent
    while parent is not None:
        ancestors.append(parent)
        parent = parent.parent
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            if target is not None and target not in ancestors:
                names.append(target.name)
    return names


def focused_objects(acc, found):
    """Every object of the tree that says it has the focus."""
    try:
        if acc.getState().contains(pyatspi.STATE_FOCUSED):
            found.append("%s %r" % (acc.getRoleName(), acc.name))
        for i in range(min(acc.childCount, 500)):  # hidden ones too: a hidden row must not claim it
            child = acc.getChildAtIndex(i)
            if child is not None:
                focused_objects(child, found)
    except Exception:
        pass
    return found


def find_role(acc, role):
    """The first object of that role in the tree under acc, or None."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role:
            return child
        found = find_role(child, role)
        if found is not None:
            return found
    return None


def main():
    for kind in ("object:state-changed:focused", "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    desktop = pyatspi.Registry.getDesktop(0)
    app = pump(lambda: next((a for a in desktop if a is not None and a.name == APP), None),
               "le programme n'est pas sur le bus d'accessibilité")
    form = pump(lambda: next((w for w in app if w is not None and w.name == "Ovalune v.1"), None),
                "pas de fenêtre « Ovalune v.1 »")
    pump(lambda: focused_objects(form, []) == ["text 'Nom de la patiente'"], "le nom n'a pas le focus au départ")

    for role, read, visible in TAB_STOPS:
        start = len(heard)
        keys("Tab")
        source, name, got_role = pump(lambda: focus_after(start), "Tab vers « %s » : aucun événement de focus" % read)
        said = " ".join(labels_read(source)) or name
        if got_role != role or said != read:
            sys.exit("ÉCHEC : Tab vers « %s » (%s) : lu « %s » (%s)" % (read, role, said, got_role))
        if visible is not None and not any(visible in label for label in labels_read(source)):
            sys.exit("ÉCHEC : « %s » n'est pas étiqueté par « %s »" % (read, visible))
        if visible is not None and visible not in name:
            sys.exit("ÉCHEC : le nom « %s » ne contient pas son étiquette « %s »" % (name, visible))
        print("Tab : %s, %s" % (said, got_role))

    start = len(heard)
    keys("ctrl+a", "d", "u")
    said = pump(lambda: announced_since(start, "patientes proposées"), "la liste des patientes n'est pas annoncée")
    print("annoncé : %s" % said)
    keys("Down")
    source, name, role = pump(lambda: focus_after(start), "Bas : aucun événement de focus")
    if role != "table cell" or name != "Dupont Marie":
        sys.exit("ÉCHEC : Bas : lu « %s » (%s)" % (name, role))
    print("Bas : %s, %s" % (name, role))
    start = len(heard)
    keys("Return")
    source, name, role = pump(lambda: focus_after(start), "Entrée : le focus ne revient pas")
    if role != "text" or name != "Nom de la patiente":
        sys.exit("ÉCHEC : après le choix, le focus est sur « %s » (%s)" % (name, role))
    said = pump(lambda: announced_since(start, "Dupont Marie : Accouchement le"), "le rappel n'est pas annoncé")
    print("Entrée : focus sur %s ; annoncé : %s" % (name, said))
    text = source.queryText().getText(0, -1)
    if text != "Dupont Marie":
        sys.exit("ÉCHEC : le nom rappelé est « %s »" % text)
    focused = focused_objects(form, [])
    if focused != ["text 'Nom de la patiente'"]:
        sys.exit("ÉCHEC : objets qui disent avoir le focus : %s" % focused)
    print("seul objet avec le focus : %s" % focused[0])

    # The calendar (Ctrl+K): a window named by its title, whose rows say where they stand.
    keys("ctrl+k")
    calendar = pump(lambda: next((w for w in app if w is not None and w.name == CALENDAR), None),
                    "pas de fenêtre « %s »" % CALENDAR)
    if calendar.getRoleName() not in ("frame", "dialog"):
        sys.exit("ÉCHEC : le calendrier est lu comme « %s »" % calendar.getRoleName())
    table = pump(lambda: find_role(calendar, "table"), "pas de tableau dans le calendrier")
    first = table.queryTable().getAccessibleAt(0, 0).name
    if first not in ("en cours", "passé", "à venir"):
        sys.exit("ÉCHEC : la première ligne du calendrier commence par « %s »" % first)
    print("calendrier : %s ; première ligne : %s" % (calendar.getRoleName(), first))


if __name__ == "__main__":
    main()
