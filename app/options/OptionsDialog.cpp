/*
 * Defines the page interface's virtual destructor out of line.
 */
#include "app/options/OptionsDialog.h"

OptionsDialog::~OptionsDialog() = default;
