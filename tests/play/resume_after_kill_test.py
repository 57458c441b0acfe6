#!/usr/bin/env python3
"""The built-in player is killed (SIGKILL) once in every kind of step of the shipped
levels, at the first moment the kept page shows that step with something placed (or
just reached, for the gesture steps); each restart must resume the page where it was
kept and the player must still win every level. A normal quit in the middle of a level
(--frames) must resume the same way."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
# (level, step index, kind) of every kind of step, in play order.
KILLS = [
    ("Level_1", 1, "choose"),
    ("Level_2", 3, "place"),
    ("Level_4", 2, "tape"),
    ("Level_4", 3, "seal"),
    ("Level_5", 2, "animated picture"),
    ("Level_6", 2, "tear"),
    ("Level_6", 3, "peel"),
    ("Level_7", 2, "cut"),
    ("Level_7", 3, "peel, with the cut pieces kept"),
]
LEVELS = 7


def kept(data):
    try:
        with open(os.path.join(data, "page_in_progress.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def run(data, args, until=None):
    """Runs the player; with `until`, kills it once the kept page satisfies it.
    Gives (log text, killed)."""
    log = open(os.path.join(data, "run.log"), "w+")
    cmd = ["stdbuf", "-oL", BIN, "--headless", "--autoplay", "--seed", "2", "--data-dir", data] + args
    # stdbuf keeps every printed line of a killed run; it preloads a library, which the
    # sanitizer build must be told to accept.
    env = dict(os.environ, ASAN_OPTIONS="verify_asan_link_order=0")
    proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
    killed = False
    deadline = time.time() + 300
    while proc.poll() is None and time.time() < deadline:
        page = kept(data) if until else None
        if page and until(page):
            proc.send_signal(signal.SIGKILL)
            killed = True
            break
        time.sleep(0.005)
    if proc.poll() is None and not killed:
        proc.kill()
    proc.wait()
    log.seek(0)
    return log.read(), killed


def won(text):
    return sum(1 for line in text.splitlines() if " won in " in line)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as data:
        total = 0
        expect_resume = None
        for level, step, kind in KILLS:
            # The player is quick: a kill a little later than the wanted step still counts.
            def at(page, level=level, step=step):
                return page["level"] == level and page["step"] >= step
            text, killed = run(data, [], at)
            if expect_resume and expect_resume not in text:
                failures.append(f"no '{expect_resume}' after the kill:\n" + text[-1500:])
            total += won(text)
            if not killed:
                failures.append(f"{level} step {step} ({kind}) never kept")
                continue
            page = kept(data)
            expect_resume = f"Resumed {level} at step {page['step']} with {len(page['items'])} placed items"
            print(f"killed in {kind}: {level} step {page['step']}, {len(page['items'])} items kept")
            if page["step"] != step:
                failures.append(f"{level}: killed at step {page['step']}, not {step} ({kind})")
        # A normal quit in the middle of the next level, then play on to the end.
        text, _ = run(data, ["--frames", "400"])
        if expect_resume not in text:
            failures.append(f"no '{expect_resume}' after the last kill")
        total += won(text)
        page = kept(data)
        if page:
            expect_resume = f"Resumed {page['level']} at step {page['step']}"
        text, _ = run(data, ["--levels", str(max(1, LEVELS - total))])
        if page and expect_resume not in text:
            failures.append(f"no '{expect_resume}' after a normal quit")
        if "level(s) won" not in text or "stuck" in text:
            failures.append("the last run did not end well:\n" + text[-2000:])
        total += won(text)
        if total < LEVELS:
            failures.append(f"only {total} of {LEVELS} levels won")
        if kept(data) is not None:
            failures.append("a finished run left a page in progress")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


sys.exit(main())
