#!/usr/bin/env python3
"""Stand-in trainer: simulates a fine-tuning run described by run_spec.json.

It stands where the real trainer script goes, so that a training job runs end to end on any
machine: it reads run_spec.json, prints the report lines, metric marker lines and (for GRPO) report
blocks that Tessarine reads, at a pace set by TESSARINE_STANDIN_PACE (seconds per iteration),
and writes adapters.safetensors and numbered step checkpoints into the run's adapter folder.
No model is loaded and nothing is learned: the numbers are made up.

Exit status: 0 when the run completes; 1 when the run cannot go on (a missing resume adapter,
an unwritable adapter folder); 2 for a bad command line or spec. SIGTERM saves the adapters and
then ends the process by that signal.
"""

import argparse
import json
import math
import os
import random
import signal
import struct
import sys
import time

TRAIN_MODES = ("sft", "dpo", "cpo", "orpo", "grpo", "online_dpo", "xpo", "rlhf_reinforce", "ppo")
PREFERENCE_MODES = ("dpo", "cpo", "orpo", "online_dpo", "xpo")
POLICY_MODES = ("rlhf_reinforce", "ppo")
DEFAULT_REWARDS = (
    "r1_accuracy_reward_func",
    "r1_int_reward_func",
    "r1_strict_format_reward_func",
    "r1_soft_format_reward_func",
    "r1_count_xml",
)
MARKER = "@@tessarine_metric "


class SpecError(Exception):
    pass


class Stopped(Exception):
    pass


def say(text):
    # One write per line: lines of several processes on one pipe must not interleave.
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def marker(payload):
    say(MARKER + json.dumps(payload, sort_keys=True))


def pace():
    text = os.environ.get("TESSARINE_STANDIN_PACE", "0.1")
    try:
        value = float(text)
    except ValueError:
        raise SpecError(f"TESSARINE_STANDIN_PACE must be a number of seconds, not {text!r}")
    if not math.isfinite(value) or value < 0:
        raise SpecError(f"TESSARINE_STANDIN_PACE must be zero or more, not {text!r}")
    return value


def memory_fraction():
    text = os.environ.get("TESSARINE_MEMORY_LIMIT_FRACTION")
    if text is None or text == "":
        return None
    try:
        value = float(text)
    except ValueError:
        raise SpecError(f"TESSARINE_MEMORY_LIMIT_FRACTION is not a number: {text!r}")
    if not (0 < value <= 1):
        raise SpecError(f"TESSARINE_MEMORY_LIMIT_FRACTION must lie in (0, 1]: {text!r}")
    return value


def require(spec, key, kind, allow_none=False):
    if key not in spec:
        raise SpecError(f"missing key {key!r}")
    value = spec[key]
    if value is None and allow_none:
        return None
    # JSON true/false are not numbers here.
    if isinstance(value, bool) and kind is not bool:
        raise SpecError(f"{key!r} must be {kind.__name__}, not a boolean")
    if kind is float and isinstance(value, int):
        value = float(value)
    if not isinstance(value, kind):
        raise SpecError(f"{key!r} must be {kind.__name__}, not {type(value).__name__}")
    return value


def load_spec(path):
    try:
        with open(path, "r", encoding="utf-8") as handle:
            spec = json.load(handle)
    except OSError as error:
        raise SpecError(f"cannot read {path}: {error.strerror}")
    except ValueError as error:
        raise SpecError(f"{path} is not valid JSON: {error}")
    if not isinstance(spec, dict):
        raise SpecError(f"{path} must hold a JSON object")

    run = {
        "model": require(spec, "model", str),
        "data": require(spec, "data", str),
        "train_mode": require(spec, "train_mode", str),
        "train_type": require(spec, "train_type", str),
        "adapter_path": require(spec, "adapter_path", str),
        "learning_rate": require(spec, "learning_rate", float),
        "batch_size": require(spec, "batch_size", int),
        "steps_per_report": require(spec, "steps_per_report", int),
        "steps_per_eval": require(spec, "steps_per_eval", int),
        "save_every": require(spec, "save_every", int),
        "seed": require(spec, "seed", int),
        "iters": require(spec, "iters", int, allow_none=True),
        "epochs": require(spec, "epochs", int, allow_none=True),
        "num_layers": spec.get("num_layers", 16),
        "lora_parameters": spec.get("lora_parameters", {}),
        "test": bool(spec.get("test", False)),
        "group_size": spec.get("group_size", 4),
        "max_completion_length": spec.get("max_completion_length", 512),
        "resume_adapter_file": spec.get("resume_adapter_file", ""),
        "reward_functions": spec.get("reward_functions", ""),
    }
    if run["train_mode"] not in TRAIN_MODES:
        raise SpecError(f"unknown train_mode {run['train_mode']!r}")
    if not run["adapter_path"].strip():
        raise SpecError("adapter_path is empty")
    if run["iters"] is None and run["epochs"] is None:
        raise SpecError("one of 'iters' and 'epochs' must be a number")
    for key in ("batch_size", "steps_per_report", "steps_per_eval", "save_every"):
        if run[key] <= 0:
            raise SpecError(f"{key!r} must be positive")
    if not isinstance(run["resume_adapter_file"], str):
        raise SpecError("'resume_adapter_file' must be a string")
    if not isinstance(run["reward_functions"], str):
        raise SpecError("'reward_functions' must be a string")
    return run


def training_examples(data):
    train_file = os.path.join(data, "train.jsonl") if os.path.isdir(data) else data
    try:
        with open(train_file, "r", encoding="utf-8") as handle:
            return sum(1 for line in handle if line.strip())
    except OSError:
        return 100  # a Hub dataset: the stand-in cannot look inside it


def total_iterations(run):
    if run["epochs"] is not None and run["epochs"] > 0:
        per_epoch = max(1, math.ceil(training_examples(run["data"]) / run["batch_size"]))
        return per_epoch * run["epochs"]
    return max(0, run["iters"] or 0)


def write_safetensors(path, step, rank):
    """A small but well-formed safetensors file: two float32 tensors of the LoRA shape."""
    rows = max(1, int(rank))
    values = [math.sin(step * 0.01 + i) * 0.01 for i in range(rows * 8)]
    data = struct.pack(f"<{len(values)}f", *values)
    half = len(data) // 2
    header = {
        "__metadata__": {"format": "mlx", "step": str(step)},
        "lora_a": {"dtype": "F32", "shape": [rows, 4], "data_offsets": [0, half]},
        "lora_b": {"dtype": "F32", "shape": [4, rows], "data_offsets": [half, len(data)]},
    }
    encoded = json.dumps(header, separators=(",", ":")).encode("utf-8")
    encoded += b" " * (-len(encoded) % 8)
    temporary = path + ".tmp"
    with open(temporary, "wb") as handle:
        handle.write(struct.pack("<Q", len(encoded)))
        handle.write(encoded)
        handle.write(data)
    os.replace(temporary, path)


def write_adapter_config(run):
    config = {
        "fine_tune_type": run["train_type"],
        "num_layers": run["num_layers"],
        "lora_parameters": run["lora_parameters"],
        "model": run["model"],
        "train_mode": run["train_mode"],
    }
    path = os.path.join(run["adapter_path"], "adapter_config.json")
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(config, handle, indent=4, sort_keys=True)


class Simulation:
    def __init__(self, run, iterations, fraction):
        self.run = run
        self.iterations = iterations
        self.random = random.Random(run["seed"])
        self.rank = run["lora_parameters"].get("rank", 8) if isinstance(
            run["lora_parameters"], dict) else 8
        self.trained_tokens = 0
        self.start = 1
        budget = 64.0 * fraction if fraction else 64.0
        self.peak_memory = min(budget * 0.9, 6.0 + 0.4 * run["batch_size"])

    def loss(self, it):
        progress = it / max(1, self.iterations)
        return 0.35 + 2.2 * math.exp(-3.0 * progress) + self.random.uniform(-0.03, 0.03)

    def learning_rate(self, it):
        return self.run["learning_rate"]

    def report(self, it, elapsed):
        run = self.run
        its = 1.0 / max(elapsed, 1e-3)
        tokens = 180 * run["batch_size"]
        self.trained_tokens += tokens * run["steps_per_report"]
        loss = self.loss(it)
        lr = self.learning_rate(it)
        mode = run["train_mode"]
        if mode == "grpo":
            self.grpo_block(it, loss, lr, its)
            return
        line = (f"Iter {it}: Train loss {loss:.3f}, Learning Rate {lr:.3e}, It/sec {its:.3f}, "
                f"Tokens/sec {its * tokens:.3f}, Trained Tokens {self.trained_tokens}, "
                f"Peak mem {self.peak_memory:.3f} GB")
        payload = {
            "iteration": it,
            "event": "train",
            "train_loss": round(loss, 6),
            "learning_rate": lr,
            "iterations_per_second": round(its, 4),
            "tokens_per_second": round(its * tokens, 2),
            "trained_tokens": self.trained_tokens,
            "peak_memory": round(self.peak_memory, 3),
        }
        if mode in PREFERENCE_MODES:
            chosen = 0.2 + it / max(1, self.iterations) + self.random.uniform(-0.05, 0.05)
            rejected = -chosen * 0.6
            line += f", Chosen reward {chosen:.3f}, Rejected reward {rejected:.3f}"
            payload["train_chosen_reward"] = round(chosen, 6)
            payload["train_rejected_reward"] = round(rejected, 6)
        elif mode in POLICY_MODES:
            rewards = 0.1 + 0.8 * it / max(1, self.iterations)
            kl = 0.02 + self.random.uniform(0, 0.01)
            line += f", Rewards {rewards:.3f}, KL penalty {kl:.4f}, Advantages {rewards - 0.4:.3f}"
            payload["train_rewards"] = round(rewards, 6)
            payload["train_kl_penalty"] = round(kl, 6)
        say(line)
        marker(payload)

    def grpo_block(self, it, loss, lr, its):
        names = [n.strip() for n in self.run["reward_functions"].split(",") if n.strip()]
        names = names or list(DEFAULT_REWARDS)
        progress = it / max(1, self.iterations)
        lengths = [self.random.randint(40, self.run["max_completion_length"])
                   for _ in range(max(1, self.run["group_size"]))]
        hit = sum(1 for n in lengths if n >= self.run["max_completion_length"]) / len(lengths)
        total = 0.2 + 0.6 * progress
        lines = [
            "=" * 40,
            f"Iter {it} GRPO",
            f"Loss: {loss:.4f}",
            f"Learning rate: {lr:.3e}",
            f"KL divergence: {0.001 + 0.01 * progress:.5f}",
            f"Avg tokens: {sum(lengths) / len(lengths):.1f}, Min tokens: {min(lengths)}, "
            f"Max tokens: {max(lengths)}",
            f"Hit limit: {hit:.2f}",
            f"Total rewards: \u03bc={total:.3f} \u03c3={0.3 - 0.1 * progress:.3f}",
        ]
        for index, name in enumerate(names):
            mean = min(1.0, total * (1 + 0.1 * index))
            lines.append(f"\u2022 {name}: \u03bc={mean:.3f} \u03c3={0.25:.3f} "
                         f"cov={min(100.0, 40 + 50 * progress):.1f}%")
        lines += [
            f"Memory: {self.peak_memory:.3f} GB",
            f"Speed: it/s {its:.3f}, tok/s {its * sum(lengths):.1f}",
            "=" * 40,
        ]
        for line in lines:
            say(line)

    def validation(self, it):
        started = time.monotonic()
        value = self.loss(it) + 0.08
        took = time.monotonic() - started + 0.01
        say(f"Iter {it}: Val loss {value:.3f}, Val took {took:.3f}s")
        marker({"iteration": it, "event": "val", "val_loss": round(value, 6)})


def save(run, step, rank, numbered):
    adapters = run["adapter_path"]
    write_safetensors(os.path.join(adapters, "adapters.safetensors"), step, rank)
    if numbered:
        name = f"{step:07d}_adapters.safetensors"
        write_safetensors(os.path.join(adapters, name), step, rank)
        say(f"Iter {step}: Saved adapter weights to {os.path.join(adapters, name)}.")


def train(run):
    step_seconds = pace()
    fraction = memory_fraction()
    iterations = total_iterations(run)
    os.makedirs(run["adapter_path"], exist_ok=True)

    say(f"Loading pretrained model {run['model']}")
    say(f"Loading datasets from {run['data']}")
    say(f"Training mode: {run['train_mode']}, fine-tune type: {run['train_type']}")
    if fraction is not None:
        say(f"Memory limit: {fraction * 100:.0f}% of system memory")
    resume = run["resume_adapter_file"].strip()
    if resume:
        if not os.path.isfile(resume):
            say(f"Error: the adapter file to resume from does not exist: {resume}")
            return 1
        say(f"Loading fine-tuned weights from {resume}")
    write_adapter_config(run)

    simulation = Simulation(run, iterations, fraction)
    say(f"Starting training..., iters: {iterations}")
    if iterations > 0:
        simulation.validation(1)

    step = 0
    last = time.monotonic()
    try:
        for step in range(1, iterations + 1):
            if step_seconds:
                time.sleep(step_seconds)
            if step % run["steps_per_report"] == 0 or step == iterations:
                now = time.monotonic()
                simulation.report(step, (now - last) / run["steps_per_report"])
                last = now
            if step % run["steps_per_eval"] == 0 or step == iterations:
                simulation.validation(step)
            if step % run["save_every"] == 0:
                save(run, step, simulation.rank, numbered=True)
    except Stopped:
        say(f"Received SIGTERM at iteration {step}; saving adapters and stopping.")
        save(run, step, simulation.rank, numbered=False)
        end_by_sigterm()

    save(run, iterations, simulation.rank, numbered=False)
    say(f"Saved final weights to {os.path.join(run['adapter_path'], 'adapters.safetensors')}.")
    if run["test"] and iterations > 0:
        marker({"iteration": iterations, "event": "test",
                "test_loss": round(simulation.loss(iterations) + 0.1, 6)})
    return 0


def on_sigterm(signum, frame):
    # A second SIGTERM must not cut short the saving that the first one starts.
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    raise Stopped()


def end_by_sigterm():
    """Ends the process by SIGTERM itself, so that its status tells that it was stopped."""
    signal.signal(signal.SIGTERM, signal.SIG_DFL)
    os.kill(os.getpid(), signal.SIGTERM)
    sys.exit(143)  # not reached: the default action ends the process


def main(argv=None):
    parser = argparse.ArgumentParser(description="Stand-in trainer for Tessarine run specs.")
    parser.add_argument("--spec", required=True, help="path of run_spec.json")
    arguments = parser.parse_args(argv)
    signal.signal(signal.SIGTERM, on_sigterm)
    try:
        run = load_spec(arguments.spec)
        return train(run)
    except SpecError as error:
        sys.stderr.write(f"training_runner: invalid spec: {error}\n")
        return 2
    except Stopped:
        # Stopped before the first iteration: there is nothing to save yet.
        say("Received SIGTERM before training began; stopping.")
        end_by_sigterm()
    except OSError as error:
        sys.stderr.write(f"training_runner: {error}\n")
        return 1


if __name__ == "__main__":
    sys.exit(main())
