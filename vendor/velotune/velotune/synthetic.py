"""Synthetic SFT and DPO data generation of the stand-in.

Records go to output_full.jsonl in the output folder, one JSON object per line, appended batch by
batch so that an interrupted generation can be continued with --resume-output. Progress goes to
standard output as progress-bar redraws ("Generating ...: 12/100") and "Saved N examples" lines.
"""

import concurrent.futures
import json
import math
import os
import random
import sys
import time

from velotune import providers

BUILT_IN_PROMPTS = (
    "Explain the difference between a list and a tuple in Python.",
    "Write a short poem about the sea at night.",
    "How do vaccines train the immune system?",
    "Summarise the causes of the French Revolution in three sentences.",
    "What is the derivative of x^3 * sin(x)?",
    "Give three tips for writing a clear bug report.",
    "Why is the sky blue?",
    "Translate 'good morning, how are you?' into Spanish and German.",
    "Describe how a hash map handles collisions.",
    "Plan a three-day trip to Lisbon on a small budget.",
    "What are the trade-offs of microservices?",
    "Explain photosynthesis to a ten-year-old.",
)
PROMPT_KEYS = ("prompt", "question", "instruction", "input", "query", "text")
ANSWER_KEYS = ("answer", "response", "completion", "output", "chosen")


class GenerationError(Exception):
    pass


def say(text, end="\n"):
    sys.stdout.write(text + end)
    sys.stdout.flush()


def pace():
    text = os.environ.get("TESSARINE_STANDIN_PACE", "0.05")
    try:
        value = float(text)
    except ValueError:
        raise GenerationError(f"TESSARINE_STANDIN_PACE must be a number of seconds, not {text!r}")
    if not math.isfinite(value) or value < 0:
        raise GenerationError(f"TESSARINE_STANDIN_PACE must be zero or more, not {text!r}")
    return value


def count_records(path):
    try:
        with open(path, "r", encoding="utf-8") as handle:
            return sum(1 for line in handle.read().split("\n") if line)
    except (OSError, UnicodeDecodeError):
        return 0


def _first_text(row, keys):
    for key in keys:
        value = row.get(key)
        if isinstance(value, str) and value.strip():
            return value
    return None


def _row_prompt(row):
    if isinstance(row, str):
        return {"prompt": row}
    if not isinstance(row, dict):
        return None
    prompt = _first_text(row, PROMPT_KEYS)
    if prompt is None and isinstance(row.get("messages"), list):
        for message in row["messages"]:
            if isinstance(message, dict) and message.get("role") == "user":
                prompt = message.get("content")
                break
    if not isinstance(prompt, str):
        return None
    result = {"prompt": prompt}
    answer = _first_text(row, ANSWER_KEYS)
    if answer is not None:
        result["answer"] = answer
    for key in ("chosen", "rejected"):
        if isinstance(row.get(key), str):
            result[key] = row[key]
    return result


def _read_rows(path):
    with open(path, "r", encoding="utf-8") as handle:
        if path.endswith(".json"):
            data = json.load(handle)
            return data if isinstance(data, list) else []
        rows = []
        for number, line in enumerate(handle, 1):
            if not line.strip():
                continue
            try:
                rows.append(json.loads(line))
            except ValueError:
                raise GenerationError(f"{path}, line {number}: not valid JSON")
        return rows


def load_prompts(dataset_path):
    path = os.path.expanduser(dataset_path.strip())
    if os.path.isdir(path):
        names = sorted(n for n in os.listdir(path) if n.endswith((".jsonl", ".json")))
        preferred = [n for n in ("train.jsonl", "data.jsonl") if n in names]
        files = [os.path.join(path, n) for n in (preferred or names)]
    elif os.path.isfile(path):
        files = [path]
    else:
        say(f"Dataset {dataset_path} is not a local file or folder; the stand-in cannot download "
            f"it and uses {len(BUILT_IN_PROMPTS)} built-in prompts instead.")
        return [{"prompt": p} for p in BUILT_IN_PROMPTS]
    prompts = []
    try:
        for file in files:
            prompts += [p for p in map(_row_prompt, _read_rows(file)) if p]
    except (OSError, UnicodeDecodeError) as error:
        raise GenerationError(f"cannot read the dataset {path}: {error}")
    if not prompts:
        raise GenerationError(f"no prompts found in {path}")
    return prompts


def generation_settings(arguments):
    if not arguments.use_generation_settings:
        return {}
    return {
        "max_tokens": arguments.max_tokens,
        "temperature": arguments.temperature,
        "top_p": arguments.top_p,
        "min_p": arguments.min_p,
        "top_k": arguments.top_k,
    }


class Generator:
    def __init__(self, arguments):
        self.arguments = arguments
        self.settings = generation_settings(arguments)
        self.sft = arguments.command == "synthetic_sft"
        backend, url = arguments.backend, arguments.base_url
        if self.sft:
            self.assistant = providers.make(backend, url, arguments.model)
            self.human = providers.make(backend, url, arguments.human_role_model or arguments.model)
        else:
            self.teacher = providers.make(backend, url, arguments.teacher_model)
            self.base = providers.make(backend, url, arguments.base_model)
        self.simulated = backend == "mlx"

    def _messages(self, prompt, reference=None):
        messages = []
        if self.arguments.system_prompt:
            messages.append({"role": "system", "content": self.arguments.system_prompt})
        content = prompt if reference is None else f"{prompt}\n\nReference answer: {reference}"
        messages.append({"role": "user", "content": content})
        return messages

    def make_record(self, row, rng):
        arguments = self.arguments
        if not self.sft:
            record = {"prompt": row["prompt"]}
            target = arguments.generation_target
            if target in ("both", "chosen") or "chosen" not in row:
                record["chosen"] = self.teacher.complete(self._messages(row["prompt"]), self.settings)
            else:
                record["chosen"] = row["chosen"]
            if target in ("both", "rejected") or "rejected" not in row:
                record["rejected"] = self.base.complete(self._messages(row["prompt"]), self.settings)
            else:
                record["rejected"] = row["rejected"]
            return record

        reference = row.get("answer") if arguments.use_ground_truth else None
        conversation = []
        if arguments.include_system_prompt and arguments.system_prompt:
            conversation.append({"role": "system", "content": arguments.system_prompt})
        conversation.append({"role": "user", "content": row["prompt"]})
        reply = self.assistant.complete(self._messages(row["prompt"], reference), self.settings)
        conversation.append({"role": "assistant", "content": reply})
        if arguments.multiturn and rng.random() < arguments.multiturn_percentile:
            for _ in range(rng.randint(1, max(1, arguments.max_turns - 1))):
                follow_up = self.human.complete(
                    [{"role": "user", "content": "Write the user's next message in this "
                      "conversation:\n" + json.dumps(conversation)}], self.settings)
                conversation.append({"role": "user", "content": follow_up})
                reply = self.assistant.complete(conversation, self.settings)
                conversation.append({"role": "assistant", "content": reply})
        return {"messages": conversation}


def progress_bar(done, total, started):
    fraction = done / total if total else 1.0
    filled = int(fraction * 20)
    elapsed = time.monotonic() - started
    rate = done / elapsed if elapsed > 0 else 0.0
    remaining = (total - done) / rate if rate > 0 else 0.0
    return (f"\rGenerating: {int(fraction * 100):3d}%|{'#' * filled}{' ' * (20 - filled)}| "
            f"{done}/{total} [{clock(elapsed)}<{clock(remaining)}, {rate:.2f}it/s]")


def clock(seconds):
    seconds = int(seconds)
    return f"{seconds // 60:02d}:{seconds % 60:02d}"


def parse_split(text, name):
    text = text.strip()
    if not text:
        return 0.0
    try:
        value = float(text)
    except ValueError:
        raise GenerationError(f"--{name} must be a fraction or a count, not {text!r}")
    if not math.isfinite(value) or value < 0:
        raise GenerationError(f"--{name} must be zero or more, not {text!r}")
    return value


def write_splits(arguments, output_dir, records_path):
    valid = parse_split(arguments.valid_split, "valid-split")
    test = parse_split(arguments.test_split, "test-split")
    if not valid and not test:
        return
    with open(records_path, "r", encoding="utf-8") as handle:
        lines = [line for line in handle.read().split("\n") if line]
    random.Random(arguments.seed).shuffle(lines)

    def size(value):
        return int(round(value * len(lines))) if value < 1 else int(value)

    valid_count, test_count = size(valid), size(test)
    parts = {
        "valid.jsonl": lines[:valid_count],
        "test.jsonl": lines[valid_count:valid_count + test_count],
        "train.jsonl": lines[valid_count + test_count:],
    }
    for name, part in parts.items():
        with open(os.path.join(output_dir, name), "w", encoding="utf-8") as handle:
            handle.write("".join(line + "\n" for line in part))
    say(f"Wrote splits: {len(parts['train.jsonl'])} train, {valid_count} valid, "
        f"{test_count} test records.")


def run(arguments):
    seconds = pace()
    output_dir = os.path.expanduser(arguments.output_dir)
    os.makedirs(output_dir, exist_ok=True)
    records_path = os.path.join(output_dir, "output_full.jsonl")
    existing = count_records(records_path) if arguments.resume_output else 0

    label = "SFT" if arguments.command == "synthetic_sft" else "DPO"
    prompts = load_prompts(arguments.dataset_path)
    generator = Generator(arguments)
    # Only once the settings are known to work does a fresh generation replace old records.
    if not arguments.resume_output and os.path.exists(records_path):
        os.remove(records_path)
    if generator.simulated:
        say("The mlx backend is simulated by the velotune stand-in: completions are placeholders.")
    remaining = max(0, arguments.num_samples - existing)
    if existing:
        say(f"Resuming: {existing} records already in {records_path}.")
    say(f"Generating {remaining} {label} samples with the {arguments.backend} backend "
        f"into {output_dir}")

    rng = random.Random(arguments.seed + existing)
    started = time.monotonic()
    done = 0
    with open(records_path, "a", encoding="utf-8") as out, \
            concurrent.futures.ThreadPoolExecutor(arguments.max_concurrent) as pool:
        while done < remaining:
            count = min(arguments.batch_size, remaining - done)
            rows = [prompts[(existing + done + i) % len(prompts)] for i in range(count)]
            seeds = [rng.random() for _ in rows]
            if generator.simulated:
                records = []
                for row, seed in zip(rows, seeds):
                    if seconds:
                        time.sleep(seconds)
                    records.append(generator.make_record(row, random.Random(seed)))
                    say(progress_bar(done + len(records), remaining, started), end="")
            else:
                futures = [pool.submit(generator.make_record, row, random.Random(seed))
                           for row, seed in zip(rows, seeds)]
                records = [future.result() for future in futures]
            for record in records:
                out.write(json.dumps(record, ensure_ascii=False) + "\n")
            out.flush()
            done += count
            if not generator.simulated:
                say(progress_bar(done, remaining, started), end="")
            # The SFT wording is the one Tessarine counts progress by; DPO says "examples".
            noun = "SFT examples" if label == "SFT" else "examples"
            say(f"\nSaved {existing + done} {noun} to {records_path}")
    write_splits(arguments, output_dir, records_path)
    say(f"Done: {existing + done} records in {records_path}")
    return 0
