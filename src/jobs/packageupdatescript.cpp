/*
 * Turns an interpreter path, a package folder and a reinstall flag into the text of one shell
 * script, and the same flag into two translated texts for the user. Nothing is run here: the
 * functions keep no state and only return strings, so they can be called in any order. The caller
 * has to pass the same flag to all three, or the texts shown will not match what the script does.
 * Inside the script the order matters: uv is looked for and the interpreter checked first, then
 * the checkout is pulled, then the packages are installed.
 */
#include "jobs/packageupdatescript.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::PackageUpdateScript {

// Each branch passes a whole literal, because the translation tools collect literals from the
// source and would miss a sentence put together at run time. The context is named by hand, as a
// namespace has no tr() of its own.
QString displayCommand(bool forceReinstall)
{
    return forceReinstall
                   ? QCoreApplication::translate("PackageUpdateScript",
                                                 "Reinstall mlx, mlx-lm, matplotlib, and velotune")
                   : QCoreApplication::translate("PackageUpdateScript",
                                                 "Update mlx, mlx-lm, matplotlib, and velotune");
}

QString progressLabel(bool forceReinstall)
{
    return forceReinstall ? QCoreApplication::translate("PackageUpdateScript", "Package reinstall")
                          : QCoreApplication::translate("PackageUpdateScript", "Package update");
}

// Both paths enter the script through ShellQuote::escape and are used from then on as quoted
// variables, so a space in a path does not split an argument.
QString build(const QString &pythonExecutable, const QString &packagePath, bool forceReinstall)
{
    const QString verb = forceReinstall ? u"Force-reinstalling"_s : u"Updating"_s;
    // The trailing space belongs to the option, since it is joined straight to what follows:
    // "pip_install -U --force-reinstall mlx ..." with it, "pip_install -U mlx ..." when it is
    // empty.
    const QString installOption = forceReinstall ? u"--force-reinstall "_s : QString();
    const QString finalWord = forceReinstall ? u"reinstall"_s : u"update"_s;
    // Absolute and without a trailing "/", as the echoed texts and the git call show it.
    const QString packageDir = QDir::cleanPath(QFileInfo(packagePath).absoluteFilePath());

    // One entry is one script line. "set -e" ends the script at the first failing command: an
    // interpreter that does not start fails at PY_VERSION, before anything is changed, and a pull
    // that cannot fast-forward ends it before the installs. The Python snippets stand in single
    // quotes, so they must contain none themselves. In a virtual environment sys.prefix differs
    // from sys.base_prefix, so the marker check lets it through. UV_BIN must be settled before
    // pip_install is first called, as the function picks its installer by it.
    const QStringList lines{
            u"set -e"_s,
            u"PYTHON_BIN="_s + ShellQuote::escape(pythonExecutable),
            u"PACKAGE_DIR="_s + ShellQuote::escape(packageDir),
            u"UV_BIN=\"\""_s,
            u"for candidate in \"$HOME/.local/bin/uv\" \"/home/linuxbrew/.linuxbrew/bin/uv\" "
            "\"$HOME/.linuxbrew/bin/uv\" \"/usr/local/bin/uv\"; do"_s,
            u"  if [ -f \"$candidate\" ] && [ -x \"$candidate\" ]; then UV_BIN=\"$candidate\"; "
            "break; fi"_s,
            u"done"_s,
            u"if [ -z \"$UV_BIN\" ] && command -v uv >/dev/null 2>&1; then"_s,
            u"  UV_BIN=\"$(command -v uv)\""_s,
            u"fi"_s,
            u"PY_VERSION=\"$(\"$PYTHON_BIN\" -c 'import sys; "
            "print(f\"{sys.version_info.major}.{sys.version_info.minor}\")')\""_s,
            u"case \"$PY_VERSION\" in"_s,
            u"  3.14|3.15|3.16|3.17|3.18|3.19)"_s,
            u"    echo \"Warning: Python $PY_VERSION is very new; mlx/mlx-lm wheels may not be "
            "published for it yet.\""_s,
            u"    echo \"If installation fails, create/select a Python 3.12 or 3.13 environment "
            "and retry.\""_s,
            u"    ;;"_s,
            u"esac"_s,
            // An interpreter that the system's package manager owns (PEP 668: Debian's
            // /usr/bin/python3, the default on a fresh machine) refuses pip and uv with a
            // message about --break-system-packages, whose advice would damage the system.
            // Said in the user's words before anything is changed; a user who has chosen to
            // override the marker keeps that choice.
            u"PY_MANAGED=\"$(\"$PYTHON_BIN\" -c 'import os, sys, sysconfig; print(\"externally-"
            "managed\" if sys.prefix == sys.base_prefix and os.path.isfile(os.path.join("
            "sysconfig.get_path(\"stdlib\"), \"EXTERNALLY-MANAGED\")) else \"\")')\""_s,
            u"if [ \"$PY_MANAGED\" = externally-managed ] && [ -z \"${PIP_BREAK_SYSTEM_PACKAGES:-}"
            "\" ] && [ -z \"${UV_BREAK_SYSTEM_PACKAGES:-}\" ]; then"_s,
            u"  echo \"$PYTHON_BIN is managed by the system: its packages come from the "
            "system's package manager, which does not let pip or uv install into it, so nothing "
            "was changed.\""_s,
            u"  echo \"In Settings, under Python, choose \\\"Create new environment\u2026\\\" to "
            "make an environment for Tessarine, then run the "_s
                    + finalWord + u" again with it selected.\""_s,
            u"  exit 1"_s,
            u"fi"_s,
            u"pip_install() {"_s,
            u"  if [ -n \"$UV_BIN\" ]; then"_s,
            u"    \"$UV_BIN\" pip install --python \"$PYTHON_BIN\" \"$@\""_s,
            u"  else"_s,
            u"    \"$PYTHON_BIN\" -m pip install \"$@\""_s,
            u"  fi"_s,
            u"}"_s,
            u"echo \"Updating velotune checkout...\""_s,
            u"if [ -d "_s + ShellQuote::escape(packageDir + u"/.git"_s) + u" ]; then"_s,
            u"  git -C \"$PACKAGE_DIR\" pull --ff-only"_s,
            u"else"_s,
            u"  echo \"No git checkout found at $PACKAGE_DIR; skipping git pull.\""_s,
            u"fi"_s,
            u"if [ -n \"$UV_BIN\" ]; then"_s,
            u"  echo \"Using uv at $UV_BIN with interpreter $PYTHON_BIN.\""_s,
            u"else"_s,
            u"  echo \"uv not found; falling back to $PYTHON_BIN -m pip.\""_s,
            u"  echo \"Updating pip, setuptools, and wheel...\""_s,
            u"  pip_install -U pip setuptools wheel"_s,
            u"fi"_s,
            u"echo \""_s + verb + u" mlx, mlx-lm, and matplotlib...\""_s,
            u"pip_install -U "_s + installOption + u"mlx mlx-lm matplotlib"_s,
            u"echo \""_s + verb + u" local velotune package...\""_s,
            u"pip_install -U "_s + installOption + u"-e \"$PACKAGE_DIR\""_s,
            u"echo \"Package "_s + finalWord + u" complete.\""_s,
    };
    return lines.join(u'\n');
}

} // namespace tessarine::PackageUpdateScript
