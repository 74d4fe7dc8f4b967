#!/usr/bin/env python3
"""Uploads a trained model and/or a synthetic dataset to the Hugging Face Hub.

Reads hf_upload_spec.json (given with --spec), checks it, and uploads with the huggingface_hub
client when that is installed in this Python environment; otherwise it stops with a clear
message. The token comes from HF_TOKEN (or HUGGING_FACE_HUB_TOKEN) in the environment.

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
        names = [n for n in ADAPTER_FILES if os.path.isfile(os.path.join(folder, n))]
        if "adapters.safetensors" not in names:
            raise SpecError(f"no adapters.safetensors in {folder}")
        return folder, names
    names = sorted(n for n in os.listdir(folder)
                   if not n.startswith(".") and os.path.isfile(os.path.join(folder, n)))
    if not names:
        raise SpecError(f"the model folder is empty: {folder}")
    return folder, names


def dataset_files(spec):
    folder = os.path.expanduser(spec["local_dataset_path"])
    if not os.path.isdir(folder):
        raise SpecError(f"the dataset folder does not exist: {folder}")
    generated = os.path.join(folder, "generated-data")
    if os.path.isdir(generated):
        folder = generated
    names = sorted(n for n in os.listdir(folder)
                   if n.endswith((".jsonl", ".json", ".parquet", ".csv")) and not n.startswith("."))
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


def upload_locally(root, repo_type, repo, folder, names):
    destination = os.path.join(root, repo_type + "s", *repo.split("/"))
    os.makedirs(destination, exist_ok=True)
    for name in names:
        shutil.copy2(os.path.join(folder, name), os.path.join(destination, name))
    return destination


def upload_to_hub(api, spec, repo_type, repo, folder, names):
    api.create_repo(repo_id=repo, repo_type=repo_type, private=spec["private"], exist_ok=True)
    api.upload_folder(folder_path=folder, repo_id=repo, repo_type=repo_type,
                      allow_patterns=names,
                      commit_message=spec["commit_message"] or "Upload from Tessarine")
    prefix = "datasets/" if repo_type == "dataset" else ""
    return f"https://huggingface.co/{prefix}{repo}"


def hub_client():
    token = (os.environ.get("HF_TOKEN") or os.environ.get("HUGGING_FACE_HUB_TOKEN") or "").strip()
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
    arguments = parser.parse_args(argv)
    try:
        spec = load_spec(arguments.spec)
        uploads = plan(spec)
    except SpecError as error:
        sys.stderr.write(f"hf_upload: invalid spec: {error}\n")
        return 2

    local_root = os.environ.get("TESSARINE_HF_UPLOAD_DIR", "").strip()
    try:
        api = None if local_root else hub_client()
        for repo_type, repo, folder, names in uploads:
            say(f"Uploading {len(names)} file(s) from {folder} to the {repo_type} repository "
                f"{repo}{' (private)' if spec['private'] else ''}...")
            if local_root:
                where = upload_locally(local_root, repo_type, repo, folder, names)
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
