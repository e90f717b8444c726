/*
 * Runs the stored page factory whenever the dialog asks for its custom page and keeps the latest
 * page.
 */
#include "robot/blocks/dialogs/RobotPageDialog.h"

RobotPageDialog::RobotPageDialog(QWidget* view, StateNode* block, PageFactory makePage)
    : NodeDialog(view, block), m_makePage(std::move(makePage))
{
}

QWidget* RobotPageDialog::createCustomWidget(QWidget* parent)
{
    m_page = m_makePage(parent);
    return m_page;
}
