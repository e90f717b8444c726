/*
 * Builds the smoothing block's dialog page: one spin box whose every change goes straight to the
 * block's depth and marks the program modified.
 */
#include "blocks/signals/SmoothDialog.h"

#include "blocks/signals/Smooth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

SmoothDialog::SmoothDialog(QWidget* view, Smooth* block) : NodeDialog(view, block), block(block)
{
}

QWidget* SmoothDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Tiefe:
    layout->addWidget(new QLabel(tr("Depth:"), page));
    depthBox = new QSpinBox(page);
    depthBox->setRange(1, int(Smooth::ringSize));
    depthBox->setSingleStep(1);
    // The value is set before the connect, so showing the loaded depth writes nothing back. A
    // loaded depth above 100 displays as 100 while the block keeps its own value.
    depthBox->setValue(int(block->depth()));
    layout->addWidget(depthBox);
    connect(depthBox, &QSpinBox::valueChanged, this, &SmoothDialog::valueChanged);
    return page;
}

// The depth is saved with the program, so a change marks it modified.
void SmoothDialog::valueChanged(int v)
{
    block->setDepth(unsigned(v));
    setNodeModified();
}

NodeDialog* Smooth::createDialog(QWidget* parent)
{
    return new SmoothDialog(parent, this);
}
