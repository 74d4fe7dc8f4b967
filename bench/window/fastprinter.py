"""A trainer that prints as fast as it can: report lines, each with its metric marker line, and a
validation line every tenth step, one write per line, TESSARINE_BENCH_LINES lines in all
(2,000,000 by default). It times itself from its first line to its last write and writes the
seconds to the file TESSARINE_BENCH_TIME names.

When TESSARINE_BENCH_GO names a file, it first writes its process id into the file
TESSARINE_BENCH_READY names and waits for that one to appear: the measuring run sets the window
up while the job has started."""
import os
import sys
import time


def wait_for_go():
    go = os.environ.get("TESSARINE_BENCH_GO")
    if not go:
        return
    with open(os.environ["TESSARINE_BENCH_READY"], "w") as handle:
        handle.write(str(os.getpid()))
    while not os.path.exists(go):
        time.sleep(0.01)


def write_seconds(seconds):
    # Whole or not at all: the measuring run reads it as soon as it appears.
    path = os.environ["TESSARINE_BENCH_TIME"]
    with open(path + ".part", "w") as handle:
        handle.write(repr(seconds))
    os.replace(path + ".part", path)


def write_all(data):
    while data:
        data = data[os.write(1, data):]


def main():
    total = int(os.environ.get("TESSARINE_BENCH_LINES", "2000000"))
    wait_for_go()
    start = time.perf_counter()
    lines = 0
    step = 0
    while lines < total:
        step += 1
        loss = 2.0 / step + 1.0
        write_all(f"Iter {step}: Train loss {loss:.3f}, Learning Rate 1.000e-05, It/sec 0.456, "
                  f"Tokens/sec 123.4, Trained Tokens {step * 512}, Peak mem 12.345 GB\n".encode())
        write_all(f'@@tessarine_metric {{"event": "train", "iteration": {step}, "train_loss": '
                  f'{loss:.4f}, "learning_rate": 1e-05, "tokens_per_second": 123.4, '
                  f'"peak_memory": 12.3}}\n'.encode())
        lines += 2
        if step % 10 == 0 and lines < total:
            write_all(f"Iter {step}: Val loss {loss + 0.1:.3f}, Val took 3.2s\n".encode())
            lines += 1
    write_seconds(time.perf_counter() - start)
    return 0


if __name__ == "__main__":
    sys.exit(main())
