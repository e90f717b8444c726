#pragma once

// What the constants table reads and edits of a constant block: the float itself, so that
// an edit reaches the output with every digit typed (only the saved file keeps fewer).
class ConstantValue
{
public:
    virtual float value() const = 0;
    // GUI thread; reaches the output at once while the program runs.
    virtual void setValue(float value) = 0;

protected:
    ~ConstantValue() = default;
};
