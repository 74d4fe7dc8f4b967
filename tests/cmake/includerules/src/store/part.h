/*
 * Wraps one model value: here the store includes the model.
 */
#pragma once

#include "model/value.h"

struct Part
{
    Value value;
};
