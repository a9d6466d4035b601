/*
 * Writes each message to the standard error stream as one prefixed line, in the local 8-bit
 * encoding.
 */
#include "platform/ErrorOutput.h"

#include <QString>

#include <cstdio>

void ErrorOutput::Write(const QString& message)
{
    std::fprintf(stderr, "Deckhaven: %s\n", message.toLocal8Bit().constData());
}
