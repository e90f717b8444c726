/*
 * A block's caption item: hidden at creation, set in the application font at 8 points, and placed
 * at an origin plus the offset of its node type's text area.
 */
#include "programs/canvas/NodeText.h"

#include "programs/engine/ShellServices.h"
#include "programs/model/Node.h"

#include <QFont>
#include <QGraphicsScene>

NodeText::NodeText(QGraphicsScene* canvas, Node* node) : m_node(node)
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    QFont font(applicationFontFamily);
    font.setPointSize(8);
    setFont(font);
}

void NodeText::moveTo(const QPoint& origin)
{
    setPos(origin + m_node->type()->textRect().topLeft());
}
