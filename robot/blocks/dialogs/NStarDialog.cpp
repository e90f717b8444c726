/*
 * Builds the NorthStar dialog; each page it makes is connected to the dialog's updateCustomWidget
 * signal so the page refreshes with it.
 */
#include "robot/blocks/dialogs/NStarDialog.h"

#include "robot/blocks/NStar.h"
#include "robot/blocks/dialogs/NStarPage.h"

NStarDialog::NStarDialog(QWidget* view, NStar* block)
    : RobotPageDialog(view, block, [this, block](QWidget* parent) -> QWidget* {
        auto* page = new NStarPage(*block, parent);
        connect(this, &NodeDialog::updateCustomWidget, page, &NStarPage::updateCustomWidget_Slot);
        return page;
    })
{
}
