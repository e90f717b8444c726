/*
 * Builds one library page: a white widget with a vertical column of tool buttons above a closing
 * stretch, and a non-exclusive button group that maps ids to buttons. Each added button shows a
 * node type's subtype name beside its icon inside a one-pixel black frame. The Category object has
 * no parent, while its page belongs to the given parent widget.
 */
#include "app/library/Category.h"

#include "app/library/ToolButton.h"
#include "app/widgets/ShellPictures.h"

#include <QButtonGroup>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

Category::Category(QWidget* parent, const QString& title, const QString& iconName)
    : QObject(nullptr)
    , m_page(new QWidget(parent))
    , m_layout(new QVBoxLayout(m_page))
    , m_group(new QButtonGroup(m_page))
    , m_title(title)
{
    if (!iconName.isEmpty())
        m_icon = QIcon(shellPicture(iconName));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    m_page->setAutoFillBackground(true);
    QPalette colours = m_page->palette();
    colours.setColor(QPalette::Window, Qt::white);
    m_page->setPalette(colours);
    // Non-exclusive, so checking one button never unchecks another.
    m_group->setExclusive(false);
}

ToolButton* Category::addButton(const NodeType& type, int id)
{
    auto* button = new ToolButton(m_page, type);
    button->setText(type.subtypeName());
    button->setToolTip(type.subtypeName());
    const QPixmap icon = type.icon();
    // A missing icon gives an empty 16 by 16 frame at ratio 1.
    const qreal ratio = icon.isNull() ? 1.0 : icon.devicePixelRatio();
    const QSize logical = icon.isNull() ? QSize(16, 16) : icon.deviceIndependentSize().toSize();
    // The frame is two logical pixels larger than the icon and scaled by its pixel ratio; e.g. a
    // 16 by 16 icon at ratio 2 gives a 36 by 36 pixmap.
    QPixmap framed((logical + QSize(2, 2)) * ratio);
    framed.setDevicePixelRatio(ratio);
    framed.fill(Qt::transparent);
    {
        QPainter painter(&framed);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, logical.width() + 1, logical.height() + 1);
        if (!icon.isNull())
            painter.drawPixmap(1, 1, icon);
    }
    button->setIcon(QIcon(framed));
    button->setIconSize(logical + QSize(2, 2));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Inserted before the final stretch, so buttons stay packed at the top in the order added.
    m_layout->insertWidget(m_layout->count() - 1, button);
    // An id of -1 lets the group pick an id itself.
    m_group->addButton(button, id);
    button->show();
    return button;
}

ToolButton* Category::buttonById(int id) const
{
    return qobject_cast<ToolButton*>(m_group->button(id));
}

int Category::buttonCount() const
{
    return static_cast<int>(m_group->buttons().size());
}
