/*
 * Keeps one entry per game controller SDL reports, guarded by one mutex. scan rebuilds the entries
 * and emits scanned once the lock is released. poll copies a controller's current axes, sliders
 * and buttons into its entry, and axis, slider and button read only those copies, so values change
 * only on the next poll. Force goes through the controller's ForceFeedbackDevice, when it has one.
 */
#include "robot/controllers/JoystickWin32.h"

#include "robot/controllers/SdlForceFeedback.h"

#include <SDL.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <mutex>

JoystickWin32* joystickManager = nullptr;

namespace {

// Which axes axis k of the block tries, in order.
const std::vector<int> axisOrder[] = {
    {1, 0, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5}, {3, 4, 5}, {4, 5}, {5},
};

} // namespace

JoystickWin32::JoystickWin32(quintptr)
{
}

JoystickWin32::~JoystickWin32()
{
    // Entries are released before the subsystems shut down; SDL is quit only if scan started it.
    releaseAll();
    if (sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC);
}

const JoystickWin32::joyItem* JoystickWin32::item(int index) const
{
    // The unsigned cast turns a negative index into a large one, so any index out of range gives
    // null.
    return static_cast<unsigned>(index) < controllers.size() ? controllers[static_cast<unsigned>(index)].get()
                                                             : nullptr;
}

JoystickWin32::joyItem* JoystickWin32::item(int index)
{
    return static_cast<unsigned>(index) < controllers.size() ? controllers[static_cast<unsigned>(index)].get()
                                                             : nullptr;
}

void JoystickWin32::releaseAll()
{
    controllerCount.store(0);
    for (auto& controller : controllers) {
        // Each effect is dropped before its joystick is closed, as its haptic device was opened
        // from that joystick.
        controller->effect.reset();
        if (controller->device)
            SDL_JoystickClose(controller->device);
    }
    controllers.clear();
}

int JoystickWin32::scaled(int raw)
{
    // Maps SDL's -32768..32767 onto -1000..1000 with truncation: e.g. 16384 gives 500 and -32768
    // gives -1000.
    return std::clamp(raw * axisRange / 32767, -axisRange, axisRange);
}

void JoystickWin32::scan()
{
    {
        // The lock is scoped so scanned is emitted after release; a directly connected slot
        // calling name or the counts would otherwise block on the same mutex.
        std::unique_lock<std::mutex> hold(lock);
        releaseAll();
        if (!sdlStarted) {
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
            // On failure the list stays empty, count is 0 and scanned is not emitted.
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
                return;
            SDL_InitSubSystem(SDL_INIT_HAPTIC); // controllers without force feedback still work
            sdlStarted = true;
        }
        SDL_JoystickUpdate();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            SDL_Joystick* device = SDL_JoystickOpen(i);
            if (!device)
                continue;
            auto controller = std::make_unique<joyItem>();
            controller->device = device;
            const int axes = std::max(SDL_JoystickNumAxes(device), 0);
            // The first six SDL axes are the named axes and the next two are sliders, further ones
            // unused: 8 axes give 6 and 2, 3 axes give 3 and 0.
            controller->axes = static_cast<unsigned>(std::min(axes, int(namedAxes)));
            controller->sliders = static_cast<unsigned>(std::clamp(axes - int(namedAxes), 0, maxSliders));
            controller->buttons = static_cast<unsigned>(std::max(SDL_JoystickNumButtons(device), 0));
            controller->buttonStates.assign(controller->buttons, 0);
            for (unsigned k = 0; k < controller->axes; ++k)
                controller->has[k] = true;
            controller->effect = SdlForceFeedback::open(device);
            if (controller->effect)
                controller->forceAxes = std::min(static_cast<unsigned>(controller->effect->forceAxes()), maxForceAxes);
            controller->name = QString::fromUtf8(SDL_JoystickName(device));
            controllers.push_back(std::move(controller));
        }
        // Published only after the list is complete, so count reads 0 during a rescan.
        controllerCount.store(static_cast<int>(controllers.size()));
    }
    Q_EMIT scanned();
}

QString JoystickWin32::name(int index) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    return controller ? controller->name : QString();
}

unsigned JoystickWin32::axisCount(int index) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    return controller ? controller->axes : 0;
}

unsigned JoystickWin32::buttonCount(int index) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    return controller ? controller->buttons : 0;
}

unsigned JoystickWin32::sliderCount(int index) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    return controller ? controller->sliders : 0;
}

bool JoystickWin32::poll(int index)
{
    std::unique_lock<std::mutex> hold(lock);
    joyItem* controller = item(index);
    if (!controller)
        return false;
    // A detached controller keeps its last readings, and poll returns false.
    if (SDL_JoystickGetAttached(controller->device) != SDL_TRUE) {
        qWarning("GetDeviceStatus failed");
        controller->acquired = false;
        return false;
    }
    SDL_JoystickUpdate();
    for (unsigned k = 0; k < controller->axes; ++k)
        controller->axisValues[k] = scaled(SDL_JoystickGetAxis(controller->device, static_cast<int>(k)));
    for (unsigned k = 0; k < controller->sliders; ++k)
        controller->sliderValues[k] = scaled(SDL_JoystickGetAxis(controller->device, static_cast<int>(namedAxes + k)));
    for (unsigned k = 0; k < controller->buttons; ++k)
        controller->buttonStates[k] = SDL_JoystickGetButton(controller->device, static_cast<int>(k));
    controller->acquired = true;
    return true;
}

int JoystickWin32::axis(int index, int k) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    // A k beyond the six rows of axisOrder reads 0.
    if (!controller || static_cast<unsigned>(k) >= std::size(axisOrder))
        return 0;
    // Only the first candidate the controller has is read, so block axis 0 uses SDL axis 1 when
    // present and axis 0 otherwise.
    for (int candidate : axisOrder[k]) {
        if (!controller->has[candidate])
            continue;
        // Negated, then the dead zone of 40 is cut out around zero: e.g. a scaled 500 gives -460,
        // and anything in -40..40 gives 0.
        const int v = -controller->axisValues[candidate];
        if (v > deadZone)
            return v - deadZone;
        if (v < -deadZone)
            return v + deadZone;
        return 0;
    }
    return 0;
}

int JoystickWin32::slider(int index, int k) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    if (!controller || static_cast<unsigned>(k) >= controller->sliders)
        return 0;
    return controller->sliderValues[k];
}

bool JoystickWin32::button(int index, int k) const
{
    std::unique_lock<std::mutex> hold(lock);
    const joyItem* controller = item(index);
    if (!controller || static_cast<unsigned>(k) >= controller->buttons)
        return false;
    return controller->buttonStates[static_cast<unsigned>(k)] != 0;
}

void JoystickWin32::applyForce(joyItem& controller, int x, int y)
{
    if (!controller.effect || controller.forceAxes == 0)
        return;
    // One force axis gets x as a signed level with no direction; two get (x, y) as direction and
    // its length as level, e.g. (300, 400) gives 500.
    if (controller.forceAxes == 1)
        controller.effect->apply(0, 0, x);
    else
        controller.effect->apply(x, y, static_cast<int>(std::sqrt(double(x) * x + double(y) * y)));
}

void JoystickWin32::setForce(int index, int x, int y)
{
    std::unique_lock<std::mutex> hold(lock);
    if (joyItem* controller = item(index))
        applyForce(*controller, x, y);
}

void JoystickWin32::stopForce(int index)
{
    // Zero force through the same path; the effect is rewritten to level 0 rather than removed.
    setForce(index, 0, 0);
}

void JoystickWin32::setForceFeedback(int index, std::unique_ptr<ForceFeedbackDevice> device)
{
    std::unique_lock<std::mutex> hold(lock);
    joyItem* controller = item(index);
    if (!controller)
        return;
    controller->effect = std::move(device);
    // The move destroys the previous effect; a negative axis count from the device counts as 0,
    // and more than two counts as two.
    controller->forceAxes = controller->effect
        ? std::min(static_cast<unsigned>(std::max(controller->effect->forceAxes(), 0)), maxForceAxes)
        : 0;
}
