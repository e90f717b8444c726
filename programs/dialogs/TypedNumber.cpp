#include "programs/dialogs/TypedNumber.h"

#include <QCoreApplication>
#include <QLocale>

QLocale interfaceLocale()
{
    // The catalogue says which language it is, as Qt's own says its writing direction.
    //: The code of this catalogue's language (de for German): numbers typed in the program
    //: are read with that language's decimal separator as well as with a point, and the sizes
    //: of files that messages name are written with it.
    return QLocale(QCoreApplication::translate("TypedNumber", "en"));
}

float typedNumber(const QString& text, bool* ok)
{
    QLocale locale = interfaceLocale();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool read = false;
    float value = locale.toFloat(text, &read);
    if (!read)
        value = text.toFloat(&read); // the point, as the program shows numbers
    if (ok)
        *ok = read;
    return read ? value : 0.0f;
}
