/*
 * Builds the motor page: a motor list and, for each of kp, ki and kd, a label, the value with
 * three decimals and a slider. Sliders start at the block's gains and are connected only
 * afterwards. Each later slider move goes through gainChanged, which turns the position into a
 * gain, stores it in the block, updates the shown value and marks the block modified. Picking a
 * motor stores the list index as the block's motor.
 */
#include "robot/blocks/dialogs/MotorPage.h"

#include "kelmariscom/KelmarisCom.h"
#include "robot/blocks/Motor.h"
#include "robot/link/ComCenter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace {

QString gainText(float gain)
{
    return QString::number(static_cast<double>(gain), 'f', 3);
}

// Truncated to whole steps; a gain outside the slider's range stands at its nearer end.
int sliderPosition(float gain, int maximum)
{
    const double steps = static_cast<double>(gain) * 255.0;
    // The negated test also sends NaN and negative gains to 0; e.g. gain 0.5 gives 127.5 steps,
    // kept as 127 when the maximum allows.
    if (!(steps > 0.0))
        return 0;
    return steps >= maximum ? maximum : static_cast<int>(steps);
}

} // namespace

MotorPage::MotorPage(Motor& block, QWidget* parent) : QWidget(parent), block(block)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    motorList = new QComboBox(this);
    // Entry 0 stands for no motor, so list index and the block's motor number match: entry i is
    // Motor i.
    motorList->addItem(QStringLiteral(" --- "));
    for (unsigned i = 1; i <= robotLink().numMotors(); ++i)
        motorList->addItem(QObject::tr("Motor %1").arg(i));
    motorList->setCurrentIndex(static_cast<int>(block.motor()));
    grid->addWidget(motorList, 0, 0, 1, 3);
    const char* names[3] = {QT_TRANSLATE_NOOP("MotorDialog", "kp="), QT_TRANSLATE_NOOP("MotorDialog", "ki="),
                            QT_TRANSLATE_NOOP("MotorDialog", "kd=")};
    const float gains[3] = {block.kp(), block.ki(), block.kd()};
    for (int g = 0; g < 3; ++g) {
        grid->addWidget(new QLabel(QCoreApplication::translate("MotorDialog", names[g]), this), g + 1, 0);
        values[g] = new QLabel(gainText(gains[g]), this);
        grid->addWidget(values[g], g + 1, 1);
        sliders[g] = new QSlider(Qt::Horizontal, this);
        sliders[g]->setRange(0, Motor::gainSteps[g]);
        sliders[g]->setValue(sliderPosition(gains[g], Motor::gainSteps[g]));
        sliders[g]->setMinimumWidth(120);
        grid->addWidget(sliders[g], g + 1, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // Connected after setValue above, so the initial positions neither write the gains back nor
    // mark the block modified.
    connect(sliders[0], &QSlider::valueChanged, this, &MotorPage::kpChanged);
    connect(sliders[1], &QSlider::valueChanged, this, &MotorPage::kiChanged);
    connect(sliders[2], &QSlider::valueChanged, this, &MotorPage::kdChanged);
    connect(motorList, &QComboBox::activated, this, &MotorPage::diChanged_Slot);
}

void MotorPage::diChanged_Slot(int index)
{
    block.setMotor(static_cast<unsigned>(index));
    block.setModified();
}

void MotorPage::gainChanged(int gain, int v)
{
    // Slider position times gainStep is the gain; gain index 0 is kp, 1 is ki and any other kd.
    const float value = static_cast<float>(v) * gainStep;
    if (gain == 0)
        block.setKp(value);
    else if (gain == 1)
        block.setKi(value);
    else
        block.setKd(value);
    values[gain]->setText(gainText(value));
    block.setModified();
}

void MotorPage::kpChanged(int v)
{
    gainChanged(0, v);
}

void MotorPage::kiChanged(int v)
{
    gainChanged(1, v);
}

void MotorPage::kdChanged(int v)
{
    gainChanged(2, v);
}
