#!/usr/bin/python3
"""Part of tools/bench --linux: a native program's wake-ups, from strace.

    wakeups.py T0 SECONDS BLOCK FILE

FILE is the trace of one process's threads, as `strace -f -ttt -T -e trace=WAITS -p PID -o
FILE` writes it (WAITS: the calls a program waits in, poll, select, epoll_wait and their
kinds, and restart_syscall, in which a wait broken by strace's attach goes on). Prints one
line for each BLOCK seconds from T0 (seconds since the epoch) until SECONDS have passed:

    INDEX WAKEUPS

A wake-up is a return from a wait for input or a deadline, at the moment of the return: the
start of a whole call plus its time, or the line of its resumption when another thread's line
cut it in two. A poll that found its descriptors ready only for writing (Xlib's wait for room
in the socket before it writes, which returns at once) is no wake-up; nor is a wait strace lets
go of at the end, or whose process ends, which returns nothing.
"""

import re
import sys

LINE = re.compile(r"^(?:\d+ +)?(\d+\.\d+) (.*)$")
RESUMED = re.compile(r"^<\.\.\. \w+ resumed>")
RETURNED = re.compile(r"\) += (-?\d+)(?: (.*))? <(\d+\.\d+)>$")
REVENTS = re.compile(r"revents=([A-Z|]+)")


def only_writable(detail):
    """Whether a poll's result DETAIL ("([{fd=3, revents=POLLOUT}])") has its descriptors ready
    for writing and for nothing else."""
    ready = REVENTS.findall(detail or "")
    return bool(ready) and all(set(flags.split("|")) == {"POLLOUT"} for flags in ready)


def wakeup_times(lines):
    """The moments of the trace's returns from its waits, in order."""
    times = []
    for line in lines:
        found = LINE.match(line.rstrip("\n"))
        if not found:
            continue
        start, call = float(found.group(1)), found.group(2)
        returned = RETURNED.search(call)
        if returned is None or only_writable(returned.group(2)):
            continue  # unfinished, a signal, "= ?" at the end, or a wait to write
        times.append(start if RESUMED.match(call) else start + float(returned.group(3)))
    return times


def blocks(t0, seconds, block, times):
    """The number of wake-ups in each block."""
    counts = [0] * max(1, int(seconds // block))
    for moment in times:
        index = int((moment - t0) // block)
        if 0 <= index < len(counts):
            counts[index] += 1
    return counts


def main(argv):
    if len(argv) != 5:
        sys.stderr.write("usage: wakeups.py T0 SECONDS BLOCK FILE\n")
        return 2
    with open(argv[4], errors="replace") as trace:
        times = wakeup_times(trace)
    for index, count in enumerate(blocks(float(argv[1]), float(argv[2]), float(argv[3]), times)):
        print(index, count)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
