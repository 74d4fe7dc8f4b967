// Compiled as part of tessarine_core only, so that a Gui or Widgets link fails the build.
#include "model/coreguard.h"
