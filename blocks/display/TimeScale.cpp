/*
 * Connects the time-base panel's buttons to the scope's dial and keeps its label in step.
 */
#include "blocks/display/TimeScale.h"

#include "blocks/display/Scope.h"

#include <QLabel>

TimeScale::TimeScale(QWidget* parent, Scope* scope) : TimeScaleBase(parent), scope(scope)
{
    // Replaces the form's placeholder label at once.
    on_timescale_changed();
}

// "+" gives more milliseconds per division.
void TimeScale::plus_clicked_Slot()
{
    scope->timeScaleDialDown();
}

// A higher dial gives fewer ms per division.
void TimeScale::minus_clicked_Slot()
{
    scope->timeScaleDialUp();
}

void TimeScale::copy_clicked_Slot()
{
    emit copy();
}

void TimeScale::on_timescale_changed()
{
    timescale_Label->setText(scope->timeBaseText() + QStringLiteral(" / XDiv"));
}
