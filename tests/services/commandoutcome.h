#pragma once

#include "services/iogpuwiredlimitservice.h"

// What the GPU-limit command runner reports for a program that ran and exited with `code`.
inline tessarine::IOGPUWiredLimitService::CommandOutcome exitedCommand(int code,
                                                                       const QByteArray &output)
{
    return {tessarine::ProcessOutcome::exited(code), output};
}
