#pragma once

#include <QLocale>
#include <QString>

// A number the user typed into a dialog or a table. Files and the shown values write numbers
// with a point; a user of a German interface types a comma. Both are read, in the language the
// interface runs in (the one the installed catalogue names, English without one, whatever the
// desktop's locale), and a group separator never is: "1.234" stays one point two three four.
// ok is false and the result 0 when the text is no number (or beyond the range of a float).
float typedNumber(const QString& text, bool* ok);
// The locale of the language the interface runs in (the one the installed catalogue names,
// English without one, whatever the desktop's locale): a number the program shows in its
// words, such as a file's size, is written with its decimal separator.
QLocale interfaceLocale();
