/*
 * Options page for the canvas size of the current program and, when its box is checked, the
 * default size of new canvases. With a program, the spin boxes start at its scene rect's size, and
 * Fit fills them with the extent of its items. Without one, they show the default, Fit is disabled
 * and the default box is forced on.
 */
#include "app/options/WorkspaceSizeOptions.h"

#include "app/core/Settings.h"
#include "app/options/OptionsLayout.h"
#include "programs/documents/StateBase.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

WorkspaceSizeOptions::WorkspaceSizeOptions(QWidget* parent, StateBase* program) : QWidget(parent), m_program(program)
{
    QVBoxLayout* layout = formLayout(this);
    useAsDefaultCb = new QCheckBox(tr("use settings as default"), this);
    useAsDefaultCb->setObjectName(QStringLiteral("useAsDefaultCb"));
    layout->addWidget(useAsDefaultCb);
    changeSizeGb = new QGroupBox(tr("Size"), this);
    changeSizeGb->setObjectName(QStringLiteral("changeSizeGb"));
    auto* grid = new QGridLayout(changeSizeGb);
    sizexLabel = new QLabel(tr("x:"), changeSizeGb);
    sizexInput = sizeBox(changeSizeGb);
    sizeyLabel = new QLabel(tr("y:"), changeSizeGb);
    sizeyInput = sizeBox(changeSizeGb);
    fitPb = new QPushButton(tr("Fit"), changeSizeGb);
    sizexInput->setObjectName(QStringLiteral("sizexInput"));
    sizeyInput->setObjectName(QStringLiteral("sizeyInput"));
    fitPb->setObjectName(QStringLiteral("fitPb"));
    grid->addWidget(sizexLabel, 0, 0);
    grid->addWidget(sizexInput, 0, 1);
    grid->addWidget(sizeyLabel, 1, 0);
    grid->addWidget(sizeyInput, 1, 1);
    grid->addWidget(fitPb, 2, 1);
    layout->addWidget(changeSizeGb);
    layout->addStretch(1);
    connect(fitPb, &QPushButton::clicked, this, &WorkspaceSizeOptions::fitClicked);
    if (m_program) {
        const QRectF scene = m_program->canvas()->sceneRect();
        // The cast truncates, so an 800.7-wide scene shows 800; the spin box then clamps the value
        // to its canvas-size range.
        sizexInput->setValue(static_cast<int>(scene.width()));
        sizeyInput->setValue(static_cast<int>(scene.height()));
    } else {
        sizexInput->setValue(canvasWidth);
        sizeyInput->setValue(canvasHeight);
        useAsDefaultCb->setChecked(true);
        useAsDefaultCb->setEnabled(false);
        fitPb->setEnabled(false);
    }
}

void WorkspaceSizeOptions::fitClicked()
{
    if (!m_program)
        return;
    // Fit only fills the boxes; the canvas changes when apply runs.
    const QSize needed = m_program->itemsExtent();
    sizexInput->setValue(needed.width());
    sizeyInput->setValue(needed.height());
}

void WorkspaceSizeOptions::apply()
{
    const int x = sizexInput->value();
    const int y = sizeyInput->value();
    if (m_program) {
        const QRectF scene = m_program->canvas()->sceneRect();
        // Comparing at the same truncated size the boxes were filled with means an untouched page
        // does not resize the canvas.
        if (QSize(static_cast<int>(scene.width()), static_cast<int>(scene.height())) != QSize(x, y))
            m_program->setCanvasSize(x, y);
    }
    // The default is written from the boxes even when the program's canvas was left alone.
    if (useAsDefaultCb->isChecked()) {
        canvasWidth = x;
        canvasHeight = y;
    }
}
