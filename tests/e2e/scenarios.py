# SPDX-License-Identifier: GPL-3.0-or-later
"""The trainer on a real X server, driven only through the screen, the mouse and the keyboard.

    scenarios.py SCENARIO --program PATH --fixtures DIR --shots DIR [--window-manager openbox] [--report PATH]
        [--checker PATH --content DIR]

Scenarios: road (a whole test from a new user to the saved best result, then
the class report on that folder), close_users, close_test, stop_test,
import_topic (a topic imported by the content checker, --checker PATH --content
DIR, into the folder the program has used, then played), teacher_import (a
topic imported in the teacher's window, --teacher PATH, then played), teacher_brackets
(a list written as on the blackboard, a doubted word accepted and taken back in
the teacher's window, --teacher PATH). cut_delete ("Удалить"
killed between moving the score file aside and writing users.dat, by a shim
preloaded into the program, --fault-shim PATH, then the next start). Exit status 0 when every check holds.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
import time

from desktop import Failure, Session, count_colour, near, region, wait_until

USERS_TITLE = "Буквоплёт v1.0"
TOPICS_TITLE = "Буквоплёт v0.1"
TEST_TITLE = "Буквоплёт v1.0"
RESULT_TITLE = "Результаты:"

# Controls as the windows are designed: left, top, width, height in twips.
USERS = {
    "List1": (120, 720, 3015, 1770),
    "Command2": (3240, 720, 1215, 375),  # Выбрать
    "Command1": (3240, 1200, 1215, 375),  # Добавить
    "Command3": (3240, 1680, 1215, 375),  # Удалить
    "Text1": (120, 2640, 3015, 375),
}
TOPICS = {
    "List1": (120, 600, 4335, 1590),
    "Command1": (120, 2640, 4335, 375),  # Выбрать
}
TEST = {
    "Label1": (120, 480, 4455, 495),  # the word
    "Command3": (120, 1560, 2895, 375),  # choice 1
    "Command4": (120, 1920, 2895, 375),  # choice 2
    "Command5": (120, 2280, 2895, 375),  # choice 3
    "Command1": (120, 2760, 2055, 375),  # Поехали!
    "Command2": (2400, 2760, 2175, 375),  # Приехали!
}
RESULT = {
    "Text1": (2040, 0, 3375, 3855),
    "Command1": (4200, 4440, 1215, 375),  # ОК
}

NAVY = (0x00, 0x00, 0x80)
LOG_GREEN = (0x00, 0xC0, 0x00)
# A spot of bare window background in every window, clear of all controls.
BACKGROUND_SPOT = (4, 4)

# Every word of the fixture topic 0101 has its right letter on choice 1.
RIGHT, WRONG = "Command3", "Command4"
WORD_WAIT = 8  # seconds; a word times out 1.5 to 3.5 s after it is shown
FIXTURE_WORDS = 5


def check(condition, message):
    if not condition:
        raise Failure(message)


def read(session, name):
    with open(os.path.join(session.workdir, name), "rb") as file:
        return file.read()


def cp1251_lines(*lines):
    return b"".join(line.encode("cp1251") + b"\r\n" for line in lines)


def check_background(image, what):
    pixel = image.getpixel(BACKGROUND_SPOT)
    check(near(pixel, NAVY, 2), f"{what}: background {pixel} is not navy")


def choose_user(session, users):
    session.click(users, USERS["Command2"])
    session.gone(USERS_TITLE)
    return session.window(TOPICS_TITLE)


def open_test(session, topics):
    session.click(topics, TOPICS["Command1"])
    test = session.window(TEST_TITLE)
    wait_until("the topic window to hide", lambda: not session.is_shown(TOPICS_TITLE), 10)
    session.settled(test)
    return test


def start_test(session, test):
    """Presses "Поехали!" and waits for the first word, which the clock brings."""
    before = session.grab(test, TEST["Label1"])
    started = time.monotonic()
    session.click(test, TEST["Command1"])
    return started, session.wait_for_change(test, TEST["Label1"], before, WORD_WAIT)


def answer(session, test, word, button):
    """Clicks a choice; the next word (or the empty label after the last) replaces this one at once."""
    session.click(test, TEST[button])
    return session.wait_for_change(test, TEST["Label1"], word, 3)


def let_time_out(session, test, word):
    return session.wait_for_change(test, TEST["Label1"], word, WORD_WAIT)


def switch_away_and_back(session, test):
    """Another application takes the focus and gives it back, as a person switching windows would."""
    other = session.spawn(["xmessage", "-geometry", "+0+0", "Другое приложение"])
    note = session.window("xmessage")
    session.activate(note)
    wait_until("the other application to be active", lambda: session.active_window() == note.id, 10)
    session.activate(test)
    wait_until("the test window to be active again", lambda: session.active_window() == test.id, 10)
    other.terminate()
    other.wait(timeout=10)


def road(session):
    users = session.settled(session.window(USERS_TITLE))
    check_background(session.screenshot(users, "users"), "user selection window")

    # A new user: typed into the box, added, and at once the selected one.
    session.click(users, USERS["Text1"])
    session.type_text("Борис")
    session.click(users, USERS["Command1"])
    wait_until("users.dat to gain the new name",
               lambda: read(session, "users.dat") == cp1251_lines("Аня", "Борис"), 10)
    wait_until("the new user's score file", lambda: os.path.exists(os.path.join(session.workdir, "Борис.dat")), 10)
    check(re.fullmatch(rb"( 0 +0 *\r\n){2}", read(session, "Борис.dat")),
          f"new score file holds {read(session, 'Борис.dat')!r}")

    topics = session.settled(choose_user(session, users))
    topics_shot = session.screenshot(topics, "topics")
    check_background(topics_shot, "topic selection window")
    list_before = session.grab(topics, TOPICS["List1"])

    test = open_test(session, topics)
    started, word = start_test(session, test)
    check_background(session.screenshot(test, "test"), "test window")

    word = answer(session, test, word, RIGHT)
    word = answer(session, test, word, RIGHT)
    if session.window_manager:
        switch_away_and_back(session, test)
    word = let_time_out(session, test, word)
    word = answer(session, test, word, WRONG)
    answer(session, test, word, RIGHT)

    result = session.window(RESULT_TITLE, timeout=10)
    finished = time.monotonic()
    session.settled(result)
    result_shot = session.screenshot(result, "result")
    check_background(result_shot, "results window")
    box = result_shot.crop(_box(RESULT["Text1"]))
    check(count_colour(box, LOG_GREEN, 24) >= 20, "the answer log shows no green text")
    check(session.is_shown(TEST_TITLE), "the test window left before the results were confirmed")

    session.click(result, RESULT["Command1"])
    session.gone(RESULT_TITLE)
    session.gone(TEST_TITLE)
    topics = session.settled(session.window(TOPICS_TITLE))

    # Three right, one wrong, one missed: 2 points, in about the time the test took.
    record = re.fullmatch(rb" 2 +(\d+) *\r\n 0 +0 *\r\n", read(session, "Борис.dat"))
    check(record, f"score file after the test holds {read(session, 'Борис.dat')!r}")
    seconds = int(record.group(1))
    took = finished - started
    check(math.floor(took) - 3 <= seconds <= math.ceil(took) + 1,
          f"stored time {seconds} s, the test took {took:.1f} s")
    check(read(session, "users.dat") == cp1251_lines("Аня", "Борис"), "users.dat changed after the test")
    check(read(session, "Аня.dat") == cp1251_lines(" 3  40", " 0  0"), "another user's score file changed")
    if session.report:
        check_report(session, seconds)

    # The rebuilt list differs from the one before the test in its first entry only.
    list_after = wait_until("the topic list to show the new result",
                            lambda: _changed(list_before, session.grab(topics, TOPICS["List1"])), 5)
    rows = _changed_rows(list_before, list_after)
    check(max(rows) < 30, f"entries other than the first changed (pixel rows {min(rows)}..{max(rows)})")
    session.screenshot(topics, "topics-after")

    session.close_box(topics)
    check(session.program_exit_code() == 0, "the program did not end cleanly after its last window closed")


def check_report(session, seconds):
    """The class report on the folder the program has just written: both learners' results, nothing changed."""
    before = {name: read(session, name) for name in os.listdir(session.workdir)}
    text = subprocess.run([session.report, session.workdir], capture_output=True, timeout=30)
    csv = subprocess.run([session.report, "--csv", session.workdir], capture_output=True, timeout=30)
    check(text.returncode == 0 and csv.returncode == 0, f"the report failed: {text.stderr!r} {csv.stderr!r}")
    lines = text.stdout.decode("utf-8").splitlines()
    # Each row: the cells, the topics taken, the total.
    check(re.fullmatch(r"Аня +3б\. +40с\. +1 +3б\. +40с\.", lines[1]), f"report line for Аня: {lines[1]!r}")
    check(re.fullmatch(rf"Борис +2б\. +{seconds}с\. +1 +2б\. +{seconds}с\.", lines[2]),
          f"report line for Борис: {lines[2]!r}")
    # After the class and the day and the headings, ";" between fields for a Russian spreadsheet.
    rows = csv.stdout.decode("utf-8-sig").split("\r\n")
    check(rows[3:5] == ["Аня;3;40;;;1;3;40;", f"Борис;2;{seconds};;;1;2;{seconds};"], f"report CSV rows {rows[3:5]!r}")
    after = {name: read(session, name) for name in os.listdir(session.workdir)}
    check(after == before, "the report changed the folder")


def _box(rect):
    x, y, width, height = region(rect)
    return x, y, x + width, y + height


def _changed(before, after):
    return after if before.tobytes() != after.tobytes() else None


def _text_rows(image):
    """Pixel rows that hold dark text, as an unselected list entry shows it, inside the list's frame."""
    width, height = image.size
    frame = 3
    return {y for y in range(frame, height - frame)
            if any(max(image.getpixel((x, y))) < 100 for x in range(frame, width - frame))}


def _changed_rows(before, after):
    width, height = before.size
    a, b = before.tobytes(), after.tobytes()
    stride = width * 3
    return [row for row in range(height) if a[row * stride:(row + 1) * stride] != b[row * stride:(row + 1) * stride]]


def close_users(session):
    users = session.settled(session.window(USERS_TITLE))
    check_background(session.screenshot(users, "users"), "user selection window")
    session.close_box(users)
    check(session.program_exit_code() == 0, "closing the user selection window did not end the program cleanly")
    check(read(session, "users.dat") == cp1251_lines("Аня"), "closing the user selection window wrote users.dat")


def _leave_test(session, how):
    users = session.settled(session.window(USERS_TITLE))
    topics = choose_user(session, users)
    test = open_test(session, topics)
    fresh = session.grab(test)
    _, word = start_test(session, test)
    word = answer(session, test, word, RIGHT)
    answer(session, test, word, WRONG)
    if how == "close box":
        session.close_box(test)
    else:
        session.click(test, TEST["Command2"])
    topics = session.window(TOPICS_TITLE)
    session.gone(TEST_TITLE)
    # Watched for longer than two ticks of the stopped clock.
    session.stays_away(RESULT_TITLE, 2.5)
    check(not session.is_shown(TEST_TITLE), f"the test window came back after the {how}")
    check(read(session, "Аня.dat") == cp1251_lines(" 3  40", " 0  0"), f"the {how} saved a result")

    # The next test starts in a fresh window, with the design captions.
    test = open_test(session, topics)
    again = session.grab(test)
    for control in ("Label1", "Command3", "Command4", "Command5", "Command1", "Command2"):
        box = _box(TEST[control])
        check(fresh.crop(box).tobytes() == again.crop(box).tobytes(), f"{control} of the new test window is not fresh")
    session.close_box(test)
    topics = session.window(TOPICS_TITLE)
    session.close_box(topics)
    check(session.program_exit_code() == 0, "closing the topic window did not end the program cleanly")


def close_test(session):
    _leave_test(session, "close box")


def stop_test(session):
    _leave_test(session, "stop button")


# Words a teacher writes in a Linux editor: UTF-8, LF; each has its right letter on choice 1.
IMPORTED_WORDS = "ст..кан,1,1\nк..пуста,1,1\n\nб..гаж,1,1\nк..рандаш,1,1\n"
IMPORTED_TITLE = "Гласные: новые слова"


def _take_whole_test(session, topics, words):
    """Opens the selected topic, answers every word right, confirms the results; the topic window comes back."""
    test = open_test(session, topics)
    _, word = start_test(session, test)
    for _ in range(words):
        word = answer(session, test, word, RIGHT)
    result = session.settled(session.window(RESULT_TITLE, timeout=10))
    session.click(result, RESULT["Command1"])
    session.gone(RESULT_TITLE)
    session.gone(TEST_TITLE)
    return session.settled(session.window(TOPICS_TITLE))


def _select_last(session, window, rect):
    """Clicks the first entry of a list, then moves to its last one with the keyboard."""
    x, y, width, _ = region(rect)
    session.xdotool("mousemove", "--window", window.id, x + width // 2, y + 6, "click", "1")
    session.xdotool("key", "End")


def _rule_of_first_topic(content):
    with open(os.path.join(content, "rules.txt"), encoding="utf-8") as file:
        for line in file:
            fields = line.split("#")[0].split()
            if fields[:2] == ["topic", "0001"] and len(fields) == 3:
                return fields[2]
    raise Failure(f"{content}/rules.txt declares no rule for topic 0001")


def import_topic(session, checker, content):
    # A learner is added and takes a whole test in the real program, which then ends.
    users = session.settled(session.window(USERS_TITLE))
    session.click(users, USERS["Text1"])
    session.type_text("Борис")
    session.click(users, USERS["Command1"])
    wait_until("the new user's score file", lambda: os.path.exists(os.path.join(session.workdir, "Борис.dat")), 10)
    topics = session.settled(choose_user(session, users))
    topics = _take_whole_test(session, topics, FIXTURE_WORDS)
    first = re.fullmatch(rb"( 5 +\d+ *\r\n) 0 +0 *\r\n", read(session, "Борис.dat"))
    check(first, f"score file after the first test holds {read(session, 'Борис.dat')!r}")
    listed_before = session.grab(topics, TOPICS["List1"])
    session.screenshot(topics, "topics-before-import")
    session.close_box(topics)
    code = session.program_exit_code()
    check(code == 0, f"the program did not end cleanly: exit code {code}")

    # The teacher imports a word list into the folder the program has used.
    topic_list = read(session, "test.dat")
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as words:
        words.write(IMPORTED_WORDS)
    try:
        run = subprocess.run([checker, "--import", words.name, "--title", IMPORTED_TITLE, "--rule",
                              _rule_of_first_topic(content), session.workdir], capture_output=True, text=True,
                             timeout=60)
    finally:
        os.unlink(words.name)
    check(run.returncode == 0, f"the import was refused: {run.stdout}{run.stderr}")
    check(read(session, "test.dat") == topic_list + cp1251_lines("0103 " + IMPORTED_TITLE),
          f"test.dat after the import holds {read(session, 'test.dat')!r}")
    check(read(session, "0103.dat") == cp1251_lines("ст..кан,1,1", "к..пуста,1,1", "б..гаж,1,1", "к..рандаш,1,1"),
          f"0103.dat holds {read(session, '0103.dat')!r}")

    # The program, started again, lists the new topic last, and it can be played.
    session.start_program()
    users = session.settled(session.window(USERS_TITLE))
    _select_last(session, users, USERS["List1"])
    topics = session.settled(choose_user(session, users))
    # Dark text stands on the entries that are not selected: the second one as before, and the new one under it.
    listed = session.grab(topics, TOPICS["List1"])
    session.screenshot(topics, "topics-imported")
    before, after = _text_rows(listed_before), _text_rows(listed)
    check(before and before <= after, "the second entry of the topic list changed")
    check(max(after) > max(before) + 8, "the topic list shows no new entry under the others")
    _select_last(session, topics, TOPICS["List1"])
    topics = _take_whole_test(session, topics, 4)
    record = re.fullmatch(first.group(1) + rb" 0 +0 *\r\n 4 +\d+ *\r\n", read(session, "Борис.dat"))
    check(record, f"score file after the imported topic holds {read(session, 'Борис.dat')!r}")
    check(read(session, "Аня.dat") == cp1251_lines(" 3  40", " 0  0"), "another user's score file changed")
    session.close_box(topics)
    check(session.program_exit_code() == 0, "the program did not end cleanly after the imported topic")


TEACHER_TITLE = "Буквоплёт: учителю"
IMPORT_TITLE = "Добавить тему из файла"
# Where the import dialog's fields sit, in pixels from its top left corner.
IMPORT_FILE = (400, 21)
IMPORT_TITLE_FIELD = (400, 49)


def _painted(session, window, timeout=10):
    """Waits until two grabs of the window are alike: it is drawn and has stopped changing."""
    previous = [None]

    def probe():
        image = session.grab(window).tobytes()
        same = image == previous[0]
        previous[0] = image
        return same

    wait_until("the window to be painted", probe, timeout, interval=0.1)
    return window


def _fill_import(session, main, words_file, title):
    """Opens "Добавить тему из файла" by its key and fills in the file, the title and the rule of the first shipped
    topic (first in the list after "no rule"); the dialog comes back."""
    session.xdotool("mousemove", "--window", main.id, 100, 100, "click", "1")
    session.xdotool("key", "ctrl+n")
    dialog = _painted(session, session.window(IMPORT_TITLE))
    session.xdotool("mousemove", "--window", dialog.id, *IMPORT_FILE, "click", "1")
    session.type_text(words_file)
    session.xdotool("mousemove", "--window", dialog.id, *IMPORT_TITLE_FIELD, "click", "1")
    session.type_text(title)
    session.xdotool("key", "Tab", "Down")
    return dialog


def _close_teacher(session, main, window):
    session.close_box(main)
    try:
        window.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("the teacher's window did not end")
    check(window.returncode == 0, f"the teacher's window ended with {window.returncode}")


def teacher_import(session, teacher):
    # The teacher adds a word list to the class folder in the teacher's window, never touching a learner's file.
    scores = read(session, "Аня.dat")
    topic_list = read(session, "test.dat")
    words_file = os.path.join(session.runtime, "words.txt")
    with open(words_file, "w", encoding="utf-8-sig", newline="\r\n") as words:
        words.write(IMPORTED_WORDS)
    window = session.spawn([teacher, session.workdir], stderr=None)
    main = _painted(session, session.window(TEACHER_TITLE))
    session.screenshot(main, "teacher-topics")
    dialog = _fill_import(session, main, words_file, IMPORTED_TITLE)
    session.screenshot(dialog, "teacher-import")
    # Return checks the list and shows it; once it has passed, Return adds it.
    session.xdotool("key", "Return")
    _painted(session, dialog)
    check(read(session, "test.dat") == topic_list, "the check wrote the topic list")
    session.xdotool("key", "Return")
    session.gone(IMPORT_TITLE, timeout=30)
    check(read(session, "test.dat") == topic_list + cp1251_lines("0103 " + IMPORTED_TITLE),
          f"test.dat after the import holds {read(session, 'test.dat')!r}")
    check(read(session, "0103.dat") == cp1251_lines("ст..кан,1,1", "к..пуста,1,1", "б..гаж,1,1", "к..рандаш,1,1"),
          f"0103.dat holds {read(session, '0103.dat')!r}")
    check(read(session, "Аня.dat") == scores, "the teacher's window changed a learner's file")
    session.screenshot(_painted(session, main), "teacher-imported")
    _close_teacher(session, main, window)

    # The learner plays the new topic in the trainer.
    session.start_program()
    users = session.settled(session.window(USERS_TITLE))
    topics = session.settled(choose_user(session, users))
    _select_last(session, topics, TOPICS["List1"])
    topics = _take_whole_test(session, topics, 4)
    record = re.fullmatch(rb"( *-?\d+ +\d+ *\r\n){2} 4 +\d+ *\r\n", read(session, "Аня.dat"))
    check(record, f"score file after the imported topic holds {read(session, 'Аня.dat')!r}")
    session.close_box(topics)
    check(session.program_exit_code() == 0, "the program did not end cleanly after the imported topic")


BRACKET_WORDS = "к(о)рова\r\nст(о)лы\r\nтр(а)ва\r\n"
BRACKET_TITLE = "Гласные: как на доске"
ACCEPTED = "столы\u0301  # учитель\n".encode("utf-8")


def teacher_brackets(session, teacher):
    """The teacher writes her list as on the blackboard, accepts the one word the machine doubts, finds it among her
    accepted words once the topic is in, and takes it back: by mouse and keyboard alone."""
    words_file = os.path.join(session.runtime, "words.txt")
    with open(words_file, "wb") as words:
        words.write(b"\xef\xbb\xbf" + BRACKET_WORDS.encode("utf-8"))
    topic_list = read(session, "test.dat")
    allow_list = os.path.join(session.workdir, "allow-list.txt")
    window = session.spawn([teacher, session.workdir], stderr=None)
    main = _painted(session, session.window(TEACHER_TITLE))
    # A dock matches the window with its menu entry by the class, and shows the program's own icon.
    wm_class = subprocess.run(["xprop", "-id", str(main.id), "WM_CLASS"], env=session.env(), capture_output=True,
                              text=True).stdout
    check('"bukvoplet-teacher"' in wm_class, f"the teacher's window has the class {wm_class!r}")
    icon = subprocess.run(["xprop", "-id", str(main.id), "_NET_WM_ICON"], env=session.env(), capture_output=True,
                          text=True).stdout
    check("_NET_WM_ICON(CARDINAL) = " in icon, "the teacher's window has no icon of its own")
    dialog = _fill_import(session, main, words_file, BRACKET_TITLE)
    session.xdotool("key", "Return")
    _painted(session, dialog)
    session.screenshot(dialog, "teacher-brackets-checked")
    check(not os.path.exists(allow_list) and read(session, "test.dat") == topic_list, "the check wrote to the folder")
    # The doubted word's row has the keyboard: space accepts it.
    session.xdotool("key", "space")
    wait_until("the accepted word to be written",
               lambda: os.path.exists(allow_list) and read(session, "allow-list.txt") == ACCEPTED, 10)
    session.xdotool("key", "Return")
    _painted(session, dialog)
    session.screenshot(dialog, "teacher-brackets-passed")
    session.xdotool("key", "Return")
    session.gone(IMPORT_TITLE, timeout=30)
    check(read(session, "test.dat") == topic_list + cp1251_lines("0103 " + BRACKET_TITLE),
          f"test.dat after the import holds {read(session, 'test.dat')!r}")
    check(read(session, "0103.dat") == cp1251_lines("к..рова,1,2", "ст..лы,1,2", "тр..ва,1,1"),
          f"0103.dat holds {read(session, '0103.dat')!r}")
    # Her accepted words, and the one taken back. Without a window manager the keyboard stays with no window.
    session.xdotool("mousemove", "--window", main.id, 100, 100, "click", "1")
    session.xdotool("key", "ctrl+4")
    session.screenshot(_painted(session, main), "teacher-accepted-words")
    session.xdotool("key", "Delete")
    wait_until("the word to be taken back", lambda: read(session, "allow-list.txt") == b"", 10)
    session.screenshot(_painted(session, main), "teacher-taken-back")
    _close_teacher(session, main, window)


def quiet(session, checker, content):
    """Where XDG_RUNTIME_DIR is unset (a root shell, a build machine), no program of the project says a word unasked."""
    users = session.settled(session.window(USERS_TITLE))
    topics = session.settled(choose_user(session, users))
    session.close_box(topics)
    code = session.program_exit_code()
    check(code == 0, f"the program did not end cleanly: exit code {code}")
    check(session.program_output() == "", f"the trainer said on stderr: {session.program_output()!r}")
    env = session.env()
    env.pop("DISPLAY")
    env.pop("XDG_RUNTIME_DIR", None)
    with tempfile.TemporaryDirectory() as scratch:
        runs = [[checker, content]]
        if session.report:
            runs += [[session.report, session.workdir], [session.report, "--pdf", os.path.join(scratch, "class.pdf"),
                                                           session.workdir]]
        for argv in runs:
            # Built without the embedded face, the checker measures the titles in a wider one and may find
            # problems: those are its output, asked for; only standard error must stay empty.
            run = subprocess.run(argv, env=env, capture_output=True, timeout=60)
            check(run.returncode in (0, 1) and run.stderr == b"",
                  f"{os.path.basename(argv[0])} ended with {run.returncode} and said on stderr: {run.stderr!r}")


def cut_delete(session):
    """A deletion killed half-way hides no results: the next start puts the score file back."""
    listed = cp1251_lines("Аня", '"Иванов, Петя"')
    with open(os.path.join(session.workdir, "users.dat"), "wb") as file:
        file.write(listed)
    results = read(session, "Аня.dat")
    # Killed as it is about to put the new user list in place, after the score file went aside.
    session.start_program(fault=(session.fault_shim, "rename:users.dat:kill"))
    users = session.settled(session.window(USERS_TITLE))
    session.click(users, USERS["Command3"])
    session.program_exit_code()
    check(read(session, "users.dat") == listed, "the cut deletion wrote users.dat")
    check(not os.path.exists(os.path.join(session.workdir, "Аня.dat")), "the deletion was not cut after the move aside")

    session.start_program()
    users = session.settled(session.window(USERS_TITLE))
    check(read(session, "Аня.dat") == results, "the next start did not put Аня's results back")
    check(not [name for name in os.listdir(session.workdir) if name.startswith(".deleting-")],
          "a file was left aside")

    # A whole deletion now; the quoted name with its comma stays one user.
    session.click(users, USERS["Command3"])
    wait_until("users.dat to be written", lambda: read(session, "users.dat") != listed, 10)
    check(read(session, "users.dat") == cp1251_lines('"Иванов, Петя"'), "the other user was not written back as one")
    # The score file goes aside at once and to the deleted pupils once the new list is in place, a moment
    # later, byte for byte: wait for it there, not for it to leave its name.
    deleted = os.path.join(session.workdir, "deleted-pupils")

    def kept_files():
        return [name for name in os.listdir(deleted) if name.endswith(" Аня.dat")] if os.path.isdir(deleted) else []

    try:
        wait_until("the deleted user's results to reach the deleted pupils", kept_files, 10)
    except Failure:
        pass
    kept = kept_files()
    check(not os.path.exists(os.path.join(session.workdir, "Аня.dat")), "the deleted user's results stayed in place")
    check(len(kept) == 1 and read(session, os.path.join("deleted-pupils", kept[0])) == results,
          f"the deleted user's results were not kept: {kept}")
    session.close_box(users)
    check(session.program_exit_code() == 0, "the program did not end cleanly")


SCENARIOS = {"road": road, "close_users": close_users, "close_test": close_test, "stop_test": stop_test,
             "import_topic": import_topic, "teacher_import": teacher_import, "quiet": quiet, "cut_delete": cut_delete,
             "teacher_brackets": teacher_brackets}
# These start the program themselves.
OWN_START = {"cut_delete", "teacher_import", "teacher_brackets"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=SCENARIOS)
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--window-manager")
    parser.add_argument("--report", help="bukvoplet-report, run on the folder after the road")
    parser.add_argument("--checker")
    parser.add_argument("--content")
    parser.add_argument("--teacher", help="bukvoplet-teacher, for teacher_import")
    parser.add_argument("--fault-shim", help="the fault shim, for cut_delete")
    args = parser.parse_args()
    if args.scenario in ("import_topic", "quiet") and not (args.checker and args.content):
        parser.error(f"{args.scenario} needs --checker and --content")
    if args.scenario in ("teacher_import", "teacher_brackets") and not args.teacher:
        parser.error(f"{args.scenario} needs --teacher")
    if args.scenario == "cut_delete" and not args.fault_shim:
        parser.error("cut_delete needs --fault-shim")
    name = args.scenario + "-" + (os.path.basename(args.window_manager) if args.window_manager else "bare")
    with Session(args.program, args.fixtures, args.shots, name, args.window_manager) as session:
        session.report = args.report
        session.fault_shim = args.fault_shim
        session.runtime_dir = args.scenario != "quiet"
        if args.scenario not in OWN_START:
            session.start_program()
        try:
            if args.scenario == "import_topic":
                import_topic(session, args.checker, args.content)
            elif args.scenario in ("teacher_import", "teacher_brackets"):
                SCENARIOS[args.scenario](session, args.teacher)
            elif args.scenario == "quiet":
                quiet(session, args.checker, args.content)
            else:
                SCENARIOS[args.scenario](session)
        except Failure as failure:
            print(f"{name}: {failure}", file=sys.stderr)
            output = session.program_output()
            if output:
                print(f"{name}: the program said on stderr:\n{output[-20000:]}", file=sys.stderr)
            return 1
    print(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
