#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of the trainer, side by side with a minimal Qt Widgets program.

    bench/startup/measure.py [--build build] [--runs 15] [--smoke]

Start-up: from just before the process is started to the MapNotify of its
first window (the user selection window; the baseline's only window), on a
private Xvfb without a window manager. The programs take turns, run after run;
the medians are compared, the goal being at most 1.25 times the baseline (an
empty window) and at most 1.1 times the window with a text box. The same window with one line of text and with one text box are
timed as well, for comparison. A label is drawn only once the window is mapped,
so the first holds little more than the empty window; a text box lays out its
text as it is made, so the second pays for initialising the fonts (fontconfig's
configuration, the installed faces, a font engine) before its window is mapped,
as the trainer's user window does with its name box.

Memory: the peak resident set (VmHWM) of the trainer after a whole 40-word
test, from "Поехали!" to the confirmed results, against the baseline's peak
once its window is up; the goal being at most the baseline's plus 15 MB.

Needs Xvfb, xdotool, ImageMagick and python3-xlib, like the end-to-end tests.
Exit status 1 when a goal is missed. --smoke makes one run of each and
prints the figures without judging them: the measurement itself must work.
"""

import argparse
import os
import select
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from Xlib import X  # noqa: E402

import scenarios  # noqa: E402
from desktop import Failure, Session  # noqa: E402

TIME_FACTOR = 1.25
# Against the window with a text box, which loads the fonts before it is mapped as the trainer must.
TEXT_BOX_TIME_FACTOR = 1.1
MEMORY_MARGIN_KB = 15 * 1024
TEST_WORDS = 40


def time_to_map(session, argv, title, timeout=30):
    """Seconds from just before the start of argv to the mapping of its window of that title."""
    session.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    session.x.sync()
    while session.x.pending_events():
        session.x.next_event()
    started = time.monotonic()
    process = session.spawn(argv, cwd=session.workdir)
    deadline = started + timeout
    try:
        while True:
            while session.x.pending_events():
                event = session.x.next_event()
                if event.type == X.MapNotify and session._title(event.window) == title:
                    return time.monotonic() - started, process
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Failure(f"{argv[0]} mapped no window in {timeout} s")
            select.select([session.x], [], [], remaining)
    finally:
        session.x.screen().root.change_attributes(event_mask=X.NoEventMask)
        session.x.sync()


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def peak_kb(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure("no VmHWM in /proc status")


def startup(session, sides, runs):
    """sides: (name, program, window title); they take turns, run after run."""
    times = {name: [] for name, _, _ in sides}
    for _ in range(runs):
        for name, program, title in sides:
            seconds, process = time_to_map(session, [program], title)
            stop(process)
            times[name].append(seconds)
    return times


def baseline_peak(session, baseline):
    _, process = time_to_map(session, [baseline], "baseline")
    window = session.window("baseline")
    session.grab(window)  # one round trip more: the window has been drawn
    peak = peak_kb(process)
    stop(process)
    return peak


def trainer_peak(session, program):
    """Runs a whole 40-word test, each word answered as soon as it is shown."""
    with open(os.path.join(session.workdir, "0101.dat"), "wb") as words:
        for n in range(TEST_WORDS):
            words.write(f"сл..во{n + 1},1,1\r\n".encode("cp1251"))
    session.program = program
    process = session.start_program()
    users = session.settled(session.window(scenarios.USERS_TITLE))
    topics = scenarios.choose_user(session, users)
    test = scenarios.open_test(session, topics)
    _, word = scenarios.start_test(session, test)
    for _ in range(TEST_WORDS):
        word = scenarios.answer(session, test, word, scenarios.RIGHT)
    result = session.settled(session.window(scenarios.RESULT_TITLE, timeout=10))
    session.click(result, scenarios.RESULT["Command1"])
    session.settled(session.window(scenarios.TOPICS_TITLE))
    peak = peak_kb(process)
    stop(process)
    return peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--smoke", action="store_true", help="one run each; figures not judged")
    args = parser.parse_args()
    if args.smoke:
        args.runs = 1
    program = os.path.join(args.build, "bukvoplet")
    baseline = os.path.join(args.build, "bench", "startup", "startup_baseline")
    with_text = os.path.join(args.build, "bench", "startup", "startup_baseline_text")
    with_box = os.path.join(args.build, "bench", "startup", "startup_baseline_textbox")
    for path in (program, baseline, with_text, with_box):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build first (cmake --build {args.build})")

    fixtures = os.path.join(ROOT, "tests", "data", "e2e")
    with Session(program, fixtures, os.path.join(args.build, "bench-shots"), "bench") as session:
        sides = (("baseline", baseline, "baseline"), ("trainer", program, scenarios.USERS_TITLE),
                 ("baseline with text", with_text, "baseline"), ("baseline with text box", with_box, "baseline"))
        times = startup(session, sides, args.runs)
        base_kb = baseline_peak(session, baseline)
        trainer_kb = trainer_peak(session, program)

    ok = True
    medians = {side: statistics.median(values) for side, values in times.items()}
    ratio = medians["trainer"] / medians["baseline"]
    print(f"start-up to the first window mapped, {args.runs} runs each, taking turns:")
    for side in times:
        values = sorted(times[side])
        print(f"  {side:22} median {medians[side] * 1000:6.1f} ms"
              f"  (min {values[0] * 1000:.1f}, max {values[-1] * 1000:.1f})")
    verdict = "ok" if ratio <= TIME_FACTOR else "TOO SLOW"
    side = "baseline with text"
    print(f"  trainer / {side} {medians['trainer'] / medians[side]:.2f}, {side} / baseline"
          f" {medians[side] / medians['baseline']:.2f} (for comparison)")
    print(f"  trainer / baseline {ratio:.2f} (goal at most {TIME_FACTOR})  {verdict}")
    ok &= ratio <= TIME_FACTOR
    box_ratio = medians["trainer"] / medians["baseline with text box"]
    verdict = "ok" if box_ratio <= TEXT_BOX_TIME_FACTOR else "TOO SLOW"
    print(f"  trainer / baseline with text box {box_ratio:.2f} (goal at most {TEXT_BOX_TIME_FACTOR})  {verdict},"
          f" baseline with text box / baseline {medians['baseline with text box'] / medians['baseline']:.2f}")
    ok &= box_ratio <= TEXT_BOX_TIME_FACTOR

    print("peak resident memory:")
    print(f"  baseline, window up            {base_kb / 1024:6.1f} MB")
    print(f"  trainer, whole {TEST_WORDS}-word test      {trainer_kb / 1024:6.1f} MB")
    verdict = "ok" if trainer_kb <= base_kb + MEMORY_MARGIN_KB else "TOO BIG"
    print(f"  difference {(trainer_kb - base_kb) / 1024:.1f} MB (goal at most 15 MB)  {verdict}")
    ok &= trainer_kb <= base_kb + MEMORY_MARGIN_KB
    return 0 if ok or args.smoke else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        sys.exit(f"measurement failed: {failure}")
