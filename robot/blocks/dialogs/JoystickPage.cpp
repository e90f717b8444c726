/*
 * Lets the user pick a game controller and, for each joystick block output, one control on it. The
 * controller list starts with " --- ", so the list index minus 1 is the controller number and -1
 * means none. Every output box lists the controller's axes, then buttons, then sliders.
 * comboActivated turns a position into a kind and number, and restoreChoice turns the block's
 * descriptors back into positions, so both rely on that order. A rescan, a lost controller and
 * changed parameters each reset or reload the page from the block.
 */
#include "robot/blocks/dialogs/JoystickPage.h"

#include "programs/model/Slot.h"
#include "programs/model/SlotSpec.h"
#include "robot/blocks/Joystick.h"
#include "robot/blocks/dialogs/ComboBox.h"
#include "robot/controllers/JoystickWin32.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Counts
{
    int axes = 0, buttons = 0, sliders = 0;
};

Counts countsOf(int controller)
{
    // With no manager or no controller, all counts are 0, so the output boxes end up empty.
    if (!joystickManager || controller < 0)
        return {};
    return {static_cast<int>(joystickManager->axisCount(controller)),
            static_cast<int>(joystickManager->buttonCount(controller)),
            static_cast<int>(joystickManager->sliderCount(controller))};
}

} // namespace

JoystickPage::JoystickPage(Joystick& block, QWidget* parent) : QWidget(parent), block(block), list(new QComboBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(list);
    connect(list, QOverload<int>::of(&QComboBox::activated), this, &JoystickPage::list_activated);
    for (int k = 0; k < Joystick::outputCount; ++k) {
        auto* row = new QHBoxLayout;
        // Each row is labelled with the name of the block's right-side slot k, and k becomes the
        // ComboBox index that comboActivated receives as output.
        const QString name = block.type()->slotSpec(SlotSpec::Right, static_cast<unsigned>(k)).name();
        row->addWidget(new QLabel(name + QLatin1Char(':'), this));
        auto* box = new ComboBox(this, k);
        row->addWidget(box, 1);
        layout->addLayout(row);
        outputs << box;
        connect(box, QOverload<int, int>::of(&ComboBox::activated), this, &JoystickPage::comboActivated);
    }
    layout->addStretch();
    // The controller list is filled before restoreChoice, whose range check uses its count.
    fillControllers();
    // joystickManager can be null; the list then holds only " --- ".
    if (joystickManager)
        connect(joystickManager, &JoystickWin32::scanned, this, &JoystickPage::scanned);
    connect(&block, &Joystick::controllerLost, this, &JoystickPage::forgetController);
    connect(&block, &Joystick::parametersChanged, this, &JoystickPage::restoreChoice);
    restoreChoice();
}

void JoystickPage::fillControllers()
{
    list->clear();
    list->addItem(QStringLiteral(" --- "));
    const int count = joystickManager ? joystickManager->count() : 0;
    for (int i = 0; i < count; ++i)
        list->addItem(joystickManager->name(i));
}

void JoystickPage::fillOutputs(int controller)
{
    const Counts counts = countsOf(controller);
    const QString axis = QCoreApplication::translate("JoystickDialog", "Axis");
    const QString button = QCoreApplication::translate("JoystickDialog", "Button");
    const QString slider = QCoreApplication::translate("JoystickDialog", "Slider");
    for (ComboBox* box : outputs) {
        box->clear();
        for (int k = 0; k < counts.axes; ++k)
            box->addItem(axis + QString::number(k));
        for (int k = 0; k < counts.buttons; ++k)
            box->addItem(button + QString::number(k));
        for (int k = 0; k < counts.sliders; ++k)
            box->addItem(slider + QString::number(k));
    }
}

void JoystickPage::list_activated(int item)
{
    // Force on the controller being left is stopped before the block switches.
    if (block.controller() >= 0 && joystickManager)
        joystickManager->stopForce(block.controller());
    // Item 0, " --- ", gives controller -1 and empty output lists.
    block.setController(item - 1);
    fillOutputs(item - 1);
}

void JoystickPage::comboActivated(int item, int output)
{
    const Counts counts = countsOf(block.controller());
    Joystick::ControlDescriptor d;
    // With 2 axes, 4 buttons and 1 slider, item 1 is axis 1, item 3 is button 1 and item 6 is
    // slider 0.
    if (item < counts.axes)
        d = {Joystick::AxisKind, item};
    else if (item < counts.axes + counts.buttons)
        d = {Joystick::ButtonKind, item - counts.axes};
    else
        d = {Joystick::SliderKind, item - counts.axes - counts.buttons};
    block.setDescriptor(output, d);
}

void JoystickPage::scanned()
{
    if (block.controller() >= 0 && joystickManager)
        joystickManager->stopForce(block.controller());
    // The block's controller is cleared, and the list is refilled from the manager's current
    // devices.
    block.setController(-1);
    fillControllers();
}

void JoystickPage::forgetController()
{
    // Only the page changes here; the block is not touched.
    list->setCurrentIndex(0);
    for (ComboBox* box : outputs)
        box->clear();
}

void JoystickPage::restoreChoice()
{
    const int controller = block.controller();
    // A choice the list cannot show resets it. With " --- " and two controllers the count is 3, so
    // controller 2 or higher triggers scanned, which also sets the block's controller to -1.
    if (controller < 0 || controller + 1 >= list->count()) {
        scanned();
        return;
    }
    list->setCurrentIndex(controller + 1);
    fillOutputs(controller);
    const Counts counts = countsOf(controller);
    if (outputs.first()->count() < counts.axes + counts.buttons + counts.sliders)
        return;
    for (int k = 0; k < outputs.size(); ++k) {
        const Joystick::ControlDescriptor d = block.descriptor(k);
        // This is the inverse of comboActivated: with 2 axes, button 1 maps back to position 3.
        const int offset = d.kind == Joystick::AxisKind ? 0
            : d.kind == Joystick::ButtonKind            ? counts.axes
                                                        : counts.axes + counts.buttons;
        outputs[k]->setCurrentIndex(offset + d.number);
    }
}
