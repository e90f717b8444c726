/*
 * Re-emits each user activation together with the index given at construction, so one slot can
 * serve many lists.
 */
#include "robot/blocks/dialogs/ComboBox.h"

ComboBox::ComboBox(QWidget* parent, int index) : QComboBox(parent), m_index(index)
{
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ComboBox::activated_Slot);
}

void ComboBox::activated_Slot(int item)
{
    Q_EMIT activated(item, m_index);
}
