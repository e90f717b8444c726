/*
 * Emits mouseEnter each time the pointer enters, after the base handling.
 */
#include "programs/dialogs/CustomWidget.h"

CustomWidget::CustomWidget(QWidget* parent) : QWidget(parent)
{
}

void CustomWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEnter();
}
