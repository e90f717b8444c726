/*
 * Builds a node dialog page that edits how many channel slots one side of the node has, and turns
 * spin box edits into slot count changes. The box shows the side's slot count less its fixed
 * slots. Each edit adds those fixed slots back, asks the base dialog to set the count, and shows
 * the count it reports. Subclasses hear the outcome through channelCountChanged, which runs before
 * the node is marked modified.
 */
#include "blocks/common/ChannelCountDialog.h"

#include "programs/model/StateNode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

ChannelCountDialog::ChannelCountDialog(QWidget* view, StateNode* node, const QString& label, Channels channels)
    : NodeDialog(view, node), m_label(label), m_channels(channels)
{
}

QWidget* ChannelCountDialog::createCustomWidget(QWidget* parent)
{
    return createCountRow(parent);
}

QWidget* ChannelCountDialog::createCountRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(m_label, row));
    m_spinBox = new QSpinBox(row);
    m_spinBox->setRange(m_channels.minimum, m_channels.maximum);
    m_spinBox->setSingleStep(1);
    m_spinBox->setValue(channelCount());
    layout->addWidget(m_spinBox);
    // Connected after the value is set, so building the page changes nothing.
    connect(m_spinBox, &QSpinBox::valueChanged, this, &ChannelCountDialog::valueChanged);
    return row;
}

int ChannelCountDialog::channelCount() const
{
    // For example, 5 slots on the side with 1 fixed slot shows 4.
    return int(node()->type()->slotCount(m_channels.side)) - m_channels.fixedSlots;
}

void ChannelCountDialog::valueChanged(int n)
{
    // The box is reset to the count that setSlotCount reports, which may differ from the count
    // asked for.
    const int count = setSlotCount(m_channels.side, n + m_channels.fixedSlots) - m_channels.fixedSlots;
    {
        // Blocked so that showing the reported count does not call valueChanged again.
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(count);
    }
    channelCountChanged(m_spinBox->value());
    setNodeModified();
}

void ChannelCountDialog::channelCountChanged(int)
{
}
