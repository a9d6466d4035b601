#pragma once

// The text helpers that windows and the game clock share: the "<b>" markup of
// rules and help texts, and the two ways of writing a number of seconds.

#include <QString>

class QTextDocument;

namespace Globals {

// Fills `document` with `text`, set in 12 pixels, with every "<b>" ... "</b>" run
// bold and the tags removed.
void SetStyledText(const QString& text, QTextDocument* document);

// "1d 2h 3m 4s": days and hours only when there are any.
QString ConvertSecondsToTimeString(int seconds);

// The game clock: "m:ss" below an hour, "h:mm:ss" from one hour on.
QString ConvertSecondsToClockString(int seconds);

// A count with a comma between groups of three digits, whatever the user's
// locale: "1,234".
QString GroupedNumberText(int number);

} // namespace Globals
