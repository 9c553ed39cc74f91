#!/usr/bin/python3
"""Part of tools/bench: the CPU time of processes over consecutive blocks of time.

    cpu.py SECONDS BLOCK PID...

Reads the time on the CPU of every thread of each PID (/proc/PID/task/TID/schedstat, in ns)
now and then every BLOCK seconds until SECONDS have passed, and prints one line per block:

    INDEX NS_OF_PID1 NS_OF_PID2 ...

A thread that began during a block counts from zero; one that ended takes its time with it (the
programs measured keep their threads). Exits 1 when a process has ended.
"""

import os
import sys
import time


def threads_time(pid):
    """TID -> ns on the CPU so far, for the threads PID has now."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
                times[tid] = int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended meanwhile
    return times


def main(argv):
    if len(argv) < 4:
        sys.stderr.write("usage: cpu.py SECONDS BLOCK PID...\n")
        return 2
    seconds, block, pids = float(argv[1]), float(argv[2]), argv[3:]
    blocks = max(1, int(seconds // block))
    try:
        before = [threads_time(pid) for pid in pids]
        start = time.monotonic()
        for index in range(blocks):
            time.sleep(max(0.0, start + (index + 1) * block - time.monotonic()))
            after = [threads_time(pid) for pid in pids]
            used = [
                sum(ns - old.get(tid, 0) for tid, ns in new.items())
                for old, new in zip(before, after)
            ]
            print(index, *used, flush=True)
            before = after
    except FileNotFoundError as error:
        sys.stderr.write(f"cpu.py: a process ended: {error.filename}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
