#!/usr/bin/python3
"""Tests of what tools/bench computes from its measurements: the counts it takes from strace
and the statistics of its tables. Nothing here runs a program or looks at a time.

    /usr/bin/python3 -m unittest discover -s tools/bench.d
"""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import libraries  # noqa: E402
import linux_report  # noqa: E402
import report  # noqa: E402
import stats  # noqa: E402
import syscalls  # noqa: E402
import wakeups  # noqa: E402

# One thread of a program under Wine, as strace -ttt -T -y shows it (data shortened): it
# wakes at 100.5, makes three requests (one with data), writes to the X server, and waits
# again; a signal breaks its wait, which it takes up again until the wake at 102.2, which is
# followed by one request; at the end strace lets go of it while it waits.
TRACE = """\
100.000000 read(8<pipe:[30]>, "t\\367p\\0", 16) = 16 <0.500000>
100.500100 write(5<pipe:[10]>, "r\\0\\0\\0"..., 64) = 64 <0.000012>
100.500120 read(6<pipe:[20]>, "\\0\\0\\0\\0"..., 64) = 64 <0.000008>
100.500200 writev(5<pipe:[10]>, [{iov_base="\\234\\0"..., iov_len=64}, {iov_base="z\\0F", iov_len=16}], 2) = 80 <0.000011>
100.500220 read(6<pipe:[20]>, "\\0\\0\\0\\0"..., 64) = 64 <0.000008>
100.500240 read(6<pipe:[20]>, "\\364\\1\\0\\0", 16) = 16 <0.000009>
100.500300 writev(13<socket:[40]>, [{iov_base="<\\3\\2\\0", iov_len=64}], 1) = 64 <0.000017>
100.500400 write(9<pipe:[30]>, "t\\367p\\0", 16) = 16 <0.000010>
100.500500 writev(5<pipe:[10]>, [{iov_base="\\34\\0\\0\\0"..., iov_len=64}, {iov_base="t\\367", iov_len=8}], 2) = 72 <0.000010>
100.500520 read(6<pipe:[20]>, "\\3\\1\\0\\0"..., 64) = 64 <0.000009>
100.500600 read(8<pipe:[30]>, 0xffd0, 16) = -1 EINTR (Interrupted system call) <0.900000>
101.400700 --- SIGUSR1 {si_signo=SIGUSR1, si_code=SI_TKILL} ---
101.400800 read(8<pipe:[30]>, "t\\367p\\0", 16) = 16 <0.799200>
102.200050 write(5<pipe:[10]>, "r\\0\\0\\0"..., 64) = 64 <0.000012>
102.200070 read(6<pipe:[20]>, "\\0\\0\\0\\0"..., 64) = 64 <0.000008>
102.200100 read(8<pipe:[30]>,  <detached ...>
"""


class TraceCounts(unittest.TestCase):
    def setUp(self):
        handle, self.path = tempfile.mkstemp(prefix="bench-trace.")
        with os.fdopen(handle, "w") as trace:
            trace.write(TRACE)

    def tearDown(self):
        os.unlink(self.path)

    def test_requests_and_wakeups_of_a_thread(self):
        # The replies, the X server's socket, a write that is no request header, the broken
        # wait and the one strace let go of count neither way.
        self.assertEqual(
            syscalls.thread_events(self.path),
            [
                ("wakeup", 100.5),
                ("request", 100.5),
                ("request", 100.5),
                ("request", 100.5),
                ("wakeup", 102.2),
                ("request", 102.2),
            ],
        )

    def test_requests_count_in_the_block_of_the_wake_up_before_them(self):
        # The first wake-up ends just before the block boundary at 100.50005, its requests
        # after it; the interval ends before the last wake-up.
        self.assertEqual(syscalls.blocks(100.50005 - 1, 2, 1, [self.path]), [[3, 1], [0, 0]])
        self.assertEqual(syscalls.blocks(100.0, 3, 1, [self.path]), [[3, 1], [0, 0], [1, 1]])


# Two threads of a native program under strace -f -ttt -T: the main one's wait, broken by the
# attach, goes on in restart_syscall; Xlib waits for room to write before each flush; the other
# thread's line cuts a wait in two; at the end the process exits during a wait.
NATIVE_TRACE = """\
41 100.000000 restart_syscall(<... resuming interrupted read ...>) = 0 <0.250000>
41 100.250100 poll([{fd=3, events=POLLIN|POLLOUT}], 1, -1) = 1 ([{fd=3, revents=POLLOUT}]) <0.000040>
41 100.250200 poll([{fd=3, events=POLLIN}, {fd=4, events=POLLIN}], 2, 999) = 0 (Timeout) <0.999900>
41 101.250200 poll([{fd=3, events=POLLIN}, {fd=4, events=POLLIN}], 2, 999 <unfinished ...>
42 101.300000 ppoll([{fd=7, events=POLLIN}], 1, NULL, NULL, 8) = 1 ([{fd=7, revents=POLLIN}]) <0.100000>
41 101.900000 <... poll resumed>) = 1 ([{fd=3, revents=POLLIN|POLLOUT}]) <0.649800>
42 101.950000 --- SIGTERM {si_signo=SIGTERM, si_code=SI_USER} ---
41 102.000000 poll([{fd=3, events=POLLIN}], 1, -1) = ?
41 102.000100 +++ exited with 0 +++
"""


class NativeWakeups(unittest.TestCase):
    def test_returns_from_waits_for_input_or_a_deadline(self):
        times = wakeups.wakeup_times(NATIVE_TRACE.splitlines())
        # The restart, the timeout, the other thread's return, the resumed return with input.
        self.assertEqual([round(t, 4) for t in times], [100.25, 101.2501, 101.4, 101.9])
        self.assertEqual(wakeups.blocks(100.0, 4, 1, times), [1, 3, 0, 0])


class LibrariesOfAProcess(unittest.TestCase):
    def test_each_library_file_once_and_nothing_else(self):
        maps = """\
55d0-55d1 r--p 00000000 08:01 11 /opt/q/quiletta
7f00-7f01 r--p 00000000 08:01 12 /usr/lib/x86_64-linux-gnu/libX11.so.6.4.0
7f01-7f02 r-xp 00001000 08:01 12 /usr/lib/x86_64-linux-gnu/libX11.so.6.4.0
7f02-7f03 r--p 00000000 08:01 13 /usr/lib/locale/locale-archive
7f03-7f04 r--p 00000000 08:01 14 /var/cache/fontconfig/a-le64.cache-8
7f04-7f05 r--p 00000000 08:01 15 /usr/lib/x86_64-linux-gnu/libsonic.sober.data
7f05-7f06 rw-p 00000000 00:00 0 [heap]
7f06-7f07 r--p 00000000 08:01 16 /usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2
7f07-7f08 r--p 00000000 08:01 17 /tmp/libold.so (deleted)
"""
        self.assertEqual(
            libraries.library_paths(maps),
            [
                "/usr/lib/x86_64-linux-gnu/libX11.so.6.4.0",
                "/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2",
                "/tmp/libold.so",
            ],
        )


class ExactRate(unittest.TestCase):
    def test_wakeups_at_exactly_the_rate(self):
        for counts, rate, met in (
            ([2, 2, 2, 2], 1, True),
            ([2, 1, 3, 2], 1, True),  # a tick near an edge, on either side of it
            ([2, 3, 3, 2], 1, False),  # one more a second for a while
            ([4, 0, 2, 2], 1, False),  # as many in all, but two in the same second
            ([0, 0, 0], 0, True),
            ([0, 1, 0], 0, False),
            ([], 1, None),
        ):
            with self.subTest(counts=counts, rate=rate):
                self.assertEqual(linux_report.exact_rate(counts, 2, rate), met)


class AgainstTheFloor(unittest.TestCase):
    # Three rounds of starts: the second lost the floor's start, the third the program's.
    STARTS = [
        ["1", "quiletta", "40", "50", "2048"],
        ["1", "minimal", "10", "12", "1024"],
        ["1", "floor", "30", "40", "1900"],
        ["2", "minimal", "11", "13", "1024"],
        ["2", "quiletta", "42", "52", "2048"],
        ["3", "minimal", "12", "14", "1024"],
        ["3", "floor", "31", "41", "1900"],
    ]

    def test_starts_pair_with_the_floor_of_the_same_round(self):
        self.assertEqual(report.start_pairs(self.STARTS, 3, other="floor"), [(50.0, 40.0)])
        self.assertEqual(report.start_pairs(self.STARTS, 3), [(50.0, 12.0), (52.0, 13.0)])
        self.assertEqual(linux_report.start_pairs(self.STARTS, 4, "floor", 1 / 1024),
                         [(2.0, 1900 / 1024)])

    def test_the_floors_columns_and_records_without_them(self):
        # Windows: block, quiletta, minimal, wineserver, floor; an older record has no floor.
        cpu = [["0", "300", "100", "900", "200"], ["1", "330", "100", "900"]]
        self.assertEqual(report.block_pairs(cpu, report.FLOOR_CPU_NS, 1), [(300.0, 200.0)])
        self.assertEqual(len(report.block_pairs(cpu, report.CPU_NS, 1)), 2)
        # Linux: block, quiletta, minimal, floor, peer.
        wake = [["0", "2", "2", "3", "40"], ["1", "2", "2", "2"]]
        self.assertEqual(linux_report.block_pairs(wake, "floor"), [(2.0, 3.0), (2.0, 2.0)])
        self.assertEqual(linux_report.block_pairs(wake, "peer"), [(2.0, 40.0)])

    def test_resting_pointer_pairs_the_nth_blocks_of_the_two_intervals(self):
        # The program's figure from the interval the pointer rested on it, the floor's from the
        # one it rested on the floor; a block the second interval lacks leaves no pair.
        on_program = [["0", "9", "4", "0", "2", "1", "2"], ["1", "8", "4", "0", "2", "1", "2"],
                      ["2", "8", "6", "0", "2", "1", "2"]]
        on_floor = [["0", "5", "2", "0", "2", "7", "3"], ["1", "5", "2", "0", "2", "6", "3"]]
        self.assertEqual(report.crossed_pairs(on_program, 2, on_floor, 6, 0.5),
                         [(2.0, 1.5), (2.0, 1.5)])
        self.assertEqual(report.crossed_pairs(on_program, 1, on_floor, 5, 1),
                         [(9.0, 7.0), (8.0, 6.0)])
        self.assertEqual(linux_report.crossed_pairs([["0", "2", "2", "9"]],
                                                    [["0", "7", "2", "3"]], "floor"),
                         [(2.0, 3.0)])


class Statistics(unittest.TestCase):
    # The machine is slower for some pairs than for others.
    PAIRS = [(10, 5), (30, 20), (20, 30), (44, 40), (66, 60), (12, 10)]

    def test_the_median_of_the_pairs_ratios_and_its_interval(self):
        ratio = stats.ratio(self.PAIRS)
        # Ratios 2, 1.5, 0.67, 1.1, 1.1, 1.2 (the medians' ratio would be 25 / 25).
        self.assertAlmostEqual(ratio, 1.15)
        low, high = stats.ratio_interval(self.PAIRS)
        self.assertLess(low, ratio)
        self.assertGreater(high, ratio)
        # The same data, the same interval; the same ratio throughout, no width at all.
        self.assertEqual(stats.ratio_interval(self.PAIRS), (low, high))
        self.assertEqual(stats.ratio_interval([(20, 10)] * 8), (2.0, 2.0))

    def test_no_ratio_to_a_minimal_program_that_uses_none(self):
        self.assertIsNone(stats.ratio([(3, 0), (4, 0), (5, 1)]))
        self.assertIsNone(stats.ratio_interval([(0, 0)] * 8))

    def test_quartiles(self):
        self.assertEqual(stats.quartiles([4, 1, 3, 2, 5]), (2, 4))
        self.assertEqual(stats.quartiles([7]), (7, 7))

    def test_verdict_of_an_interval_against_its_target(self):
        for low, high, verdict in (
            (0.9, 1.1, "met"),
            (1.0, 1.2, "unclear"),
            (1.11, 1.3, "not met"),
        ):
            with self.subTest(low=low, high=high):
                self.assertEqual(stats.verdict(low, high, 1.1), verdict)


if __name__ == "__main__":
    unittest.main()
