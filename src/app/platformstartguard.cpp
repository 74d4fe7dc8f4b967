#include "platformstartguard.h"

#include "shell/state/platformstart.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace tessarine {

namespace {

// A message handler is a plain function: its state lives here, used only on the main thread
// while the application object is made, before any other thread of Qt's runs.
QtMessageHandler previousHandler = nullptr;
PlatformStart::Failure startFailure;

void handleStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    PlatformStart::read(startFailure, message);
    if (type == QtFatalMsg
        && (!startFailure.missing.isEmpty() || !startFailure.unreachable.isEmpty())) {
        const QByteArray text = PlatformStart::explanation(startFailure,
                                                           qEnvironmentVariable("DISPLAY"),
                                                           qEnvironmentVariable("WAYLAND_DISPLAY"))
                                        .toLocal8Bit();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
        std::fflush(stderr);
        // Not exit(): the application object is half made, and its clean-up must not run.
        std::_Exit(PlatformStartGuard::failedStatus);
    }
    previousHandler(type, context, message);
}

} // namespace

PlatformStartGuard::PlatformStartGuard()
{
    startFailure = {};
    previousHandler = qInstallMessageHandler(handleStartMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
}

} // namespace tessarine
