#!/usr/bin/python3
"""Part of tools/bench: the CPU time of processes over consecutive blocks of time.

    cpu.py [--switches] SECONDS BLOCK PID...

Reads the time on the CPU of every thread of each PID (/proc/PID/task/TID/schedstat, in ns),
or with --switches its voluntary context switches (voluntary_ctxt_switches in
/proc/PID/task/TID/status), now and then every BLOCK seconds until SECONDS have passed, and
prints one line per block:

    INDEX NS_OF_PID1 NS_OF_PID2 ...     (or INDEX SWITCHES_OF_PID1 ...)

A thread that began during a block counts from zero; one that ended takes its time with it (the
programs measured keep their threads). Exits 1 when a process has ended.
"""

import os
import sys
import time


def cpu_ns(task):
    with open(f"{task}/schedstat") as stat:
        return int(stat.read().split()[0])


def voluntary_switches(task):
    with open(f"{task}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def threads_count(pid, count):
    """TID -> what COUNT reads of the thread so far, for the threads PID has now."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            counts[tid] = count(f"/proc/{pid}/task/{tid}")
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended meanwhile
    return counts


def main(argv):
    count = cpu_ns
    if len(argv) > 1 and argv[1] == "--switches":
        count = voluntary_switches
        argv = argv[1:]
    if len(argv) < 4:
        sys.stderr.write("usage: cpu.py [--switches] SECONDS BLOCK PID...\n")
        return 2
    seconds, block, pids = float(argv[1]), float(argv[2]), argv[3:]
    blocks = max(1, int(seconds // block))
    try:
        before = [threads_count(pid, count) for pid in pids]
        start = time.monotonic()
        for index in range(blocks):
            time.sleep(max(0.0, start + (index + 1) * block - time.monotonic()))
            after = [threads_count(pid, count) for pid in pids]
            used = [
                sum(value - old.get(tid, 0) for tid, value in new.items())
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
