#!/usr/bin/python3
"""Part of tools/bench: prints its tables from the figures it gathered in DIR.

    report.py DIR

DIR holds, one record a line, fields apart by white space:
  starts.tsv                 PAIR PROGRAM VISIBLE_MS PAINT_MS HWM_KB (PROGRAM: quiletta,
                             minimal, floor)
  cpu-counting.tsv,
  cpu-stopped.tsv            BLOCK QUILETTA_NS MINIMAL_NS SERVER_NS FLOOR_NS
  trace-counting.tsv,
  trace-stopped.tsv,
  trace-resting.tsv,
  trace-resting-floor.tsv    BLOCK QUILETTA_REQUESTS QUILETTA_WAKEUPS MINIMAL_REQUESTS
                             MINIMAL_WAKEUPS FLOOR_REQUESTS FLOOR_WAKEUPS (resting: counting,
                             the pointer on quiletta.exe; resting-floor: on the floor)
  sizes.tsv                  NAME BYTES (BYTES "-": not there); artwork.py adds its rows
  settings                   NAME VALUE: block and seconds (the intervals' blocks and length),
                             and the peak memory in kB after the intervals: hwm_counting_kb
                             and hwm_stopped_kb of quiletta.exe, hwm_timer_kb and hwm_idle_kb
                             of the minimal program, hwm_floor_timer_kb and hwm_floor_idle_kb
                             of the floor
A record without the floor's columns (an older run) leaves its rows against the floor "n/a".
Every file but settings may be missing or empty; its rows then say "n/a".
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import stats  # noqa: E402

TICK_S = 1.0  # both programs' timer
KIB = 1024
EXE_LIMIT_KIB = 512
# Against the floor, which does the same visible work as quiletta.exe.
FLOOR_START = 1.10
FLOOR_MEMORY = 1.10
FLOOR_TICK = 1.15


def records(directory, name):
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        return []
    with open(path) as lines:
        return [line.split() for line in lines if line.strip()]


def start_pairs(rows, column, scale=1.0, other="minimal"):
    """(quiletta, OTHER) of each round with both starts measured."""
    by_pair = {}
    for row in rows:
        by_pair.setdefault(row[0], {})[row[1]] = float(row[column]) * scale
    return [(p["quiletta"], p[other]) for p in by_pair.values() if "quiletta" in p and other in p]


# The columns of quiletta.exe and of the minimal program or the floor in the intervals' files.
CPU_NS = (1, 2)
REQUESTS = (1, 3)
WAKEUPS = (2, 4)
FLOOR_CPU_NS = (1, 4)
FLOOR_REQUESTS = (1, 5)
FLOOR_WAKEUPS = (2, 6)


def block_pairs(rows, columns, scale):
    quiletta, other = columns
    return [
        (float(row[quiletta]) * scale, float(row[other]) * scale)
        for row in rows
        if len(row) > other
    ]


def crossed_pairs(rows, column, other_rows, other_column, scale):
    """(quiletta, other) of the blocks of two intervals, the Nth block of the one with the Nth
    of the other: quiletta.exe's COLUMN in ROWS, the other program's OTHER_COLUMN in OTHER_ROWS
    (the pointer rests on one program at a time)."""
    return [
        (float(mine[column]) * scale, float(theirs[other_column]) * scale)
        for mine, theirs in zip(rows, other_rows)
        if len(theirs) > other_column
    ]


def spread(values, unit):
    """ "median unit (first quartile-third quartile)", UNIT being (decimals, name)."""
    if not values:
        return "n/a"
    decimals, name = unit
    q1, q3 = stats.quartiles(values)
    return f"{stats.median(values):.{decimals}f}{name} ({q1:.{decimals}f}-{q3:.{decimals}f})"


def ratio_text(pairs):
    r = stats.ratio(pairs) if pairs else None
    if r is None:
        return "-", None
    interval = stats.ratio_interval(pairs)
    if interval is None:
        return f"{r:.3f}", None
    return f"{r:.3f} ({interval[0]:.3f}-{interval[1]:.3f})", interval


WIDTHS = (38, 27, 27, 22)


def line(label, quiletta="", minimal="", ratio="", target=""):
    cells = (label, quiletta, minimal, ratio)
    text = "  " + "".join(cell.ljust(width) for cell, width in zip(cells, WIDTHS))
    return (text + target).rstrip()


def goal(pairs, interval, target):
    """The target and whether the ratio meets it. A minimal program that uses none of a thing
    leaves no ratio: quiletta.exe then meets the target only by using none either."""
    text = f"<= {target:.2f}"
    if interval is not None:
        return f"{text}: {stats.verdict(interval[0], interval[1], target)}"
    if pairs and stats.median([b for _, b in pairs]) == 0:
        return f"{text}: {'met' if stats.median([a for a, _ in pairs]) == 0 else 'not met'}"
    return text


def figure(label, pairs, unit, target=None):
    ratio, interval = ratio_text(pairs)
    return line(
        label,
        spread([a for a, _ in pairs], unit),
        spread([b for _, b in pairs], unit),
        ratio,
        "" if target is None else goal(pairs, interval, target),
    )


MS = (1, " ms")
FINE_MS = (3, " ms")
MIB = (2, " MiB")
PERCENT = (3, " %")
COUNT = (2, "")


def mib(kb):
    return "n/a" if kb is None else f"{float(kb) / KIB:.2f} MiB"


def size(value, kib=False):
    """BYTES from sizes.tsv, as text."""
    if value == "-":
        return "not there"
    text = f"{int(value):,} B"
    return f"{text} ({int(value) / KIB:.1f} KiB)" if kib else text


def artwork_share(sizes, program):
    """The artwork's bytes in the program (artwork.py's rows), with their share of its size."""
    parts = [sizes.get(name, "-") for name in ("art-1x", "art-2x", "icons")]
    if "-" in parts or program in (None, "-"):
        return "n/a"
    total = sum(int(part) for part in parts)
    one, two, icons = (int(part) / KIB for part in parts)
    return (f"{total / KIB:.1f} KiB, {100 * total / int(program):.0f} %: 1x {one:.1f}, "
            f"2x {two:.1f}, icons {icons:.1f} KiB")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: report.py DIR\n")
        return 2
    directory = argv[1]
    settings = {row[0]: row[1] for row in records(directory, "settings")}
    sizes = {row[0]: row[1] for row in records(directory, "sizes.tsv")}
    block, seconds = float(settings["block"]), settings["seconds"]
    starts = records(directory, "starts.tsv")
    cpu = {name: records(directory, f"cpu-{name}.tsv") for name in ("counting", "stopped")}
    trace = {
        name: records(directory, f"trace-{name}.tsv")
        for name in ("counting", "stopped", "resting", "resting-floor")
    }
    cpu_percent = 100 / (block * 1e9)  # % of one CPU, from ns per block
    per_tick = TICK_S / block
    per_second = 1 / block

    exe, minimal = sizes.get("quiletta.exe", "-"), sizes.get("minimal.exe", "-")
    # With its icons at every tray size and its artwork for the screens' scales.
    exe_goal = f"<= {EXE_LIMIT_KIB} KiB"
    if exe != "-":
        exe_goal += ": met" if int(exe) <= EXE_LIMIT_KIB * KIB else ": not met"
    print(line("", "quiletta.exe", "minimal.exe", "median ratio", "target"))
    print(line("", "median (IQR)", "median (IQR)", "(95 % interval)"))
    print(line("exe size", size(exe), size(minimal), "-", exe_goal))
    print(line("  of which artwork", artwork_share(sizes, exe)))
    print(figure("start to first paint", start_pairs(starts, 3), MS, 1.10))
    print(figure("peak resident memory", start_pairs(starts, 4, 1 / KIB), MIB, 1.10))
    print(
        figure(
            "server requests per tick, counting",
            block_pairs(trace["counting"], REQUESTS, per_tick),
            COUNT,
            1.2,
        )
    )
    for name, state in (("counting", "counting"), ("stopped", "stopped / idle")):
        print(
            figure(
                f"CPU over {seconds} s {state}",
                block_pairs(cpu[name], CPU_NS, cpu_percent),
                PERCENT,
                1.2,
            )
        )

    print()
    print("In more detail:")
    print(figure("start to visible window", start_pairs(starts, 2), MS))
    counting, stopped = trace["counting"], trace["stopped"]
    for label, rows, columns, scale, unit in (
        ("wake-ups per second, counting", counting, WAKEUPS, per_second, COUNT),
        ("wake-ups per tick, counting", counting, WAKEUPS, per_tick, COUNT),
        ("requests per second, counting", counting, REQUESTS, per_second, COUNT),
        ("CPU per tick, counting", cpu["counting"], CPU_NS, per_tick / 1e6, FINE_MS),
        ("wake-ups per second, stopped / idle", stopped, WAKEUPS, per_second, COUNT),
        ("requests per second, stopped / idle", stopped, REQUESTS, per_second, COUNT),
    ):
        print(figure(label, block_pairs(rows, columns, scale), unit))
    for state, quiletta, other in (
        ("counting", "hwm_counting_kb", "hwm_timer_kb"),
        ("stopped / idle", "hwm_stopped_kb", "hwm_idle_kb"),
    ):
        after = (mib(settings.get(quiletta)), mib(settings.get(other)))
        print(line(f"peak memory after {state}", *after))
    for name, state in (("counting", "counting"), ("stopped", "stopped / idle")):
        server = [float(row[3]) * cpu_percent for row in cpu[name]]
        shared = "both programs' and Wine's own"
        print(f"  wineserver CPU, {state}: {spread(server, PERCENT)}, {shared}")

    print()
    print("Against the like-for-like floor (floor.exe: the icon, the region and the numbers too):")
    print(line("", "quiletta.exe", "floor.exe", "median ratio", "target"))
    print(line("exe size", size(exe), size(sizes.get("floor.exe", "-")), "-"))
    print(figure("start to first paint", start_pairs(starts, 3, other="floor"), MS, FLOOR_START))
    floor_memory = start_pairs(starts, 4, 1 / KIB, "floor")
    print(figure("peak resident memory", floor_memory, MIB, FLOOR_MEMORY))
    floor_cpu = block_pairs(cpu["counting"], FLOOR_CPU_NS, per_tick / 1e6)
    print(figure("CPU per tick, counting", floor_cpu, FINE_MS, FLOOR_TICK))
    print(figure("start to visible window", start_pairs(starts, 2, other="floor"), MS))
    for label, rows, columns, scale, unit in (
        ("wake-ups per tick, counting", counting, FLOOR_WAKEUPS, per_tick, COUNT),
        ("requests per tick, counting", counting, FLOOR_REQUESTS, per_tick, COUNT),
        ("CPU per second, stopped / idle", cpu["stopped"], FLOOR_CPU_NS, per_second / 1e6,
         FINE_MS),
        ("wake-ups per second, stopped / idle", stopped, FLOOR_WAKEUPS, per_second, COUNT),
        ("requests per second, stopped / idle", stopped, FLOOR_REQUESTS, per_second, COUNT),
    ):
        print(figure(label, block_pairs(rows, columns, scale), unit))
    resting, resting_floor = trace["resting"], trace["resting-floor"]
    for label, column, other in (("wake-ups", 2, FLOOR_WAKEUPS[1]),
                                 ("requests", 1, FLOOR_REQUESTS[1])):
        pairs = crossed_pairs(resting, column, resting_floor, other, per_second)
        print(figure(f"{label} per second, pointer resting", pairs, COUNT))
    for state, quiletta, other in (
        ("counting", "hwm_counting_kb", "hwm_floor_timer_kb"),
        ("stopped / idle", "hwm_stopped_kb", "hwm_floor_idle_kb"),
    ):
        print(line(f"peak memory after {state}", mib(settings.get(quiletta)),
                   mib(settings.get(other))))

    print()
    print("Sizes:")
    for name in ("quiletta.exe", "linkora.dll", "quiletta-setup.exe", "quiletta-portable.zip"):
        print(f"  {name.ljust(24)}{size(sizes.get(name, '-'), kib=True)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
