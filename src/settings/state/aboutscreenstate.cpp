#include "settings/state/aboutscreenstate.h"

#include "model/appidentity.h"
#include "model/coreguard.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::AboutScreenState {

QList<Citation> citations(const QString &velotuneUrl, const QString &authorsUrl)
{
    return {
            {u"Apple MLX"_s, u"Array framework for machine learning research on Apple silicon."_s,
             u"https://github.com/ml-explore/mlx"_s},
            {u"MLX LM"_s,
             u"Apple MLX examples and tooling for large language model inference and "
             "fine-tuning."_s,
             u"https://github.com/ml-explore/mlx-lm"_s},
            {u"Velotune"_s,
             u"Training package powering this app's LoRA, preference, online, and synthetic-data "
             "workflows."_s,
             velotuneUrl.trimmed()},
            {AppIdentity::authorsTitle.toString(),
             u"App design, desktop workflow, orchestration, and integration work."_s,
             authorsUrl.trimmed()},
    };
}

QString citationSymbol(const QString &url)
{
    return url.isEmpty() ? u"text.quote"_s : u"link.circle.fill"_s;
}

QStringList missionParagraphs()
{
    return {u"Tessarine is a desktop workspace for fine-tuning language models on your own "
            "machine. It covers LoRA, DoRA, supervised fine-tuning, preference optimization, "
            "reinforcement-style training loops, synthetic data generation and live run "
            "monitoring."_s,
            u"We built it to make the MLX fine-tuning workflow feel less like a pile of scripts "
            "and more like one focused workspace: choose a model, pick data, tune the settings "
            "that matter, launch training and watch the run, without losing the transparency of "
            "the command line underneath."_s};
}

QString howToCite()
{
    return u"If you use Tessarine or its training workflow in a project, please cite Apple MLX, "
           "MLX LM and Velotune, and name "_s
           + AppIdentity::authors + u" as the authors of Tessarine."_s;
}

std::optional<QString> versionLine(const QString &version)
{
    if (version.trimmed().isEmpty())
        return std::nullopt;
    return AppIdentity::name + u" "_s + version.trimmed();
}

} // namespace tessarine::AboutScreenState
