"""Completions: OpenAI-compatible HTTP providers, or placeholders for the local backend."""

import json
import os
import urllib.error
import urllib.request

BACKENDS = {
    "mlx": "",
    "openai": "https://api.openai.com/v1",
    "openrouter": "https://openrouter.ai/api/v1",
    "ollama": "http://localhost:11434/v1",
    "lmstudio": "http://localhost:1234/v1",
    "omlx": "http://localhost:8060/v1",
    "custom": "",
}


class ProviderError(Exception):
    pass


class Placeholder:
    """The local model backend of the real package, simulated: no model is loaded."""

    def __init__(self, model):
        self.model = model

    def complete(self, messages, settings):
        prompt = messages[-1]["content"]
        return f"[{self.model}] A considered answer to: {prompt[:120]}"


class OpenAICompatible:
    def __init__(self, backend, base_url, model, timeout=120):
        url = (base_url or BACKENDS.get(backend, "")).strip().rstrip("/")
        if not url:
            raise ProviderError(f"the {backend} backend needs a base URL (--base-url)")
        if not url.startswith(("http://", "https://")):
            raise ProviderError(f"the base URL must start with http:// or https://: {url}")
        self.url = url + "/chat/completions"
        self.model = model
        self.timeout = timeout
        # The key reaches the generator only through the environment, never the command line.
        self.key = os.environ.get("SYNTHETIC_OPENAI_API_KEY", "").strip()

    def complete(self, messages, settings):
        body = {"model": self.model, "messages": messages}
        body.update(settings)
        request = urllib.request.Request(self.url, data=json.dumps(body).encode("utf-8"),
                                         method="POST")
        request.add_header("Content-Type", "application/json")
        if self.key:
            request.add_header("Authorization", f"Bearer {self.key}")
        try:
            with urllib.request.urlopen(request, timeout=self.timeout) as response:
                answer = json.loads(response.read().decode("utf-8"))
        except urllib.error.HTTPError as error:
            detail = error.read().decode("utf-8", "replace")[:300]
            raise ProviderError(f"{self.url} answered {error.code}: {detail}")
        except (urllib.error.URLError, OSError) as error:
            reason = getattr(error, "reason", error)
            raise ProviderError(f"cannot reach {self.url}: {reason}")
        except ValueError:
            raise ProviderError(f"{self.url} did not answer with JSON")
        try:
            return answer["choices"][0]["message"]["content"]
        except (KeyError, IndexError, TypeError):
            raise ProviderError(f"{self.url} answered without a completion")


def make(backend, base_url, model):
    if backend == "mlx":
        return Placeholder(model)
    return OpenAICompatible(backend, base_url, model)
