/*
 * Builds the NorthStar dialog and connects each page it makes to the dialog's updateCustomWidget
 * signal, which drives the page's refresh.
 */
#include "robot/dialogs/NStarDialog.h"

#include "robot/NStar.h"
#include "robot/dialogs/NStarPage.h"

NStarDialog::NStarDialog(QWidget* view, NStar* block)
    : RobotPageDialog(view, block, [this, block](QWidget* parent) -> QWidget* {
        auto* page = new NStarPage(*block, parent);
        connect(this, &NodeDialog::updateCustomWidget, page, &NStarPage::updateCustomWidget_Slot);
        return page;
    })
{
}
