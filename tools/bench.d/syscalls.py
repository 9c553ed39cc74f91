#!/usr/bin/python3
"""Part of tools/bench: a program's wake-ups and Wine server requests, from strace.

    syscalls.py T0 SECONDS BLOCK FILE...

FILE... are the traces of one process's threads, one file a thread, as `strace -f -ff -ttt -T
-y -p PID -o PREFIX` writes them. Prints one line for each BLOCK seconds from T0 (seconds since
the epoch) until SECONDS have passed:

    INDEX REQUESTS WAKEUPS

What it counts, as seen under Wine here:
  - a server request is a write of a request's 64-byte header to a pipe (`write` of 64 bytes,
    or `writev` whose first part has 64), which the thread follows by a read of the reply on a
    pipe of its own;
  - a wake-up is a return of a thread from its wait: a read on a pipe other than its reply pipe
    that the server ends by writing to it. Interrupted reads, which the thread takes up again,
    are not wake-ups.
Each request counts in the block of the wake-up that came before it in its thread, so that
all the work of one timer tick lands in the same block.
"""

import re
import sys

CALL = re.compile(r"^(\d+\.\d+) (read|write|writev)\((\d+)<([^>]*)>, (.*)$")
RESULT = re.compile(r"\) = (-?\d+)(?: .*)? <(\d+\.\d+)>$")
WRITE_SIZE = re.compile(r", (\d+)\) = -?\d+(?: .*)? <[\d.]+>$")
IOV_SIZE = re.compile(r"iov_len=(\d+)")
HEADER = 64


def calls(path):
    """(time, name, fd, rest) of the thread's reads and writes on pipes, in order."""
    with open(path, errors="replace") as trace:
        for line in trace:
            found = CALL.match(line.rstrip("\n"))
            if found and found.group(4).startswith("pipe:"):
                yield float(found.group(1)), found.group(2), int(found.group(3)), found.group(5)


def is_request(name, rest):
    if name == "write":
        size = WRITE_SIZE.search(rest)
        return size is not None and int(size.group(1)) == HEADER
    if name == "writev":
        size = IOV_SIZE.search(rest)
        return size is not None and int(size.group(1)) == HEADER
    return False


def thread_events(path):
    """The ("request" | "wakeup", time) events of one thread, each request at the time of the
    wake-up before it."""
    trace = list(calls(path))
    replies = set()
    for index, (_, name, _, rest) in enumerate(trace):
        if is_request(name, rest):
            following = next((call for call in trace[index + 1 :] if call[1] == "read"), None)
            if following is not None:
                replies.add(following[2])
    events, woken = [], None
    for start, name, fd, rest in trace:
        if is_request(name, rest):
            events.append(("request", start if woken is None else woken))
        elif name == "read" and fd not in replies:
            result = RESULT.search(rest)
            if result is not None and int(result.group(1)) >= 0:
                woken = start + float(result.group(2))
                events.append(("wakeup", woken))
    return events


def blocks(t0, seconds, block, paths):
    """[requests, wakeups] for each block."""
    counts = [[0, 0] for _ in range(max(1, int(seconds // block)))]
    for path in paths:
        for kind, moment in thread_events(path):
            index = int((moment - t0) // block)
            if 0 <= index < len(counts):
                counts[index][0 if kind == "request" else 1] += 1
    return counts


def main(argv):
    if len(argv) < 5:
        sys.stderr.write("usage: syscalls.py T0 SECONDS BLOCK FILE...\n")
        return 2
    for index, (requests, wakeups) in enumerate(
        blocks(float(argv[1]), float(argv[2]), float(argv[3]), argv[4:])
    ):
        print(index, requests, wakeups)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
