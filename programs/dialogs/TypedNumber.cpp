#include "programs/dialogs/TypedNumber.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QLocale interfaceLocale()
{
    // The catalogue says which language it is, as Qt's own says its writing direction.
    //: The code of this catalogue's language (de for German): numbers typed in the program
    //: are read with that language's decimal separator as well as with a point.
    QLocale locale(QCoreApplication::translate("TypedNumber", "en"));
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

float typedNumber(const QString& text, bool* ok)
{
    bool read = false;
    float value = interfaceLocale().toFloat(text, &read);
    if (!read)
        value = text.toFloat(&read); // the point, as the program shows numbers
    if (ok)
        *ok = read;
    return read ? value : 0.0f;
}
