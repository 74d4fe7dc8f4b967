"""Command line of the stand-in: the synthetic_sft and synthetic_dpo sub-commands."""

import argparse
import sys

from velotune import synthetic
from velotune.providers import BACKENDS, ProviderError

DPO_TARGETS = ("both", "chosen", "rejected")


def common_options(parser):
    parser.add_argument("--dataset-path", required=True)
    parser.add_argument("--backend", choices=sorted(BACKENDS), default="mlx")
    parser.add_argument("--base-url", default="")
    parser.add_argument("--max-concurrent", type=int, default=4)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--resume-output", action="store_true")
    parser.add_argument("--system-prompt", default="")
    parser.add_argument("--num-samples", type=int, default=100)
    parser.add_argument("--valid-split", default="")
    parser.add_argument("--test-split", default="")
    parser.add_argument("--batch-size", type=int, default=2)
    parser.add_argument("--use-generation-settings", action=argparse.BooleanOptionalAction,
                        default=False)
    parser.add_argument("--max-tokens", type=int, default=1024)
    parser.add_argument("--temperature", type=float, default=0.7)
    parser.add_argument("--top-p", type=float, default=0.95)
    parser.add_argument("--min-p", type=float, default=0.0)
    parser.add_argument("--top-k", type=int, default=0)
    parser.add_argument("--min-tokens-to-keep", type=int, default=1)
    parser.add_argument("--xtc-probability", type=float, default=0.0)
    parser.add_argument("--xtc-threshold", type=float, default=0.1)
    parser.add_argument("--seed", type=int, default=42)


def build_parser():
    parser = argparse.ArgumentParser(prog="python -m velotune",
                                     description="velotune stand-in: synthetic data generation")
    commands = parser.add_subparsers(dest="command", required=True)

    sft = commands.add_parser("synthetic_sft", help="generate SFT conversations")
    common_options(sft)
    sft.add_argument("--model", required=True)
    sft.add_argument("--multiturn", action="store_true")
    sft.add_argument("--max-turns", type=int, default=4)
    sft.add_argument("--multiturn-percentile", type=float, default=0.6)
    sft.add_argument("--human-role-model", default="")
    sft.add_argument("--include-system-prompt", action="store_true")
    sft.add_argument("--use-ground-truth", action=argparse.BooleanOptionalAction, default=True)

    dpo = commands.add_parser("synthetic_dpo", help="generate DPO preference triples")
    common_options(dpo)
    dpo.add_argument("--base-model", required=True)
    dpo.add_argument("--teacher-model", required=True)
    dpo.add_argument("--generation-target", choices=DPO_TARGETS, default="both")
    return parser


def main(argv=None):
    arguments = build_parser().parse_args(argv)
    if arguments.num_samples < 0 or arguments.batch_size <= 0 or arguments.max_concurrent <= 0:
        sys.stderr.write("velotune: --num-samples must be 0 or more, --batch-size and "
                         "--max-concurrent positive\n")
        return 2
    try:
        return synthetic.run(arguments)
    except ProviderError as error:
        sys.stderr.write(f"velotune: {error}\n")
        return 1
    except synthetic.GenerationError as error:
        sys.stderr.write(f"velotune: {error}\n")
        return 1
    except KeyboardInterrupt:
        return 130
