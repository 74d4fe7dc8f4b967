"""A trainer that needs every core it is given: two worker processes doing the same fixed
arithmetic each step and waiting for each other at the end of it, as data-parallel training
does, so that a worker held back by anything else on its core holds back the whole step. The
first worker prints what the stand-in trainer prints (the start line with the total, a report
line with its metric marker line each step, a validation line with its marker every tenth),
one write per line. TESSARINE_BENCH_STEPS steps (600 by default) of TESSARINE_BENCH_WORK
rounds of arithmetic per worker (300,000 by default: about 20 steps a second, 30 seconds in all,
on two free cores of the machine the bench was written on). It times itself from its first step to its last and
writes the seconds to the file TESSARINE_BENCH_TIME names, and beside it (".waits") the seconds its
two workers waited for a processor in that time. With TESSARINE_BENCH_PACE (seconds) a
step that took less waits out the rest, so that the output comes at that pace whatever the
machine does (the instructions case runs it so, with little arithmetic).

When TESSARINE_BENCH_GO names a file, it first writes its process id into the file
TESSARINE_BENCH_READY names and waits for that one to appear: the measuring run sets the window
up while the job has started. Any command-line arguments (the job's --spec) are ignored."""
import json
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


def run_delay():
    # The nanoseconds this process waited for a processor while it could run (the kernel's
    # scheduler statistics): what anything else on its cores took from it, whatever the speed
    # of the cores themselves.
    try:
        with open("/proc/self/schedstat") as handle:
            return int(handle.read().split()[1])
    except (OSError, IndexError, ValueError):
        return 0


def write_seconds(seconds):
    # Whole or not at all: the measuring run reads it as soon as it appears.
    path = os.environ["TESSARINE_BENCH_TIME"]
    with open(path + ".part", "w") as handle:
        handle.write(repr(seconds))
    os.replace(path + ".part", path)


def say(text):
    data = (text + "\n").encode()
    while data:
        data = data[os.write(1, data):]


def work(rounds, seed):
    # The same arithmetic every step: a step's time is the processor time it was given.
    x = seed
    for _ in range(rounds):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
    return x


def report(step, steps, seconds_per_step):
    loss = 0.35 + 2.2 * 2.718281828 ** (-3.0 * step / steps)
    its = 1.0 / max(seconds_per_step, 1e-3)
    say(f"Iter {step}: Train loss {loss:.3f}, Learning Rate 1.000e-05, It/sec {its:.3f}, "
        f"Tokens/sec {its * 512:.3f}, Trained Tokens {step * 512}, Peak mem 6.400 GB")
    say("@@tessarine_metric " + json.dumps({
        "event": "train", "iteration": step, "train_loss": round(loss, 6),
        "learning_rate": 1e-05, "iterations_per_second": round(its, 4),
        "tokens_per_second": round(its * 512, 2), "trained_tokens": step * 512,
        "peak_memory": 6.4}, sort_keys=True))
    if step % 10 == 0 or step == steps:
        say(f"Iter {step}: Val loss {loss + 0.08:.3f}, Val took 0.010s")
        say("@@tessarine_metric " + json.dumps(
            {"event": "val", "iteration": step, "val_loss": round(loss + 0.08, 6)},
            sort_keys=True))


def main():
    steps = int(os.environ.get("TESSARINE_BENCH_STEPS", "600"))
    rounds = int(os.environ.get("TESSARINE_BENCH_WORK", "300000"))
    pace = float(os.environ.get("TESSARINE_BENCH_PACE", "0"))
    say("Loading pretrained model stand-in/cpu-bound")
    say("Training mode: sft, fine-tune type: lora")
    say(f"Starting training..., iters: {steps}")
    wait_for_go()
    # Each step the second worker says it is done and waits for the first to let it go on.
    done_read, done_write = os.pipe()
    go_read, go_write = os.pipe()
    child = os.fork()
    if child == 0:
        os.close(done_read)
        os.close(go_write)
        waited = run_delay()
        for step in range(1, steps + 1):
            work(rounds, step)
            os.write(done_write, b".")
            if step < steps and not os.read(go_read, 1):
                break
        os.write(done_write, f"{run_delay() - waited}\n".encode())
        os._exit(0)
    os.close(done_write)
    os.close(go_read)
    start = time.perf_counter()
    waited = run_delay()
    last = start
    for step in range(1, steps + 1):
        work(rounds, step)
        if not os.read(done_read, 1):
            return 1
        if pace > 0:
            time.sleep(max(0.0, start + step * pace - time.perf_counter()))
        now = time.perf_counter()
        report(step, steps, now - last)
        last = now
        if step < steps:
            os.write(go_write, b".")
    seconds = time.perf_counter() - start
    waited = run_delay() - waited
    os.waitpid(child, 0)
    rest = b""
    while chunk := os.read(done_read, 64):
        rest += chunk
    try:
        waited += int(rest.decode().strip() or 0)
    except ValueError:
        pass
    say("Saved final weights to adapters/adapters.safetensors.")
    # Beside the seconds, and before them: the measuring run reads both once the seconds appear.
    path = os.environ["TESSARINE_BENCH_TIME"]
    with open(path + ".waits.part", "w") as handle:
        handle.write(repr(waited / 1e9))
    os.replace(path + ".waits.part", path + ".waits")
    write_seconds(seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
