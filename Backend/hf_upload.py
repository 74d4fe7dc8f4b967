#!/usr/bin/env python3
"""Uploads a trained model and/or a synthetic dataset to the Hugging Face Hub.

Reads hf_upload_spec.json (given with --spec), checks it, and uploads with the huggingface_hub
client when that is installed in this Python environment; otherwise it stops with a clear
message. The token comes from HF_TOKEN (or HUGGING_FACE_HUB_TOKEN) in the environment, or with
--token-on-input as the first line of the standard input (an upload on another machine, where
the environment of a process can be listed by others).

Every upload gets a README.md: a model folder's or dataset folder's own one when it has one,
else a generated one naming what was uploaded. The generated card is sent beside the files; the
local folder is never written to.

When TESSARINE_HF_UPLOAD_DIR names a folder, nothing leaves the machine: the files are copied
to <folder>/models/<repo> or <folder>/datasets/<repo> instead (used by tests and for a dry run).

Exit status: 0 when every upload succeeded, 1 when an upload failed, 2 for a bad spec.
"""

import argparse
import json
import os
import re
import shutil
import sys

TARGETS = ("model", "dataset", "all")
MODEL_KINDS = ("adaptersOnly", "mergedWeights")
ADAPTER_FILES = ("adapters.safetensors", "adapter_config.json")
# What an adapter upload takes along when the folder has it, so that the repo can be loaded.
METADATA_FILES = ("config.json", "generation_config.json", "tokenizer.json", "tokenizer.model",
                  "tokenizer_config.json", "special_tokens_map.json", "added_tokens.json",
                  "chat_template.jinja", "vocab.json", "merges.txt")
WEIGHT_SUFFIXES = (".safetensors", ".bin", ".gguf")
DATA_SUFFIXES = (".jsonl", ".json", ".parquet", ".csv")
# The synthetic generator's file of all records, and the names of the splits it writes.
FULL_RECORDS = "output_full.jsonl"
SPLIT_NAMES = ("train", "valid", "validation", "test")
REPO_PATTERN = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._-]*/[A-Za-z0-9][A-Za-z0-9._-]*$")


class SpecError(Exception):
    pass


class UploadError(Exception):
    pass


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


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
    strings = ("upload_target", "model_upload_kind", "local_model_path", "model_repo",
               "local_dataset_path", "dataset_repo", "commit_message")
    for key in strings:
        if not isinstance(spec.get(key), str):
            raise SpecError(f"{key!r} must be a string")
    for key in ("private", "upload_synthetic_dataset"):
        if not isinstance(spec.get(key), bool):
            raise SpecError(f"{key!r} must be true or false")
    if spec["upload_target"] not in TARGETS:
        raise SpecError(f"unknown upload_target {spec['upload_target']!r}")
    if spec["model_upload_kind"] not in MODEL_KINDS:
        raise SpecError(f"unknown model_upload_kind {spec['model_upload_kind']!r}")
    return {key: value.strip() if isinstance(value, str) else value for key, value in spec.items()}


def check_repo(repo, what):
    if not REPO_PATTERN.match(repo):
        raise SpecError(f"the {what} repository must look like owner/name, not {repo!r}")


def model_files(spec):
    """(folder, file names) of the model upload."""
    folder = os.path.expanduser(spec["local_model_path"])
    if not os.path.isdir(folder):
        raise SpecError(f"the model folder does not exist: {folder}")
    if spec["model_upload_kind"] == "adaptersOnly":
        # A training run's folder keeps its adapters in "adapters".
        nested = os.path.join(folder, "adapters")
        if not os.path.isfile(os.path.join(folder, "adapters.safetensors")) and os.path.isdir(nested):
            folder = nested
        names = [n for n in ADAPTER_FILES + METADATA_FILES + ("README.md",)
                 if os.path.isfile(os.path.join(folder, n))]
        if "adapters.safetensors" not in names:
            raise SpecError(f"no adapters.safetensors in {folder}")
        return folder, names
    names = sorted(n for n in os.listdir(folder)
                   if not n.startswith(".") and os.path.isfile(os.path.join(folder, n)))
    if not names:
        raise SpecError(f"the model folder is empty: {folder}")
    missing = []
    if "config.json" not in names:
        missing.append("config.json")
    if not any(n.endswith(WEIGHT_SUFFIXES) and "adapter" not in n.lower() for n in names):
        missing.append("model weights (.safetensors or .bin files)")
    if missing:
        raise SpecError(f"no merged model in {folder}: {' and '.join(missing)} "
                        f"{'are' if len(missing) > 1 else 'is'} missing")
    return folder, names


def dataset_files(spec):
    folder = os.path.expanduser(spec["local_dataset_path"])
    if not os.path.isdir(folder):
        raise SpecError(f"the dataset folder does not exist: {folder}")
    generated = os.path.join(folder, "generated-data")
    if os.path.isdir(generated):
        folder = generated
    names = sorted(n for n in os.listdir(folder)
                   if n.endswith(DATA_SUFFIXES) and not n.startswith("."))
    # The generator keeps every record in output_full.jsonl and, when splits were asked for,
    # writes them as train/valid/test files beside it: the splits are the dataset then, and the
    # full file would be read by the Hub as one more split holding every record twice.
    if any(os.path.splitext(n)[0] in SPLIT_NAMES for n in names):
        names = [n for n in names if n != FULL_RECORDS]
    if not names:
        raise SpecError(f"no data files in {folder}")
    return folder, names


def plan(spec):
    """The uploads to make: (repo type, repo, folder, file names)."""
    target = spec["upload_target"]
    wants_model = target in ("model", "all")
    wants_dataset = target in ("dataset", "all")
    if target == "all":
        # "all" uploads whichever of the two is filled in, and needs at least one.
        wants_model = bool(spec["local_model_path"] or spec["model_repo"])
        wants_dataset = bool(spec["local_dataset_path"] or spec["dataset_repo"])
        if not wants_model and not wants_dataset:
            raise SpecError("nothing to upload: give a model or a dataset folder and repository")
    uploads = []
    if wants_model:
        check_repo(spec["model_repo"], "model")
        uploads.append(("model", spec["model_repo"], *model_files(spec)))
    if wants_dataset:
        check_repo(spec["dataset_repo"], "dataset")
        uploads.append(("dataset", spec["dataset_repo"], *dataset_files(spec)))
    return uploads


def base_model_of(folder):
    """The base model an adapter folder names in its adapter_config.json, if any."""
    try:
        with open(os.path.join(folder, "adapter_config.json"), "r", encoding="utf-8") as handle:
            config = json.load(handle)
    except (OSError, ValueError):
        return ""
    if not isinstance(config, dict):
        return ""
    for key in ("base_model_name_or_path", "model", "base_model"):
        value = config.get(key)
        if isinstance(value, str) and value.strip():
            return value.strip()
    return ""


def count_records(path):
    if not path.endswith(".jsonl"):
        return None
    try:
        with open(path, "r", encoding="utf-8") as handle:
            return sum(1 for line in handle if line.strip())
    except OSError:
        return None


def readme_text(spec, repo_type, repo, folder, names):
    """A model or dataset card for an upload whose folder has no README.md of its own."""
    lines = ["---"]
    if repo_type == "dataset":
        lines += ["tags:", "- synthetic", "- tessarine", "---", "", f"# {repo.split('/')[-1]}", "",
                  "Synthetic data generated with Tessarine.", "", "## Files", ""]
        for name in names:
            records = count_records(os.path.join(folder, name))
            count = "" if records is None else f": {records} record{'' if records == 1 else 's'}"
            lines.append(f"- `{name}`{count}")
    else:
        adapters = spec["model_upload_kind"] == "adaptersOnly"
        base = base_model_of(folder) if adapters else ""
        if base:
            lines.append(f"base_model: {base}")
        lines += ["tags:", "- tessarine", "- lora" if adapters else "- merged", "---", "",
                  f"# {repo.split('/')[-1]}", ""]
        if adapters:
            lines.append("LoRA adapters fine-tuned with Tessarine"
                         + (f" from `{base}`." if base else "."))
        else:
            lines.append("A model with fine-tuned adapters merged into its weights, made with "
                         "Tessarine.")
        lines += ["", "## Files", ""] + [f"- `{name}`" for name in names]
    return "\n".join(lines) + "\n"


def generated_readme(spec, repo_type, repo, folder, names):
    """The card to send beside the files, or None when the folder brings its own."""
    if "README.md" in names:
        return None
    return readme_text(spec, repo_type, repo, folder, names)


def upload_locally(root, spec, repo_type, repo, folder, names):
    destination = os.path.join(root, repo_type + "s", *repo.split("/"))
    os.makedirs(destination, exist_ok=True)
    for name in names:
        shutil.copy2(os.path.join(folder, name), os.path.join(destination, name))
    readme = generated_readme(spec, repo_type, repo, folder, names)
    if readme is not None:
        with open(os.path.join(destination, "README.md"), "w", encoding="utf-8") as handle:
            handle.write(readme)
    return destination


def upload_to_hub(api, spec, repo_type, repo, folder, names):
    api.create_repo(repo_id=repo, repo_type=repo_type, private=spec["private"], exist_ok=True)
    message = spec["commit_message"] or "Upload from Tessarine"
    api.upload_folder(folder_path=folder, repo_id=repo, repo_type=repo_type,
                      allow_patterns=names, commit_message=message)
    readme = generated_readme(spec, repo_type, repo, folder, names)
    if readme is not None:
        api.upload_file(path_or_fileobj=readme.encode("utf-8"), path_in_repo="README.md",
                        repo_id=repo, repo_type=repo_type, commit_message=message)
    prefix = "datasets/" if repo_type == "dataset" else ""
    return f"https://huggingface.co/{prefix}{repo}"


def hub_client(token):
    if not token:
        raise UploadError("no Hugging Face token: add one in Settings and try again")
    try:
        from huggingface_hub import HfApi
    except ImportError:
        raise UploadError("huggingface_hub is not installed in this Python environment; "
                          "install it with: python -m pip install huggingface_hub")
    return HfApi(token=token)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Upload a model or dataset to the Hub.")
    parser.add_argument("--spec", required=True, help="path of hf_upload_spec.json")
    parser.add_argument("--token-on-input", action="store_true",
                        help="read the token from the first line of the standard input")
    arguments = parser.parse_args(argv)
    if arguments.token_on_input:
        token = sys.stdin.readline().strip()
    else:
        token = (os.environ.get("HF_TOKEN") or os.environ.get("HUGGING_FACE_HUB_TOKEN") or "")
        token = token.strip()
    try:
        spec = load_spec(arguments.spec)
        uploads = plan(spec)
    except SpecError as error:
        sys.stderr.write(f"hf_upload: invalid spec: {error}\n")
        return 2

    local_root = os.environ.get("TESSARINE_HF_UPLOAD_DIR", "").strip()
    try:
        api = None if local_root else hub_client(token)
        for repo_type, repo, folder, names in uploads:
            say(f"Uploading {len(names)} file(s) from {folder} to the {repo_type} repository "
                f"{repo}{' (private)' if spec['private'] else ''}...")
            if local_root:
                where = upload_locally(local_root, spec, repo_type, repo, folder, names)
            else:
                where = upload_to_hub(api, spec, repo_type, repo, folder, names)
            say(f"Uploaded {repo_type} to {where}")
    except UploadError as error:
        sys.stderr.write(f"hf_upload: {error}\n")
        return 1
    except Exception as error:  # the Hub client's own errors: report them, never a traceback
        sys.stderr.write(f"hf_upload: upload failed: {error}\n")
        return 1
    say("Upload complete.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
