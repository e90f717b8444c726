/*
 * Options page choosing between two step modes, Stable as 0 and Fast as 1, for the current program
 * and optionally as the default. A program that is a State shows and receives its own mode. For
 * anything else, the page shows the default and forces the default box on, so apply changes only
 * the default.
 */
#include "app/options/StepmodeOptions.h"

#include "app/core/Settings.h"
#include "app/options/OptionsLayout.h"
#include "programs/documents/State.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

StepmodeOptions::StepmodeOptions(QWidget* parent, StateBase* program) : QWidget(parent), m_program(program)
{
    QVBoxLayout* layout = formLayout(this);
    useAsDefaultCb = new QCheckBox(tr("use settings as default"), this);
    useAsDefaultCb->setObjectName(QStringLiteral("useAsDefaultCb"));
    layout->addWidget(useAsDefaultCb);
    stepmodeGroup = new QGroupBox(tr("Stepmode"), this);
    stepmodeGroup->setObjectName(QStringLiteral("stepmodeGroup"));
    auto* group = new QVBoxLayout(stepmodeGroup);
    parallelRb = new QRadioButton(tr("Stable"), stepmodeGroup);
    sequentiellRb = new QRadioButton(tr("Fast"), stepmodeGroup);
    parallelRb->setObjectName(QStringLiteral("parallelRb"));
    sequentiellRb->setObjectName(QStringLiteral("sequentiellRb"));
    group->addWidget(parallelRb);
    group->addWidget(sequentiellRb);
    layout->addWidget(stepmodeGroup);
    layout->addStretch(1);
    // qobject_cast gives null both for a null program and for one that is not a State.
    auto* function = qobject_cast<State*>(program);
    const int shown = function ? function->mode() : defaultStepMode;
    if (!function) {
        useAsDefaultCb->setChecked(true);
        useAsDefaultCb->setEnabled(false);
    }
    parallelRb->setChecked(shown == 0);
    sequentiellRb->setChecked(shown == 1);
}

void StepmodeOptions::apply()
{
    // Anything other than Stable being checked counts as Fast, so a page with neither button
    // checked applies 1.
    const int value = parallelRb->isChecked() ? 0 : 1;
    if (useAsDefaultCb->isChecked())
        defaultStepMode = value;
    // The program's own mode is set whether or not the default box is checked.
    if (auto* function = qobject_cast<State*>(m_program))
        function->setMode(value);
}
