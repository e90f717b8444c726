/*
 * Fills its background with a fixed window colour and lays a ClockTabBar beside a ClosePushButton.
 * It passes the tab bar's selection on unchanged and turns a close click into closeClicked for the
 * tab bar's current state.
 */
#include "app/tabs/TabBar.h"

#include "app/tabs/ClockTabBar.h"
#include "app/tabs/ClosePushButton.h"
#include "programs/documents/StateBase.h"

#include <QHBoxLayout>

TabBar::TabBar(QWidget* parent) : QWidget(parent), m_tabs(new ClockTabBar(this)), m_close(new ClosePushButton(this))
{
    const QColor background(255, 251, 233);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_close);
    connect(m_tabs, &ClockTabBar::selectionChanged, this, &TabBar::selectionChanged_Slot);
    connect(m_close, &QPushButton::clicked, this, &TabBar::closeClicked_Slot);
}

void TabBar::selectionChanged_Slot(StateBase* state)
{
    Q_EMIT selectionChanged(state);
}

void TabBar::closeClicked_Slot()
{
    // When currentState returns null the click is dropped, and no closeClicked is emitted.
    if (StateBase* state = m_tabs->currentState())
        Q_EMIT closeClicked(state);
}
