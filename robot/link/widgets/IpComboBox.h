#pragma once

#include <QComboBox>
#include <QStringList>

// The robot address entry: the address history as its list, the current host name as
// its text; blanks never get into an address, typing is never completed from the list, and
// Return connects. An attempt shows the address it goes to, also one given elsewhere.
class IpComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit IpComboBox(QWidget* parent = nullptr);

public Q_SLOTS:
    void hostnameListChanged_Slot(const QStringList& list);
    void textChanged_Slot(const QString& text);
    void activated_Slot(const QString& text);
    void connecting_Slot();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
