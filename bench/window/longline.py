"""A trainer whose first output is one line of TESSARINE_BENCH_LINE_MB megabytes (50 by default)
with no newline until its end, then a report line; it stays alive TESSARINE_BENCH_LINGER seconds
more (30 by default) and writes the seconds its output took to the file TESSARINE_BENCH_TIME
names. Waits for the file TESSARINE_BENCH_GO names, as fastprinter.py does."""
import os
import sys
import time

from fastprinter import wait_for_go, write_all, write_seconds


def main():
    size = int(float(os.environ.get("TESSARINE_BENCH_LINE_MB", "50")) * 1000 * 1000)
    wait_for_go()
    start = time.perf_counter()
    block = b"x" * (1 << 16)
    left = size
    while left > 0:
        write_all(block[:left])
        left -= len(block)
    write_all(b"\nIter 1: Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, "
              b"Tokens/sec 123.4, Trained Tokens 512, Peak mem 12.345 GB\n")
    write_seconds(time.perf_counter() - start)
    time.sleep(float(os.environ.get("TESSARINE_BENCH_LINGER", "30")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
