#pragma once

class QString;

namespace ErrorOutput {

// Writes "Deckhaven: <message>" as a line on the standard error output: the
// one form of every report there. For what nobody can be asked about (the
// program ends with nobody to answer, or without a display) and for what is
// not worth a dialog. Written straight to the stream, so that it works in
// the exit handler too, where Qt's message handling may be gone.
void Write(const QString& message);

} // namespace ErrorOutput
