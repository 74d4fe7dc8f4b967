"""Stand-in for the velotune fine-tuning package (synthetic data generation only)."""

__version__ = "0.0.1+standin"
