#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop program by keyboard alone, on a real X server: every command of the menu (by its
Alt letters) and the five picture buttons (Tab, the arrow keys, Space and Return), each window
opened and closed with keys sent by xdotool, the cards on disk checked at the end. While each
window is open, the screen readers' view of it (the AT-SPI accessibility bus) is walked: every
control has a role and a name.

    keyboard_walk.py VOCANTO VOCANTO_CLI DICTIONARY HELP_DOCUMENT

Runs under scripts/with-x-server.sh (DISPLAY and a session bus), needs xdotool and, for the
accessibility bus, python3-pyatspi."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    # The distribution's python has the bindings; another python first in PATH may not.
    if os.path.exists('/usr/bin/python3') and os.path.realpath(sys.executable) != \
            os.path.realpath('/usr/bin/python3') and not os.environ.get('VOCANTO_WALK_REEXEC'):
        os.environ['VOCANTO_WALK_REEXEC'] = '1'
        os.execv('/usr/bin/python3', ['/usr/bin/python3'] + sys.argv)
    sys.exit('keyboard_walk: the AT-SPI bindings are missing (Debian: python3-pyatspi)')

if len(sys.argv) != 5:
    sys.exit('usage: keyboard_walk.py VOCANTO VOCANTO_CLI DICTIONARY HELP_DOCUMENT')
if not os.environ.get('VOCANTO_X11_DISPLAY'):
    sys.exit('keyboard_walk: needs a real X server: run it under scripts/with-x-server.sh')
os.environ['DISPLAY'] = os.environ['VOCANTO_X11_DISPLAY']
PROGRAM, CLI, DICTIONARY, HELP = sys.argv[1:5]
MAIN = 'Vocanto   -   User:   Anna'
TIMEOUT = 20.0
program_pid = None
failures = []


def fail(text):
    failures.append(text)
    print('FAIL ' + text, flush=True)


def xdotool(*arguments):
    return subprocess.run(['xdotool'] + list(arguments), capture_output=True, text=True,
                          timeout=30).stdout.strip()


def key(*keys):
    for k in keys:
        xdotool('key', '--clearmodifiers', k)
        time.sleep(0.15)


def type_text(text):
    xdotool('type', '--delay', '40', text)
    time.sleep(0.2)


def active():
    """The active window's id and title."""
    window = xdotool('getactivewindow')
    if not window:
        return None, ''
    return window, xdotool('getwindowname', window)


def wait_for(title, other_than=None, timeout=TIMEOUT):
    """Waits until a window with this title is active, other than the window `other_than`;
    gives its id."""
    end = time.time() + timeout
    while time.time() < end:
        window, name = active()
        if window and window != other_than and name == title:
            time.sleep(0.3)  # let it draw and tell the accessibility bus
            return window
        time.sleep(0.1)
    fail('"%s" did not become the active window (the active one is "%s")' % (title, active()[1]))
    return None


# --- The screen readers' view --------------------------------------------------------------

NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
    pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_CHART, pyatspi.ROLE_DIALOG,
    pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_PANEL, pyatspi.ROLE_CANVAS,
}


def scroll_bar_of_an_area(node):
    """The scroll bars of a list or a text: parts of that control, which is named."""
    try:
        parent = node.parent
        return node.getRole() == pyatspi.ROLE_SCROLL_BAR and parent is not None and \
            not parent.name and parent.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL)
    except Exception:
        return False


def unnamed(node, path, depth=0):
    """The controls under `node` without a name (or a role)."""
    found = []
    if depth > 40:
        return found
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return found
        role = node.getRole()
        name = (node.name or '').strip()
        here = path + ' / ' + (name or node.getRoleName())
        if role == pyatspi.ROLE_INVALID:
            found.append(here + ': no role')
        elif role in NAMED_ROLES and not name and not scroll_bar_of_an_area(node):
            # Empty panels and frames inside a window are lines and borders; the others hold
            # controls, or are windows.
            decoration = role in (pyatspi.ROLE_PANEL, pyatspi.ROLE_FRAME) and depth > 0 and \
                node.childCount == 0
            if not decoration:
                found.append('%s: %s without a name' % (here, node.getRoleName()))
        for i in range(min(node.childCount, 200)):
            found += unnamed(node.getChildAtIndex(i), here, depth + 1)
    except Exception as error:  # a window closing under the walk
        found.append('%s: %s' % (path, error))
    return found


def the_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == program_pid:
                return app
        except Exception:
            continue
    return None


checked = set()


def check_names(title):
    """Walks the active window of this title on the accessibility bus."""
    end = time.time() + 10
    while time.time() < end:
        app = the_application()
        windows = [] if app is None else [app.getChildAtIndex(i) for i in range(app.childCount)]
        for window in windows:
            try:
                if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                    continue
                name = window.name or ''
            except Exception:
                continue
            if name == title:
                for problem in unnamed(window, name):
                    fail('screen reader: ' + problem)
                checked.add(title)
                return
        time.sleep(0.3)
    fail('"%s" was not found on the accessibility bus' % title)


# --- The walk ------------------------------------------------------------------------------

# The platform's file dialog has its own look and names; it is opened and used by keys only.
SYSTEM_DIALOGS = {'Choose export file'}


def open_window(keys, title, then=('Escape',), back=MAIN):
    """Presses `keys`, waits for the window `title`, checks it, presses `then`, and waits until
    the window `back` is active again."""
    before = active()[0]
    key(*keys)
    window = wait_for(title, other_than=before if title == back else None)
    if window is None:
        key('Escape')
        return None
    if title not in SYSTEM_DIALOGS:
        check_names(title)
    if then:
        key(*then)
        if back:
            wait_for(back, other_than=window if back == title else None)
    return window


def show(card_file):
    out = subprocess.run([CLI, 'show', card_file], capture_output=True, encoding='cp1252').stdout
    cards = []
    for line in out.splitlines():
        fields = line.split('\t')
        if fields[0] == 'card':
            cards.append(fields[1:])
    return cards


def main():
    top = tempfile.mkdtemp(prefix='vocanto-walk-')
    config, data = os.path.join(top, 'config'), os.path.join(top, 'data')
    os.makedirs(os.path.join(config, 'Aldervane'))
    os.makedirs(data)
    with open(os.path.join(config, 'Aldervane', 'Vocanto.conf'), 'w') as f:
        f.write('[General]\nFiles=%s\nDicts=%s\n' % (data, data))
    with open(os.path.join(data, 'lexo.ini'), 'w') as f:
        f.write('[State]\r\nLastUser=0\r\n[User0]\r\nName=Anna\r\nVoc=UV0.VKT\r\n')
    shutil.copy(DICTIONARY, os.path.join(data, 'EN_DE.DIC'))
    shutil.copy(HELP, os.path.join(data, 'vkhlp.html'))
    words = os.path.join(top, 'words.txt')
    with open(words, 'w') as f:
        f.write('the cat\tdie Katze\t\nthe dog\tder Hund\t\nthe bird\tder Vogel\tsmall\n')
    card_file = os.path.join(data, 'UV0.VKT')
    subprocess.run([CLI, 'import', card_file, words], check=True, capture_output=True)
    os.remove(os.path.join(data, 'UV0.BAK')) if os.path.exists(
        os.path.join(data, 'UV0.BAK')) else None
    picked = subprocess.run([CLI, 'dict', 'pick', DICTIONARY], capture_output=True,
                            encoding='cp1252').stdout.splitlines()
    first_entry = [line.split('\t')[2] for line in picked if line.startswith('item')][0]
    export = os.path.join(top, 'export.txt')

    environment = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(top, 'share'),
                       HOME=top, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                       QT_ACCESSIBILITY='1')
    walk(environment, card_file, first_entry, export)
    # "Quit" from the menu: nothing changed since the start, so the card file stays as it is.
    with open(card_file, 'rb') as f:
        before = f.read()
    program = start(environment)
    try:
        if wait_for(MAIN, timeout=60) is not None:
            key('alt+u', 'q')
            if program.wait(timeout=30) != 0:
                fail('"Quit" ended the program with status %d' % program.returncode)
    except subprocess.TimeoutExpired:
        fail('"Quit" did not end the program')
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    with open(card_file, 'rb') as f:
        if f.read() != before:
            fail('"Quit" without a change wrote the card file')
    shutil.rmtree(top, ignore_errors=True)


def start(environment):
    global program_pid
    program = subprocess.Popen([PROGRAM], env=environment)
    program_pid = program.pid
    return program


def walk(environment, card_file, first_entry, export):
    program = start(environment)
    try:
        if wait_for(MAIN, timeout=60) is None:
            return
        check_names(MAIN)

        # The picture buttons: the first Tab shows the focus on "User".
        open_window(['Tab', 'space'], 'Users')
        open_window(['Right', 'Return'], 'Enter new card',
                    then=('Escape',))  # "End" at once: the loop ends, nothing is added
        open_window(['Right', 'space'], 'Learn')
        open_window(['Tab', 'Return'], 'Written training')
        open_window(['Tab', 'space'], 'Daily Statistics')
        open_window(['shift+Tab', 'Home', 'Return'], 'Users')

        # The menu by its Alt letters.
        open_window(['alt+u', 'm'], 'Users')
        # New words: a card typed, saved with Enter; the loop gives the next empty card.
        first = open_window(['alt+e', 'n'], 'Enter new card', then=None)
        type_text('the tree')
        key('Tab')
        type_text('der Baum')
        key('Return')
        wait_for('Enter new card', other_than=first)
        check_names('Enter new card')
        key('Escape')
        wait_for(MAIN)
        # Edit words: Enter opens the selected card, End closes it, Escape the list.
        cards = open_window(['alt+e', 't'], 'Edit card', then=None)
        key('Return')
        card = wait_for('Edit card', other_than=cards)
        check_names('Edit card')
        key('Escape')
        wait_for('Edit card', other_than=card)
        key('Escape')
        wait_for(MAIN)
        # From a dictionary: Enter takes the first dictionary, Enter accepts the first word.
        open_window(['alt+e', 'd'], 'Enter from dictionary - Choose dictionary', then=('Return',),
                    back='Enter from dictionary')
        check_names('Enter from dictionary')
        key('Return')
        wait_for(MAIN)
        open_window(['alt+e', 'c'], 'Comp. 5 -> Comp. 1')
        open_window(['alt+l', 'n'], 'Learn')
        open_window(['alt+l', 'w'], 'Vocanto', then=('Return',))  # no card wrong yet: told so
        open_window(['alt+t', 'l'], 'Training language')
        # Written training: an empty answer is wrong; "Sorry" is left with Enter.
        open_window(['alt+t', 'w'], 'Written training', then=('Return',), back='Sorry')
        check_names('Sorry')
        key('Return')
        wait_for('Written training')
        key('Escape')
        wait_for(MAIN)
        # Oral training: Enter is "I didn't know"; the next card shows, Escape ends.
        open_window(['alt+t', 'o'], 'Oral training', then=('Return', 'Escape'))
        # The "Training" picture button repeats the oral training now.
        open_window(['Home', 'Right', 'Right', 'Right', 'space'], 'Oral training')
        open_window(['alt+s', 'r'], 'Daily Statistics')
        open_window(['alt+s', 'i'], 'Compartment contents')
        open_window(['alt+s', 'c'], 'Results chart')
        open_window(['alt+o', 'd'], 'Learning delay time')
        open_window(['alt+o', 'f'], 'Define window fonts & keyboards')
        open_window(['alt+o', 'c'], 'Define foreign language window character bar')
        # The import's Escape is "New User"; cancelling that imports nothing.
        open_window(['alt+o', 'i'], 'Import Cardfile', then=('Escape',), back='Enter user name')
        key('Escape')
        wait_for(MAIN)
        # The export asks for its file, writes it and says how many cards it wrote.
        open_window(['alt+o', 'e'], 'Choose export file', then=None)
        type_text(export)
        key('Return')
        wait_for('Export Cardfile')
        check_names('Export Cardfile')
        key('Return')
        wait_for(MAIN)
        # Help: F1, the menu's two entries, Escape closes the help window; the About box.
        open_window(['F1'], 'Vocanto Help')
        open_window(['alt+h', 'c'], 'Vocanto Help')
        open_window(['alt+h', 'u'], 'Vocanto Help')
        open_window(['alt+h', 'f'], 'About Vocanto')
        # Ctrl+Q quits, as the menu's "Quit" does, and saves the cards.
        key('ctrl+q')
        try:
            status = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail('Ctrl+Q did not end the program')
            return
        if status != 0:
            fail('the program ended with status %d' % status)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()

    cards = show(card_file)
    texts = sorted((c[1], c[0]) for c in cards)
    expected = sorted([('the cat', 'die Katze'), ('the dog', 'der Hund'), ('the bird', 'der Vogel'),
                       ('the tree', 'der Baum')])
    got = [t for t in texts if t[1] != first_entry]
    if got != expected:
        fail('the cards on disk: %s, expected %s' % (texts, expected))
    if not any(c[0] == first_entry for c in cards):
        fail('the dictionary\'s word "%s" was not added' % first_entry)
    wrong = [c for c in cards if c[4] == '1']
    if len(wrong) != 2:
        fail('%d cards wrong last time on disk, expected 2 (written and oral)' % len(wrong))
    with open(export, 'rb') as f:
        lines = f.read().split(b'\r\n')
    if len(lines) != len(cards) + 1 or lines[-1] != b'':
        fail('the export wrote %d lines for %d cards' % (len(lines) - 1, len(cards)))


main()
if failures:
    print('%d failures' % len(failures))
    sys.exit(1)
print('every command by keyboard: passed (%d windows read by the screen reader view)' % len(checked))
