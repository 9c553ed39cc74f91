#!/usr/bin/python3
"""Part of tools/bench --linux: prints its tables from the figures it gathered in DIR.

    linux_report.py DIR

DIR holds, one record a line, fields apart by white space (PROGRAM: quiletta, minimal, floor,
peer):
  starts.tsv                 PAIR PROGRAM MAPPED_MS PAINT_MS HWM_KB
  cpu-STATE.tsv              BLOCK NS_QUILETTA NS_MINIMAL NS_FLOOR [NS_PEER]
  switches-STATE.tsv         BLOCK SWITCHES_QUILETTA SWITCHES_MINIMAL SWITCHES_FLOOR
                             [SWITCHES_PEER]
  wake-STATE.tsv             BLOCK WAKEUPS_QUILETTA WAKEUPS_MINIMAL WAKEUPS_FLOOR
                             [WAKEUPS_PEER]
                             (STATE: counting, stopped; for wake-ups also resting, counting with
                             the pointer on the program, and resting-floor, on the floor)
  libraries.tsv              STATE PROGRAM COUNT BYTES HWM_KB
  sizes.tsv                  PROGRAM BYTES, and the rows of artwork.py
  packages.tsv               PROGRAM CLOSURE DIRECT (packages installed for it to run)
  settings                   NAME VALUE: block, seconds, peer (its name, or "-"), peer_counting
                             (1 when its timer ran while the others counted), and
                             digits_changed_STATE (pixels of the program's digits that changed
                             over the untraced interval)
Every file but settings may be missing or empty; its rows then say "n/a".
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import report  # noqa: E402
import stats  # noqa: E402

KIB = 1024
SIZE_LIMIT_KIB = 512  # with its icons at every tray size and its artwork for the screens' scales
FIRST_WINDOW = 2.0  # at most twice the minimal program's
PEAK_MEMORY = 4.0
PEER = 0.1  # at least ten times lighter than the peer
# Against the floor, which does the same visible work as the program.
FLOOR_START = 1.10
FLOOR_MEMORY = 1.10
FLOOR_TICK = 1.15
TICK_S = 1.0  # the 1 s timer of the program and of the floor
COLUMN = {"quiletta": 1, "minimal": 2, "floor": 3, "peer": 4}
STATES = (("counting", "counting"), ("stopped", "stopped / idle"))


def start_pairs(rows, column, other, scale=1.0):
    """(quiletta, OTHER) of each pair with both starts measured."""
    by_pair = {}
    for row in rows:
        by_pair.setdefault(row[0], {})[row[1]] = float(row[column]) * scale
    return [(p["quiletta"], p[other]) for p in by_pair.values() if "quiletta" in p and other in p]


def block_pairs(rows, other, scale=1.0):
    """(quiletta, OTHER) of each block."""
    column = COLUMN[other]
    return [(float(row[1]) * scale, float(row[column]) * scale) for row in rows if len(row) > column]


def exact_rate(counts, block, rate):
    """Whether COUNTS, the wake-ups in consecutive blocks of BLOCK seconds, come at exactly RATE
    a second: none at all for a rate of 0; otherwise, since a tick close to a block's edge may
    fall on either side of it, each block one tick off at most and the whole one off at most."""
    if not counts:
        return None
    expected = rate * block
    if rate == 0:
        return all(count == 0 for count in counts)
    return (
        abs(sum(counts) - expected * len(counts)) <= 1
        and all(abs(count - expected) <= 1 for count in counts)
    )


def crossed_pairs(rows, other_rows, other, scale=1.0):
    """(quiletta, OTHER) of the blocks of two intervals, the program's figure from ROWS with the
    other's from OTHER_ROWS, block by block (the pointer rests on one window at a time)."""
    column = COLUMN[other]
    return [
        (float(mine[1]) * scale, float(theirs[column]) * scale)
        for mine, theirs in zip(rows, other_rows)
        if len(theirs) > column
    ]


def rate_figure(label, rows, other, block, rate, pairs=None):
    """A row of wake-ups a second (ROWS, the program's; PAIRS, when given, the pairs against
    OTHER), against the exact RATE."""
    if pairs is None:
        pairs = block_pairs(rows, other, 1 / block)
    ratio, _ = report.ratio_text(pairs)
    met = exact_rate([int(row[1]) for row in rows], block, rate)
    target = f"= {rate}" + ("" if met is None else f": {'met' if met else 'not met'}")
    return report.line(
        label,
        report.spread([a for a, _ in pairs], report.COUNT),
        report.spread([b for _, b in pairs], report.COUNT),
        ratio,
        target,
    )


def lookup(rows, state, program):
    for row in rows:
        if row[0] == state and row[1] == program:
            return row
    return None


def size_goal(value):
    if value is None:
        return f"<= {SIZE_LIMIT_KIB} KiB"
    return f"<= {SIZE_LIMIT_KIB} KiB: {'met' if int(value) <= SIZE_LIMIT_KIB * KIB else 'not met'}"


def single(label, quiletta, other, target=None):
    """A row of one figure each (no pairs): the two and their ratio, against a target."""
    if quiletta is None or other is None:
        return report.line(label, "n/a" if quiletta is None else quiletta[1],
                           "n/a" if other is None else other[1], "-")
    ratio = quiletta[0] / other[0] if other[0] else None
    ratio_text = "-" if ratio is None else f"{ratio:.3f}"
    goal = ""
    if target is not None:
        goal = f"<= {target:.2f}"
        if ratio is not None:
            goal += f": {'met' if ratio <= target else 'not met'}"
    return report.line(label, quiletta[1], other[1], ratio_text, goal)


def library_figures(libraries, state, program):
    row = lookup(libraries, state, program)
    if row is None:
        return None, None
    count, size = int(row[2]), int(row[3])
    return (count, str(count)), (size, f"{size / KIB / KIB:.2f} MiB")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: linux_report.py DIR\n")
        return 2
    directory = argv[1]
    records = report.records
    settings = {row[0]: row[1] for row in records(directory, "settings")}
    sizes = {row[0]: row[1] for row in records(directory, "sizes.tsv")}
    packages = {row[0]: row[1:] for row in records(directory, "packages.tsv")}
    block, seconds = float(settings["block"]), settings["seconds"]
    peer = settings.get("peer", "-")
    starts = records(directory, "starts.tsv")
    libraries = records(directory, "libraries.tsv")
    data = {
        kind: {state: records(directory, f"{kind}-{state}.tsv") for state, _ in STATES}
        for kind in ("cpu", "switches", "wake")
    }
    for state in ("resting", "resting-floor"):
        data["wake"][state] = records(directory, f"wake-{state}.tsv")
    per_minute = 60 / block
    cpu_percent = 100 / (block * 1e9)

    print(report.line("", "quiletta", "minimal", "median ratio", "target"))
    print(report.line("", "median (IQR)", "median (IQR)", "(95 % interval)"))
    quiletta_size = sizes.get("quiletta")
    print(
        report.line(
            "program size",
            report.size(quiletta_size, kib=True) if quiletta_size else "n/a",
            report.size(sizes["minimal"], kib=True) if "minimal" in sizes else "n/a",
            "-",
            size_goal(quiletta_size),
        )
    )
    print(report.line("  of which artwork", report.artwork_share(sizes, quiletta_size)))
    first = start_pairs(starts, 3, "minimal")
    print(report.figure("start to first drawing", first, report.MS, FIRST_WINDOW))
    memory = start_pairs(starts, 4, "minimal", 1 / KIB)
    print(report.figure("peak memory (VmHWM at 1 s)", memory, report.MIB, PEAK_MEMORY))
    for state, name in STATES:
        print(
            rate_figure(
                f"wake-ups per second, {name}",
                data["wake"][state],
                "minimal",
                block,
                1 if state == "counting" else 0,
            )
        )
    for state, name in STATES:
        switches = block_pairs(data["switches"][state], "minimal", per_minute)
        print(report.figure(f"switches a minute, {name}", switches, report.COUNT))
    count_q, size_q = library_figures(libraries, "stopped", "quiletta")
    count_m, size_m = library_figures(libraries, "stopped", "minimal")
    print(single("shared libraries loaded", count_q, count_m))
    print(single("their files' size", size_q, size_m))

    print()
    print("In more detail:")
    print(report.figure("start to mapped window", start_pairs(starts, 2, "minimal"), report.MS))
    for state, name in STATES:
        cpu = block_pairs(data["cpu"][state], "minimal", cpu_percent)
        print(report.figure(f"CPU over {seconds} s {name}", cpu, report.PERCENT))
    for state, name in STATES:
        after = [lookup(libraries, state, program) for program in ("quiletta", "minimal")]
        print(report.line(f"peak memory after {name}",
                          *(report.mib(row[4]) if row else "n/a" for row in after)))
    for state, name in STATES:
        changed = settings.get(f"digits_changed_{state}", "n/a")
        print(f"  the program's digits changed in {changed} pixels over the interval {name}")
    if "quiletta" in packages:
        closure, direct = packages["quiletta"]
        print(f"  packages the program needs: {closure} installed, from {direct} of its libraries")

    print()
    print("Against the like-for-like floor (the tray item, the shape and the numbers too):")
    print(report.line("", "quiletta", "floor", "median ratio", "target"))
    floor_size = report.size(sizes["floor"], kib=True) if "floor" in sizes else "n/a"
    quiletta_text = report.size(quiletta_size, kib=True) if quiletta_size else "n/a"
    print(report.line("program size", quiletta_text, floor_size, "-"))
    first = start_pairs(starts, 3, "floor")
    print(report.figure("start to first drawing", first, report.MS, FLOOR_START))
    memory = start_pairs(starts, 4, "floor", 1 / KIB)
    print(report.figure("peak memory (VmHWM at 1 s)", memory, report.MIB, FLOOR_MEMORY))
    tick = block_pairs(data["cpu"]["counting"], "floor", TICK_S / block / 1e6)
    print(report.figure("CPU per tick, counting", tick, report.FINE_MS, FLOOR_TICK))
    print(report.figure("start to mapped window", start_pairs(starts, 2, "floor"), report.MS))
    for state, name in STATES:
        wake = block_pairs(data["wake"][state], "floor", 1 / block)
        print(report.figure(f"wake-ups per second, {name}", wake, report.COUNT))
    resting = data["wake"]["resting"]
    resting_pairs = crossed_pairs(resting, data["wake"]["resting-floor"], "floor", 1 / block)
    print(rate_figure("wake-ups per second, pointer resting", resting, "floor", block, 1,
                      resting_pairs))
    for state, name in STATES:
        switches = block_pairs(data["switches"][state], "floor", per_minute)
        print(report.figure(f"switches a minute, {name}", switches, report.COUNT))
    idle = block_pairs(data["cpu"]["stopped"], "floor", cpu_percent)
    print(report.figure(f"CPU over {seconds} s stopped / idle", idle, report.PERCENT))
    count_f, size_f = library_figures(libraries, "stopped", "floor")
    print(single("shared libraries loaded", count_q, count_f))
    print(single("their files' size", size_q, size_f))
    for state, name in STATES:
        after = [lookup(libraries, state, program) for program in ("quiletta", "floor")]
        print(report.line(f"peak memory after {name}",
                          *(report.mib(row[4]) if row else "n/a" for row in after)))

    print()
    if peer == "-":
        print("Against a peer: skipped (run with --peers where kshutdown is installed)")
        return 0
    print(f"Against {peer} (target: at least ten times lighter):")
    print(report.line("", "quiletta", peer, "median ratio", "target"))
    print(report.figure("start to first drawing", start_pairs(starts, 3, "peer"), report.MS, PEER))
    peer_memory = start_pairs(starts, 4, "peer", 1 / KIB)
    print(report.figure("peak memory (VmHWM at 1 s)", peer_memory, report.MIB, PEER))
    peer_state = "counting" if settings.get("peer_counting") == "1" else "idle"
    wake = block_pairs(data["wake"]["counting"], "peer", 1 / block)
    print(report.figure(f"wake-ups/s counting (peer {peer_state})", wake, report.COUNT, PEER))
    switches = block_pairs(data["switches"]["counting"], "peer", per_minute)
    print(report.figure(f"switches a minute, counting (peer {peer_state})", switches,
                        report.COUNT, PEER))
    count_p, size_p = library_figures(libraries, "stopped", "peer")
    print(single("shared libraries loaded", count_q, count_p, PEER))
    print(single("their files' size", size_q, size_p, PEER))
    mine, theirs = packages.get("quiletta"), packages.get("peer")
    print(
        single(
            "packages installed for it",
            None if mine is None else (int(mine[0]), mine[0]),
            None if theirs is None else (int(theirs[0]), theirs[0]),
            PEER,
        )
    )
    if peer_state == "idle":
        print(f"  {peer} ran idle in the intervals: its timer is not started from the command line")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
