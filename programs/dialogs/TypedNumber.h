#pragma once

#include <QLocale>
#include <QString>

// Numbers the user types into dialogs and tables. Files and the shown values write them with
// a decimal point; a user of a German interface types a comma. Both are read, and a group
// separator never is, so that "1.234" stays one point two three four in every language.

// The locale of the language the interface runs in: the one the installed catalogue names,
// English without one. Group separators are refused.
QLocale interfaceLocale();

// The typed text as a float in the interface's notation or with a point; ok is false and the
// result 0 when the text is no number (or beyond the range of a float).
float typedNumber(const QString& text, bool* ok);
