#include "robot/link/widgets/IpComboBox.h"

#include "robot/link/ComCenter.h"
#include "robot/link/widgets/RobotConnection.h"

#include <QKeyEvent>
#include <QLineEdit>

IpComboBox::IpComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // An editable box completes typing from its list in place: "127.0.0.1" would become a
    // remembered "127.0.0.1:4513", and the connection would go there. The list stays one
    // click or arrow key away.
    setCompleter(nullptr);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // As wide as an address needs, not as the longest remembered one: the settings file may
    // hold one of any length, which would push the box and the connection button out of the
    // toolbar.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(int(QStringLiteral("255.255.255.255:65535").size()));
    setInsertPolicy(QComboBox::NoInsert);
    if (comCenter) {
        addItems(comCenter->hostnameList());
        setEditText(comCenter->hostName());
        connect(comCenter, &ComCenter::hostnameListChanged, this, &IpComboBox::hostnameListChanged_Slot);
        connect(comCenter, &ComCenter::connecting, this, &IpComboBox::connecting_Slot);
    }
    connect(this, &QComboBox::editTextChanged, this, &IpComboBox::textChanged_Slot);
    connect(this, &QComboBox::textActivated, this, &IpComboBox::activated_Slot);
}

void IpComboBox::hostnameListChanged_Slot(const QStringList& list)
{
    const QSignalBlocker quiet(this);
    clear();
    setEditText(comCenter ? comCenter->hostName() : QString());
    addItems(list);
    setEditText(comCenter ? comCenter->hostName() : QString());
}

void IpComboBox::textChanged_Slot(const QString& text)
{
    QString address = text;
    address.remove(QLatin1Char(' '));
    if (address != text) {
        const QSignalBlocker quiet(this);
        const int cursor = lineEdit() ? lineEdit()->cursorPosition() : 0;
        setEditText(address);
        if (lineEdit())
            lineEdit()->setCursorPosition(qMin(cursor, int(address.size())));
    }
    if (comCenter)
        comCenter->setHostName(address);
}

void IpComboBox::activated_Slot(const QString& text)
{
    textChanged_Slot(text);
}

// The command line's address goes to the link without passing through the entry.
void IpComboBox::connecting_Slot()
{
    if (!comCenter || currentText() == comCenter->hostName())
        return;
    const QSignalBlocker quiet(this);
    setEditText(comCenter->hostName());
}

void IpComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        RobotConnection::connectRobot();
    QComboBox::keyPressEvent(event);
}
