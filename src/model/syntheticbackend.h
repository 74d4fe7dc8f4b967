#pragma once

#include "model/valueset.h"

namespace tessarine {

// Where a synthetic-data job gets its completions: the local model through MLX, or an
// OpenAI-compatible HTTP service. The raw value also names the backend's keychain account
// ("synthetic-<raw>-api-key"), so it must never change.
enum class SyntheticBackend { mlx, openai, openrouter, ollama, lmstudio, omlx, custom };

template<>
struct ValueSet<SyntheticBackend>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "SyntheticBackend";
    static std::span<const ValueSetEntry<SyntheticBackend>> entries()
    {
        static constexpr ValueSetEntry<SyntheticBackend> table[] = {
                {SyntheticBackend::mlx, u"mlx", QT_TRANSLATE_NOOP("SyntheticBackend", "MLX local")},
                {SyntheticBackend::openai, u"openai", "OpenAI"},
                {SyntheticBackend::openrouter, u"openrouter", "OpenRouter"},
                {SyntheticBackend::ollama, u"ollama", "Ollama"},
                {SyntheticBackend::lmstudio, u"lmstudio", "LM Studio"},
                {SyntheticBackend::omlx, u"omlx", "oMLX"},
                {SyntheticBackend::custom, u"custom",
                 QT_TRANSLATE_NOOP("SyntheticBackend", "Custom")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

// The base address of the backend's OpenAI-compatible interface, without a trailing "/";
// empty for mlx and custom.
inline QString defaultBaseURL(SyntheticBackend backend)
{
    static constexpr QStringView urls[] = {u"",
                                           u"https://api.openai.com/v1",
                                           u"https://openrouter.ai/api/v1",
                                           u"http://localhost:11434/v1",
                                           u"http://localhost:1234/v1",
                                           u"http://localhost:8060/v1",
                                           u""};
    return detail::literal(urls[std::size_t(backend)]);
}

} // namespace tessarine
