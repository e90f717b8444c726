/*
 * Settings page of a block dialog: a name field, an Active box, and Apply and Cancel buttons. The
 * name field starts with the name of the node's type, and Cancel or an empty Apply restores that
 * name. Apply stores any other text as the node's name and emits nodeNameChanged. The Active box
 * needs no Apply: each toggle goes to the node at once.
 */
#include "programs/dialogs/SettingsWidget.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/model/Node.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SettingsWidget::SettingsWidget(NodeDialog* dialog, Node* node) : QWidget(dialog), m_node(node)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name:"), this));
    m_nameEdit = new QLineEdit(nodeName(), this);
    nameRow->addWidget(m_nameEdit);
    layout->addLayout(nameRow);
    m_activeBox = new QCheckBox(tr("Active"), this);
    m_activeBox->setChecked(node->isActive());
    layout->addWidget(m_activeBox);
    layout->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    m_applyButton = new QPushButton(tr("Apply"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    buttonRow->addWidget(m_applyButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancelButton);
    layout->addLayout(buttonRow);
    resize(sizeHint());
    connect(m_applyButton, &QPushButton::clicked, this, &SettingsWidget::applyClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SettingsWidget::cancelClicked);
    // Connected after setChecked, so the initial state is not sent back to the node.
    connect(m_activeBox, &QCheckBox::toggled, this, &SettingsWidget::on_activate_toggled);
}

QString SettingsWidget::nodeName() const
{
    return m_node->type()->name();
}

void SettingsWidget::applyClicked()
{
    // An empty name is refused: the field is reset and no signal goes out.
    if (m_nameEdit->text().isEmpty()) {
        m_nameEdit->setText(nodeName());
        return;
    }
    m_node->setName(m_nameEdit->text());
    emit nodeNameChanged();
}

void SettingsWidget::cancelClicked()
{
    m_nameEdit->setText(nodeName());
}

void SettingsWidget::on_activate_toggled(bool on)
{
    m_node->setActive(on);
}

void SettingsWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEnter();
}
