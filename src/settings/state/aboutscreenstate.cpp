/*
 * Builds the wording and rows of the About screen from literals, the application's identity
 * strings and the values the caller passes in. Nothing is cached: each call translates and
 * assembles its result anew, so a translator installed later shows at the next call, and the
 * functions can be called in any order. The citation and licence lists use the same row type. A
 * row's address also decides its symbol, so an empty address has to stay empty on its way from the
 * caller to the symbol choice.
 */
#include "settings/state/aboutscreenstate.h"

#include "model/appidentity.h"
#include "model/coreguard.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::AboutScreenState {

// Both addresses are trimmed, so one made of blanks alone ends up as an empty url and its row
// counts as having no link. The rows come out in the order written here.
QList<Citation> citations(const QString &velotuneUrl, const QString &authorsUrl)
{
    return {
            {QCoreApplication::translate("AboutScreenState", "Apple MLX"),
             QCoreApplication::translate(
                     "AboutScreenState",
                     "Array framework for machine learning research on Apple silicon."),
             u"https://github.com/ml-explore/mlx"_s},
            {QCoreApplication::translate("AboutScreenState", "MLX LM"),
             QCoreApplication::translate(
                     "AboutScreenState",
                     "Apple MLX examples and tooling for large language model inference and "
                     "fine-tuning."),
             u"https://github.com/ml-explore/mlx-lm"_s},
            {QCoreApplication::translate("AboutScreenState", "Velotune"),
             QCoreApplication::translate("AboutScreenState",
                                         "Training package powering this app's LoRA, preference, "
                                         "online, and synthetic-data "
                                         "workflows."),
             velotuneUrl.trimmed()},
            {AppIdentity::authorsTitle.toString(),
             QCoreApplication::translate(
                     "AboutScreenState",
                     "App design, desktop workflow, orchestration, and integration work."),
             authorsUrl.trimmed()},
    };
}

// Tests for an empty string without trimming: " " would get the link symbol. Pass the url of a
// finished Citation, where citations() has already trimmed the addresses it was given.
QString citationSymbol(const QString &url)
{
    return url.isEmpty() ? u"text.quote"_s : u"link.circle.fill"_s;
}

// One list item per paragraph. The compiler joins the adjacent literals into one source string,
// which is the key of its translation: moving a line break between literals changes nothing, but
// changing a word or a space loses the translation.
QStringList missionParagraphs()
{
    return {QCoreApplication::translate(
                    "AboutScreenState",
                    "Tessarine is a desktop workspace for fine-tuning language models on your own "
                    "machine. It covers LoRA, DoRA, supervised fine-tuning, preference "
                    "optimization, "
                    "reinforcement-style training loops, synthetic data generation and live run "
                    "monitoring."),
            QCoreApplication::translate("AboutScreenState",
                                        "We built it to make the MLX fine-tuning workflow feel "
                                        "less like a pile of scripts "
                                        "and more like one focused workspace: choose a model, pick "
                                        "data, tune the settings "
                                        "that matter, launch training and watch the run, without "
                                        "losing the transparency of "
                                        "the command line underneath.")};
}

QString howToCite()
{
    // The authors are put in after the lookup, so the key keeps its %1 and a translation can place
    // the name where its grammar needs it.
    return QCoreApplication::translate("AboutScreenState",
                                       "If you use Tessarine or its training workflow in a "
                                       "project, please cite Apple MLX, MLX LM and Velotune, and "
                                       "name %1 as the authors of Tessarine.")
            .arg(AppIdentity::authors);
}

std::optional<QString> versionLine(const QString &version)
{
    // Blanks alone count as no version, so the screen never gets a line with the name and nothing
    // after it. " 0.1.0 " becomes the name, one space and "0.1.0".
    if (version.trimmed().isEmpty())
        return std::nullopt;
    return AppIdentity::name + u" "_s + version.trimmed();
}

QString licenceLine()
{
    return QCoreApplication::translate("AboutScreenState",
                                       "Tessarine is free software, licensed under the Apache "
                                       "License 2.0.");
}

// The table keeps untranslated source text and the loop below it makes the rows, so a static table
// does not freeze the language of the first call.
QList<Citation> licences()
{
    // Plain pointers to literals let the whole table be constexpr; a QString member would have to
    // be built at run time.
    struct Row
    {
        const char16_t *name;
        // QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it as it is; the
        // translation is looked up in the loop below.
        const char *licence; // with what the part does here
        const char16_t *text;
    };
    // Static, because the constexpr table stores this array's address, and the address of an
    // automatic variable is no constant expression.
    static constexpr char16_t apache[] = u"https://www.apache.org/licenses/LICENSE-2.0";
    // The rows appear in this order. The context given to each QT_TRANSLATE_NOOP must equal the
    // one in the loop's translate call, or the lookup finds nothing and the English text shows.
    static constexpr Row rows[] = {
            {u"Tessarine",
             QT_TRANSLATE_NOOP("AboutScreenState", "Apache License 2.0: this application."), apache},
            {u"Qt 6",
             QT_TRANSLATE_NOOP("AboutScreenState",
                               "GNU Lesser General Public License 3.0: the interface toolkit, "
                               "linked as shared libraries that can be replaced."),
             u"https://www.gnu.org/licenses/lgpl-3.0.html"},
            {u"QtKeychain",
             QT_TRANSLATE_NOOP("AboutScreenState",
                               "BSD 2-Clause License: keeps secrets in the desktop's keyring."),
             u"https://opensource.org/license/bsd-2-clause"},
            {u"simdjson",
             QT_TRANSLATE_NOOP("AboutScreenState",
                               "Apache License 2.0: reads metrics files and trainer reports."),
             apache},
            {u"Fontconfig",
             QT_TRANSLATE_NOOP("AboutScreenState",
                               "MIT-style license: finds the fonts the window uses."),
             u"https://gitlab.freedesktop.org/fontconfig/fontconfig/-/blob/main/COPYING"},
            {u"Bootstrap Icons",
             QT_TRANSLATE_NOOP("AboutScreenState",
                               "MIT License, copyright 2019-2021 The Bootstrap Authors: the "
                               "symbols, compiled into the application."),
             u"https://opensource.org/license/mit"},
    };
    QList<Citation> licences;
    for (const Row &row : rows) {
        // Only the middle column is translated; names and addresses stay the same in every
        // language. fromUtf16 gets no length, so it reads to the terminating zero of the literal.
        licences.append({QString::fromUtf16(row.name),
                         QCoreApplication::translate("AboutScreenState", row.licence),
                         QString::fromUtf16(row.text)});
    }
    return licences;
}

} // namespace tessarine::AboutScreenState
