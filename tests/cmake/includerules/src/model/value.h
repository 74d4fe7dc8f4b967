/*
 * Model-layer struct that holds one text and includes only Qt.
 */
#pragma once

#include <QString>

struct Value
{
    QString text;
};
